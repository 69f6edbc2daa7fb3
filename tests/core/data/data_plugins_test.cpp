// Data plug-ins: which libraries of the plug-in folder count, and what the program does
// with what they return, through scripted libraries and the real JSON plug-in.
#include <filesystem>
#include <fstream>

#include "DataTreeFixture.h"
#include "base/ResourceIds.h"
#include "core/data/PluginRecords.h"
#include "core/io/FileIO.h"
#include "platform/Libraries.h"
#include "dataplugin/PluginSession.h"
#include "support/InProcessDataPlugin.h"
#include "v3json/JsonFormat.h"

namespace v3::test {
namespace {

// A library whose answers the test sets. One at a time, so plain functions can reach it.
struct ScriptedPlugin {
    bool unicode = true;
    Text formatName = u"Script";
    Text extension = u"scr";
    // readDataFile hands out a pointer into this vector rather than a copy, so it must stay
    // unchanged while a returned list is in use.
    std::vector<Vrilo3DataRecord> records;
    bool failRead = false;
    bool failWrite = false;
    // A write that reports success: what it leaves in the file it was given.
    enum class Leaves { Text, Nothing, NoFile } leaves = Leaves::Text;
    Text lastError;
    int initCalls = 0;
    int endCalls = 0;
    int reads = 0;
    // Collects the path of every write call, including those told to fail, so a test can check
    // afterwards what became of the files.
    std::vector<Text> writtenPaths;
    // Grows over all write calls and is not cleared between them; back() is the last record of the
    // latest write that had any.
    std::vector<DataEntry> written;
    // A member rather than a local of readDataFile, because the caller goes on using the returned
    // pointer after the call has ended.
    Vrilo3DataList list{};

    // The entry points are plain functions with no context argument, so this pointer is their way
    // to the script. The fixture sets it before a test body runs and clears it afterwards; a call
    // outside that span would dereference null.
    static ScriptedPlugin* current;

    static int32_t isUnicode() { return current->unicode ? 0x7F01 : 0x7F00; }  // only the low byte counts
    static void getFormatName(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(current->formatName, buffer, size);
    }
    static void getExtension(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(current->extension, buffer, size);
    }
    static void initDLL() { ++current->initCalls; }
    static void endDLL() { ++current->endCalls; }
    // The path is ignored: a read answers with whatever records holds, whatever the file contains.
    // A test can therefore script the read-back after a write separately from what the write left
    // on disk.
    static const Vrilo3DataList* readDataFile(const Vrilo3Char*, intptr_t) {
        ++current->reads;
        if (current->failRead) return nullptr;
        current->list = {sizeof(Vrilo3DataList),   VRILO3_DATA_LIST_VERSION,
                         sizeof(Vrilo3DataRecord), static_cast<std::uint32_t>(current->records.size()),
                         current->records.data(),  {}};
        return &current->list;
    }
    // The path and the records are noted before the failure check, so a failed write can be
    // examined too. A failing call returns without touching the file.
    static int32_t writeDataFile(const Vrilo3Char* path, const Vrilo3DataList* list) {
        current->writtenPaths.push_back(reinterpret_cast<const char16_t*>(path));
        const auto records = v3data::PluginSession::recordsOf(list);
        for (const auto& r : *records)
            current->written.push_back(record(static_cast<std::uint8_t>(r.kind), r.id, r.parentId, r.title, r.data));
        if (current->failWrite) return 0x100;  // low byte zero: failed
        const std::filesystem::path file = toPath(reinterpret_cast<const char16_t*>(path));
        // With Leaves::Nothing neither of these two lines acts: the file stays as it was handed
        // over, yet the call still reports success with 1.
        if (current->leaves == Leaves::Text) std::ofstream(file) << "written";
        if (current->leaves == Leaves::NoFile) std::filesystem::remove(file);
        return 1;
    }
    static void getLastError(Vrilo3Char* buffer, int32_t size) {
        v3data::PluginSession::copyOut(current->lastError, buffer, size);
    }

    // Maps entry point names to functions, as a loaded library would offer them. It returns a
    // fresh map, so a test can erase or replace an entry to build a library that lacks or changes
    // it without affecting the others.
    std::map<std::string, void*> exports() const {
        return {{"isUnicode", reinterpret_cast<void*>(&isUnicode)},
                {"getFormatName", reinterpret_cast<void*>(&getFormatName)},
                {"getExtension", reinterpret_cast<void*>(&getExtension)},
                {"initDLL", reinterpret_cast<void*>(&initDLL)},
                {"endDLL", reinterpret_cast<void*>(&endDLL)},
                {"readDataFile", reinterpret_cast<void*>(&readDataFile)},
                {"writeDataFile", reinterpret_cast<void*>(&writeDataFile)},
                {"getLastError", reinterpret_cast<void*>(&getLastError)}};
    }
};
ScriptedPlugin* ScriptedPlugin::current = nullptr;

// Builds a record that points at the title instead of copying it, so the title must outlive the
// record; the tests pass literals or static text. Both times get the same value, and the default
// of 100 is positive so that time repair, which acts on zero and negative values, leaves it alone.
Vrilo3DataRecord raw(std::uint32_t kind, std::int32_t id, std::int32_t parentId, const char16_t* title,
                     std::int32_t created = 100) {
    const auto length = static_cast<std::uint32_t>(std::char_traits<char16_t>::length(title));
    return {kind, 0, id, parentId, created, created, {reinterpret_cast<const Vrilo3Char*>(title), length}, {}, {}, {}};
}

// InProcessDataPlugin takes its format through a function given as template argument, which is why
// the call is wrapped here.
const v3data::Format& jsonPlugin() { return v3json::jsonFormat(); }
using JsonPlugin = InProcessDataPlugin<jsonPlugin>;

class DataPluginsTest : public DataTreeTest {
protected:
    // The entry points read through this pointer at call time, so a test may change plugin after
    // discovery and the next call sees the change.
    DataPluginsTest() { ScriptedPlugin::current = &plugin; }
    ~DataPluginsTest() override { ScriptedPlugin::current = nullptr; }

    // A plug-in folder with these files; each library "exists" under its full path.
    Text folderWith(const std::vector<std::pair<std::string, std::map<std::string, void*>>>& libraries,
                    const std::vector<std::string>& otherFiles = {}) {
        const Text folder = pathIn("rw_plugin");
        std::filesystem::create_directories(toPath(folder));
        for (const auto& [name, exports] : libraries) {
            // A library needs two things: a file on disk for the folder search to find, and an
            // entry in the fake loader under the same path so that it can be opened. The entry is
            // keyed with a backslash because that is the form in which the program asks for it, as
            // in folder\a.dll.
            std::ofstream(toPath(folder + u"/" + fromUtf8(name))) << "MZ";
            platform.librariesFake.available[folder + u"\\" + fromUtf8(name)] = exports;
        }
        // These files exist on disk but get no loader entry, so they could not be opened as
        // libraries.
        for (const std::string& name : otherFiles) std::ofstream(toPath(folder + u"/" + fromUtf8(name))) << "x";
        return folder;
    }
    void installScripted() { tree.discoverPlugins(folderWith({{"script.dll", plugin.exports()}})); }
    Text lastMessage() const {
        return platform.dialogsFake.messages.empty() ? Text() : platform.dialogsFake.messages.back().text;
    }

    ScriptedPlugin plugin;
};

TEST_F(DataPluginsTest, DiscoveryListsTheLibrariesThatQualify) {
    // Gives a full set of entry points with one taken out, to show which of them a library can do
    // without.
    auto without = [&](const char* name) {
        auto exports = plugin.exports();
        exports.erase(name);
        return exports;
    };
    auto refusing = plugin.exports();
    // 0x100 is not zero as a whole, but its low byte is, so this library must count as refusing.
    // The unary plus turns the lambda into a plain function pointer, which the cast needs.
    refusing["isUnicode"] = reinterpret_cast<void*>(+[]() -> int32_t { return 0x100; });
    // Three of the five libraries qualify. A missing endDLL rules a library out, a missing
    // getLastError does not, the upper-case extension is accepted, and two libraries with the same
    // format name are both listed.
    const Text folder = folderWith({{"a-first.dll", plugin.exports()},
                                    {"b-not-unicode.dll", refusing},
                                    {"c-no-end.dll", without("endDLL")},
                                    {"d-no-convert-is-fine.DLL", without("getLastError")},
                                    {"e-same-name.dll", plugin.exports()}},
                                   {"f-not-a-library.dll", "readme.txt"});
    // A folder whose name ends in .dll must not be taken for a library.
    std::filesystem::create_directories(toPath(folder + u"/g-folder.dll"));

    tree.discoverPlugins(folder);
    std::vector<Text> listed;
    // Cuts off the folder and the one separator after it, leaving the bare file name.
    for (const PluginInfo& info : tree.plugins()) listed.push_back(info.dllPath.substr(folder.size() + 1));
    EXPECT_EQ(listed, (std::vector<Text>{u"a-first.dll", u"d-no-convert-is-fine.DLL", u"e-same-name.dll"}));
    EXPECT_EQ(tree.plugins()[0].formatName, u"Script");
    EXPECT_EQ(tree.plugins()[0].extension, u"scr");
    EXPECT_EQ(platform.librariesFake.openLibraries, 0);  // each freed after the look

    // The list held three libraries until now, so an empty one shows that discovery replaces the
    // earlier result even when the folder does not exist.
    tree.discoverPlugins(pathIn("missing-folder"));
    EXPECT_TRUE(tree.plugins().empty());
}

TEST_F(DataPluginsTest, TheFormatNameIsComparedExactlyAndTheFirstLibraryServes) {
    const Text folder = folderWith({{"a.dll", plugin.exports()}, {"b.dll", plugin.exports()}});
    tree.discoverPlugins(folder);
    ASSERT_EQ(tree.plugins().size(), 2u);
    plugin.records = {raw(KIND_PERMANENT, 1, -1, u"one")};

    EXPECT_FALSE(tree.reloadData(pathIn("data.scr"), u"script"));
    // A string the test has not set in the fake system comes back as "#" and its id, which lets a
    // test recognise the message without its wording.
    EXPECT_EQ(tree.lastFileProblem(), u"#" + fromAscii(std::to_string(IDS_NO_PLUGIN_FOR_READING)));
    EXPECT_EQ(plugin.reads, 0);

    EXPECT_TRUE(tree.reloadData(pathIn("data.scr"), u"Script"));
    // Both libraries offer "Script"; a.dll comes first in the list and is the one loaded for the
    // read.
    EXPECT_EQ(platform.librariesFake.loads.back(), folder + u"\\a.dll");
    EXPECT_EQ(shape(), "one");
    // Both libraries share these counters, and discovery has already opened each of them. A count
    // of 1 therefore shows that discovery does not call initDLL and that the read started one
    // library, once.
    EXPECT_EQ(plugin.initCalls, 1);
    EXPECT_EQ(plugin.endCalls, 1);
    EXPECT_EQ(platform.librariesFake.openLibraries, 0);
}

TEST_F(DataPluginsTest, ReadRepairsTimesAndIcons) {
    installScripted();
    // A fixed clock makes the repaired times predictable.
    platform.clockFake.utcSeconds = 1767225600;
    // The times are 0, -5 and 50, each for both created and modified. The first two must be
    // replaced by the current time, while 50 is valid and must survive.
    plugin.records = {raw(KIND_FOLDER, 3, -1, u"F", 0), raw(KIND_PERMANENT, 4, 3, u"x", -5),
                      raw(KIND_PERMANENT, 5, 3, u"y", 50)};
    plugin.records[1].icon = -1;
    plugin.records[2].icon = 9;
    // Clears one of y's two times, to show that they are repaired separately: created stays 50
    // while modified becomes the clock's time.
    plugin.records[2].modified = 0;
    ASSERT_TRUE(tree.reloadData(pathIn("data.scr"), u"Script"));
    const DataEntry* folder = tree.findRecord(3);
    const DataEntry* x = tree.findRecord(4);
    const DataEntry* y = tree.findRecord(5);
    EXPECT_EQ(folder->created, 1767225600);
    EXPECT_EQ(folder->modified, 1767225600);
    EXPECT_EQ(x->created, 1767225600);
    EXPECT_EQ(x->icon, 0);
    EXPECT_EQ(y->created, 50);
    EXPECT_EQ(y->modified, 1767225600);
    EXPECT_EQ(y->icon, 0);
}

TEST_F(DataPluginsTest, ImportGivesCollidingIdsNewOnesInTreeOrder) {
    load({record(KIND_PERMANENT, 5, -1, u"loaded five"), record(KIND_PERMANENT, 16, -1, u"loaded sixteen")});
    // Sets the id counter to a value already in use, so that new ids have to be searched for from
    // there.
    nextId = 5;
    installScripted();
    // Folder 5 (taken) holds 16 (taken) and 6 (free); 0 asks for a fresh id.
    plugin.records = {raw(KIND_PERMANENT, 0, -1, u"no id"), raw(KIND_FOLDER, 5, -1, u"F"),
                      raw(KIND_PERMANENT, 16, 5, u"in F"), raw(KIND_PERMANENT, 6, 5, u"also in F")};
    DataList imported;
    ASSERT_TRUE(tree.readFile(pathIn("import.scr"), u"Script", imported));
    // Pairs of id and parent show that children follow their folder. F moves from 5 to 27, so both
    // children must name 27 as parent, even item 6, which keeps its own id.
    std::vector<std::pair<std::int32_t, std::int32_t>> ids;
    for (const DataEntry& entry : imported) ids.push_back({entry.id, entry.parentId});
    // The counter rule from 5: 6 is the import's own, 16 taken, 26 free; then 27 and 28.
    EXPECT_EQ(ids, (std::vector<std::pair<std::int32_t, std::int32_t>>{{26, -1}, {27, -1}, {28, 27}, {6, 27}}));
    platform.systemFake.strings[IDS_IMPORTED_FOLDER] = u"Imported";
    EXPECT_NE(tree.importData(nullptr, imported), nullptr);
    // The import arrives inside a folder of its own, placed before the loaded items, whose order
    // does not change.
    EXPECT_EQ(shape(), "Imported[no id,F[in F,also in F]],loaded five,loaded sixteen");
}

TEST_F(DataPluginsTest, AFailedOrRefusedReadKeepsThePreviousDataAndSaysWhy) {
    installScripted();
    // Static because the records keep a pointer to the text.
    static const char16_t longText[] = u"x";
    struct Case {
        const char* name;
        std::vector<Vrilo3DataRecord> records;
        bool failRead;
        Text message;
    };
    const Text refused = u"#" + fromAscii(std::to_string(IDS_PLUGIN_TREE_REFUSED));
    Vrilo3DataRecord tooLong = raw(KIND_PERMANENT, 2, -1, longText);
    // Just the stated length is too large, by one; the buffer behind it holds a single character.
    // The refusal has to come from the length, before the text is read, or the read would run past
    // the buffer.
    tooLong.data = {reinterpret_cast<const Vrilo3Char*>(longText), MAX_PLUGIN_TEXT_LENGTH + 1};
    std::vector<Vrilo3DataRecord> tooDeep;
    // Builds a chain in which every folder lies in the one before it: level 1 has parent -1, level
    // 2 has parent 1, and level 1002 ends up inside 1001 others.
    for (std::int32_t level = 1; level <= 1002; ++level)
        tooDeep.push_back(raw(KIND_FOLDER, level, level == 1 ? -1 : level - 1, u"f"));
    const std::vector<Case> cases = {
        {"the plug-in fails", {}, true, u"#" + fromAscii(std::to_string(IDS_PLUGIN_READ_FAILED))},
        {"the plug-in fails without a reason", {}, true, u"#" + fromAscii(std::to_string(IDS_PLUGIN_READ_NO_REASON))},
        {"folders inside 1001 others", tooDeep, false, refused},
        {"unknown parent", {raw(KIND_PERMANENT, 2, 9, u"x")}, false, refused},
        {"parent is a data item", {raw(KIND_PERMANENT, 2, -1, u"x"), raw(KIND_PERMANENT, 3, 2, u"y")}, false, refused},
        {"parents in a loop", {raw(KIND_FOLDER, 2, 3, u"x"), raw(KIND_FOLDER, 3, 2, u"y")}, false, refused},
        {"a folder bit on an item", {raw(KIND_PERMANENT | KIND_FOLDER, 2, -1, u"x")}, false, refused},
        {"expanded data", {raw(KIND_PERMANENT | KIND_EXPANDED, 2, -1, u"x")}, false, refused},
        {"no kind", {raw(0, 2, -1, u"x")}, false, refused},
        {"one id twice", {raw(KIND_PERMANENT, 2, -1, u"x"), raw(KIND_PERMANENT, 2, -1, u"y")}, false, refused},
        {"an over-long text", {tooLong}, false, refused},
    };
    // This tree must come through all the cases unchanged, so it is loaded once, before the loop.
    load({record(KIND_FOLDER, 1, -1, u"kept"), record(KIND_PERMANENT, 7, 1, u"kept too")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.dialogsFake.messages.clear();
        plugin.records = c.records;
        plugin.failRead = c.failRead;
        // The expected message tells the cases apart: where it ends in the id for a missing
        // reason, the plug-in gives an empty error text, otherwise "broken".
        plugin.lastError = c.message.ends_with(fromAscii(std::to_string(IDS_PLUGIN_READ_NO_REASON))) ? u"" : u"broken";
        // The counter runs on across the cases, so each one is measured from its own start.
        const int endsBefore = plugin.endCalls;
        EXPECT_FALSE(tree.reloadData(pathIn("data.scr"), u"Script"));
        EXPECT_EQ(shape(), "kept[kept too]");
        // endDLL must run exactly once for the read even when it fails or its result is refused.
        EXPECT_EQ(plugin.endCalls, endsBefore + 1);
        // The reason goes to the caller, whose one message tells it.
        EXPECT_TRUE(platform.dialogsFake.messages.empty());
        EXPECT_EQ(tree.lastFileProblem(), c.message);
    }
}

TEST_F(DataPluginsTest, TheReasonsReadInTheStringTable) {
    installScripted();
    // The outer text takes the format name and then the detailed reason, which is itself built
    // from the string for the loop. Without these strings a message would show just its id.
    platform.systemFake.strings[IDS_PLUGIN_TREE_REFUSED] = u"%s: %s";
    platform.systemFake.strings[IDS_PLUGIN_TREE_LOOP] = u"Item %d and item %d lie inside each other.";
    platform.systemFake.strings[IDS_PLUGIN_READ_FAILED] = u"%s could not read: %s";
    // Item 2 names 3 as its parent and item 3 names 2, so neither can be reached from the root.
    plugin.records = {raw(KIND_FOLDER, 2, 3, u"x"), raw(KIND_FOLDER, 3, 2, u"y")};
    EXPECT_FALSE(tree.reloadData(pathIn("data.scr"), u"Script"));
    EXPECT_EQ(tree.lastFileProblem(), u"Script: Item 2 and item 3 lie inside each other.");
    // The looping records are still in place, but readDataFile returns null before it uses them,
    // so the message must be about the failed read and not about the loop.
    plugin.failRead = true;
    plugin.lastError = u"broken at line 3";
    EXPECT_FALSE(tree.reloadData(pathIn("data.scr"), u"Script"));
    EXPECT_EQ(tree.lastFileProblem(), u"Script could not read: broken at line 3");
}

TEST_F(DataPluginsTest, AFailedWriteLeavesThePreviousFileWhole) {
    installScripted();
    load({record(KIND_PERMANENT, 1, -1, u"one")});
    plugin.records = {raw(KIND_PERMANENT, 1, -1, u"one")};  // what the file written reads back as
    const Text path = pathIn("data.scr");
    // Stands for the user's earlier save, which must still be there byte for byte after a failed
    // write.
    std::ofstream(toPath(path)) << "previous";
    plugin.failWrite = true;
    EXPECT_FALSE(tree.writeFile(path, u"Script", nullptr));
    EXPECT_EQ(readFileBytes(path), "previous");

    plugin.failWrite = false;
    EXPECT_TRUE(tree.writeFile(path, u"Script", nullptr));
    EXPECT_EQ(readFileBytes(path), "written");
    EXPECT_EQ(plugin.written.back().title, u"one");
    // Each write has a temporary file of its own beside the file, and none is left.
    ASSERT_EQ(plugin.writtenPaths.size(), 2u);
    EXPECT_NE(plugin.writtenPaths[0], plugin.writtenPaths[1]);
    for (const Text& temporary : plugin.writtenPaths) {
        // rfind with start position 0 can match just at the beginning, so this tests that the
        // temporary name starts with the target's path followed by ".~".
        EXPECT_EQ(temporary.rfind(path + u".~", 0), 0u);
        EXPECT_FALSE(fileExists(temporary));
    }

    // The tree still lists the library from discovery, so both calls get as far as opening it and
    // fail there; the records in memory must stay.
    platform.librariesFake.available.clear();  // the library was removed after the start
    EXPECT_FALSE(tree.writeFile(path, u"Script", nullptr));
    EXPECT_FALSE(tree.reloadData(path, u"Script"));
    EXPECT_EQ(shape(), "one");
}

// A writer that reports success is believed only when its file reads back whole: else
// the previous file stays and the reason is there for the caller's message.
TEST_F(DataPluginsTest, AWriteThatDoesNotReadBackLeavesThePreviousFile) {
    installScripted();
    load({record(KIND_FOLDER, 1, -1, u"F"), record(KIND_PERMANENT, 2, 1, u"two")});
    const Text path = pathIn("data.scr");
    using Leaves = ScriptedPlugin::Leaves;
    struct Case {
        const char* name;
        Leaves leaves;
        // What readDataFile answers when the program checks the new file, independent of what
        // leaves put there.
        std::vector<Vrilo3DataRecord> readBack;
        bool failReadBack;
        // The string id of the expected reason.
        int problem;
    };
    const std::vector<Vrilo3DataRecord> both = {raw(KIND_FOLDER, 1, -1, u"F"), raw(KIND_PERMANENT, 2, 1, u"two")};
    const std::vector<Case> cases = {
        {"success with nothing written", Leaves::Nothing, both, false, IDS_WRITTEN_FILE_EMPTY},
        {"the file removed", Leaves::NoFile, both, false, IDS_WRITTEN_FILE_MISSING},
        {"fewer records", Leaves::Text, {raw(KIND_FOLDER, 1, -1, u"F")}, false, IDS_WRITTEN_FILE_SHORT},
        {"unreadable", Leaves::Text, both, true, IDS_WRITTEN_FILE_UNREADABLE},
    };
    // Gives this one message its two numbers, so the case can check them: one record read back of
    // two written, "1 of 2".
    platform.systemFake.strings[IDS_WRITTEN_FILE_SHORT] = u"%d of %d";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for every case, so that no case depends on what an earlier one left.
        std::ofstream(toPath(path)) << "previous";
        plugin.leaves = c.leaves;
        plugin.records = c.readBack;
        plugin.failRead = c.failReadBack;
        EXPECT_FALSE(tree.writeFile(path, u"Script", nullptr));
        EXPECT_EQ(readFileBytes(path), "previous");
        EXPECT_FALSE(fileExists(plugin.writtenPaths.back()));
        const Text problem = tree.lastFileProblem();
        // For the other reasons the first six characters are compared, "#" and a five-digit id, so
        // anything that follows the id does not matter.
        if (c.problem == IDS_WRITTEN_FILE_SHORT) EXPECT_EQ(problem, u"1 of 2");
        else EXPECT_EQ(problem.substr(0, 6), u"#" + fromAscii(std::to_string(c.problem)));
    }
    // An empty tree written as nothing loses nothing.
    tree.control().deleteItem(TreeItem::Root);
    // Empties the records along with the tree items, so the save has nothing to write and an empty
    // file is a complete result.
    tree.clearRecords();
    plugin.leaves = Leaves::Nothing;
    // failRead is still set from the last case, so this success does not rest on a read-back that
    // works. The empty file then takes the place of "previous".
    EXPECT_TRUE(tree.writeFile(path, u"Script", nullptr));
    EXPECT_EQ(readFileBytes(path), "");
}

TEST_F(DataPluginsTest, APlugInThatCrashesHangsOrCannotRunCostsOneRefusedCallAndSaysWhy) {
    installScripted();
    // The arguments are the format name, the exit code as eight hex digits and the path; the
    // time-out text takes the seconds in place of the code.
    platform.systemFake.strings[IDS_PLUGIN_CRASHED] = u"crashed %s 0x%08X %s";
    platform.systemFake.strings[IDS_PLUGIN_TIMED_OUT] = u"timed out %s %d %s";
    platform.systemFake.strings[IDS_PLUGIN_HOST_MISSING] = u"no host %s %s";
    load({record(KIND_PERMANENT, 1, -1, u"kept")});
    const Text path = pathIn("data.scr");
    std::ofstream(toPath(path)) << "previous";
    using Outcome = PluginHostRun::Outcome;
    struct Case {
        const char* name;
        PluginHostRun run;
        Text message;
    };
    // The third case ends normally with code 0, but its output is not a valid reply, so it is
    // reported as a crash. The file is a few bytes long, so the time-out case shows the base limit
    // of 15 seconds.
    const Case cases[] = {
        {"an access violation", {Outcome::Crashed, 0xC0000005u, {}}, u"crashed Script 0xC0000005 " + path},
        {"no answer in time", {Outcome::TimedOut, 0, {}}, u"timed out Script 15 " + path},
        {"an answer that is no reply", {Outcome::Finished, 0, "V3PA garbage"}, u"crashed Script 0x00000000 " + path},
        {"no host program", {Outcome::NotStarted, 0, {}}, u"no host Script v3plughost.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // While this is set, the fake host gives the prepared outcome instead of running the
        // plug-in, which is why the read count is still 0 after the loop.
        platform.librariesFake.hostOutcome = c.run;
        EXPECT_FALSE(tree.reloadData(path, u"Script"));
        EXPECT_EQ(shape(), "kept");
        EXPECT_EQ(tree.lastFileProblem(), c.message);
        EXPECT_FALSE(tree.writeFile(path, u"Script", nullptr));
        EXPECT_EQ(readFileBytes(path), "previous");
        // The write must give the same text as the read, so its message names the target file and
        // not the temporary one.
        EXPECT_EQ(tree.lastFileProblem(), c.message);
    }
    EXPECT_TRUE(platform.dialogsFake.messages.empty());  // the caller says it, once
    EXPECT_EQ(plugin.reads, 0);
    // A larger file gets longer: a second more for every MiB.
    platform.librariesFake.hostOutcome.reset();
    // Exactly 3 MiB, opened as binary so that the size is not altered. The limit becomes 15 + 3 =
    // 18 seconds, or 18000 ms.
    std::ofstream(toPath(path), std::ios::binary) << std::string(3u << 20, 'x');
    plugin.records = {raw(KIND_PERMANENT, 2, -1, u"read")};
    EXPECT_TRUE(tree.reloadData(path, u"Script"));
    EXPECT_EQ(platform.librariesFake.hostTimeoutsMs.back(), 18000u);
}

TEST_F(DataPluginsTest, TheJsonPlugInKeepsEveryItemAcrossASaveAndALoad) {
    tree.discoverPlugins(folderWith({{"v3json.dll", JsonPlugin::exports()}}));
    ASSERT_EQ(tree.plugins().size(), 1u);
    EXPECT_EQ(tree.plugins()[0].formatName, u"Vrilo3 JSON");
    // Covers what a text format could easily lose: a title outside ASCII, an expanded folder with
    // a child, line breaks, a tab and quotes in the data, a one-time item, and a history item with
    // options.
    load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"挨拶"),
          record(KIND_PERMANENT, 2, 1, u"hi", u"Hello\r\n\t\"you\""), record(KIND_ONETIME, 3, -1, u"once", u"x"),
          record(KIND_HISTORY, 4, -1, u"History", {}, u"count=5")});
    // A copy, because the reload replaces the tree's own records.
    const std::vector<DataEntry> before(tree.records().begin(), tree.records().end());
    const Text path = pathIn("data.v3json");
    ASSERT_TRUE(tree.writeFile(path, u"Vrilo3 JSON", nullptr));
    ASSERT_TRUE(tree.reloadData(path, u"Vrilo3 JSON"));
    EXPECT_EQ(std::vector<DataEntry>(tree.records().begin(), tree.records().end()), before);
    EXPECT_EQ(shape(), "挨拶[hi],once,History");
}

// What the JSON file holds that the program does not know goes back into it at the save,
// also after the tree view is made again; an export of one item takes its own only.
TEST_F(DataPluginsTest, MembersThePlugInKeepsPassThroughTheTree) {
    tree.discoverPlugins(folderWith({{"v3json.dll", JsonPlugin::exports()}}));
    const Text path = pathIn("data.v3json");
    // Puts an unknown member at each level: generator on the file, note on the folder and tags on
    // the item inside it.
    std::ofstream(toPath(path)) << R"({"generator": "by hand", "items": [
        {"title": "F", "children": [{"title": "hi", "data": "Hello", "tags": ["a"]}], "note": 1}]})";
    ASSERT_TRUE(tree.reloadData(path, u"Vrilo3 JSON"));
    // Changes a known member of the item that carries tags, so the save must combine the new data
    // with the member it merely passes on.
    tree.entryOf(itemWithTitle(u"hi"))->data = u"Hello again";
    DataList records;
    tree.collectTree(control.rootItem(), records, true);
    // The file's own extra members are not part of the collected records, so they are fetched
    // before the load and set again after it. Without this step generator would be missing from
    // the save.
    const Text fileExtra = tree.fileExtra();
    load(std::vector<DataEntry>(records.begin(), records.end()));
    tree.setFileExtra(fileExtra);
    ASSERT_TRUE(tree.writeFile(path, u"Vrilo3 JSON", nullptr));
    const std::string saved = *readFileBytes(path);
    for (const char* kept : {"\"generator\": \"by hand\"", "\"tags\": [", "\"note\": 1", "\"Hello again\""})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;

    const Text exported = pathIn("one.v3json");
    // Passing an item instead of null exports that item alone: its tags go along, while generator
    // belongs to the whole file and stays out.
    ASSERT_TRUE(tree.writeFile(exported, u"Vrilo3 JSON", itemWithTitle(u"hi")));
    const std::string one = *readFileBytes(exported);
    EXPECT_NE(one.find("\"tags\""), std::string::npos);
    EXPECT_EQ(one.find("generator"), std::string::npos);
    // A native file has nothing of the kind.
    ASSERT_TRUE(tree.writeFile(pathIn("data.v3d"), FORMAT_NATIVE, nullptr));
    // The tree still holds the extra text set above, so an empty result shows that reading a
    // native file clears it.
    ASSERT_TRUE(tree.reloadData(pathIn("data.v3d"), FORMAT_NATIVE));
    EXPECT_TRUE(tree.fileExtra().empty());
}

}  // namespace
}  // namespace v3::test
