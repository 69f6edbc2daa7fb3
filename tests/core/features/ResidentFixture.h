#pragma once
// The application object, idle, over the fake platform, with recording views and an
// in-memory tree; a notepad-like target in the foreground.
#include <gtest/gtest.h>

#include "core/features/Vrilo3App.h"
#include "platform/MemoryTree.h"
#include "support/FakePlatform.h"
#include "support/FakeViews.h"

namespace v3::test {

inline constexpr WindowHandle kTarget = 0x100;      // the editor's top-level window
inline constexpr WindowHandle kTargetEdit = 0x101;  // its edit control
inline constexpr ThreadId kTargetThread = 7;

class ResidentTest : public ::testing::Test {
protected:
    ResidentTest() {
        app.attachViews(&frame, &popup, nullptr, &control);
        popup.controller = &app.popup();
        app.status().startDone();
        windows().foreground = kTarget;
        windows().threads = {{kTarget, kTargetThread}, {kTargetEdit, kTargetThread}, {frame.window, 1}};
        windows().threadFocus[kTargetThread] = kTargetEdit;
    }

    FakeWindows& windows() { return platform.windowsFake; }
    FakeHotkeys& hotkeys() { return platform.hotkeysFake; }

    // A message as the queue hands it over; the result is whether the core took it.
    bool deliver(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        QueuedMessage queued{0, message, wParam, lParam};
        return app.PreTranslateMessage(queued);
    }

    FakePlatform platform;
    MemoryTree control;
    FakePopupView popup;
    FakeMainFrameView frame;
    CVrilo3App app{platform};
};

}  // namespace v3::test
