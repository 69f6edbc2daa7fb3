#include "core/config/Init.h"

#include <filesystem>
#include <system_error>

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/config/ConfigKeys.h"
#include "core/config/JsonText.h"
#include "core/io/FileIO.h"
#include "platform/Platform.h"

namespace v3 {

namespace {

constexpr int VK_SHIFT_KEY = 0x10;
constexpr char16_t PORTABLE_MARKER[] = u"FORCE_INTO_PORTABLE_MODE";

// The marker may be a file or a folder: all that counts is that it is there.
bool pathExists(const Text& path) {
    // The error_code overload does not throw; a path whose status cannot be determined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(toPath(path), error));
}

bool isExtendedKey(int virtualKey) {
    return (virtualKey >= 33 && virtualKey <= 40)   // Page Up/Down, End, Home, arrows
           || virtualKey == 45 || virtualKey == 46  // Insert, Delete
           || virtualKey == 93                      // Applications
           || virtualKey == 144;                    // Num Lock
}

}  // namespace

// Null documents hold no keys, so both reads fill in the defaults. The time 0 stands in until
// readAllInitData passes the real clock.
CInit::CInit() {
    takeStateDocument(nullptr, 0);
    takeSettingsDocument(nullptr);
}

void CInit::readAllInitData(Platform& platform) {
    platform_ = &platform;
    log_.attach(platform.system(), platform.clock());

    localeCode = platform.system().loadString(IDS_LOCALE_CODE);
    formPaths();
    offerReset();

    takeStateDocument(readConfigFile(statePath, stateWritable_), platform.clock().nowUtcSeconds());
    // A file that holds every value as it stands needs no writing until one changes.
    const nlohmann::json asRead = stateJson;
    updateStateDocument();
    if (stateJson == asRead) stateWritten_ = stateJson;
    takeSettingsDocument(readConfigFile(settingsPath, settingsWritable_));
    writeAllInitData();

    readSnippetLists();

    if (debug) {
        log_.enableFile(logPath);
        log_.install();
    }
    log_.installTrace();
}

void CInit::formPaths() {
    System& system = platform_->system();
    appPath = folderPrefixOf(system.modulePath());
    pluginPath = appPath + u"rw_plugin";
    portableMode = pathExists(appPath + PORTABLE_MARKER);

    const Text appData = system.roamingAppDataFolder();
    if (portableMode || appData.empty()) {
        // Without a known application-data folder the program folder is the only place left.
        userPath = appPath + u".";
    } else {
        userPath = appData + u"\\Vrilo3";
        std::error_code ignored;
        std::filesystem::create_directory(toPath(userPath), ignored);  // one level; failure shows later
    }
    statePath = userPath + u"\\state.json";
    settingsPath = userPath + u"\\settings.json";
    logPath = userPath + u"\\debug.log";
}

void CInit::offerReset() {
    if (!platform_->input().isKeyDown(VK_SHIFT_KEY)) return;
    System& system = platform_->system();
    const Text text = system.loadString(IDS_RESET_SETTINGS_FILES) + u"\n\n" + displayPath(statePath) + u"\n" +
                      displayPath(settingsPath);
    const MessageResult answer = platform_->dialogs().messageBox(0, text, system.loadString(IDS_APP_TITLE),
                                                                 MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageResult::Yes) return;
    std::error_code ignored;
    std::filesystem::remove(toPath(statePath), ignored);
    std::filesystem::remove(toPath(settingsPath), ignored);
}

// A missing file gives null. A file that exists but gives no JSON object is moved aside
// before the defaults replace it; when it cannot be moved, it is not written this run.
// Either way the user is told, since the values in it are not in effect.
nlohmann::json CInit::readConfigFile(const Text& path, bool& writeAllowed) {
    writeAllowed = true;
    const std::optional<std::string> bytes = readFileBytes(path);
    // No bytes but an existing path means the file is unreadable, which is handled like damaged
    // content below.
    if (!bytes && !pathExists(path)) return nullptr;
    if (bytes) {
        std::optional<nlohmann::json> document = parseConfigJson(*bytes);
        // Valid JSON is not enough: a file holding [] is moved aside too, since keys can only be
        // looked up in an object.
        if (document && document->is_object()) return std::move(*document);
    }
    const Text aside = timeStampedPath(path, u".broken", u"", platform_->clock().localTime());
    std::error_code error;
    std::filesystem::rename(toPath(path), toPath(aside), error);
    // After a successful rename the path is free, so a later save cannot destroy the old content.
    writeAllowed = !error;
    reportDamagedFile(path, writeAllowed ? aside : Text());
    return nullptr;
}

void CInit::reportDamagedFile(const Text& path, const Text& keptAs) {
    System& system = platform_->system();
    const Text text = keptAs.empty() ? formatText(system.loadString(IDS_CONFIG_FILE_LEFT_ALONE), displayPath(path))
                                     : formatText(system.loadString(IDS_CONFIG_FILE_MOVED_ASIDE), displayPath(path),
                                                  displayPath(keptAs));
    platform_->dialogs().messageBox(0, text, system.loadString(IDS_APP_TITLE), MessageButtons::Ok,
                                    MessageIcon::Warning);
}

void CInit::readSnippetLists() {
    const Text localeFolder = appPath + u"_locale\\" + localeCode + u"\\";
    snippetList.clear();
    // The user's entries are appended after those of the locale; a file that cannot be read is
    // skipped.
    for (const Text& file : {localeFolder + u"snippets.json", userPath + u"\\snippets.json"})
        if (const auto bytes = readFileBytes(file)) appendSnippets(*bytes, snippetList);
    optionList.clear();
    if (const auto bytes = readFileBytes(localeFolder + u"options.json")) appendSnippets(*bytes, optionList);
}

// Keeps the document before reading from it, as a later save starts from this copy.
void CInit::takeSettingsDocument(nlohmann::json document) {
    settingsJson = std::move(document);
    readConfigKeys(settingsKeys(), settingsJson, *this, 0);
}

void CInit::takeStateDocument(nlohmann::json document, std::int64_t nowUtcSeconds) {
    stateJson = std::move(document);
    readConfigKeys(stateKeys(), stateJson, *this, nowUtcSeconds);
}

void CInit::updateSettingsDocument() {
    // Indexing by key throws on an array or a plain value, so the document must be an object
    // first.
    if (!settingsJson.is_object()) settingsJson = nlohmann::json::object();
    writeConfigKeys(settingsKeys(), *this, settingsJson);
}

void CInit::updateStateDocument() {
    if (!stateJson.is_object()) stateJson = nlohmann::json::object();
    writeConfigKeys(stateKeys(), *this, stateJson);
}

// Refuses before readAllInitData has set the platform, and for a file that is to be left alone.
// The callers have updated the document in memory by then.
bool CInit::writeConfigFile(const Text& path, const nlohmann::json& document, bool writeAllowed) {
    if (!platform_ || !writeAllowed) return false;
    return writeFileAtomically(platform_->system(), path, serializeConfigJson(document));
}

bool CInit::writeAllInitData() {
    updateSettingsDocument();
    return writeConfigFile(settingsPath, settingsJson, settingsWritable_);
}

bool CInit::writeStateData() {
    updateStateDocument();
    if (stateWritten_ && *stateWritten_ == stateJson) return true;
    if (!writeConfigFile(statePath, stateJson, stateWritable_)) return false;
    stateWritten_ = stateJson;
    return true;
}

namespace {

constexpr char EMERGENCY_COPY_KEY[] = "data.emergencyCopy";

}  // namespace

void CInit::noteEmergencyCopy(const Text& path) {
    updateStateDocument();  // an object now
    stateJson[EMERGENCY_COPY_KEY] = toUtf8(path);
    writeStateData();
}

Text CInit::takeEmergencyCopyNote() {
    if (!stateJson.is_object()) return Text();
    const auto found = stateJson.find(EMERGENCY_COPY_KEY);
    if (found == stateJson.end()) return Text();
    Text path = found->is_string() ? fromUtf8(found->get<std::string>()) : Text();
    stateJson.erase(found);
    writeStateData();
    return path;
}

KeyEventEntry CInit::findKeyEvent(const Text& caption, int n, const Text& windowClass) const {
    return v3::findKeyEvent(keyEventByWindow, caption, windowClass, n);
}

WindowKeyEventEntry CInit::findWindowKeyEventEntry(const Text& caption, const Text& windowClass) const {
    return v3::findWindowKeyEventEntry(keyEventByWindow, caption, windowClass);
}

Text CInit::getKeyName(int virtualKey) const {
    if (!platform_) return Text();
    Input& input = platform_->input();
    const std::uint32_t scanCode = input.virtualKeyToScanCode(virtualKey, keyboardLayout);
    if (scanCode == 0) return Text();
    Text name = input.keyNameText(scanCode, isExtendedKey(virtualKey));
    // Caps the name at 255 UTF-16 units.
    if (name.size() > 255) name.resize(255);
    return name;
}

}  // namespace v3
