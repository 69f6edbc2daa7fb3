#pragma once
// Every key of settings.json and state.json, once: X(kind, type, member, "key", default).
// Init.h declares the CInit members from these lists (with their defaults) and
// ConfigKeys.cpp builds the tables that read and write the files from the same rows, so a
// key is added in one place. The kinds:
//   Integer, Unsigned, Boolean, String  a JSON number, boolean or string
//   Color                               "#rrggbb", the default as 0xRRGGBB
//   Choice                              an enum class of SettingChoices.h, stored as its number
//   StringList, KeyEvent, WindowKeyEvents  their own JSON forms; the default is what an
//                                       absent key reads as
//   Counter, TimeCounter                a member of CInit::treeCounters; a missing
//                                       TimeCounter reads as the time of reading
// clang-format off

#define V3_SETTINGS_KEYS(X) \
    /* clipboard access */ \
    X(Boolean, bool, clipboardPutBackAfterPasting, "clipboard.putBackAfterPasting", false) \
    X(Integer, std::int32_t, clipboardOpenDelay, "clipboard.openDelay", 0) \
    X(Integer, std::int32_t, clipboardRetryInterval, "clipboard.retryInterval", 50) \
    X(Integer, std::int32_t, clipboardRetryTimes, "clipboard.retryTimes", 10) \
    /* hotkeys */ \
    X(Choice, HotkeyKind, hotkeyPopup, "hotkey.popup", HotkeyKind::Custom) \
    X(Integer, std::int32_t, hotkeyPopupHitTime, "hotkey.popup.hitTime", 250) \
    X(Unsigned, std::uint32_t, hotkeyPopupKeyCode, "hotkey.popup.keyCode", 88) /* X */ \
    X(Unsigned, std::uint32_t, hotkeyPopupKeyModifier, "hotkey.popup.keyModifier", 1) /* Alt */ \
    X(Choice, HotkeyKind, hotkeyStockmode, "hotkey.stockmode", HotkeyKind::Custom) \
    X(Integer, std::int32_t, hotkeyStockmodeHitTime, "hotkey.stockmode.hitTime", 250) \
    X(Unsigned, std::uint32_t, hotkeyStockmodeKeyCode, "hotkey.stockmode.keyCode", 83) /* S */ \
    X(Unsigned, std::uint32_t, hotkeyStockmodeKeyModifier, "hotkey.stockmode.keyModifier", 6) /* Ctrl+Shift */ \
    /* notification-area icon, window monitoring, stealth programs */ \
    X(Choice, IconClick, notifyIconClickedBehavior, "notifyIcon.clickedBehavior", IconClick::OpensPopup) \
    X(Boolean, bool, notifyIconShowClipboard, "notifyIcon.showClipboard", true) \
    X(Integer, std::int32_t, windowCheckInterval, "windowCheckInterval", 400) \
    X(StringList, std::vector<Text>, stealthPrograms, "stealthPrograms", {}) \
    /* stock mode */ \
    X(Choice, StockOrder, stockmodeBehavior, "stockmode.behavior", StockOrder::OldestFirst) \
    X(Boolean, bool, stockmodeAutoTurnOff, "stockmode.autoTurnOff", false) \
    X(Boolean, bool, stockmodeCleanupAtTurnOff, "stockmode.cleanupAtTurnOff", false) \
    X(Boolean, bool, stockmodeDontSaveSameDataAsLast, "stockmode.dontSaveSameDataAsLast", false) \
    X(String, Text, stockmodeSoundCopy, "stockmode.sound.copy", u"pu.wav") \
    X(String, Text, stockmodeSoundPaste, "stockmode.sound.paste", u"") \
    /* popup tree */ \
    X(Integer, std::int32_t, tooltipAutopop, "tooltip.autopop", 30000) \
    X(Integer, std::int32_t, tooltipDelay, "tooltip.delay", 300) \
    X(Choice, PopupPosition, treeviewPopupPosition, "treeview.popupPosition", PopupPosition::AtCaret) \
    X(Integer, std::int32_t, treeviewPopupOffsetX, "treeview.popupOffset.x", -20) \
    X(Integer, std::int32_t, treeviewPopupOffsetY, "treeview.popupOffset.y", 0) \
    X(Integer, std::int32_t, treeviewSelectByTypingFinalizePeriod, "treeview.selectByTyping.finalizePeriod", 350) \
    X(Boolean, bool, treeviewSelectByTypingCaseInsensitive, "treeview.selectByTyping.caseInsensitive", true) \
    X(Boolean, bool, treeviewSelectByTypingAutoPaste, "treeview.selectByTyping.autoPaste", false) \
    X(Boolean, bool, treeviewSelectByTypingAutoExpand, "treeview.selectByTyping.autoExpand", false) \
    X(Integer, std::int32_t, treeviewWheelBehavior, "treeview.wheelBehavior", 0) \
    X(Choice, TooltipShows, treeviewTooltip, "treeview.tooltip", TooltipShows::Everything) \
    X(Boolean, bool, treeviewScrollbarVertical, "treeview.scrollbar.vertical", true) \
    X(Boolean, bool, treeviewScrollbarHorizontal, "treeview.scrollbar.horizontal", true) \
    X(Boolean, bool, treeviewExpandOnSingleClick, "treeview.expandOnSingleClick", false) \
    X(Boolean, bool, treeviewPasteBySingleClick, "treeview.pasteBySingleClick", false) \
    X(Boolean, bool, treeviewKeepSelection, "treeview.keepSelection", true) \
    X(Boolean, bool, treeviewKeepFolders, "treeview.keepFolders", true) \
    X(Color, ColorValue, treeviewStyleBorderColor, "treeview.style.borderColor", 0xff9900) \
    X(Color, ColorValue, treeviewStyleBackgroundColor, "treeview.style.backgroundColor", 0xffffee) \
    X(Color, ColorValue, treeviewStyleTextColor, "treeview.style.textColor", 0x663300) \
    X(String, Text, treeviewStyleFontName, "treeview.style.fontName", u"") \
    X(Integer, std::int32_t, treeviewStyleFontSize, "treeview.style.fontSize", 100) /* tenths of a point */ \
    X(String, Text, treeviewStyleIconFile, "treeview.style.iconFile", u"") \
    X(Integer, std::int32_t, treeviewOpacity, "treeview.opacity", 100) /* percent */ \
    /* other */ \
    X(Boolean, bool, debug, "debug", false) /* debug.log: no copied, pasted or item texts (DebugLog.h) */ \
    X(WindowKeyEvents, std::vector<WindowKeyEventEntry>, keyEventByWindow, "keyEvent.byWindow", {}) \
    X(KeyEvent, KeyEventEntry, keyEventDefault, "keyEvent.default", {}) \
    X(Integer, std::int32_t, copyLimitDefault, "keyEvent.default.copyLimit", -1)

#define V3_STATE_KEYS(X) \
    X(String, Text, dataPath, "data.path", u"") \
    X(String, Text, dataFormat, "data.format", u"Vrilo3Data1.0") \
    X(Boolean, bool, dataReadOnly, "data.readOnly", false) \
    X(Integer, std::int32_t, treeviewWidth, "treeview.width", 250) \
    X(Integer, std::int32_t, treeviewHeight, "treeview.height", 350) \
    X(Integer, std::int32_t, editWidth, "edit.width", 368) \
    X(Integer, std::int32_t, editHeight, "edit.height", 460) \
    X(Integer, std::int32_t, findTarget, "find.target", 1) /* bits: 1 names, 2 data */ \
    X(Integer, std::int32_t, findLogic, "find.logic", 0) /* AND, so a search works before a logic is picked */ \
    X(Boolean, bool, findCaseInsensitive, "find.caseInsensitive", true) \
    X(String, Text, findKeywords, "find.keywords", u"") \
    X(Counter, std::int32_t, selectId, "internal.selectId", -1) \
    X(TimeCounter, std::int32_t, nextId, "internal.treeId", 0) \
    X(Counter, std::int32_t, recordNumber, "internal.recordNumber", 0)

// clang-format on

// Declaring a member of CInit for a row (Counter rows live in CInit::treeCounters).
#define V3_DECLARE_KEY(kind, type, member, key, fallback) V3_DECLARE_##kind(type, member, fallback)
#define V3_DECLARE_Integer(type, member, fallback) type member = fallback;
#define V3_DECLARE_Unsigned(type, member, fallback) type member = fallback;
#define V3_DECLARE_Boolean(type, member, fallback) type member = fallback;
#define V3_DECLARE_String(type, member, fallback) type member = fallback;
#define V3_DECLARE_Color(type, member, fallback) type member = fallback;
#define V3_DECLARE_Choice(type, member, fallback) type member = fallback;
#define V3_DECLARE_StringList(type, member, fallback) type member;
#define V3_DECLARE_KeyEvent(type, member, fallback) type member;
#define V3_DECLARE_WindowKeyEvents(type, member, fallback) type member;
#define V3_DECLARE_Counter(type, member, fallback)
#define V3_DECLARE_TimeCounter(type, member, fallback)
