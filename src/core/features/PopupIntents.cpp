// What the user does in the popup's tree, carried out for the window: the keys, clicks,
// drags, finds and typed names change the records and the state here, so that the
// window itself changes nothing but what it shows.
#include "core/features/PopupSession.h"

#include <algorithm>
#include <utility>

#include "base/ResourceIds.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/DataSession.h"
#include "core/popup/PopupTree.h"

namespace v3 {

// ---- Reads

const DataEntry* PopupSession::entryOf(TreeItem item) const {
    const CVrilo3Tree* tree = data_.tree();
    return tree ? tree->entryOf(item) : nullptr;
}

bool PopupSession::hasCopiedItem() const {
    const CVrilo3Tree* tree = data_.tree();
    return tree && tree->copiedItem();
}

FindQuery PopupSession::findQuery() const {
    FindQuery query;
    query.target = init_.findTarget;
    query.logic = init_.findLogic;
    query.caseInsensitive = init_.findCaseInsensitive;
    query.keywords = init_.findKeywords;
    if (const Text separator = platform_.system().loadString(IDS_KEYWORD_SEPARATOR); separator.size() == 1)
        query.separator = separator[0];
    return query;
}

// ---- Showing

void PopupSession::prepareTree(bool keepSelection, TreeItem startItem, const std::function<bool(TreeItem)>& outOfView) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    preparePopupTree(*tree, keepSelection, init_.treeviewKeepFolders, startItem, outOfView);
    tree->forgetMarks();
}

void PopupSession::rememberSize(int width, int height) {
    init_.treeviewWidth = width;
    init_.treeviewHeight = height;
}

// ---- Keys, clicks and the tree's notifications

PopupKeyResult PopupSession::keyDown(int virtualKey, const PopupKeyContext& context) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return {};
    return onPopupKey(virtualKey, context, tree, tree->control());
}

PopupClickResult PopupSession::itemClicked(TreeItem item, bool onIcon, bool onCheckBox) {
    PopupClickResult result;
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return result;
    TreeControl& control = tree->control();
    DataEntry* entry = tree->entryOf(item);
    if (onIcon && entry && (entry->kind & KIND_ONETIME)) {
        entry->kind = KIND_PERMANENT;
        tree->UpdateItem(item);
    }
    if (onCheckBox) {
        tree->toggleMark(item);
        // The control toggles the box itself after this notification.
        control.setCheck(item, !control.isChecked(item));
    }
    control.selectItem(item);
    if (init_.treeviewPasteBySingleClick && !drag_ && !onCheckBox) {
        result.stopsTyping = true;
        result.chooses = entry && entry->isData();
    }
    return result;
}

void PopupSession::folderOpened(TreeItem item, bool open) {
    CVrilo3Tree* tree = data_.tree();
    DataEntry* entry = tree ? tree->entryOf(item) : nullptr;
    if (!entry) return;
    const std::uint8_t before = entry->kind;
    entry->kind = static_cast<std::uint8_t>(open ? entry->kind | KIND_EXPANDED : entry->kind & ~KIND_EXPANDED);
    if (entry->kind != before) tree->noteChange();  // the file keeps which folders are open
}

void PopupSession::selectionMoved(TreeItem item) {
    CVrilo3Tree* tree = data_.tree();
    if (const DataEntry* entry = tree ? tree->entryOf(item) : nullptr) tree->counters().selectId = entry->id;
}

void PopupSession::renameItem(TreeItem item, const Text& title) {
    CVrilo3Tree* tree = data_.tree();
    DataEntry* entry = tree && !title.empty() ? tree->entryOf(item) : nullptr;
    if (!entry) return;
    entry->title = title;
    tree->UpdateItem(item);
}

bool PopupSession::runCommand(int command, PopupCommandHost& host) {
    return PopupCommands(*this, host, platform_).run(command);
}

// ---- Drag and drop

void PopupSession::beginDrag(TreeItem item) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    drag_.emplace(*tree);
    drag_->begin(item);
}

TreeDrag::Feedback PopupSession::dragOver(TreeItem hit, int rowTop, int rowBottom, int y, std::uint64_t nowMs) {
    if (!drag_) return {nullptr, DROP_NONE};
    return drag_->moveOver(hit, rowTop, rowBottom, y, nowMs);
}

bool PopupSession::drop() {
    if (!drag_) return true;
    std::optional<TreeDrag> drag = std::exchange(drag_, std::nullopt);  // no longer dragging from here on
    if (!drag->dropFits()) return false;
    drag->drop();
    return true;
}

// ---- Find and select-by-typing

void PopupSession::rememberFindQuery(const FindQuery& query) {
    init_.findTarget = query.target;
    init_.findLogic = query.logic;
    init_.findCaseInsensitive = query.caseInsensitive;
    init_.findKeywords = query.keywords;
    init_.writeStateData();
}

void PopupSession::findNext(bool backward) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    if (!SearchItem(*tree, tree->control().selectedItem(), backward, findQuery()))
        platform_.sound().playSystemAsterisk();
}

TypedSelection PopupSession::typeToSelect(int virtualKey) {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return {};
    const std::optional<char16_t> typed = platform_.input().typedCharacter(virtualKey, init_.keyboardLayout);
    if (!typed) return {};
    TypingSettings settings;
    settings.finalizePeriodMs = static_cast<std::uint32_t>(std::max(0, init_.treeviewSelectByTypingFinalizePeriod));
    settings.caseInsensitive = init_.treeviewSelectByTypingCaseInsensitive;
    settings.autoPaste = init_.treeviewSelectByTypingAutoPaste;
    settings.autoExpand = init_.treeviewSelectByTypingAutoExpand;
    const TypingSelection::Step step = typing_.type(*tree, *typed, platform_.clock().tickMs(), settings);
    TypedSelection result;
    result.found = static_cast<bool>(step.found);
    if (step.startTimer) result.finalizeAfterMs = settings.finalizePeriodMs;
    return result;
}

TypingEnd PopupSession::typingFinished() {
    CVrilo3Tree* tree = data_.tree();
    const TreeItem item = tree ? typing_.itemToFinalize(*tree) : TreeItem();
    if (!item) return {};
    const DataEntry* entry = tree->entryOf(item);
    if (entry && entry->isData() && init_.treeviewSelectByTypingAutoPaste) return {item, true};
    if (entry && entry->isFolder() && init_.treeviewSelectByTypingAutoExpand) tree->control().expand(item, true);
    return {item, false};
}

// ---- For the context menu's commands

CVrilo3Tree* PopupSession::tree() { return data_.tree(); }

std::optional<ExportTarget> PopupSession::askExportTarget() { return data_.askExportTarget(); }

void PopupSession::savePendingChanges() { data_.saveData(); }

}  // namespace v3
