// The commands of the notification-area icon's menu (but "Exit(&X)", which the main frame
// ends the program with, and "Settings...", which the settings feature runs), and the
// rebuild of the tree view that other features use as well.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFileFilters.h"
#include "core/features/HelpPages.h"
#include "core/features/Vrilo3App.h"
#include "core/io/FileIO.h"
#include "core/popup/EditRules.h"

namespace v3 {

namespace {

// The icon menu's dialogs keep the hotkeys from opening the popup over them.
class BusyState {
public:
    explicit BusyState(int& state) : state_(state), previous_(state) { state_ = STATE_BUSY; }
    ~BusyState() { state_ = previous_; }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

private:
    int& state_;
    int previous_;
};

}  // namespace

bool CVrilo3App::runMenuCommand(int commandId) {
    switch (commandId) {
    case ID_ADD_NEW_DATA: addNewData(); return true;
    case ID_SWITCH_DATA_FILE: switchDataFile(); return true;
    case ID_EXPORT_WHOLE_DATA: exportWholeData(); return true;
    case ID_REBUILD_TREE_VIEW: rebuildTreeView(); return true;
    case ID_ABOUT:
        if (menuHost_) {
            BusyState busy(state);
            menuHost_->showAbout();
        }
        return true;
    case ID_HELP_WIKI:
    case ID_HELP_ISSUES:
    case ID_HELP_DISCUSSIONS: openHelpPage(commandId); return true;
    default: return false;
    }
}

void CVrilo3App::addNewData() {
    if (!tree || !menuHost_) return;
    DataEntry entry;  // permanent data, regular icon, empty texts
    bool added = false;
    {
        BusyState busy(state);
        added = menuHost_->editEntry(entry, EDIT_NEW);
    }
    if (!added) return;
    tree->AddData(nullptr, entry, false);
    // The new item may carry a hotkey of its own.
    stopAppendHotKey();
    registerAdditionalHotkeys();
}

void CVrilo3App::switchDataFile() {
    if (!tree) return;
    BusyState busy(state);
    // The tree's items are made anew, whether the file is read or the previous data stays.
    stopAppendHotKey();
    SelectFile();
    registerAdditionalHotkeys();
}

std::optional<ExportTarget> CVrilo3App::askExportTarget() {
    System& system = platform_.system();
    FileDialogRequest request;
    request.owner = ownerWindow;
    request.title = system.loadString(IDS_EXPORT_TITLE);
    request.filters = tree ? v3::dataFileFilters(system, tree->plugins) : v3::dataFileFilters(system, {});
    request.filterIndex = 1;
    request.defaultExtension = u"v3d";
    request.promptOverwrite = true;
    const std::optional<FileDialogResult> result = platform_.dialogs().saveFile(request);
    if (!result || result->path.empty()) return std::nullopt;
    const std::vector<PluginInfo> none;
    const std::vector<PluginInfo>& plugins = tree ? tree->plugins : none;
    const Text path = exportPathOf(plugins, result->filterIndex, result->path);
    // The dialog asked about the name it returned, not about the one renamed here.
    if (path != result->path && fileExists(path) &&
        platform_.dialogs().messageBox(ownerWindow, formatText(system.loadString(IDS_EXPORT_REPLACE), path),
                                       system.loadString(IDS_APP_TITLE), MessageButtons::YesNo,
                                       MessageIcon::Warning) != MessageResult::Yes)
        return std::nullopt;
    return ExportTarget{path, formatOfChoice(plugins, result->filterIndex, path)};
}

void CVrilo3App::exportWholeData() {
    if (!tree) return;
    BusyState busy(state);
    const std::optional<ExportTarget> target = askExportTarget();
    if (!target) return;
    V3_LOG(u"OnExport \"%s\" %s", target->path, target->format);
    if (!tree->writeFile(target->path, target->format, nullptr)) showMessage(IDS_EXPORT_FAILED, MessageIcon::Warning);
}

void CVrilo3App::openHelpPage(int commandId) {
    const Text page = helpPageName(commandId);
    if (page.empty()) return;
    const Text path = helpPagePath(init.appPath, platform_.system().loadString(IDS_LOCALE_CODE), page,
                                   [](const Text& candidate) { return fileExists(candidate); });
    V3_LOG(u"OpenHelp \"%s\"", path);
    if (!fileExists(path) || !platform_.processes().openDocument(path)) {
        BusyState busy(state);
        platform_.dialogs().messageBox(ownerWindow, formatText(platform_.system().loadString(IDS_HELP_MISSING), path),
                                       platform_.system().loadString(IDS_APP_TITLE), MessageButtons::Ok,
                                       MessageIcon::Warning);
    }
}

void CVrilo3App::rebuildTreeView() {
    if (!tree || !menuHost_) return;
    DataList records;
    tree->collectTree(tree->control().rootItem(), records, true);
    // The folder hotkeys name items of the tree that goes now; they are made again for the
    // new one, and registered again if they were (while the popup is open they are not).
    const bool hotkeysWereOn = folderHotkeysRegistered;
    stopAppendHotKey();
    additionalHotkeys.clear();
    if (!menuHost_->recreatePopup() || !tree) {
        if (hotkeysWereOn) registerAdditionalHotkeys();
        return;
    }
    setUpTree();
    tree->dataList = std::move(records);
    {
        TreeUpdateLock lock(tree->control());
        tree->buildTree(TOP_LEVEL_PARENT, TreeItem::Root, tree->dataList);
    }
    if (hotkeysWereOn) registerAdditionalHotkeys();
}

}  // namespace v3
