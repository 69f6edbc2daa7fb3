#include "core/popup/EditRules.h"

#include "core/data/DataEntry.h"
#include "core/data/LaunchConsent.h"
#include "core/data/Titles.h"

namespace v3 {

namespace {

constexpr int kTitleLength = 32;
constexpr int kAnyDataKind = KIND_ONETIME | KIND_PERMANENT;

std::vector<std::size_t> choicesSharing(const std::vector<SnippetEntry>& list, int bits) {
    std::vector<std::size_t> choices;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].mode & bits) choices.push_back(i);
    return choices;
}

}  // namespace

std::vector<std::size_t> snippetChoices(const std::vector<SnippetEntry>& snippets) {
    return choicesSharing(snippets, kAnyDataKind);
}

std::vector<std::size_t> optionChoices(const std::vector<SnippetEntry>& options, int mode, int currentKind) {
    return choicesSharing(options, mode == EDIT_NEW ? kAnyDataKind : currentKind);
}

int kindChoiceOf(const DataEntry& entry) {
    if (entry.isFolder()) return (entry.kind & KIND_HISTORY) ? 1 : 0;
    return (entry.kind & KIND_ONETIME) ? 1 : 0;
}

std::uint8_t kindOfChoice(bool folder, int choice) {
    if (folder) return choice == 1 ? KIND_HISTORY : KIND_FOLDER;
    return choice == 1 ? KIND_ONETIME : KIND_PERMANENT;
}

int iconChoiceOf(const DataEntry& entry, int mode) {
    // Icon 7 becomes entry 8, the last one. An icon of 8 or more, or a negative one, has no entry
    // and shows as automatic.
    if (mode == EDIT_NEW || entry.icon < 0 || entry.icon + 1 >= ICON_CHOICE_COUNT) return ICON_CHOICE_AUTO;
    return entry.icon + 1;
}

EditRefusal applyEditFields(DataEntry& entry, int mode, const EditFields& fields) {
    if (fields.name.empty()) {
        if (mode != EDIT_NEW) return EditRefusal::NameEmpty;
        if (fields.data.empty()) return EditRefusal::BothEmpty;
    }
    entry.title = fields.name.empty() ? makeTitle(fields.data, kTitleLength) : fields.name;
    entry.data = fields.data;
    // The user had the whole text in front of them: the item is theirs and asks no more.
    entry.options.set(optionsWithoutConsent(fields.options));
    if (entry.isFolder()) {
        // The folder stays expanded or collapsed as it was shown.
        entry.kind = static_cast<std::uint8_t>(kindOfChoice(true, fields.kindChoice) | (entry.kind & KIND_EXPANDED));
        entry.icon = 0;
        return EditRefusal::None;
    }
    entry.kind = kindOfChoice(false, fields.kindChoice);
    const bool automatic = fields.iconChoice <= ICON_CHOICE_AUTO || fields.iconChoice >= ICON_CHOICE_COUNT;
    entry.icon = automatic ? decideIcon(fields.data) : static_cast<std::int8_t>(fields.iconChoice - 1);
    return EditRefusal::None;
}

}  // namespace v3
