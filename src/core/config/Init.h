#pragma once
// CInit: the one configuration holder. File locations, one member per key of
// settings.json and state.json, the key events by window, the stealth programs and
// the snippet lists. Copyable: the settings dialog's Cancel assigns a copy back.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Text.h"
#include "core/config/Color.h"
#include "core/config/ConfigKeyList.h"
#include "core/config/DebugLog.h"
#include "core/config/KeyEvent.h"
#include "core/config/SettingChoices.h"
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
    // Members into stateJson, then the document to statePath unless it is what this
    // program wrote there last. False when not written.
    bool writeStateData();

    // Where the data of a session that ended unsaved was kept: recorded in the state
    // document (not a key of the table, so only that session's state carries it) for the
    // next start, which takes it out again and tells the user. Empty when none is noted.
    void noteEmergencyCopy(const Text& path);
    Text takeEmergencyCopyNote();

    // Reads the members from parsed documents; keys not in them take their defaults.
    // A document that is not an object counts as empty. `nowUtcSeconds` is the
    // default of "internal.treeId".
    void takeSettingsDocument(nlohmann::json document);
    void takeStateDocument(nlohmann::json document, std::int64_t nowUtcSeconds);
    // Writes the members into settingsJson / stateJson (a non-object becomes an object);
    // members the program does not know stay.
    void updateSettingsDocument();
    void updateStateDocument();

    // By the window's caption and, for the records that name one, its class.
    KeyEventEntry findKeyEvent(const Text& caption, int n, const Text& windowClass = Text()) const;
    WindowKeyEventEntry findWindowKeyEventEntry(const Text& caption, const Text& windowClass = Text()) const;
    // The name of a key in keyboardLayout as the system names it; empty when the
    // layout has no scan code for it or before readAllInitData.
    Text getKeyName(int virtualKey) const;

    // ---- Files and locations (fixed after readAllInitData)
    Text appPath;                       // program folder, with trailing backslash
    Text pluginPath;                    // appPath + "rw_plugin"
    Text userPath;                      // per-user folder, no trailing backslash
    Text statePath;                     // userPath + "\state.json"
    Text settingsPath;                  // userPath + "\settings.json"
    Text logPath;                       // userPath + "\debug.log"
    KeyboardLayout keyboardLayout = 0;  // set by the application after readAllInitData
    std::int32_t lastSettingsPage = 0;  // never stored
    nlohmann::json stateJson;           // the state document, kept for rewriting
    nlohmann::json settingsJson;        // the settings document, kept for rewriting
    std::vector<SnippetEntry> snippetList;
    std::vector<SnippetEntry> optionList;
    Text localeCode;
    bool portableMode = false;
    // Set at start for the session: other users can write the portable folders, so no
    // plug-in library is loaded (never stored).
    bool pluginsBlocked = false;

    // ---- One member per key of settings.json and state.json, at its default
    // (ConfigKeyList.h holds each key's name, type, default and member)
    V3_SETTINGS_KEYS(V3_DECLARE_KEY)
    V3_STATE_KEYS(V3_DECLARE_KEY)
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
    std::optional<nlohmann::json> stateWritten_;  // the state document as last written
};

}  // namespace v3
