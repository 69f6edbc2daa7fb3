#pragma once
// The commands of the notification-area icon's menu (but "Exit(&X)", which the main frame
// ends the program with, and "Settings...", which the settings command runs).
#include "core/config/Init.h"
#include "core/features/AppState.h"
#include "core/features/FolderHotkeys.h"
#include "core/features/MenuCommandHost.h"
#include "core/features/TreeViewRebuild.h"
#include "core/features/Views.h"
#include "platform/Platform.h"

namespace v3 {

class DataSession;

class MenuCommands {
public:
    MenuCommands(Platform& platform, const CInit& init, AppStatus& status, const AppViews& views, DataSession& data,
                 FolderHotkeys& hotkeys, TreeViewRebuild& treeView);

    // The Win32 side lends the dialogs without parent and the popup's re-creation.
    void attachHost(MenuCommandHost* host) { host_ = host; }
    // A command of the icon menu that this feature runs; false for any other id.
    bool runMenuCommand(int commandId);

private:
    void addNewData();
    void switchDataFile();
    void exportWholeData();
    void openHelpPage(int commandId);

    Platform& platform_;
    const CInit& init_;
    AppStatus& status_;
    const AppViews& views_;
    DataSession& data_;
    FolderHotkeys& hotkeys_;
    TreeViewRebuild& treeView_;
    MenuCommandHost* host_ = nullptr;
};

}  // namespace v3
