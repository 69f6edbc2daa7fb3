#pragma once
// The JSON forms of the key-event records inside settings.json.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/KeyEvent.h"

namespace v3 {

// Starts from the defaults; a value that is not an object keeps them all, a message
// member that is not an object leaves its three fields 0.
KeyEventEntry readKeyEventEntry(const nlohmann::json& value);
// All nine members, both message objects complete.
nlohmann::json keyEventEntryToJson(const KeyEventEntry& entry);

// The records of a "keyEvent.byWindow" value in array order; elements that are not
// objects carry no record and are skipped, a value that is not an array gives none.
std::vector<WindowKeyEventEntry> readWindowKeyEvents(const nlohmann::json& value);
// An array of the records, or null when there are none.
nlohmann::json windowKeyEventsToJson(const std::vector<WindowKeyEventEntry>& records);

}  // namespace v3
