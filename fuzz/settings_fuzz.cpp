// The settings and state readers on arbitrary text and on documents whose known keys
// hold values of random types: no crash, the rewrite is always valid JSON in the fixed
// layout, and reading the rewrite gives the same file again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/config/ConfigKeys.h"
#include "core/config/Init.h"
#include "core/config/JsonText.h"
#include "FuzzCheck.h"

namespace {

using v3::fuzz::check;

// Past the end next() gives 0 instead of failing, so a value begun on the last byte can still be
// completed. The input is borrowed, not copied, and must outlive the object.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // The first byte sets the length modulo most + 1: with most = 12, a byte of 14 asks for one
    // character. The text is shorter when the input ends first.
    std::string text(std::size_t most) {
        std::string out;
        for (std::size_t n = next() % (most + 1); n > 0 && !empty(); --n) out.push_back(static_cast<char>(next()));
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A small JSON value of a type the bytes choose; strings are made valid UTF-8 by the
// decoder first, as the parser would have required.
nlohmann::json randomValue(Bytes& in, int depth) {
    // Exhausted input reads as 0 and so gives null.
    switch (in.next() % 9) {
    case 0:
        return nullptr;
    case 1:
        return (in.next() & 1) != 0;
    case 2:
        // The signed cast gives both signs, from -128000384 to 127000381.
        return static_cast<std::int64_t>(static_cast<std::int8_t>(in.next())) * 1000003;
    case 3:
        // The shift is at most 39, so a value can pass 32 bits but never overflows 64.
        return static_cast<std::uint64_t>(in.next()) << (in.next() % 40);
    case 4:
        // Adding 1 keeps the divisor from being zero, so the result is always finite.
        return (static_cast<double>(in.next()) - 128.0) * 1.37e5 / (1 + in.next());
    case 5:
        return v3::toUtf8(v3::fromUtf8(in.text(12)));
    case 6:
        // One character repeated one to six times: a count of 6 and index 10 give "#aaaaaa". Index
        // 22 is 'g', which is no hexadecimal digit, so malformed texts occur too.
        return "#" + std::string(1 + in.next() % 6, "0123456789abcdefABCDEFg"[in.next() % 23]);
    case 7: {
        nlohmann::json array = nlohmann::json::array();
        // The depth test bounds the recursion: an array or object at depth 4 stays empty whatever
        // count was drawn.
        for (int n = in.next() % 4; n > 0 && depth < 4; --n) array.push_back(randomValue(in, depth + 1));
        return array;
    }
    default: {
        static const char* const members[] = {"caption",       "captionMatchCondition",
                                              "keyEvent",      "copyLimit",
                                              "method",        "copy.keyCode",
                                              "paste.message", "id",
                                              "param2",        "x"};
        nlohmann::json object = nlohmann::json::object();
        // The right side of the assignment runs first, so a member's value is drawn before its
        // name. A name drawn twice keeps the later value.
        for (int n = in.next() % 5; n > 0 && depth < 4; --n)
            object[members[in.next() % 10]] = randomValue(in, depth + 1);
        return object;
    }
    }
}

nlohmann::json randomDocument(Bytes& in, bool settings) {
    const auto keys = settings ? v3::settingsKeys() : v3::stateKeys();
    nlohmann::json document = nlohmann::json::object();
    // Each pass takes at least one byte, so the loop ends. A key picked again replaces its earlier
    // value.
    while (!in.empty()) {
        const std::uint8_t pick = in.next();
        // Bytes below 16 make names such as "unknown.7"; the others are reduced modulo the number
        // of known keys, which must not be zero.
        const std::string key =
            pick < 16 ? "unknown." + std::to_string(pick) : std::string(keys[pick % keys.size()].key);
        document[key] = randomValue(in, 0);
    }
    return document;
}

// Reads the document as the start does, rewrites it, and checks the rewrite.
void readAndRewrite(nlohmann::json document, bool settings) {
    v3::CInit init;
    std::string text;
    if (settings) {
        init.takeSettingsDocument(std::move(document));
        init.updateSettingsDocument();
        text = v3::serializeConfigJson(init.settingsJson);
    } else {
        init.takeStateDocument(std::move(document), 1767225600);
        init.updateStateDocument();
        text = v3::serializeConfigJson(init.stateJson);
    }
    // Four characters is the shortest rewrite possible, "{}" and its line end.
    check(text.size() >= 4 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    check(text.find('\n') == text.find("\r\n") + 1);
    const auto reread = v3::parseConfigJson(text);
    check(reread && reread->is_object());

    v3::CInit second;
    std::string again;
    if (settings) {
        second.takeSettingsDocument(*reread);
        second.updateSettingsDocument();
        again = v3::serializeConfigJson(second.settingsJson);
    } else {
        // The second argument differs from the first pass on purpose of the comparison below: it
        // must leave no trace in a state file already rewritten.
        second.takeStateDocument(*reread, 0);
        second.updateStateDocument();
        again = v3::serializeConfigJson(second.stateJson);
    }
    // Comparing texts rather than JSON values also covers member order and layout.
    check(again == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Bit 0 picks the file and bit 1 the source: 0 is settings from raw text, 3 is state from a
    // generated document.
    const bool settings = (data[0] & 1) == 0;
    if ((data[0] & 2) == 0) {
        // The bytes as the file's text.
        const auto document = v3::parseConfigJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        // Text that does not parse, or is no object, is replaced by null, so the readers run on
        // that case too.
        readAndRewrite(document && document->is_object() ? *document : nlohmann::json(), settings);
    } else {
        Bytes in(data + 1, size - 1);
        readAndRewrite(randomDocument(in, settings), settings);
    }
    return 0;
}
