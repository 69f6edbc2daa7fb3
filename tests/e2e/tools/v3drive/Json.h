// A tiny JSON writer for the driver's one-line results (the harness parses them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace v3drive {

std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);

// One JSON value being built as text; objects keep their members in insertion order.
class Json {
public:
    static Json object();
    static Json array();
    static Json string(std::wstring_view text);
    static Json string(std::string_view utf8);
    static Json number(std::int64_t value);
    static Json boolean(bool value);
    static Json null();

    // Object members; a key set twice is written twice, so set each key once.
    Json& set(std::string_view key, Json value);
    Json& set(std::string_view key, std::wstring_view text) { return set(key, string(text)); }
    Json& set(std::string_view key, const wchar_t* text) { return set(key, string(std::wstring_view(text))); }
    // Without this a narrow literal would pick the bool overload.
    Json& set(std::string_view key, const char* utf8) { return set(key, string(std::string_view(utf8))); }
    Json& set(std::string_view key, std::int64_t value) { return set(key, number(value)); }
    Json& set(std::string_view key, int value) { return set(key, number(value)); }
    Json& set(std::string_view key, unsigned value) { return set(key, number(value)); }
    Json& set(std::string_view key, unsigned long value) { return set(key, number(static_cast<std::int64_t>(value))); }
    Json& set(std::string_view key, bool value) { return set(key, boolean(value)); }
    // Array elements.
    Json& push(Json value);

    bool has(std::string_view key) const;
    const std::string& text() const { return text_; }

private:
    enum class Kind { Scalar, Object, Array };
    Json(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    void appendRaw(std::string_view raw);

    Kind kind_;
    std::string text_;
    std::vector<std::string> keys_;
};

}  // namespace v3drive
