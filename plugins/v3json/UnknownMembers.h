#pragma once
// Members of a file's objects that the reader does not know ("generator", "tags", a note
// on an item): kept as they were read and written again in their place, so that a file
// edited by hand or by another tool loses nothing at the next save.
//
// Each is kept with its slot: the known key it followed, as an index into the object's
// order of known keys (-1 before the first). The program holds them for us as a record's
// (or the file's) extra text:
//
//   v3json 1
//   <slot> TAB <name as a JSON string> TAB <value as compact JSON>
//   ...
#include <string>
#include <string_view>
#include <vector>

namespace v3json {

struct UnknownMember {
    int slot = -1;
    std::string name;   // UTF-8, as read
    std::string value;  // compact JSON text
    friend bool operator==(const UnknownMember&, const UnknownMember&) = default;
};

using UnknownMembers = std::vector<UnknownMember>;

std::u16string encodeMembers(const UnknownMembers& members);
// The members of an extra text, each checked: one that is not of our form, names a key
// for which `known` is true, has a slot outside -1 .. lastSlot or a value that is not
// valid JSON is left out, so that what we write is always a file we read.
UnknownMembers decodeMembers(std::u16string_view extra, int lastSlot, bool (*known)(std::string_view name));

// A value, from the parser's events, as compact JSON text: numbers as they were
// written, strings escaped as our writer escapes them.
class ValueCapture {
public:
    void begin();
    // Each returns true when the value is complete.
    bool scalar(std::string_view json);  // a number, a string, true, false or null as JSON text
    void open(char bracket);
    void key(std::string_view utf8);
    bool close(char bracket);
    std::string take() { return std::move(text_); }

private:
    void beforeValue();

    std::string text_;
    std::vector<bool> first_;  // per open object or array: nothing in it yet
    bool afterKey_ = false;
};

}  // namespace v3json
