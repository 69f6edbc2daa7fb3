// The commands of the notification-area icon's menu; the rebuild of the tree view is the
// popup session's.
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFileFilters.h"
#include "core/features/AppMessage.h"
#include "core/features/HelpPages.h"
#include "core/features/DataSession.h"
#include "core/features/MenuCommands.h"
#include "core/io/FileIO.h"
#include "core/popup/EditRules.h"

namespace v3 {

MenuCommands::MenuCommands(Platform& platform, const CInit& init, AppStatus& status, const AppViews& views,
                           DataSession& data, FolderHotkeys& hotkeys, TreeViewRebuild& treeView)
    : platform_(platform),
      init_(init),
      status_(status),
      views_(views),
      data_(data),
      hotkeys_(hotkeys),
      treeView_(treeView) {}

bool MenuCommands::runMenuCommand(int commandId) {
    switch (commandId) {
    case ID_ADD_NEW_DATA:
        addNewData();
        return true;
    case ID_SWITCH_DATA_FILE:
        switchDataFile();
        return true;
    case ID_EXPORT_WHOLE_DATA:
        exportWholeData();
        return true;
    case ID_REBUILD_TREE_VIEW:
        treeView_.rebuildTreeView();
        return true;
    case ID_ABOUT:
        if (host_) {
            BusyScope busy(status_);  // no popup over the dialog
            host_->showAbout();
        }
        return true;
    case ID_HELP_GUIDE:
    case ID_HELP_REPORTING:
        openHelpPage(commandId);
        return true;
    default:
        return false;
    }
}

void MenuCommands::addNewData() {
    CVrilo3Tree* tree = data_.tree();
    if (!tree || !host_) return;
    DataEntry entry;  // permanent data, regular icon, empty texts
    bool added = false;
    {
        BusyScope busy(status_);  // no popup over the dialog
        added = host_->editEntry(entry, EDIT_NEW);
    }
    if (!added) return;
    tree->AddData(nullptr, entry, false);
    // The new item may carry a hotkey of its own.
    hotkeys_.resume();
}

void MenuCommands::switchDataFile() {
    if (!data_.tree()) return;
    // No popup over the dialog. The tree's items are made anew, whether the file is read or
    // the previous data stays: the folder hotkeys pause and are made again after.
    BusyScope busy(status_, &hotkeys_);
    data_.SelectFile();
}

void MenuCommands::exportWholeData() {
    CVrilo3Tree* tree = data_.tree();
    if (!tree) return;
    BusyScope busy(status_);  // no popup over the dialog
    const std::optional<ExportTarget> target = data_.askExportTarget();
    if (!target) return;
    V3_LOG(u"OnExport \"%s\" %s", target->path, target->format);
    if (target->format != FORMAT_NATIVE) data_.saveData();  // a plug-in is called next
    if (!tree->writeFile(target->path, target->format, nullptr))
        data_.showMessage(tree->withFileProblem(platform_.system().loadString(IDS_EXPORT_FAILED)),
                          MessageIcon::Warning);
}

void MenuCommands::openHelpPage(int commandId) {
    const Text page = helpPageName(commandId);
    if (page.empty() || openGuidePage(platform_, init_.appPath, page)) return;
    BusyScope busy(status_);  // no popup over the dialog
    showAppMessage(platform_, views_.frame(),
                   formatText(platform_.system().loadString(IDS_HELP_MISSING),
                              guidePagePath(platform_, init_.appPath, page)),
                   MessageIcon::Warning);
}

}  // namespace v3
