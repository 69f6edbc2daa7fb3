#pragma once
// The application object over the fake platform and an in-memory tree with one history
// folder, idle, with notepad in the foreground: the ground for capture and stock mode.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/features/Vrilo3App.h"
#include "platform/MemoryTree.h"
#include "core/data/OneTimeItems.h"
#include "support/FakePlatform.h"
#include "support/FakeViews.h"

namespace v3::test {

class CaptureTest : public ::testing::Test {
protected:
    static constexpr WindowHandle kNotepad = 0x100;
    static constexpr WindowHandle kTerminal = 0x200;

    CaptureTest() {
        app.attachViews(&frame, nullptr, nullptr, &control);
        app.status().startDone();
        app.settings().appPath = u"C:\\Vrilo3\\";
        platform.windowsFake.captions[kNotepad] = u"Untitled - Notepad";
        platform.windowsFake.captions[kTerminal] = u"Terminal";
        platform.windowsFake.foreground = kNotepad;
        DataEntry folder;
        folder.kind = KIND_HISTORY;
        folder.title = u"history";
        folder.options = u"number=no\ncount=100\nduplicationcheck=no";
        historyFolder = app.data().tree()->AddData(nullptr, folder, false);
    }

    // The texts of the stocked one-time items at the top level, from the top.
    std::vector<Text> stock() const { return dataOf(TreeItem::Root, true); }
    // Stock mode on, with what turning it on recorded forgotten.
    void turnOnStockMode() {
        if (!app.capture().stockMode()) app.capture().toggleStockMode();
        frame.stockIcons.clear();
        platform.hotkeysFake.calls.clear();
        platform.timersFake.calls.clear();
    }
    std::vector<Text> history() const { return dataOf(historyFolder, false); }

    std::vector<Text> dataOf(TreeItem parent, bool oneTimeOnly) const {
        std::vector<Text> texts;
        for (TreeItem item = control.childItem(parent); item; item = control.nextSiblingItem(item)) {
            const DataEntry* entry = app.data().tree()->entryOf(item);
            if (!oneTimeOnly || (entry->kind & KIND_ONETIME)) texts.push_back(entry->data);
        }
        return texts;
    }

    FakePlatform platform;
    MemoryTree control;
    FakeMainFrameView frame;
    CVrilo3App app{platform};
    TreeItem historyFolder;
};

}  // namespace v3::test
