/*
 * Checks the text form of the settings: a fixed layout when writing and strict JSON when reading.
 * Comments, trailing commas, invalid UTF-8 and a second value make parsing return nothing, as does
 * nesting beyond a limit.
 */
#include <gtest/gtest.h>

#include "core/config/JsonText.h"

namespace v3 {

using nlohmann::json;

TEST(ConfigJsonText, LayoutOfNestedEmptyAndNonAsciiValues) {
    const json doc = json::parse(R"({"z": [], "b": {}, "A": {"y": [1, "x"], "x": null},
        "text": "\u65e5\u672c\u8a9e\n\t\"", "f": 1.5, "neg": -20})");
    // Members come out sorted by code unit, so A precedes b although z was written first. Empty
    // containers stay on one line, and non-ASCII text is written as plain UTF-8.
    const std::string expected =
        "{\r\n"
        "\t\"A\": {\r\n"
        "\t\t\"x\": null,\r\n"
        "\t\t\"y\": [\r\n"
        "\t\t\t1,\r\n"
        "\t\t\t\"x\"\r\n"
        "\t\t]\r\n"
        "\t},\r\n"
        "\t\"b\": {},\r\n"
        "\t\"f\": 1.5,\r\n"
        "\t\"neg\": -20,\r\n"
        "\t\"text\": \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\\n\\t\\\"\",\r\n"
        "\t\"z\": []\r\n"
        "}\r\n";
    EXPECT_EQ(serializeConfigJson(doc), expected);
    EXPECT_EQ(serializeConfigJson(json::object()), "{}\r\n");
    EXPECT_EQ(serializeConfigJson(nullptr), "null\r\n");
}

TEST(ConfigJsonText, ParsesStrictlyAndRefusesDeepNesting) {
    EXPECT_TRUE(parseConfigJson("{\"a\": 1}").has_value());
    // A leading byte order mark is accepted.
    EXPECT_TRUE(parseConfigJson("\xEF\xBB\xBF{\"a\": 1}\r\n").has_value());
    EXPECT_FALSE(parseConfigJson("{\"a\": 1, // note\n}").has_value());
    EXPECT_FALSE(parseConfigJson("{\"a\": 1,}").has_value());
    EXPECT_FALSE(parseConfigJson("").has_value());
    EXPECT_FALSE(parseConfigJson("{\"a\": \"\xFF\"}").has_value());  // not UTF-8
    EXPECT_FALSE(parseConfigJson("{} {}").has_value());

    const int limit = CONFIG_JSON_MAX_DEPTH;
    // The limit itself is still allowed; one level more is refused.
    EXPECT_TRUE(parseConfigJson(std::string(limit, '[') + std::string(limit, ']')).has_value());
    EXPECT_FALSE(parseConfigJson(std::string(limit + 1, '[') + std::string(limit + 1, ']')).has_value());
    // Must return rather than exhaust the stack, however deep the input goes.
    EXPECT_FALSE(parseConfigJson(std::string(1000000, '[')).has_value());
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(parseConfigJson("[\"" + std::string(limit + 10, '[') + "\\\"\"]").has_value());
}

}  // namespace v3
