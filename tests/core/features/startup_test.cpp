/*
 * Starts and ends the application on a fake platform with real files in a test folder, and checks
 * what is loaded, written, said and registered. A start goes through claimInstance, attachViews
 * and InitInstance in that order; OnExit saves and lets go of hotkeys and timers. Most tests write
 * a data file and a state file naming it, start, change records in the tree, and then compare the
 * files byte for byte. The fake platform gives a resource string without a text as "#" and its
 * number, so tests set a short format where they want to see the arguments. Its clock yields
 * 19700101-000000, which makes the names of copies predictable.
 */
#include "StartupFixture.h"
#include "core/data/Backups.h"
#include "core/data/DataFile.h"
#include "core/data/LaunchConsent.h"
#include "support/FakeViews.h"
#include "support/RecordingLog.h"

namespace v3 {
namespace {

TEST_F(Startup, ASecondCopyEndsSilentlyWhileTheFirstKeepsItsLock) {
    platform.systemFake.heldLocks.insert(u"Vrilo3");
    // Refused before the language module is loaded, so the second copy has nothing to release.
    EXPECT_FALSE(app.claimInstance());
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    EXPECT_TRUE(platform.librariesFake.languageModuleLoads.empty());
    // The lock belongs to the first copy; the one that was refused must not free it on its way
    // out.
    EXPECT_EQ(platform.systemFake.heldLocks.count(u"Vrilo3"), 1u);
}

TEST_F(Startup, TheLanguageModuleComesOnlyFromTheProgramFolderAndIsReleasedOnce) {
    // Offered under its full path, the one place where it may be found.
    platform.librariesFake.available[programPath("v3language.dll")] = {};
    ASSERT_TRUE(app.claimInstance());
    EXPECT_EQ(platform.librariesFake.languageModuleLoads, std::vector<Text>{programPath("v3language.dll")});
    EXPECT_TRUE(platform.librariesFake.loads.empty());  // never through the search path
    EXPECT_EQ(platform.librariesFake.openLibraries, 1);
    EXPECT_EQ(platform.systemFake.heldLocks.count(u"Vrilo3"), 1u);

    app.attachViews(&frame, nullptr, &firstStart, &control);
    EXPECT_FALSE(app.InitInstance());  // no data file: the dialog closes, the start is refused
    app.ExitInstance();
    EXPECT_EQ(platform.librariesFake.openLibraries, 0);
    // ExitInstance may come twice. The count goes from 1 to 0 at the first call and must stay
    // there; a second release would make it -1.
    app.ExitInstance();
    EXPECT_EQ(platform.librariesFake.openLibraries, 0);
}

TEST_F(Startup, QuitOrClosingTheFirstStartDialogEndsWithoutAStateFile) {
    // The value 0 is what the dialog yields when it is closed without a button.
    for (int choice : {IDC_FIRST_START_QUIT, 0}) {
        SCOPED_TRACE(choice);
        // Each choice gets its own platform, tree and application, since an application that has
        // refused its start is not started again here.
        test::FakePlatform fresh;
        folder.pointAt(fresh);
        MemoryTree tree;
        ScriptedFirstStart dialog;
        dialog.choices = {choice};
        CVrilo3App quitting(fresh);
        ASSERT_TRUE(quitting.claimInstance());
        quitting.attachViews(&frame, nullptr, &dialog, &tree);
        EXPECT_FALSE(quitting.InitInstance());
        EXPECT_EQ(dialog.shown, 1);
        // The start was given up before the state left Starting, which is also why OnExit isn't
        // called.
        EXPECT_EQ(quitting.status().state(), AppState::Starting);
        EXPECT_FALSE(std::filesystem::exists(stateFile()));
        // The settings file is written even by a refused start; just the state file, which would
        // name a data file, has to be absent.
        EXPECT_TRUE(std::filesystem::exists(folder.program() / "settings.json"));
    }
}

TEST_F(Startup, CreateAsksAgainWhenCancelledThenSetsTheNewFileWithoutWritingIt) {
    // Two rounds of Create: the first meets the cancelled file dialog, the second the answered
    // one, hence two showings of the first-start dialog.
    firstStart.choices = {IDC_FIRST_START_CREATE, IDC_FIRST_START_CREATE};
    cancelFile();
    const Text dataPath = programPath("mine.v3d");
    answerFile(dataPath);
    // The empty path still leads to the first start. The flag must not pass to the new file, or
    // its changes would not be saved; the state is checked for false below.
    writeState(u"", true);  // a read-only flag left from an earlier file

    ASSERT_TRUE(start());
    EXPECT_EQ(firstStart.shown, 2);
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(state()["data.path"], toUtf8(dataPath));
    EXPECT_EQ(state()["data.format"], "Vrilo3Data1.0");
    EXPECT_EQ(state()["data.readOnly"], false);
    EXPECT_FALSE(std::filesystem::exists(folder.program() / "mine.v3d"));

    // The last of the requests, that is the one answered with a path and not the cancelled one.
    const FileDialogRequest& save = platform.dialogsFake.fileRequests.back();
    EXPECT_EQ(save.owner, 0u);
    // The number of the resource string, as the fake returns it when no text has been set for it;
    // the same holds for the other "#" texts here.
    EXPECT_EQ(save.title, u"#62329");
    ASSERT_EQ(save.filters.size(), 1u);
    EXPECT_EQ(save.filters[0].name, u"#62228");
    EXPECT_EQ(save.filters[0].pattern, u"#62229");
    EXPECT_EQ(save.defaultExtension, u"v3d");
    EXPECT_TRUE(save.promptOverwrite);
    EXPECT_EQ(save.initialPath, app.settings().userPath + u"\\data.v3d");  // with the settings, portable or not

    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    const auto& shown = platform.dialogsFake.messages[0];
    EXPECT_EQ(shown.text, u"#62219");
    EXPECT_EQ(shown.caption, u"#57344");
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(shown.owner, kFrame);

    app.OnExit();  // the first save writes the file, with an empty tree
    EXPECT_EQ(ConfigFolder::read(folder.program() / "mine.v3d"), dataFileBytes({}));
}

TEST_F(Startup, OpeningAFileOfUnknownFormatWarnsAndShowsTheDialogAgain) {
    ConfigFolder::write(folder.program() / "notes.v3d", "just some text");
    // The failed Open brings the dialog back, and Quit then ends the loop; without it there would
    // be no second answer to give.
    firstStart.choices = {IDC_FIRST_START_OPEN, IDC_FIRST_START_QUIT};
    answerFile(programPath("notes.v3d"));

    EXPECT_FALSE(start());
    EXPECT_EQ(firstStart.shown, 2);
    // One message: the general one with the reader's reason.
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"#62206\n\n#" + fromAscii(std::to_string(IDS_READ_NOT_DATA_FILE))});
    EXPECT_EQ(platform.dialogsFake.messages[0].icon, MessageIcon::Warning);
    const FileDialogRequest& open = platform.dialogsFake.fileRequests.back();
    EXPECT_EQ(open.owner, kFrame);
    // Opening demands an existing file and offers the read-only box, in contrast to the Create
    // dialog, which asks about overwriting instead.
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_TRUE(open.showReadOnly);
    // A file that could not be read must not be remembered, or the next start would try it again.
    EXPECT_FALSE(std::filesystem::exists(stateFile()));
}

TEST_F(Startup, AFileOpenedReadOnlyIsNeverWritten) {
    const std::string bytes = dataFileBytes(
        {record(KIND_FOLDER, 1, -1, u"Greetings", u""), record(KIND_PERMANENT, 2, 1, u"Hello", u"Hello, world")});
    ConfigFolder::write(folder.program() / "shared.v3d", bytes);
    firstStart.choices = {IDC_FIRST_START_OPEN};
    // The second argument is the number of the chosen filter, counted from 1, and the third the
    // read-only box.
    answerFile(programPath("shared.v3d"), 1, true);

    ASSERT_TRUE(start());
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"#62218"});
    EXPECT_EQ(state()["data.readOnly"], true);
    EXPECT_EQ(app.data().tree()->records().size(), 2u);
    // Deleting the file makes a write at exit visible: one would create it again, even with the
    // same bytes.
    std::filesystem::remove(folder.program() / "shared.v3d");
    app.OnExit();
    EXPECT_FALSE(std::filesystem::exists(folder.program() / "shared.v3d"));
}

TEST_F(Startup, TheDataFileOfTheStateLoadsAndIsWrittenBackAtExit) {
    const std::string bytes = dataFileBytes({record(KIND_FOLDER, 1, -1, u"Greetings", u""),
                                             record(KIND_PERMANENT, 2, 1, u"Hello", u"Hello, world"),
                                             record(KIND_PERMANENT, 3, -1, u"Sign", u"Kind regards")});
    ConfigFolder::write(folder.program() / "demo.v3d", bytes);
    writeState(programPath("demo.v3d"), false);
    // Decimal 1280, as it appears in the recorded call below.
    constexpr WindowHandle kEditor = 0x500;
    platform.windowsFake.foreground = kEditor;

    ASSERT_TRUE(start());
    // The window in front when the program started gets the focus back.
    EXPECT_EQ(platform.windowsFake.callsNamed({"setForegroundWindow"}).back(), "setForegroundWindow 1280");
    EXPECT_EQ(firstStart.shown, 0);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    EXPECT_EQ(app.views().frame(), kFrame);
    EXPECT_EQ(app.data().tree()->records().size(), 3u);
    EXPECT_TRUE(app.clipBoard().isListening());
    EXPECT_FALSE(platform.hotkeysFake.registered.empty());  // the popup hotkey

    // Changes the record in place, so the bytes expected at exit differ from those loaded and a
    // skipped save would show.
    app.data().tree()->findRecord(app.data().tree()->records().front().id)->title = u"Hi";  // what the session changed
    app.data().tree()->noteChange();
    app.OnExit();
    EXPECT_TRUE(platform.hotkeysFake.registered.empty());
    // The tree keeps its records after OnExit, so the expected bytes can be made from it, title
    // and order included.
    std::vector<DataEntry> changed(app.data().tree()->records().begin(), app.data().tree()->records().end());
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), dataFileBytes(changed));
    // Looks for the one call among the others, because the order of timer calls is of no matter
    // here.
    EXPECT_NE(std::find(platform.timersFake.calls.begin(), platform.timersFake.calls.end(), "kill 119 606"),
              platform.timersFake.calls.end());
}

TEST_F(Startup, PlugInFormatsFollowTheNativeFilterInDiscoveryOrder) {
    ASSERT_TRUE(app.claimInstance());
    app.attachViews(&frame, nullptr, &firstStart, &control);
    // Set by hand in the order a discovery would have found them; the filter list has to keep it.
    app.data().tree()->setPlugins({{u"a.dll", u"Alpha", u"alp"}, {u"b.dll", u"Beta", u"bet"}});
    // Takes the plug-in's name and its extension: Alpha and alp give "Alpha Data Files (*.alp)".
    // The pattern below takes the extension alone.
    platform.systemFake.strings[IDS_PLUGIN_FILTER_NAME] = u"%s Data Files (*.%s)";
    platform.systemFake.strings[IDS_PLUGIN_FILTER_PATTERN] = u"*.%s";
    ConfigFolder::write(folder.program() / "x.bet", "");
    // Counted from 1 with the native filter first, so 3 means filters[2], the one of Beta.
    // Selecting it is what sends the file to that plug-in.
    answerFile(programPath("x.bet"), 3);

    EXPECT_FALSE(app.data().SelectFile());  // no library behind the plug-in here
    const FileDialogRequest& open = platform.dialogsFake.fileRequests.back();
    // One native filter, two from plug-ins and the one for all files.
    ASSERT_EQ(open.filters.size(), 4u);
    EXPECT_EQ(open.filters[1].name, u"Alpha Data Files (*.alp)");
    EXPECT_EQ(open.filters[2].pattern, u"*.bet");
    EXPECT_EQ(open.filters[3].pattern, u"*.*");  // "All Files", last
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"#62206\n\n#" + fromAscii(std::to_string(IDS_PLUGIN_NOT_LOADED))});
}

// A data file that reads only in part: what could be read loads, the file itself is
// kept byte for byte, and the user learns how much was read and where the original is.
TEST_F(Startup, ADamagedDataFileIsKeptAsideAndWhatWasReadLoads) {
    const std::vector<DataEntry> records{record(KIND_PERMANENT, 1, -1, u"a", u"A"),
                                         record(KIND_PERMANENT, 2, -1, u"b", u"B"),
                                         record(KIND_PERMANENT, 3, -1, u"c", u"C")};
    const std::string whole = dataFileBytes(records);
    // Cutting three bytes off the end spoils just the last of the three records, so two remain
    // readable.
    const std::string damaged = whole.substr(0, whole.size() - 3);
    ConfigFolder::write(folder.program() / "demo.v3d", damaged);
    writeState(programPath("demo.v3d"), false);
    // Receives the file's path, the number of records read and the path of the copy, which the
    // expected message lists in that order.
    platform.systemFake.strings[IDS_DATA_FILE_DAMAGED] = u"%s|%d|%s";

    ASSERT_TRUE(start());
    EXPECT_EQ(app.data().tree()->records().size(), 2u);
    const Text copy = programPath("demo.v3d.damaged-19700101-000000");
    EXPECT_EQ(messageTexts(), std::vector<Text>{programPath("demo.v3d") + u"|2|" + copy});
    // Compared with the damaged bytes and not with the whole file: the copy keeps what was there,
    // including the incomplete record.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d.damaged-19700101-000000"), damaged);

    app.OnExit();
    // The save replaces the damaged file by the two records that were read. From then on the third
    // exists only as a fragment in the copy, which is why that copy must survive the exit.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), dataFileBytes({records[0], records[1]}));
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d.damaged-19700101-000000"), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder.program() / "backup"));  // the damaged file is no backup
}

// Goes through both kinds of loss, a file that is gone and one that has a valid signature but
// nothing readable behind it, with either answer to the offer.
TEST_F(Startup, AMissingOrDamagedDataFileOffersTheNewestBackup) {
    const std::string backup = dataFileBytes({record(KIND_PERMANENT, 7, -1, u"saved", u"S")});
    struct Case {
        const char* name;
        // nullopt means that no file is written at all, as distinct from a file with broken
        // contents.
        std::optional<std::string> file;
        MessageResult answer;
        std::size_t records;  // after the start; firstStart shown when 0
    };
    const Case cases[] = {
        {"missing, restored", std::nullopt, MessageResult::Yes, 1},
        {"missing, declined", std::nullopt, MessageResult::No, 0},
        {"damaged, restored", std::string(DATA_SIGNATURE_1_1) + "\x01", MessageResult::Yes, 1},
        {"damaged, declined", std::string(DATA_SIGNATURE_1_1) + "\x01", MessageResult::No, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakePlatform fresh;
        folder.pointAt(fresh);
        // Clears what the previous round left, above all a restored demo.v3d, which would turn the
        // next "missing" case into an ordinary start.
        std::filesystem::remove_all(folder.program() / "backup");
        std::filesystem::remove(folder.program() / "demo.v3d");
        ConfigFolder::write(folder.program() / "backup" / "demo-20261222-100000.v3d", backup);
        // Newer by its date but unreadable. The restore has to pass over it and take the one of
        // 20261222, so "newest" means the newest that can be read.
        ConfigFolder::write(folder.program() / "backup" / "demo-20261223-100000.v3d", "damaged");
        if (c.file) ConfigFolder::write(folder.program() / "demo.v3d", *c.file);
        writeState(programPath("demo.v3d"), false);
        // Answers the offer to restore, which is the first message of the start.
        fresh.dialogsFake.messageAnswers = {c.answer};
        MemoryTree tree;
        ScriptedFirstStart dialog;
        CVrilo3App program(fresh);
        ASSERT_TRUE(program.claimInstance());
        program.attachViews(&frame, nullptr, &dialog, &tree);
        const bool started = program.InitInstance();

        ASSERT_FALSE(fresh.dialogsFake.messages.empty());
        EXPECT_EQ(fresh.dialogsFake.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(program.data().tree()->records().size(), c.records);
        // Expects one showing for the missing file declined and none otherwise. A damaged file
        // declined leaves the tree empty without asking for another file.
        EXPECT_EQ(dialog.shown, c.records == 0 && !c.file ? 1 : 0);  // a missing file declined: the first start
        // OnExit is for an application that has started; after a refused start there is nothing to
        // close down.
        if (started) program.OnExit();
        if (c.answer == MessageResult::Yes) {
            // Compared after the exit, so the restored bytes must also outlast the closing save.
            EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), backup);
        }
        // Restoring takes nothing away.
        EXPECT_EQ(ConfigFolder::read(folder.program() / "backup" / "demo-20261222-100000.v3d"), backup);
        EXPECT_EQ(ConfigFolder::read(folder.program() / "backup" / "demo-20261223-100000.v3d"), "damaged");
    }
}

// A file changed by another PC while we changed ours too is merged by record: their
// edit in place, ours beside it marked, their new record kept; the user told how many.
TEST_F(Startup, AFileChangedWhileRunningIsMergedWithOurs) {
    // The common ancestor of the merge: what was loaded here is what both sides are compared with.
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 1, -1, u"a", u"A")}));
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    // The other side renames record 1 and adds record 9. Record 1 is renamed here too, so it is
    // the single conflict, while 9 is simply taken over.
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 1, -1, u"theirs", u"A"),
                                                                      record(KIND_PERMANENT, 9, -1, u"new", u"N")}));
    // Path, number of conflicts and the mark, which gives "|1| [both]" at the end of the message.
    platform.systemFake.strings[IDS_DATA_FILE_MERGED] = u"%s|%d|%s";
    platform.systemFake.strings[IDS_MERGE_CONFLICT_MARK] = u" [both]";

    app.data().tree()->findRecord(1)->title = u"ours";
    app.data().tree()->noteChange();
    app.OnExit();
    const auto saved = parseDataFile(ConfigFolder::read(folder.program() / "demo.v3d").value_or(""), nullptr);
    ASSERT_TRUE(saved);
    std::vector<Text> titles;
    for (const DataEntry& entry : *saved) titles.push_back(entry.title);
    // Our version follows directly after the one it conflicts with, so the user finds the two side
    // by side; the new record comes after them.
    EXPECT_EQ(titles, (std::vector<Text>{u"theirs", u"ours [both]", u"new"}));
    // A merge that succeeds makes a separate conflict file needless.
    EXPECT_FALSE(std::filesystem::exists(folder.program() / "demo.conflict-19700101-000000.v3d"));
    EXPECT_EQ(messageTexts(), std::vector<Text>{programPath("demo.v3d") + u"|1| [both]"});
}

// A sync engine's conflict copy beside the data file is merged in at start against the
// newest backup both had, and moved into the backups; the user told once.
TEST_F(Startup, AnEnginesConflictCopyIsMergedAtStartAndMovedIntoTheBackups) {
    const Text dataPath = programPath("demo.v3d");
    // The backup's name carries a tag made from the path of the data file. It has to be computed
    // from the same dataPath, or the backup would not count as one of this file.
    ConfigFolder::write(folder.program() / "backup" / ("demo." + toUtf8(backupTag(dataPath)) + "-19700101-000000.v3d"),
                        dataFileBytes({record(KIND_PERMANENT, 1, -1, u"a", u"A")}));
    // Measured against the backup, this side has left record 1 alone and added record 3.
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 1, -1, u"a", u"A"),
                                                                      record(KIND_PERMANENT, 3, -1, u"mine", u"M")}));
    const char* copyName = "demo.sync-conflict-20270103-051200-ABCDEF1.v3d";
    // The copy has changed record 1 and added record 2. As no record was changed on both sides,
    // the edit replaces the old title and no conflict mark is needed.
    ConfigFolder::write(folder.program() / copyName,
                        dataFileBytes({record(KIND_PERMANENT, 1, -1, u"laptop edit", u"A"),
                                       record(KIND_PERMANENT, 2, -1, u"from laptop", u"L")}));
    // Shares the beginning of the name but lacks the form of a conflict copy, so it must be
    // neither merged nor moved.
    ConfigFolder::write(folder.program() / "demo-old.v3d", dataFileBytes({}));  // the user's own file
    writeState(dataPath, false);
    platform.systemFake.strings[IDS_ENGINE_COPIES_MERGED] = u"%s|%s|%s";
    ASSERT_TRUE(start());

    // Read before any exit: the merged result has to be on disk as soon as the start is over,
    // since the copy has by then left its place.
    const auto saved = parseDataFile(ConfigFolder::read(folder.program() / "demo.v3d").value_or(""), nullptr);
    ASSERT_TRUE(saved);
    std::vector<Text> titles;
    for (const DataEntry& entry : *saved) titles.push_back(entry.title);
    EXPECT_EQ(titles, (std::vector<Text>{u"laptop edit", u"from laptop", u"mine"}));
    EXPECT_FALSE(std::filesystem::exists(folder.program() / copyName));
    // The copy is moved under its old name, so its contents can still be recovered from the
    // backups.
    EXPECT_TRUE(std::filesystem::exists(folder.program() / "backup" / copyName));
    EXPECT_TRUE(std::filesystem::exists(folder.program() / "demo-old.v3d"));
    // A single message with the data file, the copy merged and the folder it went to.
    EXPECT_EQ(messageTexts(), std::vector<Text>{dataPath + u"|" + fromAscii(copyName) + u"|" + programPath("backup")});
}

// Only a file that is no data file of ours is left as it is, ours beside it.
TEST_F(Startup, AFileReplacedByNoDataFileIsKeptAndOursSavedAsAConflictCopy) {
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 1, -1, u"a", u"A")}));
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    // Lacks the signature of a data file, so there are no records to merge with and the save must
    // go elsewhere.
    const std::string theirs = "not a data file";
    ConfigFolder::write(folder.program() / "demo.v3d", theirs);
    platform.systemFake.strings[IDS_DATA_FILE_CONFLICT] = u"%s|%s";

    app.data().tree()->findRecord(app.data().tree()->records().front().id)->title = u"ours";
    app.data().tree()->noteChange();
    app.OnExit();
    // The foreign contents stay as they are, whatever has changed in the tree.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), theirs);
    // Beside the data file, with the time in its name, and complete: the changed title is in it.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.conflict-19700101-000000.v3d"),
              dataFileBytes({*app.data().tree()->records().begin()}));
    EXPECT_EQ(messageTexts(),
              std::vector<Text>{programPath("demo.v3d") + u"|" + programPath("demo.conflict-19700101-000000.v3d")});
}

// The first popup finds its window at the size it opens with: readied once, at the
// pointer's monitor, before the popup hotkey can come.
TEST_F(Startup, ThePopupIsReadiedAtItsSizeBeforeItsHotkeyIsRegistered) {
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 1, -1, u"a")}));
    writeState(programPath("demo.v3d"), false);
    // Twice the usual 96, so the configured width and height must arrive doubled.
    platform.windowsFake.dpi = 192;
    test::FakePopupView popup;
    bool hotkeyRegisteredFirst = false;
    // Looks at the registered hotkeys at the very moment the window is prepared; afterwards the
    // order could no longer be told.
    popup.onPrepare = [&] { hotkeyRegisteredFirst = platform.hotkeysFake.registered.count(HOTKEY_POPUP) != 0; };
    ASSERT_TRUE(app.claimInstance());
    app.attachViews(&frame, &popup, &firstStart, &control);
    ASSERT_TRUE(app.InitInstance());
    const CInit& init = app.settings();
    // A list with one element, so a second preparation fails as surely as a wrong size.
    EXPECT_EQ(popup.prepared, (std::vector<Size>{{init.treeviewWidth * 2, init.treeviewHeight * 2}}));
    EXPECT_FALSE(hotkeyRegisteredFirst);
    EXPECT_EQ(platform.hotkeysFake.registered.count(HOTKEY_POPUP), 1u);
    // Preparing the window must not bring it onto the screen.
    EXPECT_TRUE(popup.shown.empty());
}

// A popup that changed nothing costs nothing at its close: no data file made, compared or
// written, no state file, no folder hotkey walked for or registered again. A moved
// selection writes the state only; a changed item writes the data file, and the folder
// hotkeys are made and registered once for the change.
TEST_F(Startup, APopupCloseWritesAndRegistersOnlyWhatChanged) {
    // The folder has a hotkey of its own, so the test can see whether closing the popup registers
    // it again.
    ConfigFolder::write(folder.program() / "demo.v3d",
                        dataFileBytes({record(KIND_FOLDER, 1, -1, u"F", u"", u"hotkey=Ctrl+Alt+K"),
                                       record(KIND_PERMANENT, 2, 1, u"a", u"A"), record(KIND_PERMANENT, 3, -1, u"b")}));
    writeState(programPath("demo.v3d"), false);
    test::FakePopupView popup;
    ASSERT_TRUE(app.claimInstance());
    app.attachViews(&frame, &popup, &firstStart, &control);
    ASSERT_TRUE(app.InitInstance());
    CVrilo3Tree& tree = *app.data().tree();
    test::RecordingLog log;
    std::vector<std::string>& hotkeyCalls = platform.hotkeysFake.calls;
    // One opening and closing without a choice. The state file, the log and the recorded hotkey
    // calls are cleared first, so what the checks find afterwards comes from this one round.
    const auto popupOpenAndCancelled = [&] {
        std::filesystem::remove(stateFile());
        log.messages.clear();
        hotkeyCalls.clear();
        platform.windowsFake.foreground = 0x500 + 1;
        app.popup().openPopup(PopupAnchor::Configured, true, nullptr);
        ASSERT_EQ(app.status().state(), AppState::Popup);
        app.popup().closeTreeWindow(CloseReason::Cancelled);
        ASSERT_EQ(app.status().state(), AppState::Idle);
    };
    // Counts the calls for the folder's hotkey, whose number is 5, as in "unregister 5" and
    // "register 5 3 75 ok". Calls for the popup's own hotkeys carry other numbers and are left
    // out.
    const auto folderHotkeyCalls = [&] {
        return std::count_if(hotkeyCalls.begin(), hotkeyCalls.end(),
                             [](const std::string& call) { return call.find(" 5") != std::string::npos; });
    };
    ASSERT_EQ(platform.hotkeysFake.registered.count(HOTKEY_FOLDER_BASE), 1u);
    popupOpenAndCancelled();  // completes the state file, written above with three keys
    EXPECT_TRUE(std::filesystem::exists(stateFile()));

    // Nothing has changed since the round before, so the deleted state file must not come back.
    popupOpenAndCancelled();
    EXPECT_FALSE(std::filesystem::exists(stateFile()));
    // The words have to match the logged text letter by letter, spelling included; corrected here
    // alone, this check would pass whatever was written.
    EXPECT_FALSE(log.mentions(u"wrriten vrilo3 data"));
    EXPECT_EQ(folderHotkeyCalls(), 0);
    EXPECT_EQ(platform.hotkeysFake.registered.count(HOTKEY_FOLDER_BASE), 1u);  // in force all along

    tree.control().selectItem(test::itemWithTitle(tree, u"b"));
    // A moved selection is a matter of the state file: it is written with 3, while the data file
    // and the folder's hotkey are left alone.
    app.settings().treeCounters.selectId = 3;  // as the popup stores its selection
    popupOpenAndCancelled();
    EXPECT_EQ(state()["internal.selectId"], 3);
    EXPECT_FALSE(log.mentions(u"wrriten vrilo3 data"));
    EXPECT_EQ(folderHotkeyCalls(), 0);

    const TreeItem a = test::itemWithTitle(tree, u"a");
    tree.entryOf(a)->title = u"renamed";
    // Tells the tree about the title set on the line before, so that the close takes the item as
    // changed.
    tree.UpdateItem(a);
    popupOpenAndCancelled();
    EXPECT_TRUE(log.mentions(u"wrriten vrilo3 data"));
    // The file holds text in two bytes per character, low byte first. The length 14, for seven
    // letters, must be given, because a string made from the literal alone would end at the first
    // zero byte.
    EXPECT_NE(ConfigFolder::read(folder.program() / "demo.v3d")->find(std::string("r\0e\0n\0a\0m\0e\0d\0", 14)),
              std::string::npos);
    // The whole list of calls in order. The folder's hotkey is let go before it is registered
    // again, with 3 for Ctrl+Alt and 75 for the letter K, and this happens once.
    EXPECT_EQ(hotkeyCalls, (std::vector<std::string>{"unregister 2", "unregister 5", "register 5 3 75 ok"}));

    // The change has been dealt with; a further close must find nothing left to do.
    popupOpenAndCancelled();
    EXPECT_FALSE(log.mentions(u"wrriten vrilo3 data"));
    EXPECT_EQ(folderHotkeyCalls(), 0);
}

// A data file in a plug-in's format is kept as safe as a native one: the previous file
// goes to the backups, and a file another program replaced is left to it.
TEST_F(Startup, APlugInDataFileIsBackedUpAndNeverOverwrittenWhenChangedOutside) {
    installJsonPlugin();
    // Written with the plug-in's own format, so the bytes kept here are a file it can read and can
    // be compared with the backup later.
    const std::string loaded = v3json::jsonFormat().write({{KIND_PERMANENT, 0, 1, -1, 100, 100, u"a", u"A", u"", {}}});
    ConfigFolder::write(folder.program() / "demo.v3json", loaded);
    const auto dataPath = [this](const char* name) { return nativePath(name); };
    writeState(dataPath("demo.v3json"), false, "Vrilo3 JSON");
    platform.systemFake.strings[IDS_DATA_FILE_CONFLICT] = u"%s|%s";
    ASSERT_TRUE(start());
    ASSERT_EQ(app.data().tree()->records().size(), 1u);
    // The reference is used again after saveData, so the test relies on a save leaving the records
    // of the tree in place.
    DataEntry& item = *app.data().tree()->findRecord(app.data().tree()->records().front().id);

    item.title = u"saved";
    app.data().tree()->noteChange();
    app.data().saveData();
    const std::optional<std::string> saved = ConfigFolder::read(folder.program() / "demo.v3json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("saved"), std::string::npos);
    const std::vector<BackupFile> backups = listBackups(programPath("backup"), dataPath("demo.v3json"));
    // One save makes one backup, and it holds the bytes from before the save and not the new ones.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ConfigFolder::read(toPath(backups[0].path)), loaded);

    const std::string theirs = "{\"theirs\": true}";
    // Valid JSON but without the items of a data file, so nothing can be merged and our records
    // have to go into a conflict copy.
    ConfigFolder::write(folder.program() / "demo.v3json", theirs);
    item.title = u"ours";
    app.data().tree()->noteChange();
    app.OnExit();
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3json"), theirs);
    // The copy keeps the extension of the plug-in's format, so it can be opened the same way as
    // the original.
    const std::optional<std::string> conflict =
        ConfigFolder::read(folder.program() / "demo.conflict-19700101-000000.v3json");
    ASSERT_TRUE(conflict);
    EXPECT_NE(conflict->find("ours"), std::string::npos);
    EXPECT_EQ(messageTexts(),
              std::vector<Text>{dataPath("demo.v3json") + u"|" + dataPath("demo.conflict-19700101-000000.v3json")});
    // Goes through the folder after two saves: files with ".~" in their names serve the writing
    // and must be gone when it is done.
    for (const auto& entry : std::filesystem::directory_iterator(folder.program()))
        EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();  // no temporaries
}

// A plug-in's data file changed outside merges as a native one does, read through the plug-in.
TEST_F(Startup, APlugInDataFileChangedOutsideIsMergedWithOurs) {
    installJsonPlugin();
    ConfigFolder::write(folder.program() / "demo.v3json",
                        v3json::jsonFormat().write({{KIND_PERMANENT, 0, 1, -1, 100, 100, u"a", u"A", u"", {}}}));
    writeState(nativePath("demo.v3json"), false, "Vrilo3 JSON");
    ASSERT_TRUE(start());
    // The other side leaves record 1 as it was and adds record 7, while ours renames record 1. The
    // changes don't touch, so both can be kept.
    ConfigFolder::write(folder.program() / "demo.v3json",
                        v3json::jsonFormat().write({{KIND_PERMANENT, 0, 1, -1, 100, 100, u"a", u"A", u"", {}},
                                                    {KIND_PERMANENT, 0, 7, -1, 100, 100, u"theirs", u"T", u"", {}}}));
    app.data().tree()->findRecord(1)->title = u"ours";
    app.data().tree()->noteChange();
    app.OnExit();
    const std::optional<std::string> saved = ConfigFolder::read(folder.program() / "demo.v3json");
    ASSERT_TRUE(saved);
    // With the quotes, so the title has to stand there exactly, without a conflict mark added to
    // it.
    EXPECT_NE(saved->find("\"ours\""), std::string::npos);
    EXPECT_NE(saved->find("\"theirs\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.program() / "demo.conflict-19700101-000000.v3json"));
    // No record was changed on both sides, so there is nothing to tell the user.
    EXPECT_EQ(messageTexts(), std::vector<Text>{});
}

// A switch may hand the tree to a plug-in: what the current file has not yet got is saved
// first, the ordinary way.
TEST_F(Startup, SwitchingSavesTheCurrentFilesChangesBeforeTheReaderRuns) {
    installJsonPlugin();
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes({record(KIND_PERMANENT, 3, -1, u"Sign", u"S")}));
    // The items are a number and not a list, so the plug-in finds no records and the switch is
    // refused.
    ConfigFolder::write(folder.program() / "other.v3json", "{\"items\": 5}");
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    // Set without a call of noteChange; the save made by the switch must contain the change all
    // the same.
    app.data().tree()->findRecord(3)->title = u"changed";
    // Filter 2 is the first after the native one, here that of the JSON plug-in.
    answerFile(nativePath("other.v3json"), 2);
    EXPECT_FALSE(app.data().SelectFile());  // whatever the plug-in makes of it
    // Checked without an exit: the change must be on disk although the switch itself came to
    // nothing.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"),
              dataFileBytes({record(KIND_PERMANENT, 3, -1, u"changed", u"S")}));
}

// Someone else's file, here in a plug-in's format: what starts something asks first, and
// the file says so at once, in a form the plug-in keeps.
TEST_F(Startup, ADataFileSwitchedToHasItsLaunchingItemsAskAndWritesThatAtOnce) {
    installJsonPlugin();
    // Two items that differ in what matters here: the first holds a macro that starts a program,
    // the second is plain text and must stay as it is.
    const std::string theirs = v3json::jsonFormat().write(
        {{KIND_PERMANENT, ICON_REGULAR, 1, -1, 100, 100, u"Greeting A", u"<vriloMACRO>$SHELL<calc>$SHELL", u"", {}},
         {KIND_PERMANENT, ICON_REGULAR, 2, -1, 100, 100, u"Greeting B", u"Hello", u"", {}}});
    ConfigFolder::write(folder.program() / "theirs.v3json", theirs);
    firstStart.choices = {IDC_FIRST_START_OPEN};
    answerFile(nativePath("theirs.v3json"), 2);

    ASSERT_TRUE(start());
    const CVrilo3Tree& tree = *app.data().tree();
    ASSERT_EQ(tree.records().size(), 2u);
    EXPECT_TRUE(asksBeforeLaunch(tree.records().front()));
    // The file gave the regular icon; the item now shows the one for starting a program, so the
    // tree tells the two apart.
    EXPECT_EQ(tree.records().front().icon, ICON_SHELL);
    EXPECT_FALSE(asksBeforeLaunch(tree.records().back()));
    // No save is asked for and the application is still running, so the file can have been written
    // by the opening alone.
    const std::optional<std::string> written = ConfigFolder::read(folder.program() / "theirs.v3json");
    ASSERT_TRUE(written);
    // Read back through the plug-in's format, to show that the question survives being written and
    // loaded and isn't lost with an unknown field.
    const auto reread = v3json::jsonFormat().read(*written, v3data::Language::English).records;
    ASSERT_TRUE(reread && reread->size() == 2u);
    // The options were empty in the file, so this line must be the whole of them.
    EXPECT_EQ(reread->front().options, LAUNCH_ASK_LINE);
}

// A file opened read-only never keeps the question, so it is asked anew at every start.
TEST_F(Startup, AReadOnlyDataFileAsksAgainAtEveryStart) {
    // The record has no options, hence no stored question; with the file read-only, the one found
    // in the tree must have been added while loading.
    ConfigFolder::write(folder.program() / "shared.v3d", dataFileBytes({record(KIND_PERMANENT, 2, -1, u"Greeting A",
                                                                               u"<vriloMACRO>$SHELL<calc>$SHELL")}));
    writeState(programPath("shared.v3d"), true);
    ASSERT_TRUE(start());
    EXPECT_TRUE(asksBeforeLaunch(app.data().tree()->records().front()));
}

// Covers a program folder that other users can write to: a library placed there could run in this
// user's name, so plug-ins are left unloaded.
TEST_F(Startup, APortableCopyThatOthersMayWriteWarnsOnceAndLoadsNoPlugIns) {
    installJsonPlugin();
    Text program = programPath("");
    // The folder is reported without a closing backslash, and the fake must list it in the same
    // form to be matched.
    if (program.back() == u'\\') program.pop_back();
    platform.systemFake.openFolders = {program, program + u"\\plugin"};
    platform.systemFake.strings[IDS_PORTABLE_FOLDERS_OPEN] = u"open:\n%s";
    firstStart.choices = {IDC_FIRST_START_QUIT};

    EXPECT_FALSE(start());
    // Both folders in a single message, one to a line, rather than a message for each.
    EXPECT_EQ(messageTexts(), std::vector<Text>{u"open:\n" + program + u"\n" + program + u"\\plugin"});
    EXPECT_TRUE(app.settings().pluginsBlocked);
    EXPECT_TRUE(app.data().tree()->plugins().empty());
    // A plug-in is installed, so an empty list of loads shows that it was held back and not merely
    // missing.
    EXPECT_TRUE(platform.librariesFake.loads.empty());
}

TEST_F(Startup, APortableCopyOnlyTheUserMayWriteLoadsItsPlugIns) {
    installJsonPlugin();
    firstStart.choices = {IDC_FIRST_START_QUIT};
    EXPECT_FALSE(start());
    EXPECT_TRUE(messageTexts().empty());
    // The counterpart to the test before. The start ends with Quit, yet the plug-in is there, so
    // plug-ins are found before the first-start dialog is answered; its file filters depend on
    // that.
    EXPECT_EQ(app.data().tree()->plugins().size(), 1u);
}

// The sign-out was cancelled after the program had prepared for it: it goes on as before,
// with what the query saved.
TEST_F(Startup, ACancelledEndOfTheLogonBringsHotkeysAndTimersBack) {
    const std::vector<DataEntry> records{record(KIND_FOLDER, 1, -1, u"F", u"", u"hotkey=Ctrl+Alt+1"),
                                         record(KIND_PERMANENT, 2, 1, u"Hello", u"Hello, world")};
    ConfigFolder::write(folder.program() / "demo.v3d", dataFileBytes(records));
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    // Switches on a mode with a hotkey of its own, so that the return of more than the popup and
    // folder hotkeys is put to the test.
    app.capture().toggleStockMode();
    // Copies and not references, to be compared after the application has unregistered everything
    // and registered it again.
    const auto hotkeys = platform.hotkeysFake.registered;
    const auto timers = platform.timersFake.running;
    ASSERT_TRUE(hotkeys.count(HOTKEY_FOLDER_BASE) && hotkeys.count(HOTKEY_PASTE));
    ASSERT_TRUE(timers.count({kFrame, TIMER_WINDOW_CHECK}));

    EXPECT_FALSE(app.OnEndSessionCancelled());  // nothing under way: nothing happens
    EXPECT_EQ(platform.hotkeysFake.registered, hotkeys);
    app.data().tree()->findRecord(2)->title = u"Hi";
    // Does the work of an exit, saving and letting go of hotkeys and timers, but leaves the
    // application able to go on if the logon doesn't end after all.
    app.OnExit(CVrilo3App::ExitCause::EndOfSession);
    EXPECT_TRUE(platform.hotkeysFake.registered.empty());
    EXPECT_FALSE(platform.timersFake.running.count({kFrame, TIMER_WINDOW_CHECK}));
    const auto saved = ConfigFolder::read(folder.program() / "demo.v3d");
    EXPECT_EQ(saved, dataFileBytes({records[0], record(KIND_PERMANENT, 2, 1, u"Hi", u"Hello, world")}));

    // Brings back exactly the hotkeys and timers noted above: one too many would fail as well as
    // one too few.
    EXPECT_TRUE(app.OnEndSessionCancelled());
    EXPECT_EQ(platform.hotkeysFake.registered, hotkeys);
    EXPECT_EQ(platform.timersFake.running, timers);
    EXPECT_TRUE(app.clipBoard().isListening());
    EXPECT_TRUE(app.status().idle());
    // Going on must not write the file again or take back what was saved at the query.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), saved);
    EXPECT_TRUE(platform.dialogsFake.messages.empty());
    // The first call has used up the pending end, so another one finds none and changes nothing.
    EXPECT_FALSE(app.OnEndSessionCancelled());  // once per end of the logon
}

// A dialog or the popup open at the query registers its own hotkeys when it closes.
TEST_F(Startup, ACancelledEndOfTheLogonLeavesTheOpenDialogsHotkeysToIt) {
    ConfigFolder::write(folder.program() / "demo.v3d",
                        dataFileBytes({record(KIND_PERMANENT, 1, -1, u"A", u"a", u"hotkey=Ctrl+Alt+1")}));
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    const auto all = platform.hotkeysFake.registered;
    // The hotkeys without those of items, which is what may come back while the popup is open or
    // the program is busy.
    auto main = all;
    main.erase(HOTKEY_FOLDER_BASE);
    // Makes sure the erase removed something; if the two were equal, the cases below could not
    // tell a partial return from a full one.
    ASSERT_NE(main, all);
    const struct {
        AppState state;
        std::map<int, test::FakeHotkeys::Combination> back;
    } cases[] = {{AppState::Popup, main}, {AppState::Busy, main}, {AppState::Settings, {}}};
    // With the settings dialog open not even the main hotkeys return, since the dialog runs with
    // them stopped and its close registers them.
    for (const auto& c : cases) {
        {
            StateScope in(app.status(), c.state);
            app.OnExit(CVrilo3App::ExitCause::EndOfSession);
            EXPECT_TRUE(app.OnEndSessionCancelled());
            EXPECT_EQ(platform.hotkeysFake.registered, c.back) << static_cast<int>(c.state);
        }
        // Outside the inner block, so the state held for the round has ended. Restores the full
        // set, which the next round's OnExit then takes away again.
        app.hotkeys().registerHotkeys();
        app.hotkeys().registerAdditionalHotkeys();
    }
}

// A save that cannot have the lock names it; a backup that cannot be made is said once.
TEST_F(Startup, ASaveSaysWhenTheLockStaysHeldAndOnceWhenNoBackupCanBeMade) {
    const std::string bytes = dataFileBytes({record(KIND_PERMANENT, 3, -1, u"Sign", u"Kind regards")});
    ConfigFolder::write(folder.program() / "demo.v3d", bytes);
    writeState(programPath("demo.v3d"), false);
    ASSERT_TRUE(start());
    platform.systemFake.strings[IDS_DATA_FILE_LOCK_HELD] = u"%s|%s";
    platform.systemFake.strings[IDS_BACKUP_FAILED] = u"no backup in %s";
    // The lock is a folder beside the data file with the holder named inside. Making it by hand
    // gives a lock that isn't released while the save waits.
    ConfigFolder::write(folder.program() / "demo.v3d.lock" / "holder", "THIS-PC");

    app.data().tree()->AddData(nullptr, record(KIND_PERMANENT, 0, -1, u"New", u"new text"), false);
    app.data().saveData();
    ASSERT_EQ(messageTexts().size(), 1u);
    const Text held = messageTexts()[0];
    // The first part of the message is the path of the lock, so the user knows what to look for;
    // the second names the copy that our records went to.
    EXPECT_EQ(held.substr(0, held.find(u'|')), programPath("demo.v3d.lock"));
    EXPECT_NE(held.find(u"demo.conflict-"), Text::npos);
    // Without the lock the data file must not be touched, not even with the newer records.
    EXPECT_EQ(ConfigFolder::read(folder.program() / "demo.v3d"), bytes);

    std::filesystem::remove_all(folder.program() / "demo.v3d.lock");
    // A file under the name of the backup folder keeps that folder from being made, so every
    // backup of the saves below fails.
    ConfigFolder::write(folder.program() / "backup", "a file where the folder would be");
    // Two saves that both fail to make a backup; together with the message about the lock, the
    // count of 2 below allows for one complaint and not two.
    for (const char16_t* title : {u"Newer", u"Newest"}) {
        app.data().tree()->AddData(nullptr, record(KIND_PERMANENT, 0, -1, title, u"text"), false);
        app.data().saveData();
    }
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1], u"no backup in " + programPath("backup"));
    // A missing backup doesn't hold up the save: the new records are in the file.
    EXPECT_NE(ConfigFolder::read(folder.program() / "demo.v3d"), bytes);
}

}  // namespace
}  // namespace v3
