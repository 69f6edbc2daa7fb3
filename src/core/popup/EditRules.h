#pragma once
// The edit dialog's decisions, apart from its window: which templates its lists offer,
// which kind and icon entries it shows for a record, and what OK does with the fields.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Text.h"
#include "core/config/Snippet.h"

namespace v3 {

struct DataEntry;

// Modes of the edit dialog.
inline constexpr int EDIT_EXISTING = 0;
inline constexpr int EDIT_NEW = 1;

// Entry 0 of the icon list, "(Auto)": the icon follows the data's macros.
inline constexpr int ICON_CHOICE_AUTO = 0;
// Entries of the icon list: "(Auto)", then the icon kinds 0 .. 7.
inline constexpr int ICON_CHOICE_COUNT = 9;

// Indexes into `snippets` of the templates the data edit offers: those for data items
// (mode bit 1 or 2).
std::vector<std::size_t> snippetChoices(const std::vector<SnippetEntry>& snippets);
// Indexes into `options` of the option templates for the kind: every template whose
// mode shares a bit with `currentKind`, or with either data kind for a new item.
std::vector<std::size_t> optionChoices(const std::vector<SnippetEntry>& options, int mode, int currentKind);

// The kind list: entry 1 is a history folder or one-time data, entry 0 the other kind.
int kindChoiceOf(const DataEntry& entry);
std::uint8_t kindOfChoice(bool folder, int choice);
// The icon list's entry for the record: "(Auto)" for a new item and for an automatic
// choice that found no macro (-1), else the icon kind + 1.
int iconChoiceOf(const DataEntry& entry, int mode);

// What the user typed and chose; a choice of -1 means nothing is selected.
struct EditFields {
    Text data;
    Text name;
    Text options;
    int kindChoice = 0;
    int iconChoice = ICON_CHOICE_AUTO;
};

enum class EditRefusal {
    None,       // the record took the fields
    NameEmpty,  // an existing item needs a name: "Name cannot be empty."
    BothEmpty,  // a new item needs a name or data: "Both name and data are empty."
};

// OK: takes the fields into `entry` (kind, icon, name, data, options; ids and times
// stay), or refuses and leaves it as it was. A new item without a name is named by its
// data made into one line of at most 32 characters.
EditRefusal applyEditFields(DataEntry& entry, int mode, const EditFields& fields);

}  // namespace v3
