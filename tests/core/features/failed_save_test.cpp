// A save that fails never loses the session: its data goes to an emergency copy in the
// backup folder before anything is asked, the message names the cause and the copy, and
// the user may try again, save to another file, or quit after a question; at the end of
// the logon the copy is noted for the next start.
#include "StartupFixture.h"
#include "core/io/SaveFailure.h"

namespace v3 {
namespace {

const char EMERGENCY[] = "demo.emergency-19700101-000000.v3d";

class FailedSave : public Startup {
protected:
    FailedSave() {
        ConfigFolder::write(folder.program() / "demo.v3d", before);
        writeState(programPath("demo.v3d"), false);
        platform.systemFake.strings[IDS_SAVE_FAILED_AT_EXIT] = u"exit|%s|%s|%s";
        platform.systemFake.strings[IDS_SAVE_FAILED_RUNNING] = u"running|%s|%s|%s";
        platform.systemFake.strings[IDS_EMERGENCY_COPY_KEPT] = u"kept in %s";
        platform.systemFake.strings[IDS_QUIT_WITHOUT_SAVING] = u"quit?|%s";
    }
    // Started, with a change the file has not got; every replace fails from now on.
    void startWithAChange() {
        ASSERT_TRUE(start());
        app.data().tree()->findRecord(3)->title = u"changed";
        platform.systemFake.failReplace = true;
        platform.systemFake.failReplaceOnly = programPath("demo.v3d");  // the backup folder takes files
    }
    std::string session() const { return dataFileBytes({record(KIND_PERMANENT, 3, -1, u"changed", u"Kind regards")}); }
    std::filesystem::path emergency() const { return folder.program() / "backup" / EMERGENCY; }

    const std::string before = dataFileBytes({record(KIND_PERMANENT, 3, -1, u"Sign", u"Kind regards")});
};

TEST_F(FailedSave, TheMessageNamesTheCauseAndTheEmergencyCopy) {
    startWithAChange();
    platform.dialogsFake.messageAnswers = {MessageResult::Cancel};
    app.data().saveData();                                                        // after a popup: the program goes on
    const Text cause = u"#" + fromAscii(std::to_string(IDS_SAVE_CAUSE_UNKNOWN));  // no disk, folder or flag to blame
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"running|" + programPath("demo.v3d") + u"|" + cause + u"|kept in " +
                                                programPath("backup/demo.emergency-19700101-000000.v3d")});
    EXPECT_EQ(platform.dialogsFake.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), before);
    EXPECT_EQ(ConfigFolder::read(emergency()), session());

    // The next failure of the session brings the same copy up to date.
    platform.clockFake.local.second = 30;
    app.data().tree()->findRecord(3)->data = u"later";
    app.data().saveData();
    EXPECT_EQ(ConfigFolder::read(emergency()), dataFileBytes({record(KIND_PERMANENT, 3, -1, u"changed", u"later")}));
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.program() / "backup"))
        copies += entry.path().filename().string().find(".emergency-") != std::string::npos;
    EXPECT_EQ(copies, 1);
}

TEST_F(FailedSave, AtExitTheUserRetriesSavesElsewhereOrQuitsAfterAQuestion) {
    struct Choice {
        const char* name;
        std::deque<MessageResult> answers;
        bool healedOnRetry;  // the cause goes away while the first message shows
        std::size_t messages;
        const char* savedIn;  // the file that has the session's data afterwards, besides the copy
    };
    const Choice choices[] = {
        {"retry", {MessageResult::Yes}, true, 1, "demo.v3d"},
        {"another file", {MessageResult::No}, false, 1, "other.v3d"},
        {"quit, confirmed", {MessageResult::Cancel, MessageResult::Yes}, false, 2, nullptr},
        {"quit refused, then quit",
         {MessageResult::Cancel, MessageResult::No, MessageResult::Cancel, MessageResult::Yes},
         false,
         4,
         nullptr},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        ConfigFolder::write(folder.program() / "demo.v3d", before);
        writeState(programPath("demo.v3d"), false);
        std::filesystem::remove_all(folder.program() / "backup");
        std::filesystem::remove(folder.program() / "other.v3d");
        test::FakePlatform fresh;
        folder.pointAt(fresh);
        fresh.systemFake.strings = platform.systemFake.strings;
        MemoryTree tree;
        CVrilo3App program(fresh);
        ASSERT_TRUE(program.claimInstance());
        program.attachViews(&frame, nullptr, &firstStart, &tree);
        ASSERT_TRUE(program.InitInstance());
        program.data().tree()->findRecord(3)->title = u"changed";
        fresh.systemFake.failReplace = true;
        fresh.systemFake.failReplaceOnly = programPath("demo.v3d");
        fresh.dialogsFake.messageAnswers = choice.answers;
        if (choice.healedOnRetry) fresh.dialogsFake.onMessage = [&fresh] { fresh.systemFake.failReplace = false; };
        // Only the data file's replace fails: another file can be written.
        fresh.dialogsFake.fileAnswers.push_back(FileDialogResult{programPath("other.v3d"), 1, false});

        program.OnExit();
        EXPECT_EQ(fresh.dialogsFake.messages.size(), choice.messages);
        EXPECT_EQ(fresh.dialogsFake.messages[0].text.rfind(u"exit|", 0), 0u);
        if (choice.messages > 1) EXPECT_EQ(fresh.dialogsFake.messages[1].text.rfind(u"quit?|kept in ", 0), 0u);
        EXPECT_EQ(ConfigFolder::read(emergency()), session()) << "kept before anything was asked";
        const bool savedHere = choice.savedIn && std::string(choice.savedIn) == "demo.v3d";
        EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), savedHere ? session() : before);
        if (choice.savedIn && !savedHere) {
            EXPECT_EQ(ConfigFolder::read(folder.program() / choice.savedIn), session());
            EXPECT_EQ(state()["data.path"], toUtf8(programPath(choice.savedIn)));  // the data file from now on
        }
    }
}

// At the end of the logon nothing is asked: the copy is noted, and the next start says
// where the data is, once.
TEST_F(FailedSave, TheEndOfTheLogonNotesTheCopyForTheNextStart) {
    startWithAChange();
    app.OnExit(CVrilo3App::ExitCause::EndOfSession);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), before);
    EXPECT_EQ(ConfigFolder::read(emergency()), session());
    EXPECT_EQ(state()["data.emergencyCopy"], toUtf8(programPath("backup/demo.emergency-19700101-000000.v3d")));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        test::FakePlatform next;
        folder.pointAt(next);
        next.systemFake.strings[IDS_EMERGENCY_COPY_LAST_SESSION] = u"unsaved %s|kept in %s";
        MemoryTree tree;
        CVrilo3App program(next);
        ASSERT_TRUE(program.claimInstance());
        program.attachViews(&frame, nullptr, &firstStart, &tree);
        ASSERT_TRUE(program.InitInstance());
        const std::vector<Text> shown = next.dialogsFake.messageTexts();
        if (run == 0)
            EXPECT_EQ(shown, std::vector<Text>{u"unsaved " + programPath("demo.v3d") + u"|kept in " +
                                               programPath("backup/demo.emergency-19700101-000000.v3d")});
        else EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(state().contains("data.emergencyCopy"));
    }
}

// A file deleted while the program ran is not "changed by another program" and "left as
// it is": the message says it was deleted and where the data went.
TEST_F(FailedSave, ADeletedDataFileIsReportedAsDeleted) {
    ASSERT_TRUE(start());
    std::filesystem::remove(folder.program() / "demo.v3d");
    platform.systemFake.strings[IDS_DATA_FILE_DELETED] = u"deleted %s|%s";
    app.data().tree()->findRecord(3)->title = u"changed";
    app.OnExit();
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"deleted " + programPath("demo.v3d") + u"|" +
                                                programPath("demo.conflict-19700101-000000.v3d")});
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.conflict-19700101-000000.v3d"), session());
}

TEST(SaveFailureCause, TheFirstFactThatExplainsTheFailureNamesIt) {
    using Cause = SaveFailureCause;
    const std::uint64_t plenty = 1u << 30;
    struct Row {
        SaveFailureFacts facts;
        Cause cause;
    };
    const Row rows[] = {
        {{false, true, false, 0, 100}, Cause::FolderMissing},     {{true, true, false, 0, 100}, Cause::ReadOnly},
        {{true, false, false, 1000, 100}, Cause::DiskFull},  // less than the bytes and the margin
        {{true, false, false, plenty, 100}, Cause::AccessDenied}, {{true, false, true, plenty, 100}, Cause::Unknown},
    };
    for (const Row& row : rows) EXPECT_EQ(causeOf(row.facts), row.cause);
}

TEST(SaveFailureCause, TheFileSystemIsLookedAt) {
    test::ConfigFolder folder;
    test::FakeSystem system;
    const Text missing = ConfigFolder::windowsPath(folder.program() / "gone" / "d.v3d");
    EXPECT_EQ(causeOf(examineFailedSave(system, missing, 10)), SaveFailureCause::FolderMissing);
    const std::filesystem::path file = folder.program() / "d.v3d";
    ConfigFolder::write(file, "x");
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(causeOf(examineFailedSave(system, ConfigFolder::windowsPath(file), 10)), SaveFailureCause::ReadOnly);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // Less room on the drive than the save needs: the space is what fails.
    system.freeSpace = 4096;
    const SaveFailureFacts huge = examineFailedSave(system, ConfigFolder::windowsPath(file), 100);
    EXPECT_TRUE(huge.folderWritable);
    EXPECT_EQ(causeOf(huge), SaveFailureCause::DiskFull);
    // The probe of the folder left nothing beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.program()), {}), 1);
}

}  // namespace
}  // namespace v3
