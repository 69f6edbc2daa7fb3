#pragma once
// The whole application over the fakes, started the way the Win32 side starts it: the
// portable folder of a scratch program folder, a hidden frame, a scripted first-start
// dialog and a memory tree control.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <nlohmann/json.hpp>

#include "base/ResourceIds.h"
#include "core/config/ConfigFolder.h"
#include "core/data/DataFile.h"
#include "core/data/DataTreeFixture.h"
#include "core/features/Vrilo3App.h"
#include "platform/MemoryTree.h"
#include "support/DataFileBytes.h"
#include "support/InProcessDataPlugin.h"
#include "v3json/JsonFormat.h"

namespace v3 {

using test::ConfigFolder;
using test::record;

inline constexpr WindowHandle kFrame = 0x77;

class ScriptedFirstStart : public FirstStartView {
public:
    std::deque<int> choices;  // 0 (closed) when used up
    int shown = 0;
    // Runs while the dialog shows: what reaches the program meanwhile (the end of the logon).
    std::function<void()> whileShown;
    int run() override {
        ++shown;
        if (whileShown) whileShown();
        if (choices.empty()) return 0;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

class HiddenFrame : public MainFrameView {
public:
    WindowHandle handle() const override { return kFrame; }
    void setStockModeIcon(bool) override {}
    void setTip(const Text&) override {}
    void showIconMenu(Point) override {}
};

using test::dataFileBytes;

inline const v3data::Format& jsonPlugin() { return v3json::jsonFormat(); }
using JsonPlugin = test::InProcessDataPlugin<jsonPlugin>;
inline constexpr char JSON_FORMAT_NAME[] = "Vrilo3 JSON";

class Startup : public ::testing::Test {
protected:
    Startup() {
        folder.pointAt(platform);
        ConfigFolder::write(folder.program() / "FORCE_INTO_PORTABLE_MODE", "");
    }

    bool start() {
        if (!app.claimInstance()) return false;
        app.attachViews(&frame, nullptr, &firstStart, &control);
        return app.InitInstance();
    }

    // The JSON plug-in in the program's plug-in folder (the second file type of the dialogs).
    void installJsonPlugin() {
        ConfigFolder::write(folder.program() / "rw_plugin" / "v3json.dll", "MZ");
        platform.librariesFake.available[programPath("rw_plugin") + u"\\v3json.dll"] = JsonPlugin::exports();
    }
    // A path in the plug-in's own spelling: built natively, it opens no backslashed path.
    Text nativePath(const char* name) const { return (folder.program() / name).u16string(); }
    Text programPath(const char* name) const { return ConfigFolder::windowsPath(folder.program() / name); }
    std::filesystem::path stateFile() const { return folder.program() / "state.json"; }
    nlohmann::json state() const { return nlohmann::json::parse(*ConfigFolder::read(stateFile())); }
    void writeState(const Text& dataPath, bool readOnly, const char* format = "Vrilo3Data1.0") {
        nlohmann::json document = {{"data.path", toUtf8(dataPath)},
                                   {"data.format", format},
                                   {"data.readOnly", readOnly}};
        ConfigFolder::write(stateFile(), document.dump());
    }
    void answerFile(const Text& path, int filterIndex = 1, bool readOnly = false) {
        platform.dialogsFake.fileAnswers.push_back(FileDialogResult{path, filterIndex, readOnly});
    }
    void cancelFile() { platform.dialogsFake.fileAnswers.push_back(std::nullopt); }
    std::vector<Text> messageTexts() const { return platform.dialogsFake.messageTexts(); }

    ConfigFolder folder;
    test::FakePlatform platform;
    MemoryTree control;
    HiddenFrame frame;
    ScriptedFirstStart firstStart;
    CVrilo3App app{platform};
};

}  // namespace v3
