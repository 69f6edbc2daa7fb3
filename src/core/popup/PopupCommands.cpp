#include "core/popup/PopupCommands.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFileFilters.h"
#include "core/data/LaunchConsent.h"
#include "core/data/OneTimeItems.h"
#include "core/data/Titles.h"
#include "core/data/TreeDepth.h"
#include "core/data/TreeWalk.h"
#include "core/data/Vrilo3Tree.h"
#include "platform/Platform.h"
#include "core/popup/EditRules.h"

namespace v3 {

namespace {

// Marks a question of a command as open while it lives, so that no other command asks at the same time.
class QuestionScope {
public:
    explicit QuestionScope(PopupCommandHost& host) : host_(host) { host_.setBusy(true); }
    ~QuestionScope() { host_.setBusy(false); }
    QuestionScope(const QuestionScope&) = delete;
    QuestionScope& operator=(const QuestionScope&) = delete;

private:
    PopupCommandHost& host_;
};

}  // namespace

bool PopupCommands::run(int command) {
    CVrilo3Tree* tree = core_.tree();
    if (!tree) return false;
    const TreeItem selected = tree->control().selectedItem();
    // Commands that ask the user do nothing while another question is open.
    const bool questionOpen = host_.busy();
    switch (command) {
    case ID_POPUP_EDIT:
        if (!questionOpen) edit(selected);
        return true;
    case ID_POPUP_DELETE:
        if (!questionOpen) remove(selected);
        return true;
    case ID_POPUP_RENAME:
        if (selected) host_.beginRename(selected);
        return true;
    case ID_POPUP_MAKE_ONETIME:
        setDataKind(selected, KIND_ONETIME);
        return true;
    case ID_POPUP_MAKE_PERMANENT:
        setDataKind(selected, KIND_PERMANENT);
        return true;
    case ID_POPUP_EMPTY_FOLDER:
        if (!questionOpen) emptyFolder(selected);
        return true;
    case ID_POPUP_NEW_DATA:
        if (!questionOpen) newData(selected);
        return true;
    case ID_POPUP_NEW_FOLDER:
        newFolder(selected);
        return true;
    case ID_POPUP_RESELECT_ICONS:
        if (!questionOpen) reselectIcons();
        return true;
    case ID_POPUP_DELETE_ONETIME:
        tree->processOneTimeItems(tree->control().rootItem(), ONETIME_DELETE);
        return true;
    case ID_POPUP_ALL_PERMANENT:
        tree->processOneTimeItems(tree->control().rootItem(), ONETIME_MAKE_PERMANENT);
        return true;
    case ID_POPUP_COLLAPSE_ALL:
        tree->collapseAll(tree->control().rootItem());
        return true;
    case ID_POPUP_SELECT_MULTIPLE:
        selectMultiple(selected);
        return true;
    case ID_POPUP_COPY_ITEM:
        if (selected) tree->setCopiedItem(selected);
        return true;
    case ID_POPUP_PASTE_COPIED_ITEM:
        if (!questionOpen) pasteCopied(selected);
        return true;
    case ID_POPUP_IMPORT:
        if (!questionOpen) importFile(selected);
        return true;
    case ID_POPUP_EXPORT:
        if (!questionOpen) exportItem(selected);
        return true;
    case ID_POPUP_SETTINGS:
        if (!questionOpen) host_.openSettings();  // last: the popup may be gone afterwards
        return true;
    default:
        if (command >= ID_POPUP_ICON_REGULAR && command <= ID_POPUP_ICON_KEYS) {
            setIcon(selected, command - ID_POPUP_ICON_REGULAR);
            return true;
        }
        return false;
    }
}

TreeItem PopupCommands::stillThere(TreeItem item) const { return core_.tree()->entryOf(item) ? item : TreeItem(); }

void PopupCommands::edit(TreeItem selected) {
    const DataEntry* entry = core_.tree()->entryOf(selected);
    if (!entry) return;
    // The dialog edits a copy: the stock-mode keys still work while it is open and may
    // take this very item away.
    DataEntry edited = *entry;
    bool changed = false;
    {
        QuestionScope busy(host_);
        changed = host_.editEntry(edited, EDIT_EXISTING);
    }
    if (DataEntry* kept = core_.tree()->entryOf(selected); changed && kept) {
        kept->kind = edited.kind;
        kept->icon = edited.icon;
        kept->title = std::move(edited.title);
        kept->data = std::move(edited.data);
        kept->options = std::move(edited.options);
        core_.tree()->UpdateItem(selected);
    }
    host_.focusTree();
}

void PopupCommands::remove(TreeItem selected) {
    const DataEntry* entry = core_.tree()->entryOf(selected);
    if (!entry) return;
    {
        QuestionScope busy(host_);
        if (ask(IDS_DELETE_ITEM, MessageButtons::YesNo, MessageIcon::Warning, {entry->title}) != MessageResult::Yes) {
            host_.focusTree();
            return;
        }
        const bool fullFolder = entry->isFolder() && core_.tree()->control().itemHasChildren(selected);
        if (fullFolder &&
            ask(IDS_DELETE_FULL_FOLDER, MessageButtons::YesNo, MessageIcon::Warning) != MessageResult::Yes) {
            host_.focusTree();
            return;
        }
    }
    if (stillThere(selected)) core_.tree()->DeleteData(selected);
    host_.focusTree();
}

void PopupCommands::setIcon(TreeItem selected, int icon) {
    DataEntry* entry = core_.tree()->entryOf(selected);
    if (!entry || !entry->isData()) return;
    entry->icon = static_cast<std::int8_t>(icon);
    core_.tree()->UpdateItem(selected);
}

void PopupCommands::setDataKind(TreeItem selected, std::uint8_t kind) {
    // Only a data item changes its kind: a folder made data would hide its children.
    DataEntry* entry = core_.tree()->entryOf(selected);
    if (!entry || !entry->isData()) return;
    entry->kind = kind;
    core_.tree()->UpdateItem(selected);
}

void PopupCommands::emptyFolder(TreeItem selected) {
    if (!selected) return;
    bool yes = false;
    {
        QuestionScope busy(host_);
        yes = ask(IDS_EMPTY_FOLDER, MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes;
    }
    if (yes && stillThere(selected)) core_.tree()->deleteChildren(selected);
    host_.focusTree();
}

void PopupCommands::newData(TreeItem selected) {
    DataEntry entry;  // permanent data, regular icon, empty texts
    bool added = false;
    {
        QuestionScope busy(host_);
        added = host_.editEntry(entry, EDIT_NEW);
    }
    if (added)
        if (const TreeItem item = core_.tree()->AddData(stillThere(selected), entry, false))
            core_.tree()->control().selectItem(item);
    host_.focusTree();
}

void PopupCommands::newFolder(TreeItem selected) {
    if (const TreeItem folder = core_.tree()->AddFolder(selected, text(IDS_NEW_FOLDER))) host_.beginRename(folder);
}

void PopupCommands::reselectIcons() {
    {
        QuestionScope busy(host_);
        if (ask(IDS_RESELECT_ICONS, MessageButtons::YesNo, MessageIcon::Warning) != MessageResult::Yes) return;
    }
    CVrilo3Tree& tree = *core_.tree();
    // Each item once, whatever the number of records says.
    std::vector<TreeItem> items;
    items.reserve(tree.records().size());
    walkSubtrees(tree.control(), tree.control().rootItem(), true, [&items](TreeItem at) {
        items.push_back(at);
        return true;
    });
    TreeUpdateLock lock(tree.control());
    for (const TreeItem item : items) {
        if (DataEntry* entry = tree.entryOf(item)) entry->icon = decideIcon(entry->data);
        tree.UpdateItem(item);
    }
}

void PopupCommands::selectMultiple(TreeItem selected) {
    if (selected) core_.tree()->toggleMark(selected);
    else core_.tree()->control().enableCheckBoxes();
    host_.noteMultiSelectUsed();
}

void PopupCommands::pasteCopied(TreeItem selected) {
    CVrilo3Tree& tree = *core_.tree();
    const TreeItem copied = tree.copiedItem();  // null once the item went
    const DataEntry* source = tree.entryOf(copied);
    if (!source) return;
    DataEntry copy = *source;
    copy.title += text(IDS_COPY_SUFFIX);
    if (!tree.control().itemHasChildren(copied)) {
        tree.AddData(selected, copy, false);
        return;
    }
    const bool intoItself = tree.isAncestor(copied, selected);
    if (intoItself || !tree.fitsUnder(selected ? tree.control().parentItem(selected) : TreeItem(), copied)) {
        {
            QuestionScope busy(host_);
            if (intoItself) ask(IDS_NOT_INTO_DESCENDANTS, MessageButtons::Ok, MessageIcon::Warning);
            else ask(IDS_TOO_DEEP_HERE, MessageButtons::Ok, MessageIcon::Warning, {MAX_FOLDER_DEPTH});
        }
        host_.focusTree();
        return;
    }
    if (const TreeItem pasted = tree.AddData(selected, copy, false)) tree.copyChildren(copied, pasted);
}

void PopupCommands::importFile(TreeItem selected) {
    CVrilo3Tree& tree = *core_.tree();
    {
        QuestionScope busy(host_);
        if (const std::optional<FileDialogResult> chosen = askFileToImport(tree)) importChosen(tree, selected, *chosen);
    }
    host_.focusTree();
}

std::optional<FileDialogResult> PopupCommands::askFileToImport(const CVrilo3Tree& tree) {
    FileDialogRequest request;
    request.owner = core_.frame() ? core_.frame() : host_.window();
    request.filters = openFileFilters(platform_.system(), tree.plugins());
    request.filterIndex = 1;
    request.fileMustExist = true;
    request.showReadOnly = false;
    return platform_.dialogs().openFile(request);
}

void PopupCommands::importChosen(CVrilo3Tree& tree, TreeItem selected, const FileDialogResult& chosen) {
    V3_LOG(u"OnImport \"%s\"", chosen.path);
    const Text format = formatOfChoice(tree.plugins(), chosen.filterIndex, chosen.path);
    if (format != FORMAT_NATIVE) core_.savePendingChanges();  // a plug-in is called next
    DataList list;
    const bool read = tree.readFile(chosen.path, format, list);
    if (!read) list.clear();
    if (read && !tree.importFits(stillThere(selected), list)) {
        ask(IDS_IMPORT_TOO_DEEP, MessageButtons::Ok, MessageIcon::Warning, {MAX_FOLDER_DEPTH});
        return;
    }
    // Someone else's items may start programs: they ask first, and the count says so.
    const std::size_t launching = markOutsideLaunches(list);
    const TreeItem folder = tree.importData(stillThere(selected), list);
    tellImported(tree, list.size(), launching, read);
    if (folder) tree.control().selectItem(folder);
}

void PopupCommands::tellImported(const CVrilo3Tree& tree, std::size_t count, std::size_t launching, bool read) {
    Text message = formatText(text(IDS_IMPORTED_COUNT), count);
    if (launching > 0) message += formatText(text(IDS_IMPORTED_LAUNCHING), launching);
    tell(read ? message : tree.withFileProblem(message), read ? MessageIcon::Information : MessageIcon::Warning);
}

void PopupCommands::exportItem(TreeItem selected) {
    if (!selected) return;
    {
        QuestionScope busy(host_);
        const std::optional<ExportTarget> target = core_.askExportTarget();
        if (target && target->format != FORMAT_NATIVE) core_.savePendingChanges();  // a plug-in is called next
        if (target && (!stillThere(selected) || !core_.tree()->writeFile(target->path, target->format, selected)))
            tell(core_.tree()->withFileProblem(text(IDS_EXPORT_FAILED)), MessageIcon::Warning);
    }
    host_.focusTree();
}

MessageResult PopupCommands::ask(int textId, MessageButtons buttons, MessageIcon icon,
                                 std::initializer_list<FormatArg> arguments) {
    const MessageResult answer = platform_.dialogs().messageBox(host_.window(), formatList(text(textId), arguments),
                                                                text(IDS_APP_TITLE), buttons, icon);
    if (buttons == MessageButtons::YesNo) host_.redrawFrame();
    return answer;
}

void PopupCommands::tell(const Text& message, MessageIcon icon) {
    platform_.dialogs().messageBox(host_.window(), message, text(IDS_APP_TITLE), MessageButtons::Ok, icon);
}

Text PopupCommands::text(int textId) { return platform_.system().loadString(textId); }

}  // namespace v3
