#pragma once
// CInit: the one configuration holder. File locations, one member per key of
// settings.json and state.json, the key events by window, the stealth programs and
// the snippet lists. Copyable: the settings dialog's Cancel assigns a copy back.
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Text.h"
#include "core/config/Color.h"
#include "core/config/DebugLog.h"
#include "core/config/KeyEvent.h"
#include "core/config/Snippet.h"
#include "core/data/TreeCounters.h"
#include "platform/Input.h"

namespace v3 {

class Platform;

class CInit {
public:
    // Every member at its default (the key tables' defaults, the default key event).
    CInit();
    CInit(const CInit&) = default;
    CInit& operator=(const CInit&) = default;

    // Once at start: paths, portable mode, the reset offer (Shift held), state file,
    // settings file (written back at once), snippet lists, debug log. Shows no error.
    void readAllInitData(Platform& platform);

    // Members into settingsJson, then the document to settingsPath. False when not written.
    bool writeAllInitData();
    // Members into stateJson, then the document to statePath. False when not written.
    bool writeStateData();

    // Reads the members from parsed documents; keys not in them take their defaults.
    // A document that is not an object counts as empty. `nowUtcSeconds` is the
    // default of "internal.treeId".
    void takeSettingsDocument(nlohmann::json document);
    void takeStateDocument(nlohmann::json document, std::int64_t nowUtcSeconds);
    // Writes the members into settingsJson / stateJson (a non-object becomes an object);
    // members the program does not know stay.
    void updateSettingsDocument();
    void updateStateDocument();

    KeyEventEntry findKeyEvent(const Text& caption, int n) const;
    WindowKeyEventEntry findWindowKeyEventEntry(const Text& caption) const;
    // The name of a key in keyboardLayout as the system names it; empty when the
    // layout has no scan code for it or before readAllInitData.
    Text getKeyName(int virtualKey) const;

    // ---- Files and locations (fixed after readAllInitData)
    Text appPath;       // program folder, with trailing backslash
    Text pluginPath;    // appPath + "rw_plugin"
    Text userPath;      // per-user folder, no trailing backslash
    Text statePath;     // userPath + "\state.json"
    Text settingsPath;  // userPath + "\settings.json"
    Text logPath;       // userPath + "\debug.log"
    KeyboardLayout keyboardLayout = 0;  // set by the application after readAllInitData
    std::int32_t lastSettingsPage = 0;  // never stored
    nlohmann::json stateJson;           // the state document, kept for rewriting
    nlohmann::json settingsJson;        // the settings document, kept for rewriting
    std::vector<SnippetEntry> snippetList;
    std::vector<SnippetEntry> optionList;
    Text localeCode;
    bool portableMode = false;

    // ---- settings.json: clipboard access
    bool clipboardPutBackAfterPasting;
    std::int32_t clipboardOpenDelay;
    std::int32_t clipboardRetryInterval;
    std::int32_t clipboardRetryTimes;

    // ---- hotkeys
    std::int32_t hotkeyPopup;  // 0 custom hotkey, 1 Shift, 2 Ctrl, 3 Alt double tap
    std::int32_t hotkeyPopupHitTime;
    std::uint32_t hotkeyPopupKeyCode;
    std::uint32_t hotkeyPopupKeyModifier;
    std::int32_t hotkeyStockmode;
    std::int32_t hotkeyStockmodeHitTime;
    std::uint32_t hotkeyStockmodeKeyCode;
    std::uint32_t hotkeyStockmodeKeyModifier;

    // ---- notification-area icon, window monitoring, stealth programs
    std::int32_t notifyIconClickedBehavior;
    bool notifyIconShowClipboard;
    std::int32_t windowCheckInterval;
    std::vector<Text> stealthPrograms;

    // ---- stock mode
    std::int32_t stockmodeBehavior;
    bool stockmodeAutoTurnOff;
    bool stockmodeCleanupAtTurnOff;
    bool stockmodeDontSaveSameDataAsLast;
    Text stockmodeSoundCopy;
    Text stockmodeSoundPaste;

    // ---- popup tree
    std::int32_t tooltipAutopop;
    std::int32_t tooltipDelay;
    std::int32_t treeviewPopupPosition;
    std::int32_t treeviewPopupOffsetX;
    std::int32_t treeviewPopupOffsetY;
    std::int32_t treeviewSelectByTypingFinalizePeriod;
    bool treeviewSelectByTypingCaseInsensitive;
    bool treeviewSelectByTypingAutoPaste;
    bool treeviewSelectByTypingAutoExpand;
    std::int32_t treeviewWheelBehavior;
    std::int32_t treeviewTooltip;
    bool treeviewScrollbarVertical;
    bool treeviewScrollbarHorizontal;
    bool treeviewExpandOnSingleClick;
    bool treeviewPasteBySingleClick;
    bool treeviewKeepSelection;
    bool treeviewKeepFolders;
    ColorValue treeviewStyleBorderColor;
    ColorValue treeviewStyleBackgroundColor;
    ColorValue treeviewStyleTextColor;
    Text treeviewStyleFontName;
    std::int32_t treeviewStyleFontSize;  // tenths of a point
    Text treeviewStyleIconFile;
    std::int32_t treeviewOpacity;  // percent

    // ---- other settings
    bool debug;
    std::vector<WindowKeyEventEntry> keyEventByWindow;  // "keyEvent.byWindow", order matters
    KeyEventEntry keyEventDefault;                      // "keyEvent.default"
    std::int32_t copyLimitDefault;                      // "keyEvent.default.copyLimit"

    // ---- state.json
    Text dataPath;
    Text dataFormat;
    bool dataReadOnly;
    std::int32_t treeviewWidth;
    std::int32_t treeviewHeight;
    std::int32_t editWidth;
    std::int32_t editHeight;
    std::int32_t findTarget;  // bits: 1 names, 2 data
    std::int32_t findLogic;   // 0 AND, 1 OR
    bool findCaseInsensitive;
    Text findKeywords;
    TreeCounters treeCounters;  // internal.treeId, internal.selectId, internal.recordNumber

private:
    void formPaths();
    void offerReset();
    nlohmann::json readConfigFile(const Text& path, bool& writeAllowed);
    void reportDamagedFile(const Text& path, const Text& keptAs);
    void readSnippetLists();
    bool writeConfigFile(const Text& path, const nlohmann::json& document, bool writeAllowed);

    Platform* platform_ = nullptr;
    DebugLog log_;
    // False when an existing file could neither be read nor moved aside: it is then
    // left alone for this run rather than overwritten with defaults.
    bool settingsWritable_ = true;
    bool stateWritable_ = true;
};

}  // namespace v3
