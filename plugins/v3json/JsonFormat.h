#pragma once
// "Vrilo3 JSON" (.v3json): the tree as nested objects, for keeping a collection in
// version control and editing it in a text editor. The writer's form is canonical:
// fixed key order, one tab per level, UTF-8 without byte-order mark, so that reading a
// file and writing it again gives the same bytes.
//
//   {
//   	"format": "Vrilo3 JSON",
//   	"version": 1,
//   	"items": [
//   		{
//   			"title": "Greetings",
//   			"kind": "folder",
//   			"expanded": true,
//   			"id": 3,
//   			"created": "2026-01-31T12:00:00Z",
//   			"modified": "2026-01-31T12:00:00Z",
//   			"children": [ { "title": "Hello", "kind": "data", "data": "Hello, world", ... } ]
//   		}
//   	]
//   }
//
// Keys of an item, in the order written: "title"; "kind" ("data", "onetime", "folder",
// "history"); "icon" (a name, when not "regular"); "expanded" (true on an open folder);
// "data" (always on data items, on folders when not empty); "options" (when not empty);
// "id", "created", "modified"; "children" (on folders). A hand-written item may leave out
// everything but "data" (or "children"): a missing kind is "folder" with children and
// "data" without, a missing id or time is 0, for which the program gives a fresh id and
// the time of reading. Members of any other name, on an item or at the top level, are
// kept and written again in their place (after the same key of ours); see
// UnknownMembers.h. Indentation stops growing at kDeepestIndent levels.
#include "dataplugin/Format.h"

namespace v3json {

inline constexpr char16_t kFormatName[] = u"Vrilo3 JSON";
inline constexpr char16_t kExtension[] = u"v3json";
inline constexpr int kFormatVersion = 1;

class JsonFormat : public v3data::Format {
public:
    using Format::write;
    std::u16string_view formatName() const override { return kFormatName; }
    std::u16string_view extension() const override { return kExtension; }
    v3data::ReadResult read(std::string_view bytes, v3data::Language language) const override;
    std::string write(const v3data::Records& records, std::u16string_view extra) const override;
};

const JsonFormat& jsonFormat();

}  // namespace v3json
