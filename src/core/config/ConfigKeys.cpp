#include "core/config/ConfigKeys.h"

#include <array>

#include "core/config/JsonRead.h"
#include "core/config/KeyEventJson.h"

namespace v3 {

namespace {

using I = IntegerKey;
using U = UnsignedKey;
using B = BooleanKey;
using S = StringKey;
using C = ColorKey;

const std::array settingsTable{
    // clipboard access
    ConfigKey{"clipboard.putBackAfterPasting", B{&CInit::clipboardPutBackAfterPasting, false}},
    ConfigKey{"clipboard.openDelay", I{&CInit::clipboardOpenDelay, 0}},
    ConfigKey{"clipboard.retryInterval", I{&CInit::clipboardRetryInterval, 50}},
    ConfigKey{"clipboard.retryTimes", I{&CInit::clipboardRetryTimes, 10}},
    // hotkeys
    ConfigKey{"hotkey.popup", I{&CInit::hotkeyPopup, 0}},
    ConfigKey{"hotkey.popup.hitTime", I{&CInit::hotkeyPopupHitTime, 250}},
    ConfigKey{"hotkey.popup.keyCode", U{&CInit::hotkeyPopupKeyCode, 88}},        // X
    ConfigKey{"hotkey.popup.keyModifier", U{&CInit::hotkeyPopupKeyModifier, 1}},  // Alt
    ConfigKey{"hotkey.stockmode", I{&CInit::hotkeyStockmode, 0}},
    ConfigKey{"hotkey.stockmode.hitTime", I{&CInit::hotkeyStockmodeHitTime, 250}},
    ConfigKey{"hotkey.stockmode.keyCode", U{&CInit::hotkeyStockmodeKeyCode, 83}},        // S
    ConfigKey{"hotkey.stockmode.keyModifier", U{&CInit::hotkeyStockmodeKeyModifier, 6}},  // Ctrl+Shift
    // notification-area icon, window monitoring, stealth programs
    ConfigKey{"notifyIcon.clickedBehavior", I{&CInit::notifyIconClickedBehavior, 0}},
    ConfigKey{"notifyIcon.showClipboard", B{&CInit::notifyIconShowClipboard, true}},
    ConfigKey{"windowCheckInterval", I{&CInit::windowCheckInterval, 400}},
    ConfigKey{"stealthPrograms", StringListKey{&CInit::stealthPrograms}},
    // stock mode
    ConfigKey{"stockmode.behavior", I{&CInit::stockmodeBehavior, 1}},
    ConfigKey{"stockmode.autoTurnOff", B{&CInit::stockmodeAutoTurnOff, false}},
    ConfigKey{"stockmode.cleanupAtTurnOff", B{&CInit::stockmodeCleanupAtTurnOff, false}},
    ConfigKey{"stockmode.dontSaveSameDataAsLast", B{&CInit::stockmodeDontSaveSameDataAsLast, false}},
    ConfigKey{"stockmode.sound.copy", S{&CInit::stockmodeSoundCopy, u"pu.wav"}},
    ConfigKey{"stockmode.sound.paste", S{&CInit::stockmodeSoundPaste, u""}},
    // popup tree
    ConfigKey{"tooltip.autopop", I{&CInit::tooltipAutopop, 30000}},
    ConfigKey{"tooltip.delay", I{&CInit::tooltipDelay, 300}},
    ConfigKey{"treeview.popupPosition", I{&CInit::treeviewPopupPosition, 0}},
    ConfigKey{"treeview.popupOffset.x", I{&CInit::treeviewPopupOffsetX, -20}},
    ConfigKey{"treeview.popupOffset.y", I{&CInit::treeviewPopupOffsetY, 0}},
    ConfigKey{"treeview.selectByTyping.finalizePeriod", I{&CInit::treeviewSelectByTypingFinalizePeriod, 350}},
    ConfigKey{"treeview.selectByTyping.caseInsensitive", B{&CInit::treeviewSelectByTypingCaseInsensitive, true}},
    ConfigKey{"treeview.selectByTyping.autoPaste", B{&CInit::treeviewSelectByTypingAutoPaste, false}},
    ConfigKey{"treeview.selectByTyping.autoExpand", B{&CInit::treeviewSelectByTypingAutoExpand, false}},
    ConfigKey{"treeview.wheelBehavior", I{&CInit::treeviewWheelBehavior, 0}},
    ConfigKey{"treeview.tooltip", I{&CInit::treeviewTooltip, 0}},
    ConfigKey{"treeview.scrollbar.vertical", B{&CInit::treeviewScrollbarVertical, true}},
    ConfigKey{"treeview.scrollbar.horizontal", B{&CInit::treeviewScrollbarHorizontal, true}},
    ConfigKey{"treeview.expandOnSingleClick", B{&CInit::treeviewExpandOnSingleClick, false}},
    ConfigKey{"treeview.pasteBySingleClick", B{&CInit::treeviewPasteBySingleClick, false}},
    ConfigKey{"treeview.keepSelection", B{&CInit::treeviewKeepSelection, true}},
    ConfigKey{"treeview.keepFolders", B{&CInit::treeviewKeepFolders, true}},
    ConfigKey{"treeview.style.borderColor", C{&CInit::treeviewStyleBorderColor, "#ff9900"}},
    ConfigKey{"treeview.style.backgroundColor", C{&CInit::treeviewStyleBackgroundColor, "#ffffee"}},
    ConfigKey{"treeview.style.textColor", C{&CInit::treeviewStyleTextColor, "#663300"}},
    ConfigKey{"treeview.style.fontName", S{&CInit::treeviewStyleFontName, u""}},
    ConfigKey{"treeview.style.fontSize", I{&CInit::treeviewStyleFontSize, 100}},
    ConfigKey{"treeview.style.iconFile", S{&CInit::treeviewStyleIconFile, u""}},
    ConfigKey{"treeview.opacity", I{&CInit::treeviewOpacity, 100}},
    // other
    ConfigKey{"debug", B{&CInit::debug, false}},
    ConfigKey{"keyEvent.byWindow", WindowKeyEventsKey{&CInit::keyEventByWindow}},
    ConfigKey{"keyEvent.default", KeyEventKey{&CInit::keyEventDefault}},
    ConfigKey{"keyEvent.default.copyLimit", I{&CInit::copyLimitDefault, -1}},
};

const std::array stateTable{
    ConfigKey{"data.path", S{&CInit::dataPath, u""}},
    ConfigKey{"data.format", S{&CInit::dataFormat, u"Vrilo3Data1.0"}},
    ConfigKey{"data.readOnly", B{&CInit::dataReadOnly, false}},
    ConfigKey{"treeview.width", I{&CInit::treeviewWidth, 250}},
    ConfigKey{"treeview.height", I{&CInit::treeviewHeight, 350}},
    ConfigKey{"edit.width", I{&CInit::editWidth, 368}},
    ConfigKey{"edit.height", I{&CInit::editHeight, 460}},
    ConfigKey{"find.target", I{&CInit::findTarget, 1}},
    ConfigKey{"find.logic", I{&CInit::findLogic, 0}},  // AND, so a search works before a logic is picked
    ConfigKey{"find.caseInsensitive", B{&CInit::findCaseInsensitive, true}},
    ConfigKey{"find.keywords", S{&CInit::findKeywords, u""}},
    ConfigKey{"internal.selectId", CounterKey{&TreeCounters::selectId, -1}},
    ConfigKey{"internal.treeId", CounterKey{&TreeCounters::nextId, 0, true}},
    ConfigKey{"internal.recordNumber", CounterKey{&TreeCounters::recordNumber, 0}},
};

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

const nlohmann::json& memberOrNull(const nlohmann::json& document, std::string_view key) {
    static const nlohmann::json null;
    if (!document.is_object()) return null;
    const auto it = document.find(key);
    return it == document.end() ? null : *it;
}

// Appending is defined for null and arrays only; any other value stands for an
// empty list and becomes a proper array.
void writeStringList(const std::vector<Text>& names, nlohmann::json& value) {
    if (value.is_array()) value.clear();
    else if (!value.is_null()) value = nlohmann::json::array();
    for (const Text& name : names) value.push_back(toUtf8(name));
}

}  // namespace

std::span<const ConfigKey> settingsKeys() { return settingsTable; }
std::span<const ConfigKey> stateKeys() { return stateTable; }

void readConfigKeys(std::span<const ConfigKey> keys, const nlohmann::json& document, CInit& init,
                    std::int64_t nowUtcSeconds) {
    for (const ConfigKey& entry : keys) {
        const std::string_view key = entry.key;
        std::visit(Overloaded{
                       [&](const IntegerKey& f) { init.*f.member = toInt32(getNumber(document, key, f.fallback), f.fallback); },
                       [&](const UnsignedKey& f) { init.*f.member = toUint32(getNumber(document, key, f.fallback), f.fallback); },
                       [&](const BooleanKey& f) { init.*f.member = getBool(document, key, f.fallback); },
                       [&](const StringKey& f) { init.*f.member = getString(document, key, f.fallback); },
                       [&](const ColorKey& f) {
                           init.*f.member = parseColor(toUtf8(getString(document, key, fromUtf8(f.fallbackText))));
                       },
                       [&](const CounterKey& f) {
                           const auto now = static_cast<std::int32_t>(nowUtcSeconds);  // 32-bit seconds
                           const std::int32_t fallback = f.nowByDefault ? now : f.fallback;
                           init.treeCounters.*f.member = toInt32(getNumber(document, key, fallback), fallback);
                       },
                       [&](const StringListKey& f) {
                           (init.*f.member).clear();
                           getStringList(document, key, init.*f.member);
                       },
                       [&](const KeyEventKey& f) { init.*f.member = readKeyEventEntry(memberOrNull(document, key)); },
                       [&](const WindowKeyEventsKey& f) {
                           init.*f.member = readWindowKeyEvents(memberOrNull(document, key));
                       },
                   },
                   entry.field);
    }
}

void writeConfigKeys(std::span<const ConfigKey> keys, const CInit& init, nlohmann::json& document) {
    for (const ConfigKey& entry : keys) {
        nlohmann::json& value = document[std::string(entry.key)];
        std::visit(Overloaded{
                       [&](const IntegerKey& f) { value = init.*f.member; },
                       [&](const UnsignedKey& f) { value = init.*f.member; },
                       [&](const BooleanKey& f) { value = init.*f.member; },
                       [&](const StringKey& f) { value = toUtf8(init.*f.member); },
                       [&](const ColorKey& f) { value = formatColor(init.*f.member); },
                       [&](const CounterKey& f) { value = init.treeCounters.*f.member; },
                       [&](const StringListKey& f) { writeStringList(init.*f.member, value); },
                       [&](const KeyEventKey& f) { value = keyEventEntryToJson(init.*f.member); },
                       [&](const WindowKeyEventsKey& f) { value = windowKeyEventsToJson(init.*f.member); },
                   },
                   entry.field);
    }
}

}  // namespace v3
