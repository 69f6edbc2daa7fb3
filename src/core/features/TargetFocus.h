#pragma once
// The paste target: which window and control had the focus when the user called us,
// where its caret is, and giving the focus back to it before a paste.
#include <cstdint>

#include "core/features/FocusInfo.h"
#include "platform/Platform.h"

namespace v3 {

class TargetFocus {
public:
    explicit TargetFocus(Platform& platform) : platform_(platform) {}
    TargetFocus(const TargetFocus&) = delete;
    TargetFocus& operator=(const TargetFocus&) = delete;

    const FocusInfo& focusInfo() const { return focusInfo_; }

    // The foreground window and its focused control become the target.
    void captureFocusInfo();
    // The caret's lower left corner in screen coordinates into `point` (left as it was
    // when nothing can be found) and, when given, the foreground window into `info`;
    // returns the caret's height, 0 when it is not known.
    int captureCaretPosition(Point& point, FocusInfo* info) const;
    // captureCaretPosition into the target.
    void captureTarget(Point& caret) { caretHeight_ = captureCaretPosition(caret, &focusInfo_); }
    // The height of the caret the last captureTarget found (0 when unknown).
    int caretHeight() const { return caretHeight_; }
    // The target in front again, its control focused.
    void setFocusInfo();
    bool forceForeground(WindowHandle window);
    // After the focus went back: waits, polling, at most TARGET_FOCUS_WAIT_MS until the
    // target is the foreground window and its control has the focus; false on time-out.
    bool waitForTargetFocus();
    // True when the window belongs to a process of higher integrity than ours: Windows
    // then blocks our synthesised input to it.
    bool targetRefusesInput(WindowHandle window) const;

    // The modifiers of the hotkey that opened the popup: the target saw them go down and
    // the popup took their release, so the target believes them down until it sees one.
    void noteHeldModifiers(std::uint32_t modifiers) { targetHeldModifiers_ = modifiers; }
    // Once the target has the focus back: releases the modifiers it still believes down
    // and not held any more, before any key of ours reaches it.
    void releaseModifiersTargetSawDown();

private:
    Platform& platform_;
    FocusInfo focusInfo_;
    int caretHeight_ = 0;
    std::uint32_t targetHeldModifiers_ = 0;
};

}  // namespace v3
