/*
 * Builds JSON directly as text instead of as a tree. A value holds its finished serialization, and
 * a container grows by splicing each new member in before its closing bracket, so its text is
 * complete JSON after every step. Wide strings pass through toUtf8 and then quote; a nested value
 * is copied in as text, so later changes to it do not reach the container.
 */
#include "Json.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace v3drive {

std::string toUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    // The explicit length keeps a terminator out of the count; the API rejects a length of zero,
    // hence the early return above.
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring fromUtf8(std::string_view text) {
    if (text.empty()) return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

namespace {

std::string quote(std::string_view utf8) {
    std::string out = "\"";
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and send them
    // into the control character branch.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

}  // namespace

Json Json::object() { return Json(Kind::Object, "{}"); }
Json Json::array() { return Json(Kind::Array, "[]"); }
Json Json::string(std::wstring_view text) { return Json(Kind::Scalar, quote(toUtf8(text))); }
Json Json::string(std::string_view utf8) { return Json(Kind::Scalar, quote(utf8)); }
Json Json::number(std::int64_t value) { return Json(Kind::Scalar, std::to_string(value)); }
Json Json::boolean(bool value) { return Json(Kind::Scalar, value ? "true" : "false"); }
Json Json::null() { return Json(Kind::Scalar, "null"); }

void Json::appendRaw(std::string_view raw) {
    // Insert before the closing bracket, with a comma unless the container is empty.
    text_.pop_back();
    // An empty "{}" is now "{", size 1, so no comma; {"a":1} has become {"a":1 and gets one.
    if (text_.size() > 1) text_ += ',';
    text_ += raw;
    text_ += kind_ == Kind::Object ? '}' : ']';
}

// On anything but an object this does nothing. A repeated key is appended again, not replaced.
Json& Json::set(std::string_view key, Json value) {
    if (kind_ != Kind::Object) return *this;
    keys_.emplace_back(key);
    appendRaw(quote(key) + ":" + value.text_);
    return *this;
}

Json& Json::push(Json value) {
    if (kind_ == Kind::Array) appendRaw(value.text_);
    return *this;
}

// Compares unescaped keys, and sees direct members only, not those of nested objects.
bool Json::has(std::string_view key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

}  // namespace v3drive
