// The icon menu's commands: adding, switching and exporting data, the rebuild of the
// tree view, the Help pages and the About box.
#include <filesystem>
#include <fstream>
#include <memory>

#include "ResidentFixture.h"
#include "base/ResourceIds.h"
#include "core/data/DataFile.h"
#include "core/features/HelpPages.h"
#include "core/io/FileIO.h"
#include "core/popup/EditRules.h"
#include "core/popup/PopupKeys.h"
#include "support/DataFileBytes.h"
#include "support/ScratchFolder.h"

namespace v3::test {
namespace {

// Takes the place of the shell behind the menu commands: it notes which dialogs were asked for and
// in which state the app was, and it makes a new tree control when the popup is rebuilt. It keeps
// references to the fixture's app and views, so it must not outlive them.
class FakeMenuHost : public MenuCommandHost {
public:
    explicit FakeMenuHost(CVrilo3App& app, FakePopupView& popup, FakeMainFrameView& frame)
        : app_(app), popup_(popup), frame_(frame) {}

    // Stands for the edit dialog: true is OK, false is Cancel. Until a test sets its own, the
    // dialog is cancelled.
    std::function<bool(DataEntry&, int)> onEdit = [](DataEntry&, int) { return false; };
    std::vector<int> editModes;
    int abouts = 0;
    AppState statesDuringDialogs = AppState::Starting;
    // Old controls are kept alive on purpose. Tests compare the address of the control before a
    // rebuild with the one after, and a freed address could be handed out again.
    std::vector<std::unique_ptr<MemoryTree>> controls;  // every tree view made, the newest last

    bool editEntry(DataEntry& entry, int mode) override {
        editModes.push_back(mode);
        // Read while the dialog would be open, as the state is back to idle by the time the
        // command returns.
        statesDuringDialogs = app_.status().state();
        return onEdit(entry, mode);
    }
    void showAbout() override {
        ++abouts;
        statesDuringDialogs = app_.status().state();
    }
    bool recreatePopup() override {
        // The new control is stored first, because attachViews is given the newest one.
        controls.push_back(std::make_unique<MemoryTree>());
        app_.attachViews(&frame_, &popup_, nullptr, controls.back().get());
        return true;
    }

private:
    CVrilo3App& app_;
    FakePopupView& popup_;
    FakeMainFrameView& frame_;
};

class MenuCommandsTest : public ResidentTest {
protected:
    MenuCommandsTest() {
        folder_ = freshScratchFolder("v3menu-");
        // Ends in a backslash because other paths are made by plain appending, as in appPath +
        // "docs".
        app.settings().appPath = folder_.u16string() + u"\\";
        app.settings().pluginPath = app.settings().appPath + u"rw_plugin";
        app.attachMenuHost(&host);
        // The app's tree goes through attachViews, as the shell gives it.
        host.recreatePopup();
        // Done after the tree is attached, so that it counts in the settings' own counters. The
        // rebuild test checks that this link survives.
        app.data().tree()->useCounters(app.settings().treeCounters);
    }
    ~MenuCommandsTest() override { std::filesystem::remove_all(folder_); }

    Text pathIn(const char* name) const { return (folder_ / name).u16string(); }
    void load(const std::vector<DataEntry>& records) {
        // All records go in first; buildTree then hangs the items under their parents by parentId.
        for (const DataEntry& entry : records) app.data().tree()->appendRecord(entry);
        app.data().tree()->buildTree(TOP_LEVEL_PARENT, TreeItem::Root);
    }
    MemoryTree& control() { return *host.controls.back(); }
    // Writes the tree as one line: siblings joined by commas, children in brackets after their
    // parent. A folder F holding a, followed by once, gives "F[a],once". It reads the control and
    // not the records, so it shows what the user would see.
    std::string shape(TreeItem first) {
        std::string out;
        for (TreeItem at = first; at; at = control().nextSiblingItem(at)) {
            if (!out.empty()) out += ",";
            out += toUtf8(control().itemText(at));
            if (const TreeItem child = control().childItem(at)) out += "[" + shape(child) + "]";
        }
        return out;
    }
    std::string shape() { return shape(control().rootItem()); }
    void chooseFile(const Text& path, int filterIndex = 1) {
        // Queues one answer for the next file dialog, so a test that opens two dialogs calls this
        // twice. Filter index 1 is the program's own format.
        platform.dialogsFake.fileAnswers.push_back(FileDialogResult{path, filterIndex, false});
    }

    FakeMenuHost host{app, popup, frame};

private:
    std::filesystem::path folder_;
};

DataEntry record(std::uint8_t kind, std::int32_t id, std::int32_t parentId, Text title, Text options = {}) {
    DataEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.parentId = parentId;
    // A fixed time, so that no test depends on the real clock.
    entry.created = entry.modified = 100;
    entry.title = std::move(title);
    entry.options = std::move(options);
    return entry;
}

TEST_F(MenuCommandsTest, AddNewDataPutsTheEditedItemFirstAtTheTop) {
    load({record(KIND_FOLDER, 1, -1, u"F"), record(KIND_PERMANENT, 2, 1, u"in F")});
    // Selects the item inside F. The new item must go to the top level all the same, not next to
    // the selection.
    app.data().tree()->control().selectItem(
        app.data().tree()->control().childItem(app.data().tree()->control().rootItem()));
    // The dialog writes through the reference, so the entry is already filled in when OK is
    // returned.
    host.onEdit = [](DataEntry& entry, int) {
        entry.title = u"new";
        entry.data = u"text";
        return true;
    };
    app.onIconMenuCommand(ID_ADD_NEW_DATA);
    EXPECT_EQ(host.editModes, std::vector<int>{EDIT_NEW});
    EXPECT_EQ(host.statesDuringDialogs, AppState::Busy);  // no popup over the dialog
    EXPECT_EQ(app.status().state(), AppState::Idle);
    EXPECT_EQ(shape(), "new,F[in F]");
    // The record must agree with the control, or the item would move at the next build from the
    // records.
    EXPECT_EQ(app.data().tree()->entryOf(control().rootItem())->parentId, TOP_LEVEL_PARENT);

    host.onEdit = [](DataEntry&, int) { return false; };  // Cancel adds nothing
    app.onIconMenuCommand(ID_ADD_NEW_DATA);
    EXPECT_EQ(shape(), "new,F[in F]");
}

TEST_F(MenuCommandsTest, ExportWholeDataWritesTheChosenFormatAndChangesNothingElse) {
    load({record(KIND_FOLDER, 1, -1, u"F"), record(KIND_PERMANENT, 2, 1, u"in F")});
    // An export must leave this path as it is, which is checked below; otherwise later saves would
    // go to the exported file.
    app.settings().dataPath = u"C:\\current.v3d";
    app.settings().dataFormat = u"Vrilo3Data1.0";
    const Text exported = pathIn("out.v3d");
    chooseFile(exported);
    app.onIconMenuCommand(ID_EXPORT_WHOLE_DATA);
    ASSERT_EQ(platform.dialogsFake.fileRequests.size(), 1u);
    const FileDialogRequest& request = platform.dialogsFake.fileRequests[0];
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultExtension, u"v3d");
    EXPECT_TRUE(request.promptOverwrite);
    // The written file is parsed again, so the test covers its content and not just its existence.
    const auto bytes = readFileBytes(exported);
    ASSERT_TRUE(bytes);
    const auto records = parseDataFile(*bytes, nullptr);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 2u);
    EXPECT_EQ(app.settings().dataPath, u"C:\\current.v3d");
    EXPECT_TRUE(platform.dialogsFake.messages.empty());

    // The folder does not exist, so writing fails and the user gets one message. The fake gives a
    // string without a set text as # and its id.
    chooseFile(pathIn("no-such-folder/out.v3d"));
    app.onIconMenuCommand(ID_EXPORT_WHOLE_DATA);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].text, u"#" + fromAscii(std::to_string(IDS_EXPORT_FAILED)));
}

TEST_F(MenuCommandsTest, TheExportFormatFollowsTheTypeOrThePlugInExtensionTyped) {
    // Each plug-in has a path, a format name and an extension. The dialog lists them after the
    // program's own type, so index 2 is the first and 3 the second.
    const std::vector<PluginInfo> plugins = {{u"C:\\p\\a.dll", u"Vrilo3 JSON", u"v3json"},
                                             {u"C:\\p\\b.dll", u"Tab-Separated Values", u"tsv"}};
    // With type 1 the typed extension may pick a plug-in, whatever its case. With a plug-in type
    // the type wins, so index 3 with ".v3json" still gives the tab-separated format. Index 9 is
    // past the list and falls back to the own format, and "C:\v3json" has no extension to go by.
    const struct {
        int filterIndex;
        const char16_t* path;
        const char16_t* format;
    } cases[] = {
        {1, u"C:\\x.v3d", u"Vrilo3Data1.0"},        {1, u"C:\\x.V3JSON", u"Vrilo3 JSON"},
        {1, u"C:\\x.tsv", u"Tab-Separated Values"}, {1, u"C:\\v3json", u"Vrilo3Data1.0"},
        {2, u"C:\\x.v3json", u"Vrilo3 JSON"},       {3, u"C:\\x.v3json", u"Tab-Separated Values"},
        {9, u"C:\\x.txt", u"Vrilo3Data1.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatOfChoice(plugins, c.filterIndex, c.path), c.format) << toUtf8(c.path);

    // The dialog's default extension on a name typed without one gives way to the chosen type's.
    const struct {
        // Only ".v3d" is replaced, and only when another type was chosen. An extension the user
        // typed, such as ".txt", stays.
        int filterIndex;
        const char16_t* typed;
        const char16_t* written;
    } names[] = {
        {2, u"C:\\x.v3d", u"C:\\x.v3json"}, {3, u"C:\\x.V3D", u"C:\\x.tsv"}, {2, u"C:\\x.v3json", u"C:\\x.v3json"},
        {2, u"C:\\x.txt", u"C:\\x.txt"},    {1, u"C:\\x.v3d", u"C:\\x.v3d"},
    };
    for (const auto& n : names) EXPECT_EQ(exportPathOf(plugins, n.filterIndex, n.typed), n.written) << toUtf8(n.typed);
}

TEST_F(MenuCommandsTest, AnExportRenamedForItsTypeAsksBeforeReplacingAFile) {
    load({record(KIND_PERMANENT, 1, -1, u"one")});
    app.data().tree()->setPlugins({{u"C:\\p\\a.dll", u"Script", u"scr"}});
    // The file dialog could ask only about out.v3d, the name it was given. This file sits under
    // the name the export takes after the change of extension, so the app has to ask itself.
    std::ofstream(toPath(pathIn("out.scr"))) << "kept";
    chooseFile(pathIn("out.v3d"), 2);
    platform.dialogsFake.messageAnswers.push_back(MessageResult::No);
    // After No there is no target, so the caller has nothing to write to.
    EXPECT_FALSE(app.data().askExportTarget());
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
    EXPECT_EQ(platform.dialogsFake.messages[0].buttons, MessageButtons::YesNo);

    // The first call used up its answers, so both the file and the reply are queued again.
    chooseFile(pathIn("out.v3d"), 2);
    platform.dialogsFake.messageAnswers.push_back(MessageResult::Yes);
    const auto target = app.data().askExportTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->path, pathIn("out.scr"));
    EXPECT_EQ(target->format, u"Script");
}

TEST_F(MenuCommandsTest, RebuildKeepsEveryItemInOrderAndDropsTheCheckBoxes) {
    // KIND_EXPANDED is a flag added to the kind. Folder H carries clearrec=1 and still has an
    // item, which the rebuild must not drop.
    load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"F", u"hotkey=Ctrl+Alt+F"), record(KIND_PERMANENT, 2, 1, u"a"),
          record(KIND_HISTORY, 3, 1, u"H", u"clearrec=1"), record(KIND_PERMANENT, 4, 3, u"kept in cleared"),
          record(KIND_PERMANENT, 5, 1, u"b"), record(KIND_ONETIME, 6, -1, u"once")});
    // Marking an item is what turns the check boxes on. Without it the check after the rebuild
    // would prove nothing.
    app.data().tree()->toggleMark(control().rootItem());
    MemoryTree* before = &control();
    ASSERT_TRUE(before->checkBoxesEnabled());
    app.hotkeys().registerAdditionalHotkeys();
    ASSERT_EQ(app.hotkeys().additionalHotkeys().size(), 1u);

    app.onIconMenuCommand(ID_REBUILD_TREE_VIEW);
    ASSERT_NE(&control(), before);
    EXPECT_FALSE(control().checkBoxesEnabled());
    EXPECT_TRUE(app.data().tree()->markedItems().empty());
    EXPECT_EQ(shape(), "F[a,H[kept in cleared],b],once");
    // The order of the records is checked apart from the shape, since the control could look right
    // over a list in another order.
    std::vector<std::int32_t> ids;
    for (const DataEntry& entry : app.data().tree()->records()) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    // The folder hotkey points at the new tree's folder and acts.
    ASSERT_EQ(app.hotkeys().additionalHotkeys().size(), 1u);
    // Items belong to the control they were made in. The hotkey's item is looked up in the new
    // tree, so one left from the old control would not lead to F.
    EXPECT_EQ(app.data().tree()->entryOf(app.hotkeys().additionalHotkeys()[0].item)->title, u"F");
    // Compares addresses: the new tree must count in the settings' counters, not in a copy.
    EXPECT_EQ(&app.data().tree()->counters(), &app.settings().treeCounters);
}

// Tab marks as the context command does: the paste of the marks is followed by a new tree
// view, so the next popup shows neither check boxes nor the old ticks.
TEST_F(MenuCommandsTest, APasteOfItemsMarkedWithTabLeavesATreeWithoutCheckBoxes) {
    load({record(KIND_PERMANENT, 1, -1, u"one"), record(KIND_PERMANENT, 2, -1, u"two"),
          record(KIND_PERMANENT, 3, -1, u"three")});
    ASSERT_TRUE(deliver(msg::kHotkey, HOTKEY_POPUP));
    ASSERT_EQ(app.status().state(), AppState::Popup);
    // The items are taken from the present control and are good only until the paste replaces it.
    const TreeItem one = control().rootItem();
    const TreeItem three = control().nextSiblingItem(control().nextSiblingItem(one));
    for (const TreeItem item : {one, three}) {
        // Tab acts on the selected item, so each one is selected before the key is sent.
        control().selectItem(item);
        onPopupKey(vk::kTab, PopupKeyContext{}, app.data().tree(), control());
    }
    MemoryTree* marked = &control();
    ASSERT_TRUE(marked->hasCheckBoxes());
    // Choosing only notes the item; the paste and the new tree view follow once the close with
    // reason Chosen is handled.
    app.popup().choose(three);
    ASSERT_TRUE(deliver(WM_TREE_CLOSE, static_cast<std::uintptr_t>(CloseReason::Chosen)));

    EXPECT_NE(&control(), marked);
    EXPECT_FALSE(control().hasCheckBoxes());
    EXPECT_TRUE(app.data().tree()->markedItems().empty());
    EXPECT_EQ(shape(), "one,two,three");
    // Walks the new control's own items, as the ticks belong to the control and not to the
    // records.
    for (TreeItem at = control().rootItem(); at; at = control().nextSiblingItem(at))
        EXPECT_FALSE(control().isChecked(at));
    EXPECT_EQ(app.status().state(), AppState::Idle);
}

TEST_F(MenuCommandsTest, SwitchDataFileReadsTheChosenFileAndRegistersTheFolderHotkeysAgain) {
    load({record(KIND_FOLDER, 1, -1, u"old", u"hotkey=Ctrl+Alt+O")});
    app.hotkeys().registerAdditionalHotkeys();
    const std::string bytes = test::dataFileBytes({record(KIND_FOLDER, 7, -1, u"new", u"hotkey=Ctrl+Alt+N")});
    const Text path = pathIn("other.v3d");
    // Binary mode, because text mode on Windows would turn each line feed byte into two bytes and
    // damage the data.
    std::ofstream(toPath(path), std::ios::binary) << bytes;
    chooseFile(path);
    app.onIconMenuCommand(ID_SWITCH_DATA_FILE);
    EXPECT_EQ(shape(), "new");
    EXPECT_EQ(app.settings().dataPath, path);
    EXPECT_EQ(app.status().state(), AppState::Idle);
    // One hotkey, not two: the one of the old file must be gone, and the one left must lead to an
    // item of the new tree.
    ASSERT_EQ(app.hotkeys().additionalHotkeys().size(), 1u);
    EXPECT_EQ(app.data().tree()->entryOf(app.hotkeys().additionalHotkeys()[0].item)->title, u"new");
}

TEST_F(MenuCommandsTest, HelpPagesOpenTheGuideInTheUsersLanguageOrEnglish) {
    const std::filesystem::path docs = toPath(app.settings().appPath + u"docs");
    std::filesystem::create_directories(docs / "en");
    std::filesystem::create_directories(docs / "ja");
    // The reporting page exists in English only, which makes the second command below fall back.
    for (const char* page : {"en/index.html", "en/reporting.html", "ja/index.html"}) std::ofstream(docs / page) << "x";
    // The language of the guide comes from a string resource, so the fake's text decides which
    // folder is tried first.
    platform.systemFake.strings[IDS_LOCALE_CODE] = u"ja";

    app.onIconMenuCommand(ID_HELP_GUIDE);
    app.onIconMenuCommand(ID_HELP_REPORTING);  // no Japanese page: the English one
    const auto opened = platform.processesFake.launches();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].argument, app.settings().appPath + u"docs\\ja\\index.html");
    EXPECT_EQ(opened[1].argument, app.settings().appPath + u"docs\\en\\reporting.html");
    EXPECT_TRUE(platform.dialogsFake.messages.empty());

    std::filesystem::remove_all(docs);  // a guide deleted by hand: said so, nothing opened
    app.onIconMenuCommand(ID_HELP_GUIDE);
    // Still the two launches from before, and one message in place of a third.
    EXPECT_EQ(platform.processesFake.launches().size(), 2u);
    ASSERT_EQ(platform.dialogsFake.messages.size(), 1u);
}

TEST_F(MenuCommandsTest, TheAboutBoxOpensOnlyWhileIdle) {
    app.onIconMenuCommand(ID_ABOUT);
    EXPECT_EQ(host.abouts, 1);
    EXPECT_EQ(host.statesDuringDialogs, AppState::Busy);
    // With the popup open the command is ignored, so the count stays at 1. The scope holds that
    // state until the test ends.
    StateScope popupOpen(app.status(), AppState::Popup);
    app.onIconMenuCommand(ID_ABOUT);
    EXPECT_EQ(host.abouts, 1);
}

}  // namespace
}  // namespace v3::test
