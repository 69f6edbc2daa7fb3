#pragma once
// The popup window's part in the context menu's commands, as a recording: the edit
// dialog answers as the test says, renames and the settings command are counted.
#include <functional>
#include <optional>
#include <vector>

#include "core/data/DataEntry.h"
#include "core/popup/PopupCommands.h"

namespace v3::test {

class FakeCommandHost : public PopupCommandHost {
public:
    WindowHandle window() const override { return 0x500; }
    bool busy() const override { return busy_; }
    void setBusy(bool busy) override {
        busy_ = busy;
        if (busy) ++busyTimes;
    }
    bool editEntry(DataEntry& entry, int mode) override {
        editModes.push_back(mode);
        if (duringEdit) duringEdit();
        if (!editResult) return false;
        entry = *editResult;
        return true;
    }
    void beginRename(TreeItem item) override { renamed.push_back(item); }
    void focusTree() override {}
    void redrawFrame() override {}
    void noteMultiSelectUsed() override { multiSelectUsed = true; }
    void openSettings() override { ++settings; }

    bool busy_ = false;
    int busyTimes = 0;
    std::optional<DataEntry> editResult;
    std::function<void()> duringEdit;  // what happens while the dialog is open
    std::vector<int> editModes;
    std::vector<TreeItem> renamed;
    bool multiSelectUsed = false;
    int settings = 0;
};

}  // namespace v3::test
