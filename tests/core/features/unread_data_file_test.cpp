// A data file that did not read is never written, whichever way it came (the state at
// start, "Open Existing File" of the first-start dialog, "Switch Data File...") and
// whatever ends the session; at start the user learns where it is and why.
#include "StartupFixture.h"

namespace v3 {
namespace {

enum class Door { Start, FirstStartOpen, Switch };
enum class End { Exit, EndOfSession };

struct Unreadable {
    const char* name;
    const char* file;
    std::string bytes;
    bool plugin;   // read through the JSON plug-in
    int reasonId;  // the reader's words in the message
};

const Unreadable UNREADABLE[] = {
    {"native, wrong signature", "data.v3d", "Vrilo3Data9.9" + std::string(200, 'x'), false, IDS_READ_NOT_DATA_FILE},
    {"plug-in file that does not parse", "data.v3json", "{\"items\": [{\"title\": \"cut", true, IDS_PLUGIN_READ_FAILED},
    // Kind 3 is data and one-time at once: the plug-in passes it on, the tree refuses it.
    {"plug-in list that breaks the tree", "data.v3json",
     "{\"format\": \"Vrilo3 JSON\", \"version\": 1, \"items\": [{\"title\": \"a\", \"kind\": 3, \"data\": \"A\"}]}",
     true, IDS_PLUGIN_TREE_REFUSED},
};

struct Case {
    const Unreadable* file;
    Door door;
    End end;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* doors[] = {"Start", "FirstStartOpen", "Switch"};
    std::string name = std::string(doors[static_cast<int>(info.param.door)]) +
                       (info.param.end == End::Exit ? "_Exit_" : "_EndOfSession_") + info.param.file->name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Unreadable& file : UNREADABLE)
        for (Door door : {Door::Start, Door::FirstStartOpen, Door::Switch})
            for (End end : {End::Exit, End::EndOfSession}) cases.push_back({&file, door, end});
    return cases;
}

class NeverLoaded : public Startup, public ::testing::WithParamInterface<Case> {
protected:
    void endSession() {
        app.OnExit(GetParam().end == End::Exit ? CVrilo3App::ExitCause::Exit : CVrilo3App::ExitCause::EndOfSession);
    }
    Text reasonText() const { return u"#" + fromAscii(std::to_string(GetParam().file->reasonId)); }
};

TEST_P(NeverLoaded, TheFileIsLeftAsItIsWhateverEndsTheSession) {
    const Unreadable& file = *GetParam().file;
    installJsonPlugin();
    ConfigFolder::write(folder.program() / file.file, file.bytes);
    const Text path = file.plugin ? nativePath(file.file) : programPath(file.file);
    const int filterIndex = file.plugin ? 2 : 1;
    const char* format = file.plugin ? JSON_FORMAT_NAME : "Vrilo3Data1.0";
    platform.systemFake.strings[IDS_DATA_FILE_UNREADABLE] = u"%s|%s";
    const std::vector<DataEntry> good{record(KIND_PERMANENT, 1, -1, u"good", u"G")};

    switch (GetParam().door) {
    case Door::Start:
        writeState(path, false, format);
        firstStart.whileShown = [this] { endSession(); };  // the logon ends over the first-start dialog
        EXPECT_FALSE(start());
        ASSERT_FALSE(messageTexts().empty());
        // Where the file is, and the reader's own words on why it did not read.
        EXPECT_EQ(messageTexts()[0].rfind(path + u"|" + reasonText(), 0), 0u) << toUtf8(messageTexts()[0]);
        EXPECT_EQ(firstStart.shown, 1);
        break;
    case Door::FirstStartOpen:
        firstStart.choices = {IDC_FIRST_START_OPEN};
        answerFile(path, filterIndex);
        firstStart.whileShown = [this] {
            if (firstStart.shown == 2) endSession();
        };
        EXPECT_FALSE(start());
        EXPECT_EQ(messageTexts(), std::vector<Text>{u"#62206\n\n" + reasonText()}) << "one message";
        break;
    case Door::Switch:
        ConfigFolder::write(folder.program() / "good.v3d", dataFileBytes(good));
        writeState(programPath("good.v3d"), false);
        ASSERT_TRUE(start());
        answerFile(path, filterIndex);
        EXPECT_FALSE(app.data().SelectFile());
        EXPECT_EQ(messageTexts(), std::vector<Text>{u"#62206\n\n" + reasonText()}) << "one message";
        app.data().tree()->findRecord(1)->title = u"changed";
        endSession();
        // The file that was loaded is saved as ever.
        EXPECT_EQ(ConfigFolder::read(folder.program() / "good.v3d"),
                  dataFileBytes({record(KIND_PERMANENT, 1, -1, u"changed", u"G")}));
        break;
    }
    EXPECT_EQ(ConfigFolder::read(folder.program() / file.file), file.bytes);
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, NeverLoaded, ::testing::ValuesIn(allCases()), caseName);

// An unreadable file offers its newest backup that reads; taking it copies the file aside
// first, so the one file the session then writes over is kept byte for byte.
TEST_F(Startup, AnUnreadableFileOffersItsNewestLoadableBackupAndIsKeptAsideWhenTaken) {
    const std::string unreadable = "Vrilo3Data0.0";
    const std::string backup = dataFileBytes({record(KIND_PERMANENT, 7, -1, u"saved", u"S")});
    ConfigFolder::write(folder.program() / "demo.v3d", unreadable);
    ConfigFolder::write(folder.program() / "backup" / "demo-20261222-100000.v3d", backup);
    ConfigFolder::write(folder.program() / "backup" / "demo-20261223-100000.v3d", backup.substr(0, backup.size() - 1));
    writeState(programPath("demo.v3d"), false);
    platform.dialogsFake.messageAnswers = {MessageResult::Yes};
    platform.systemFake.strings[IDS_OPEN_NEWEST_BACKUP] = u"|backup %s";
    platform.systemFake.strings[IDS_UNREADABLE_KEPT_ASIDE] = u"kept as %s";

    ASSERT_TRUE(start()) << testing::PrintToString(messageTexts());
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(platform.dialogsFake.messages[0].buttons, MessageButtons::YesNo);
    // The newest backup is cut off: the one before it is offered.
    EXPECT_NE(messageTexts()[0].find(u"|backup " + programPath("backup/demo-20261222-100000.v3d")), Text::npos);
    EXPECT_EQ(messageTexts()[1], u"kept as " + programPath("demo.v3d.damaged-19700101-000000"));
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d.damaged-19700101-000000"), unreadable);
    ASSERT_EQ(app.data().tree()->records().size(), 1u);

    app.data().tree()->findRecord(7)->title = u"changed";
    app.OnExit();
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"),
              dataFileBytes({record(KIND_PERMANENT, 7, -1, u"changed", u"S")}));
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d.damaged-19700101-000000"), unreadable);
    EXPECT_EQ(ConfigFolder::read(folder.program() / "backup" / "demo-20261222-100000.v3d"), backup);
}

}  // namespace
}  // namespace v3
