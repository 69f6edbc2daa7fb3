#pragma once
// The application object with a target window ("Untitled - Notepad" with its Edit
// control), a data tree over the in-memory control, and the fake platform recording key
// events and clipboard writes into one journal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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
    // With `popupOpen` the notepad is the captured target and the popup is open in front.
    explicit PasteTest(bool popupOpen = true) {
        app.settings().keyboardLayout = kLayout;
        app.settings().clipboardPutBackAfterPasting = false;
        app.attachViews(&frame, &popup, nullptr, &control);
        app.data().tree()->useCounters(counters);
        app.clipBoard().setOwner(frame.window);

        input().scanCodes = {{{kLayout, 0x12}, 0x38}, {{kLayout, 0x11}, 0x1D}, {{kLayout, 0x10}, 0x2A}};
        input().journal = &journal;
        clipboard().journal = &journal;
        windows().captions[kTarget] = u"Untitled - Notepad";
        windows().threads[kTarget] = kTargetThread;
        windows().guiInfo[kTargetThread] = GuiThreadInfo{kTarget, kTargetEdit, kTargetEdit, {}};
        if (popupOpen) {
            windows().foreground = kTarget;
            app.target().captureFocusInfo();
            app.status().startDone();  // the popup opens only once the program is idle
            app.popup().enterPopupMode();
        }
        windows().foreground = frame.window;
        windows().calls.clear();
    }

    FakeInput& input() { return platform.inputFake; }
    FakeClipboard& clipboard() { return platform.clipboardFake; }
    FakeWindows& windows() { return platform.windowsFake; }
    std::vector<std::uint32_t>& sleeps() { return platform.clockFake.sleeps; }

    // The target answers its copy key (Ctrl+C by default) by copying `selection`, with
    // the `marks` of a password manager when given.
    void targetCopies(Text selection, FakeClipboard::Formats marks = {}) {
        input().onKeyEvent = [this, selection, marks](const FakeInput::KeyEventCall& event) {
            if (event.virtualKey != 0x43 || (event.flags & KEY_FLAG_UP)) return;
            clipboard().text = selection;
            clipboard().registeredFormats = marks;
        };
    }

    // The target pastes with `message` (WM_PASTE in its edit control, say) and reads the
    // clipboard only when it gets round to the message: at once for one sent to it, after
    // the whole paste for one posted to it (pastedByTarget then reads for those).
    void targetPastesOnMessage(unsigned message) {
        windows().onMessage = [this, message](const FakeWindows::Message& received, bool sent) {
            if (received.message != message) return;
            if (sent) pastedByTarget_.push_back(clipboard().text.value_or(Text()));
            else ++postedPastes_;
        };
    }
    std::vector<Text> pastedByTarget() {
        for (; postedPastes_ > 0; --postedPastes_) pastedByTarget_.push_back(clipboard().text.value_or(Text()));
        return std::exchange(pastedByTarget_, {});
    }
    // Notepad's edit control pastes with WM_PASTE, by a record for its caption.
    void pasteByMessageIntoNotepad() {
        KeyEventEntry byMessage;
        byMessage.method = KEYEVENT_METHOD_MESSAGE;
        byMessage.pasteMessageId = kPasteMessage;
        app.settings().keyEventByWindow = {{u"Notepad", CAPTION_ENDS_WITH, byMessage, -1}};
        targetPastesOnMessage(kPasteMessage);
    }
    static constexpr unsigned kPasteMessage = 0x0302;  // WM_PASTE

    // Adds a data item as the first child of `parent` (null: first at the top level).
    TreeItem addItem(TreeItem parent, Text title, Text data, std::uint8_t kind = KIND_PERMANENT, Text options = {}) {
        DataEntry entry;
        entry.kind = kind;
        entry.title = std::move(title);
        entry.data = std::move(data);
        entry.options = std::move(options);
        return app.data().tree()->AddData(parent, entry, parent != nullptr);
    }
    TreeItem addFolder(Text title, Text options = {}) {
        DataEntry entry;
        entry.kind = KIND_FOLDER;
        entry.title = std::move(title);
        entry.options = std::move(options);
        return app.data().tree()->AddData(nullptr, entry, false);
    }
    // Makes the item the popup's choice and the tree's caret item. The close request the
    // choice posts is left out of the recording: tests close the popup themselves.
    void choose(TreeItem item) {
        control.selectItem(item);
        app.popup().choose(item);
        ASSERT_FALSE(windows().posted.empty());
        ASSERT_EQ(windows().posted.back(), (FakeWindows::Message{frame.window, WM_TREE_CLOSE, 1, 0}));
        windows().posted.pop_back();
    }
    // The configuration in force for the paste target, as the default one.
    void useKeys(const KeyEventEntry& keys) {
        app.settings().keyEventDefault = keys;
        app.paste().useDefaultKeyEvent();
    }

    FakePlatform platform;
    MemoryTree control;
    FakePopupView popup;
    FakeMainFrameView frame;
    CVrilo3App app{platform};
    Journal journal;
    TreeCounters counters;

private:
    std::vector<Text> pastedByTarget_;
    int postedPastes_ = 0;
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
