#pragma once
// The application object with a target window ("Untitled - Notepad" with its Edit
// control), a data tree over the in-memory control, and the fake platform recording key
// events and clipboard writes into one journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/features/Vrilo3App.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"
#include "support/FakeViews.h"

namespace v3::test {

inline constexpr KeyboardLayout kLayout = 0x04090409;
inline constexpr WindowHandle kTarget = 0x100;
inline constexpr WindowHandle kTargetEdit = 0x101;
inline constexpr ThreadId kTargetThread = 7;

class PasteTest : public ::testing::Test {
protected:
    PasteTest() {
        app.init.keyboardLayout = kLayout;
        app.init.clipboardPutBackAfterPasting = false;
        app.tree = std::make_unique<CVrilo3Tree>(control, platform);
        app.tree->nextIdRef = &nextId;
        app.tree->selectIdRef = &selectId;
        app.tree->recordNumberRef = &recordNumber;
        app.treeDialog = &popup;
        app.mainFrame = &frame;
        app.clipBoard.setOwner(frame.window);
        app.focusInfo = {kTarget, kTargetEdit};
        app.state = STATE_POPUP;

        input().scanCodes = {{{kLayout, 0x12}, 0x38}, {{kLayout, 0x11}, 0x1D}, {{kLayout, 0x10}, 0x2A}};
        input().journal = &journal;
        clipboard().journal = &journal;
        windows().captions[kTarget] = u"Untitled - Notepad";
        windows().threads[kTarget] = kTargetThread;
        windows().guiInfo[kTargetThread] = GuiThreadInfo{kTarget, kTargetEdit, kTargetEdit, {}};
        windows().foreground = frame.window;
    }

    FakeInput& input() { return platform.inputFake; }
    FakeClipboard& clipboard() { return platform.clipboardFake; }
    FakeWindows& windows() { return platform.windowsFake; }
    std::vector<std::uint32_t>& sleeps() { return platform.clockFake.sleeps; }

    // The target answers its copy key (Ctrl+C by default) by copying `selection`.
    void targetCopies(Text selection) {
        input().onKeyEvent = [this, selection](const FakeInput::KeyEventCall& event) {
            if (event.virtualKey == 0x43 && !(event.flags & KEY_FLAG_UP)) clipboard().text = selection;
        };
    }

    // Adds a data item as the first child of `parent` (null: first at the top level).
    TreeItem addItem(TreeItem parent, Text title, Text data, std::uint8_t kind = KIND_PERMANENT, Text options = {}) {
        DataEntry entry;
        entry.kind = kind;
        entry.title = std::move(title);
        entry.data = std::move(data);
        entry.options = std::move(options);
        return app.tree->AddData(parent, entry, parent != nullptr);
    }
    TreeItem addFolder(Text title, Text options = {}) {
        DataEntry entry;
        entry.kind = KIND_FOLDER;
        entry.title = std::move(title);
        entry.options = std::move(options);
        return app.tree->AddData(nullptr, entry, false);
    }
    // Makes the item the popup's choice and the tree's caret item.
    void choose(TreeItem item) {
        control.selectItem(item);
        popup.chosen = app.tree->entryOf(item);
        popup.chosenTreeItem = item;
    }

    FakePlatform platform;
    MemoryTree control;
    FakePopupView popup;
    FakeMainFrameView frame;
    CVrilo3App app{platform};
    Journal journal;
    std::int32_t nextId = 0;
    std::int32_t selectId = 0;
    std::int32_t recordNumber = 0;
};

// The journal lines of a chord: modifiers (vk, scan) pressed, the key pressed and
// released, the modifiers released, in the given press and release flags.
inline std::vector<std::string> chordLines(const std::vector<std::pair<int, int>>& modifiers, int key,
                                           unsigned pressFlags, unsigned releaseFlags) {
    auto line = [](int vk, int scan, unsigned flags) {
        char text[48];
        std::snprintf(text, sizeof text, "key %02x %02x %x", static_cast<unsigned>(vk), static_cast<unsigned>(scan),
                      flags);
        return std::string(text);
    };
    std::vector<std::string> lines;
    for (auto [vk, scan] : modifiers) lines.push_back(line(vk, scan, pressFlags));
    lines.push_back(line(key, 0, pressFlags));
    lines.push_back(line(key, 0, releaseFlags));
    for (auto [vk, scan] : modifiers) lines.push_back(line(vk, scan, releaseFlags));
    return lines;
}

}  // namespace v3::test
