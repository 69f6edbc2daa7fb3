/*
 * Turns unknown members into one tagged text and back, and builds a value's JSON text from parser
 * events. Decoding drops a line that fails a check and goes on with the next. Tabs and line feeds
 * can separate the fields because an escaped name holds neither raw. A capture starts with
 * begin(), takes the events in document order until scalar() or close() returns true, and is then
 * emptied by take().
 */
#include "v3json/UnknownMembers.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/Text.h"
#include "v3json/JsonText.h"

namespace v3json {

namespace {

constexpr std::string_view kTag = "v3json 1\n";

}  // namespace

std::u16string encodeMembers(const UnknownMembers& members) {
    if (members.empty()) return {};
    std::string text(kTag);
    for (const UnknownMember& member : members) {
        text += std::to_string(member.slot);
        text += '\t';
        appendEscapedUtf8(text, member.name);
        text += '\t';
        text += member.value;
        text += '\n';
    }
    return v3::fromUtf8(text);
}

UnknownMembers decodeMembers(std::u16string_view extra, int lastSlot, bool (*known)(std::string_view name)) {
    UnknownMembers members;
    const std::string text = v3::toUtf8(extra);
    if (text.compare(0, kTag.size(), kTag) != 0) return members;
    for (std::size_t at = kTag.size(); at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        UnknownMember member;
        const auto [slotEnd, error] = std::from_chars(line.data(), line.data() + tab1, member.slot);
        // The number must fill the field up to the tab, so "2x" is left out.
        if (error != std::errc() || slotEnd != line.data() + tab1 || member.slot < -1 || member.slot > lastSlot)
            continue;
        const std::string_view name = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string_view value = line.substr(tab2 + 1);
        // The leading quote is checked because a bare number is valid JSON too, and
        // get<std::string>() would throw on it.
        if (name.empty() || name.front() != '"' || !nlohmann::json::accept(name) || !nlohmann::json::accept(value))
            continue;
        member.name = nlohmann::json::parse(name).get<std::string>();
        if (known(member.name)) continue;
        member.value = value;
        members.push_back(std::move(member));
    }
    return members;
}

void ValueCapture::begin() {
    text_.clear();
    first_.clear();
    afterKey_ = false;
}

// Writes the comma an array element needs. A value after a key needs none, since key() has dealt
// with it: [1,{"a":2}] gets its one comma from the object's open().
void ValueCapture::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (first_.empty()) return;
    if (!first_.back()) text_ += ',';
    first_.back() = false;
}

bool ValueCapture::scalar(std::string_view json) {
    beforeValue();
    text_ += json;
    return first_.empty();
}

void ValueCapture::open(char bracket) {
    beforeValue();
    text_ += bracket;
    first_.push_back(true);
}

void ValueCapture::key(std::string_view utf8) {
    // Needs an open object, as back() on an empty `first_` is undefined.
    if (!first_.back()) text_ += ',';
    first_.back() = false;
    appendEscapedUtf8(text_, utf8);
    text_ += ':';
    afterKey_ = true;
}

bool ValueCapture::close(char bracket) {
    text_ += bracket;
    first_.pop_back();
    return first_.empty();
}

}  // namespace v3json
