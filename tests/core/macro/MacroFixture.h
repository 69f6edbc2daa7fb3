#pragma once
// The macro engine over the fake platform: a program folder, a fixed local time and the
// warning texts, with helpers that expand a text and list what would have been started.
#include <gtest/gtest.h>

#include <vector>

#include "base/ResourceIds.h"
#include "core/macro/MacroExpander.h"
#include "support/FakePlatform.h"

namespace v3::test {

inline constexpr char16_t kAppPath[] = u"C:\\Vrilo3\\";

class MacroTest : public ::testing::Test {
protected:
    MacroTest() {
        // Sunday, 3 March 2024, 12:30:45.
        platform.clockFake.local = LocalTime{2024, 3, 3, 0, 12, 30, 45, 0};
        platform.systemFake.strings[IDS_APP_TITLE] = u"Vrilo3 SE";
        platform.systemFake.strings[IDS_PLUGIN_NOT_FOUND] = u"%s not found.";
        platform.systemFake.strings[IDS_PLUGIN_FUNCTION_MISSING] = u"Can't get function address.";
        platform.systemFake.strings[IDS_NO_MACRO_PLUGIN] = u"No plugin to replace text.";
        entry.id = 41;
        entry.parentId = 7;
        entry.title = u"the title";
        entry.options = u"macro=Vrilo3Data1.0";
    }

    MacroEnvironment environment() {
        return MacroEnvironment{platform, kAppPath, &dataPlugins, 0x1100, 0x1200, 0x99, [this] { ++focusReturns; }};
    }

    Text expand(const Text& data, const Text& selection = {}, const Text& clipboard = {},
                const Text& mode = MACRO_MODE_BUILT_IN) {
        entry.data = data;
        return expandMacro(environment(), entry, selection, clipboard, mode);
    }

    std::vector<FakeProcesses::Call> launches() const { return platform.processesFake.launches(); }

    std::vector<Text> messageTexts() const { return platform.dialogsFake.messageTexts(); }

    FakePlatform platform;
    std::vector<PluginInfo> dataPlugins;
    DataEntry entry;
    int focusReturns = 0;  // calls of the after-warning hook
};

}  // namespace v3::test
