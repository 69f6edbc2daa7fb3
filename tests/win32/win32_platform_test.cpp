// The Win32 platform against the real system (under Wine): what can be checked without
// a person at the keyboard.
#include <windows.h>
#include <sddl.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestMain.h"
#include "TestStrings.h"
#include "base/Log.h"
#include "win32/Check.h"
#include "win32/HandleValues.h"
#include "win32/Guards.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/platform/FolderAccess.h"
#include "win32/platform/ModifierTap.h"
#include "win32/platform/Win32Dialogs.h"
#include "win32/platform/Win32Libraries.h"
#include "win32/platform/Win32Platform.h"

namespace v3::win32 {
namespace {

using wintest::waitForMessage;
using wintest::waitUntil;

// One platform serves all tests and is built at first use. Whatever a test leaves in it, such as a
// hook, a hotkey or a listener, would still be there for the next test, so each test undoes its
// own.
Win32Platform& platform() {
    static Win32Platform instance;
    return instance;
}

// A visible top-level window of our own that records the messages the tests look for.
class TestWindow {
public:
    struct Seen {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    TestWindow() {
        // The class is registered once per process, because a second registration under the same
        // name fails. Later windows reuse the atom.
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = &TestWindow::procedure;
            description.hInstance = ::GetModuleHandleW(nullptr);
            description.lpszClassName = L"Vrilo3PlatformTest";
            return ::RegisterClassW(&description);
        }();
        // Other tests rely on these values: windowsReportOurOwnWindow expects the caption and the
        // size of 300 by 200, and messagesReachOurWindow the caption's length of 13.
        window_.reset(::CreateWindowExW(0, MAKEINTATOM(windowClass), L"platform test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        50, 50, 300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
        // The list is shared by all windows of this class, so entries from an earlier test must go
        // before this one starts looking.
        seen().clear();
    }

    HWND get() const { return window_.get(); }
    WindowHandle handle() const { return toWindowHandle(window_.get()); }

    // Static because the window procedure has no object to write to. Two windows alive together
    // would mix their messages here.
    static std::vector<Seen>& seen() {
        static std::vector<Seen> messages;
        return messages;
    }
    // Compares the message and wParam only, which is enough to tell timer ids and keys apart.
    static bool received(UINT message, WPARAM wParam) {
        for (const Seen& entry : seen())
            if (entry.message == message && entry.wParam == wParam) return true;
        return false;
    }
    // Returns a copy, so the entry stays valid after the list is cleared or grows.
    static std::optional<Seen> first(UINT message) {
        for (const Seen& entry : seen())
            if (entry.message == message) return entry;
        return std::nullopt;
    }

    // Foreground and focus, polled until the system agrees.
    bool activate() const {
        ::SetForegroundWindow(get());
        ::SetFocus(get());
        // Both must hold: typed keys go to the focused window of the foreground thread. The result
        // is false when the system has not agreed by the timeout.
        return waitUntil([&] { return ::GetForegroundWindow() == get() && ::GetFocus() == get(); });
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_TIMER:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CLIPBOARDUPDATE:
            seen().push_back({message, wParam, lParam});
            break;
        default:
            break;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    WindowOwner window_;
};

// The system's path ends with a backslash, so callers append a file name directly.
std::wstring tempFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, folder);
    return folder;
}

void writeFile(const std::wstring& path, const std::string& content) {
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the next call touches the file. Binary mode keeps line ends as given.
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << content;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// ---- System

V3_TEST(instanceLockIsExclusiveUntilReleased) {
    System& system = platform().system();
    // The process id keeps two test runs at the same time from taking each other's lock.
    const Text name = u"Vrilo3PlatformTest-" + fromWide(std::to_wstring(::GetCurrentProcessId()));
    auto first = system.acquireInstanceLock(name);
    REQUIRE(first != nullptr);
    // The holder itself is refused too: the lock does not nest within one process.
    CHECK(system.acquireInstanceLock(name) == nullptr);
    first.reset();
    // The new lock is a temporary and is given up again at the end of this statement.
    CHECK(system.acquireInstanceLock(name) != nullptr);
}

V3_TEST(modulePathNamesThisProgram) {
    const Text path = platform().system().modulePath();
    CHECK(isFullPath(path));
    const Text name = u"win32_platform_test.exe";
    // The length is compared first, because the subtraction would wrap around for a path shorter
    // than the name.
    CHECK(path.size() > name.size() && path.substr(path.size() - name.size()) == name);
}

V3_TEST(roamingFolderIsAFullPathWithoutTrailingBackslash) {
    const Text folder = platform().system().roamingAppDataFolder();
    CHECK(isFullPath(folder));
    CHECK(!folder.empty() && folder.back() != u'\\');
}

V3_TEST(replaceFileSwapsInOneStepAndKeepsTheTargetOnFailure) {
    const std::wstring folder = tempFolder();
    const std::wstring from = folder + L"v3-replace-new.tmp";
    const std::wstring to = folder + L"v3-replace-old.tmp";
    writeFile(from, "new content");
    writeFile(to, "old content");
    System& system = platform().system();
    CHECK(system.replaceFile(fromWide(from), fromWide(to)));
    CHECK(readFile(to) == "new content");
    CHECK(::GetFileAttributesW(from.c_str()) == INVALID_FILE_ATTRIBUTES);

    CHECK(!system.replaceFile(fromWide(from), fromWide(to)));  // the source is gone now
    CHECK(readFile(to) == "new content");
    ::DeleteFileW(to.c_str());

    // What belongs to the file, not to its content, stays: here its hidden attribute.
    writeFile(to, "old content");
    CHECK(::SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_HIDDEN));
    writeFile(from, "newer content");
    CHECK(system.replaceFile(fromWide(from), fromWide(to)));
    CHECK(readFile(to) == "newer content");
    CHECK((::GetFileAttributesW(to.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0);
    ::SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(to.c_str());

    // A file that is not there yet is simply put in place.
    writeFile(from, "first");
    CHECK(system.replaceFile(fromWide(from), fromWide(to)));
    CHECK(readFile(to) == "first");
    ::DeleteFileW(to.c_str());
}

// A rename into place (how sync engines and our own save write) is noticed, and the notice is
// taken once; a missing folder gives no watch.
V3_TEST(folderWatchNoticesARenameIntoPlaceOnce) {
    const std::wstring folder = tempFolder() + L"v3-folder-watch";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    FileWatching& watching = platform().fileWatching();
    CHECK(watching.watchFolder(fromWide(folder + L"\\missing")) == nullptr);
    auto watch = watching.watchFolder(fromWide(folder));
    REQUIRE(watch != nullptr);
    CHECK(!watch->takeChange());
    writeFile(folder + L"\\data.v3d.tmp", "content");
    CHECK(::MoveFileExW((folder + L"\\data.v3d.tmp").c_str(), (folder + L"\\data.v3d").c_str(),
                        MOVEFILE_REPLACE_EXISTING));
    bool noticed = false;
    for (int i = 0; i < 200 && !noticed; ++i) {
        noticed = watch->takeChange();
        if (!noticed) ::Sleep(10);
    }
    CHECK(noticed);
    // The rest of this change's notices, then none: taking a notice watches for the next.
    for (int i = 0; i < 20 && watch->takeChange(); ++i) ::Sleep(100);
    CHECK(!watch->takeChange());
    watch.reset();
    ::DeleteFileW((folder + L"\\data.v3d").c_str());
    ::RemoveDirectoryW(folder.c_str());
}

V3_TEST(appendToFileMakesTheFileThenAddsAtItsEnd) {
    const std::wstring path = tempFolder() + L"v3-append.log";
    ::DeleteFileW(path.c_str());
    System& system = platform().system();
    CHECK(system.appendToFile(fromWide(path), "first\r\n"));
    CHECK(system.appendToFile(fromWide(path), "second\r\n"));
    CHECK(readFile(path) == "first\r\nsecond\r\n");
    ::DeleteFileW(path.c_str());
    CHECK(!system.appendToFile(fromWide(tempFolder() + L"v3-no-such-folder\\x.log"), "lost"));
}

// Who may write a folder, read from the access rules the folder really has. (Wine keeps only
// what it can map to the Unix mode: the owner and Everyone; rules for other groups are lost.)
V3_TEST(foldersOthersMayWriteAreToldFromTheirAccessRules) {
    const std::wstring folder = tempFolder() + L"v3-folder-access";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring user = currentUserSid();
    CHECK(!user.empty());
    const auto withRules = [&](const std::wstring& rules) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        const std::wstring sddl = L"D:P(A;;FA;;;" + user + L")(A;;FA;;;SY)(A;;FA;;;BA)" + rules;
        CHECK(::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                                     nullptr));
        const LocalMemory owner(descriptor);
        CHECK(::SetFileSecurityW(folder.c_str(), DACL_SECURITY_INFORMATION, descriptor));
        return platform().system().othersMayWrite(fromWide(folder));
    };
    CHECK(!withRules(L""));              // the user, SYSTEM and the Administrators only
    CHECK(withRules(L"(A;;0x2;;;WD)"));  // Everyone may add files
    CHECK(!withRules(L"(A;;FR;;;WD)"));  // Everyone may read only
    CHECK(!platform().system().othersMayWrite(fromWide(folder + L"\\missing")));
    withRules(L"");
    ::RemoveDirectoryW(folder.c_str());
}

V3_TEST(ansiBytesBecomeUtf16) {
    System& system = platform().system();
    CHECK(system.ansiToText("") == Text());
    // The explicit lengths carry the zero byte inside the text. Without them both sides would end
    // after "a".
    CHECK(system.ansiToText(std::string_view("a\0b", 3)) == Text(u"a\0b", 3));
    // The bytes E9 and 80 are é and the euro sign in code page 1252; under another code page the
    // expected text would differ.
    if (::GetACP() == 1252) {
        CHECK(system.ansiToText("caf\xE9 \x80") == u"caf\u00E9 \u20AC");
    } else {
        std::printf("  (code page %u: only ASCII checked)\n", ::GetACP());
    }
}

// ---- Libraries

V3_TEST(librariesLoadOnlyByFullPath) {
    struct Case {
        const char16_t* path;
        bool full;
    };
    // A full path fixes the drive or server as well as the folder. "\Windows\a.dll" still depends
    // on the current drive, "C:a.dll" on the current folder of drive C, and three leading
    // backslashes leave the server name empty.
    const Case cases[] = {
        {u"C:\\Windows\\system32\\kernel32.dll", true},
        {u"c:/plugins/a.dll", true},
        {u"\\\\server\\share\\a.dll", true},
        {u"kernel32.dll", false},
        {u".\\kernel32.dll", false},
        {u"plugins\\a.dll", false},
        {u"\\Windows\\a.dll", false},
        {u"C:a.dll", false},
        {u"\\\\\\a.dll", false},
        {u"", false},
    };
    for (const Case& test : cases) CHECK(isFullPath(test.path) == test.full);

    Libraries& libraries = platform().libraries();
    // The system could find kernel32.dll by this name, so a null result shows that the form of the
    // path is refused and not that the file is missing.
    CHECK(libraries.load(u"kernel32.dll") == nullptr);
    CHECK(libraries.load(u"no-such-library.dll") == nullptr);

    wchar_t systemFolder[MAX_PATH] = {};
    ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    auto kernel = libraries.load(fromWide(systemFolder) + u"\\kernel32.dll");
    REQUIRE(kernel != nullptr);
    CHECK(kernel->symbol("GetTickCount") != nullptr);
    CHECK(kernel->symbol("NoSuchExport") == nullptr);
    // A path of the right form to a missing file gives null as well.
    CHECK(libraries.load(fromWide(systemFolder) + u"\\no-such-library.dll") == nullptr);

    // System libraries by file name, from the system folder only.
    Win32Libraries system;
    auto fromSystem = system.loadSystemLibrary(u"kernel32.dll");
    REQUIRE(fromSystem != nullptr);
    CHECK(fromSystem->symbol("GetTickCount") != nullptr);
    CHECK(system.loadSystemLibrary(u"no-such-library.dll") == nullptr);
    // Seen from the system folder this path leads to the real file, so the refusal is about the
    // folder part in the name.
    CHECK(system.loadSystemLibrary(u"..\\system32\\kernel32.dll") == nullptr);
    CHECK(system.loadSystemLibrary(u"") == nullptr);
}

// A failed call is logged where it was made, with the system's error; a good one is not.
V3_TEST(aFailedCheckedCallLogsItsPlaceAndError) {
    struct Recording : log::Sink {
        std::vector<std::pair<std::string, int>> places;
        std::vector<Text> messages;
        void write(std::string_view file, int line, const Text& message) override {
            // The file name arrives as a view, so it is copied into a string that outlives the
            // call.
            places.emplace_back(std::string(file), line);
            messages.push_back(message);
        }
    } recording;
    log::setSink(&recording);
    // The checked call must stay on the very next line; a line put between them makes the expected
    // number wrong.
    const int line = __LINE__ + 1;
    const HMODULE missing = V3_CHECK(::GetModuleHandleW(L"no-such-module.dll"));
    // Read straight after the failed call, before another system call can replace the error. It
    // shows that logging left the value in place.
    const DWORD error = ::GetLastError();
    const HMODULE kernel = V3_CHECK(::GetModuleHandleW(L"kernel32.dll"));
    // The sink is a local object, so it is taken out before the checks: a REQUIRE that returns
    // early would otherwise leave the log pointing at a dead object.
    log::setSink(nullptr);

    CHECK(missing == nullptr);
    CHECK(kernel != nullptr);
    CHECK(error == ERROR_MOD_NOT_FOUND);  // kept for the caller
    REQUIRE(recording.messages.size() == 1);
    CHECK(recording.places[0] == std::make_pair(std::string(__FILE__), line));
    const Text& message = recording.messages[0];
    // Position 0 means the message starts with this text; what follows it is left open. 126 is the
    // value of ERROR_MOD_NOT_FOUND, compared above.
    CHECK(message.find(u"::GetModuleHandleW(L\"no-such-module.dll\") failed: error 126") == 0);
}

V3_TEST(languageModuleServesItsStringsWhileLoaded) {
    System& system = platform().system();
    Libraries& libraries = platform().libraries();
    const Text program = system.modulePath();
    // The + 1 keeps the last backslash: "C:\t\win32_platform_test.exe" gives "C:\t\" plus the
    // module's name. The language module must therefore lie beside the test program.
    const Text modulePath = program.substr(0, program.find_last_of(u'\\') + 1) + u"win32_test_language.dll";
    CHECK(libraries.loadLanguageModule(u"win32_test_language.dll") == nullptr);  // never by bare name
    CHECK(system.loadString(TEST_STRING_TRANSLATED) == u"from the program");
    {
        auto module = libraries.loadLanguageModule(modulePath);
        REQUIRE(module != nullptr);
        CHECK(system.loadString(TEST_STRING_TRANSLATED) == u"from the language module");
        // A string the module lacks still comes from the program while the module is loaded.
        CHECK(system.loadString(TEST_STRING_PROGRAM_ONLY) == u"only in the program");
        // The module serves strings only; asking it for a symbol gives null.
        CHECK(module->symbol("anything") == nullptr);
    }
    // Leaving the block released the module, and the program's own string is back.
    CHECK(system.loadString(TEST_STRING_TRANSLATED) == u"from the program");
    // An id that no module carries gives an empty text.
    CHECK(system.loadString(TEST_STRING_PROGRAM_ONLY + 100) == Text());
}

// ---- Processes

V3_TEST(processesStartFromACommandLine) {
    Processes& processes = platform().processes();
    wchar_t systemFolder[MAX_PATH] = {};
    ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    const Text folder = fromWide(systemFolder);
    // A console program never becomes idle for input: the bounded wait lets it go.
    CHECK(processes.startProcess(Text(), u"\"" + folder + u"\\cmd.exe\" /c exit 0", 500));
    CHECK(processes.startProcess(folder + u"\\cmd.exe", u"cmd /c exit 0", 500));
    CHECK(!processes.startProcess(Text(), folder + u"\\no-such-program.exe", 500));
    CHECK(!processes.startProcess(Text(), Text(), 500));

    wchar_t before[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, before);
    CHECK(processes.setCurrentDirectory(folder));
    CHECK(!processes.setCurrentDirectory(folder + u"\\no-such-folder"));
    ::SetCurrentDirectoryW(before);
}

// ---- Clipboard

// Writes the text with one open and close, as the core does.
bool putText(Clipboard& clipboard, WindowHandle owner, const Text& text) {
    // Nothing is closed when opening failed, since the clipboard is not ours then.
    if (!clipboard.open(owner)) return false;
    const bool written = clipboard.writeText(text);
    // Closed after a failed write too; otherwise the clipboard would stay blocked for every other
    // program.
    clipboard.close();
    return written;
}

std::optional<Text> takeText(Clipboard& clipboard, WindowHandle owner) {
    // A clipboard that would not open and one without text give the same empty result, so a test
    // that must tell them apart also asks hasText.
    if (!clipboard.open(owner)) return std::nullopt;
    auto text = clipboard.readText();
    clipboard.close();
    return text;
}

V3_TEST(clipboardTextRoundTrips) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    // The last entry shows that an empty text still counts as text: hasText is true and the read
    // gives an empty Text, not an empty optional.
    const Text texts[] = {u"plain", u"\u65E5\u672C\u8A9E \u00E9\u20AC\r\nline two", Text()};
    for (const Text& text : texts) {
        REQUIRE(putText(clipboard, owner.handle(), text));
        CHECK(clipboard.hasText());
        CHECK(takeText(clipboard, owner.handle()) == text);
    }
    CHECK(clipboard.readText() == std::nullopt);  // not open
    CHECK(!clipboard.writeText(u"not open"));
}

V3_TEST(clipboardReadsNoTextWhenOnlyOtherContent) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    REQUIRE(clipboard.open(owner.handle()));
    ::EmptyClipboard();
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, 4));
    // After a successful call the system owns the memory, so the owner lets go of it. After a
    // failed one the memory is still ours to free.
    if (::SetClipboardData(RegisterClipboardFormatW(L"Vrilo3 Test Data"), memory.get())) memory.release();
    clipboard.close();
    CHECK(!clipboard.hasText());
    CHECK(takeText(clipboard, owner.handle()) == std::nullopt);
}

V3_TEST(clipboardHeldByAnotherThreadRefusesToOpen) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    // Both events are manual-reset and start unset: `opened` reports that the holder has tried to
    // open, `release` tells it to let go.
    KernelHandle opened(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    KernelHandle release(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread holder([&] {
        // The thread that opens the clipboard must also close it, so both calls are made in this
        // thread. `opened` is set even if opening failed, so the main thread does not wait for
        // nothing.
        const bool open = ::OpenClipboard(nullptr) != FALSE;
        ::SetEvent(opened.get());
        ::WaitForSingleObject(release.get(), 10000);
        if (open) ::CloseClipboard();
    });
    ::WaitForSingleObject(opened.get(), 5000);
    // A CHECK and not a REQUIRE: returning here would destroy a thread that has not been joined,
    // which ends the program.
    CHECK(!clipboard.open(owner.handle()));
    ::SetEvent(release.get());
    // Only after the join is the clipboard surely closed, so the next open must succeed.
    holder.join();
    CHECK(clipboard.open(owner.handle()));
    clipboard.close();
}

V3_TEST(clipboardMarkerFormatsReadAsDword) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    struct Marker {
        const char16_t* name;
        std::vector<unsigned char> bytes;
        std::optional<std::uint32_t> value;
    };
    // A DWORD is read from the first four bytes, lowest first: {1, 0, 0, 0, 9} gives 1 and the
    // fifth byte is ignored, while the two bytes {7, 0} give no value.
    const Marker markers[] = {
        {u"ExcludeClipboardContentFromMonitorProcessing", {0, 0, 0, 0}, 0u},
        {u"CanIncludeInClipboardHistory", {0, 0, 0, 0}, 0u},
        {u"CanUploadToCloudClipboard", {1, 0, 0, 0, 9}, 1u},
        {u"Clipboard Viewer Ignore", {7, 0}, std::nullopt},  // too short for a DWORD
    };
    REQUIRE(clipboard.open(owner.handle()));
    REQUIRE(clipboard.writeText(u"secret"));
    for (const Marker& marker : markers) {
        GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, marker.bytes.size()));
        // Movable memory has no fixed address until it is locked. It is unlocked again before the
        // clipboard takes it.
        std::memcpy(::GlobalLock(memory.get()), marker.bytes.data(), marker.bytes.size());
        ::GlobalUnlock(memory.get());
        if (::SetClipboardData(::RegisterClipboardFormatW(toWide(marker.name).c_str()), memory.get())) memory.release();
    }
    clipboard.close();

    // Asking whether a format is present works with the clipboard closed; reading its value below
    // needs it open.
    for (const Marker& marker : markers) CHECK(clipboard.hasRegisteredFormat(marker.name));
    CHECK(!clipboard.hasRegisteredFormat(u"Vrilo3 Absent Marker"));
    REQUIRE(clipboard.open(owner.handle()));
    for (const Marker& marker : markers) CHECK(clipboard.registeredFormatDword(marker.name) == marker.value);
    CHECK(clipboard.registeredFormatDword(u"Vrilo3 Absent Marker") == std::nullopt);
    clipboard.close();
    // This marker gave 0 a moment ago, so the empty result comes from the closed clipboard and is
    // distinct from a value of 0.
    CHECK(clipboard.registeredFormatDword(markers[0].name) == std::nullopt);  // not open
}

// Writes `text` as another program would: from a thread and a window of its own.
void writeFromAnotherThread(const Text& text) {
    std::thread writer([&text] {
        // Writing needs an owner window: with none, the system refuses the data.
        WindowOwner otherOwner(
            ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        Win32Clipboard other;
        if (other.open(toWindowHandle(otherOwner.get()))) {
            other.writeText(text);
            other.close();
        }
    });
    writer.join();
}

V3_TEST(clipboardListenerHearsAnotherThreadsWrite) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    REQUIRE(clipboard.addListener(owner.handle()));
    writeFromAnotherThread(u"from another thread");
    CHECK(waitUntil([] { return TestWindow::first(WM_CLIPBOARDUPDATE).has_value(); }));
    CHECK(clipboard.removeListener(owner.handle()));
    CHECK(!clipboard.removeListener(owner.handle()));
}

// The reader thread tells with the message it was given, not the system's clipboard notice.
V3_TEST(clipboardReaderReadsEachChangeAndPostsItsMessage) {
    constexpr UINT kClipboardRead = WM_APP + 109;
    TestWindow owner;
    {
        Win32Clipboard reader;
        REQUIRE(reader.startChangeReader(owner.handle(), kClipboardRead, 0));
        CHECK(reader.startChangeReader(owner.handle(), kClipboardRead, 0));  // running: nothing more
        writeFromAnotherThread(u"read by the reader");
        CHECK(waitForMessage(
            [&](const MSG& message) { return message.hwnd == owner.get() && message.message == kClipboardRead; }));
        const std::vector<ClipboardChange> changes = reader.takeChanges();
        REQUIRE(changes.size() == 1);
        CHECK(changes[0].text == u"read by the reader");
        CHECK(reader.takeChanges().empty());
    }  // the reader's thread ends with it
    CHECK(!TestWindow::first(WM_CLIPBOARDUPDATE).has_value());
}

// Offers `text` on the clipboard with one open and close, as the core does.
bool offerText(Clipboard& clipboard, const Text& text) {
    const WindowHandle window = clipboard.offerWindow();
    if (!window || !clipboard.open(window)) return false;
    const bool offered = clipboard.offerText(text);
    clipboard.close();
    return offered;
}

// Reads the clipboard text from a thread of its own while this one sleeps, which answers the
// request for an offered text: with no window, as a paste target may, or with a window of this
// program, as its change reader does.
std::optional<Text> readFromAnotherThread(bool withOwnWindow = false) {
    std::optional<Text> read;
    std::atomic<bool> done{false};
    std::thread reader([&read, &done, withOwnWindow] {
        WindowOwner window(
            withOwnWindow ? ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)
                          : nullptr);
        if (::OpenClipboard(window.get())) {
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                GlobalLockGuard<wchar_t> text(data);
                if (text.data()) read = fromWide(text.data());
            }
            ::CloseClipboard();
        }
        done = true;
    });
    const DWORD start = ::GetTickCount();
    while (!done && ::GetTickCount() - start < 5000) platform().clock().sleepMs(10);
    reader.join();
    return read;
}

// An offered text is handed to the program that asks for it while the owner sleeps; only then
// does it stop waiting. A read by this program itself does not count.
V3_TEST(offeredTextIsHandedOverWhenATargetReadsIt) {
    TestWindow owner;
    Clipboard& clipboard = platform().clipboard();
    REQUIRE(offerText(clipboard, u"offered \u65E5\u672C"));
    CHECK(clipboard.hasText());
    CHECK(clipboard.offerWaiting());
    CHECK(takeText(clipboard, owner.handle()) == u"offered \u65E5\u672C");  // on this thread
    CHECK(clipboard.offerWaiting());
    REQUIRE(offerText(clipboard, u"offered again"));
    CHECK(readFromAnotherThread(true) == u"offered again");  // as the change reader
    CHECK(clipboard.offerWaiting());

    REQUIRE(offerText(clipboard, u"for the target"));
    CHECK(readFromAnotherThread() == u"for the target");
    CHECK(!clipboard.offerWaiting());
    // Another program's write ends an offer too; its emptying asks our window, which answers.
    REQUIRE(offerText(clipboard, u"replaced"));
    std::thread writer([] { writeFromAnotherThread(u"another program's"); });
    CHECK(waitUntil([&] { return !clipboard.offerWaiting(); }));
    writer.join();
}

// A text that waits is handed over before the program ends, or, when the program goes without,
// as its window goes: the clipboard keeps it either way.
V3_TEST(anUnreadOfferOutlivesItsOwner) {
    for (const bool handOver : {true, false}) {
        {
            Win32Clipboard owner;
            REQUIRE(offerText(owner, u"left behind"));
            if (handOver) {
                REQUIRE(owner.open(owner.offerWindow()));
                CHECK(owner.handOverOffer());
                owner.close();
                CHECK(!owner.offerWaiting());
            }
        }
        CHECK(readFromAnotherThread() == u"left behind");
    }
}

// ---- Timers

V3_TEST(timerFiresOnItsWindowUntilKilled) {
    TestWindow window;
    Timers& timers = platform().timers();
    REQUIRE(timers.setTimer(window.handle(), 606, 10));
    CHECK(waitUntil([] { return TestWindow::received(WM_TIMER, 606); }));
    timers.killTimer(window.handle(), 606);
    timers.killTimer(window.handle(), 606);  // harmless
    // Window 0 is refused. The system call itself would accept it and start a timer under an id of
    // its own choosing.
    CHECK(!timers.setTimer(0, 606, 10));
}

// ---- Input, hotkeys and the tap hook (they need our window in the foreground)

// One key event with the key's scan code, as the paste engine sends modifiers.
void sendKey(int virtualKey, bool up, bool extended = false) {
    Input& input = platform().input();
    // The scan code is looked up from the virtual key, so callers name only the key.
    // sendKey(VK_HOME, true, true) sends its release with both the up and the extended flag.
    const std::uint32_t scan = input.virtualKeyToScanCode(virtualKey, 0);
    input.sendKeyEvent(virtualKey, scan, (up ? KEY_FLAG_UP : 0) | (extended ? KEY_FLAG_EXTENDED : 0));
}

V3_TEST(synthesisedKeysReachTheFocusedWindowWithScanCodeAndFlags) {
    TestWindow window;
    // Keys go to whichever window has the focus, so the test stops here before it types into
    // another program.
    REQUIRE(window.activate());
    Input& input = platform().input();
    const std::uint32_t scanA = input.virtualKeyToScanCode('A', 0);
    // This is the scan code of A on layouts that put the letter where QWERTY does.
    CHECK(scanA == 0x1E);
    input.sendKeyEvent('A', scanA, 0);
    input.sendKeyEvent('A', scanA, KEY_FLAG_UP);
    // The release arrives after the press, so once it is seen the press has been recorded too.
    CHECK(waitUntil([] { return TestWindow::received(WM_KEYUP, 'A'); }));
    const auto down = TestWindow::first(WM_KEYDOWN);
    REQUIRE(down.has_value());
    CHECK(down->wParam == 'A');
    // Bits 16 to 23 of lParam hold the scan code: 0x001E0001 shifted by 16 and masked gives 0x1E.
    // Bit 24, tested next, marks an extended key.
    CHECK(((down->lParam >> 16) & 0xFF) == static_cast<LPARAM>(scanA));
    CHECK((down->lParam & (1 << 24)) == 0);

    // Without this, first(WM_KEYDOWN) below would still find the press of A.
    TestWindow::seen().clear();
    sendKey(VK_HOME, false, true);
    sendKey(VK_HOME, true, true);
    CHECK(waitUntil([] { return TestWindow::received(WM_KEYUP, VK_HOME); }));
    const auto home = TestWindow::first(WM_KEYDOWN);
    REQUIRE(home.has_value());
    CHECK((home->lParam & (1 << 24)) != 0);  // the extended flag arrives
}

V3_TEST(keyNamesAndLayout) {
    Input& input = platform().input();
    // The layout name is a string of eight hexadecimal digits.
    CHECK(input.keyboardLayoutName().size() == 8);
    const Text space = input.keyNameText(input.virtualKeyToScanCode(VK_SPACE, 0), false);
    // The name depends on the keyboard's language, so it is printed for the reader and only tested
    // for not being empty.
    std::printf("  space is named \"%s\"\n", toUtf8(space).c_str());
    CHECK(!space.empty());
    // The low byte is the key and the high byte the modifiers: 'a' gives 0x41, equal to 'A' with
    // no modifier, while 'A' gives 0x141, and shifting that by 8 leaves 1 for Shift.
    CHECK(input.characterToVirtualKey(u'a', 0) == 'A');
    CHECK((input.characterToVirtualKey(u'A', 0) >> 8) == 1);  // with Shift
}

V3_TEST(threadHotkeyArrivesAsThreadMessage) {
    TestWindow window;
    REQUIRE(window.activate());
    Hotkeys& hotkeys = platform().hotkeys();
    constexpr int kId = 42;
    REQUIRE(hotkeys.registerHotkey(kId, MOD_CONTROL | MOD_SHIFT, VK_F9));
    CHECK(hotkeys.registerHotkey(kId, MOD_CONTROL | MOD_SHIFT, VK_F9));  // again under its id
    // The modifiers go down before F9 and come up after it, and all are released, so no key stays
    // held for the next test.
    sendKey(VK_CONTROL, false);
    sendKey(VK_SHIFT, false);
    sendKey(VK_F9, false);
    sendKey(VK_F9, true);
    sendKey(VK_SHIFT, true);
    sendKey(VK_CONTROL, true);
    // The hotkey was registered without a window, so its message belongs to the thread and reaches
    // no window procedure. It can be seen only while the queue is pumped.
    CHECK(waitForMessage([](const MSG& message) {
        return message.hwnd == nullptr && message.message == WM_HOTKEY && message.wParam == kId;
    }));
    CHECK(hotkeys.unregisterHotkey(kId));
    CHECK(!hotkeys.unregisterHotkey(kId));
}

V3_TEST(modifierTapsAreRecognisedAlone) {
    struct Event {
        unsigned key;
        bool down;
        bool otherHeld;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<unsigned> taps;
    };
    const Case cases[] = {
        {"generic shift", {{VK_SHIFT, true, false}, {VK_SHIFT, false, false}}, {VK_SHIFT}},
        {"left control", {{VK_LCONTROL, true, false}, {VK_LCONTROL, false, false}}, {VK_CONTROL}},
        {"right alt", {{VK_RMENU, true, false}, {VK_RMENU, false, false}}, {VK_MENU}},
        {"auto-repeat", {{VK_LSHIFT, true, false}, {VK_LSHIFT, true, false}, {VK_LSHIFT, false, false}}, {VK_SHIFT}},
        {"shift+a", {{VK_SHIFT, true, false}, {'A', true, false}, {'A', false, false}, {VK_SHIFT, false, false}}, {}},
        {"key released between", {{VK_SHIFT, true, false}, {'A', false, false}, {VK_SHIFT, false, false}}, {}},
        {"ctrl+shift",
         {{VK_CONTROL, true, false}, {VK_SHIFT, true, true}, {VK_SHIFT, false, false}, {VK_CONTROL, false, false}},
         {}},
        {"shift while ctrl held", {{VK_SHIFT, true, true}, {VK_SHIFT, false, false}}, {}},
        {"release alone", {{VK_SHIFT, false, false}}, {}},
        {"double tap",
         {{VK_SHIFT, true, false}, {VK_SHIFT, false, false}, {VK_RSHIFT, true, false}, {VK_RSHIFT, false, false}},
         {VK_SHIFT, VK_SHIFT}},
        {"letter only", {{'A', true, false}, {'A', false, false}}, {}},
    };
    for (const Case& test : cases) {
        ModifierTap tap;
        std::vector<unsigned> taps;
        for (const Event& event : test.events)
            if (auto tapped = tap.onKey(event.key, event.down, event.otherHeld)) taps.push_back(*tapped);
        if (taps != test.taps) std::printf("  case: %s\n", test.what);
        CHECK(taps == test.taps);
    }
}

// Any message id does: the hook posts what its installer asks for.
constexpr UINT kTapReport = WM_APP + 104;

V3_TEST(tapHookPostsLoneModifierTapsToThisThread) {
    TestWindow window;
    REQUIRE(window.activate());
    Hotkeys& hotkeys = platform().hotkeys();
    REQUIRE(hotkeys.installTapHook(kTapReport));
    CHECK(hotkeys.installTapHook(kTapReport));  // twice does nothing
    CHECK(hotkeys.tapHookInstalled());
    Win32Hotkeys second;
    // The refusal holds across objects: `second` has installed nothing itself, yet the hook of the
    // first one blocks it.
    CHECK(!second.installTapHook(kTapReport));  // the process has one hook
    const auto nextTap = [] {
        std::optional<WPARAM> key;
        waitForMessage([&](const MSG& message) {
            // Reports are thread messages, so one with a window is not ours even if its number
            // matches.
            if (message.hwnd != nullptr || message.message != kTapReport) return false;
            key = message.wParam;
            return true;
        });
        // Empty after a timeout, which compares unequal to any key and so fails the check.
        return key;
    };
    sendKey(VK_SHIFT, false);
    sendKey(VK_SHIFT, true);
    CHECK(nextTap() == WPARAM{VK_SHIFT});
    // Shift+A is no tap: the next report is the Ctrl tap that follows it.
    sendKey(VK_SHIFT, false);
    sendKey('A', false);
    sendKey('A', true);
    sendKey(VK_SHIFT, true);
    sendKey(VK_CONTROL, false);
    sendKey(VK_CONTROL, true);
    // Had Shift+A been reported, VK_SHIFT would be first in the queue and this comparison would
    // fail.
    CHECK(nextTap() == WPARAM{VK_CONTROL});
    // Removed before the test ends, or later tests that send modifier keys would get reports in
    // their queue.
    hotkeys.removeTapHook();
    hotkeys.removeTapHook();  // not installed: nothing
    CHECK(!hotkeys.tapHookInstalled());
}

// ---- Windows

V3_TEST(windowsReportOurOwnWindow) {
    TestWindow window;
    REQUIRE(window.activate());
    Windows& windows = platform().windows();
    CHECK(windows.foregroundWindow() == window.handle());
    // The window was created on this thread, so the two ids must agree.
    CHECK(windows.windowThread(window.handle()) == windows.currentThread());
    CHECK(windows.windowThread(0) == 0);
    const auto info = windows.guiThreadInfo(windows.currentThread());
    REQUIRE(info.has_value());
    CHECK(info->focus == window.handle());
    CHECK(windows.windowText(window.handle()) == u"platform test");
    CHECK(windows.findWindow(u"Vrilo3PlatformTest") == window.handle());
    CHECK(windows.isWindow(window.handle()));
    CHECK(!windows.isWindow(0));
    const auto rect = windows.windowRect(window.handle());
    REQUIRE(rect.has_value());
    CHECK(rect->width() == 300 && rect->height() == 200);
    CHECK(windows.monitorCount() >= 1);
    CHECK(!windows.monitorRects().empty());
    CHECK(windows.desktopRect().has_value());
    CHECK(windows.monitorDpi({10, 10}) > 0);

    const auto image = windows.processImagePath(window.handle());
    REQUIRE(image.has_value());
    // Compared without regard to case, as Windows treats file names, since the two paths come from
    // different calls. The -1 lengths mean that both strings end at their zero.
    CHECK(::CompareStringOrdinal(toWide(*image).c_str(), -1, toWide(platform().system().modulePath()).c_str(), -1,
                                 TRUE) == CSTR_EQUAL);
    CHECK(windows.processImagePath(0) == std::nullopt);
}

V3_TEST(caretOfAFocusedEditIsReported) {
    TestWindow window;
    REQUIRE(window.activate());
    WindowOwner edit(::CreateWindowExW(0, L"EDIT", L"some text", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24,
                                       window.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr));
    REQUIRE(edit);
    ::SetFocus(edit.get());
    Windows& windows = platform().windows();
    const WindowHandle editHandle = toWindowHandle(edit.get());
    CHECK(windows.findChildWindow(window.handle(), u"Edit") == editHandle);
    std::optional<GuiThreadInfo> info;
    // The edit control makes its caret while it handles the focus, so the state is polled. `info`
    // is captured by reference and keeps the last answer for the checks below.
    CHECK(waitUntil([&] {
        info = windows.guiThreadInfo(windows.currentThread());
        return info && info->caretWindow == editHandle;
    }));
    REQUIRE(info.has_value());
    CHECK(info->focus == editHandle);
    CHECK(info->caret.height() > 0);
    const auto caret = windows.caretPosition();
    REQUIRE(caret.has_value());
    // Both calls give client coordinates of the edit, so the caret's top left corner must match
    // exactly.
    CHECK(*caret == (Point{info->caret.left, info->caret.top}));
    const Point screen = windows.clientToScreen(editHandle, *caret);
    const auto editRect = windows.windowRect(editHandle);
    REQUIRE(editRect.has_value());
    // Only after conversion can the point be compared with the window rectangle, which is in
    // screen coordinates.
    CHECK(screen.x >= editRect->left && screen.x <= editRect->right);
    CHECK(screen.y >= editRect->top && screen.y <= editRect->bottom);
    const auto accessible = windows.accessibleCaret(editHandle);
    // Printed and not checked: the test passes with either outcome.
    std::printf("  accessible caret %s\n", accessible ? "reported" : "not reported");
}

V3_TEST(theOnlyMonitorIsTheDesktop) {
    Windows& windows = platform().windows();
    // With several monitors the desktop is not a single monitor's rectangle, so the test ends
    // without checking anything.
    if (windows.monitorCount() != 1) return;
    const auto monitors = windows.monitorRects();
    REQUIRE(monitors.size() == 1);
    CHECK(windows.desktopRect() == monitors.front());
    CHECK(windows.screenMetrics().screenWidth == monitors.front().width());
}

V3_TEST(messagesReachOurWindow) {
    TestWindow window;
    Windows& windows = platform().windows();
    // No timer runs here; WM_TIMER is used because the window procedure records it, and 77 tells
    // it apart.
    CHECK(windows.postMessage(window.handle(), WM_TIMER, 77, 0));
    CHECK(waitUntil([] { return TestWindow::received(WM_TIMER, 77); }));
    // The default procedure answers with the caption's length, "platform test" being 13
    // characters. This shows that the result of a sent message comes back.
    CHECK(windows.sendMessage(window.handle(), WM_GETTEXTLENGTH, 0, 0) == 13);
    // The system would take a post to window 0 as a message for the calling thread; the platform
    // reports failure instead.
    CHECK(!windows.postMessage(0, WM_TIMER, 1, 0));
}

V3_TEST(integrityOfOurOwnWindowIsOurs) {
    TestWindow window;
    Input& input = platform().input();
    const auto own = input.ownIntegrityLevel();
    const auto ofWindow = input.windowIntegrityLevel(window.handle());
    std::printf("  own integrity %s\n", own ? std::to_string(*own).c_str() : "unknown");
    // Two empty results are equal as well, so the test also passes where integrity levels cannot
    // be read.
    CHECK(own == ofWindow);
    CHECK(input.windowIntegrityLevel(0) == std::nullopt);
}

// ---- Dialogs and clock

// Answers the message box of the caption with the button `command` from another thread,
// noting whether the box stayed above all windows.
class MessageBoxAnswerer {
public:
    // The thread starts before the box exists, because the call that shows the box blocks its own
    // thread until a button is chosen. It must be created just before that call.
    MessageBoxAnswerer(std::wstring caption, int command)
        : thread_([this, caption = std::move(caption), command] {
              HWND box = nullptr;
              // At most 250 tries with 20 ms between them, so about 5 seconds. A box found but
              // still hidden is dropped and looked up again.
              for (int attempt = 0; attempt < 250 && !box; ++attempt) {
                  // Visible only once set up, topmost place included.
                  box = ::FindWindowW(L"#32770", caption.c_str());
                  if (box && !::IsWindowVisible(box)) box = nullptr;
                  if (!box) ::Sleep(20);
              }
              if (!box) return;
              // Read before the answer is posted, since the box is gone soon after it.
              topmost_ = (::GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
              ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
          }) {}
    // A thread still joinable when it is destroyed ends the program, so the destructor waits for
    // it.
    ~MessageBoxAnswerer() { finish(); }
    bool topmost() {
        // Joining first makes sure the other thread has written the flag before it is read here.
        finish();
        return topmost_;
    }

private:
    void finish() {
        // Makes a second call harmless: after topmost(), the destructor finds nothing left to
        // join.
        if (thread_.joinable()) thread_.join();
    }

    // Must stay declared before the thread. Members are initialised in this order, and a thread
    // started earlier could have its result overwritten by this false.
    bool topmost_ = false;
    std::thread thread_;
};

V3_TEST(messageBoxAnswersMapToResults) {
    struct Case {
        MessageButtons buttons;
        int command;
        MessageResult result;
    };
    // Each command belongs to a button that its box really shows, and together the cases cover all
    // four results.
    const Case cases[] = {
        {MessageButtons::Ok, IDOK, MessageResult::Ok},
        {MessageButtons::YesNo, IDNO, MessageResult::No},
        {MessageButtons::YesNoCancel, IDYES, MessageResult::Yes},
        {MessageButtons::OkCancel, IDCANCEL, MessageResult::Cancel},
    };
    Dialogs& dialogs = platform().dialogs();
    for (const Case& test : cases) {
        // A new answerer for each box: its thread answers one box and ends.
        MessageBoxAnswerer answer(L"v3 message test", test.command);
        CHECK(dialogs.messageBox(0, u"Question?", u"v3 message test", test.buttons, MessageIcon::Question) ==
              test.result);
        // An ordinary box must not be topmost, in contrast to the system modal one below.
        CHECK(!answer.topmost());
    }
    // Its own caption keeps the search from finding a box of the loop above.
    MessageBoxAnswerer answer(L"v3 system modal test", IDOK);
    CHECK(dialogs.systemModalMessageBox(0, u"Warning", u"v3 system modal test", MessageButtons::Ok,
                                        MessageIcon::Warning) == MessageResult::Ok);
    CHECK(answer.topmost());
}

V3_TEST(fileDialogFilterIsDoubleZeroTerminated) {
    const std::wstring filter = fileDialogFilter({{u"Data (*.v3d)", u"*.v3d"}, {u"All", u"*.*"}});
    static constexpr wchar_t kExpected[] = L"Data (*.v3d)\0*.v3d\0All\0*.*\0";  // the literal adds the last zero
    // The size counts the literal's hidden zero too: 13 + 6 + 4 + 4 characters with their zeros,
    // plus 1, make 28. Passing the length keeps the zeros inside the string.
    CHECK(filter == std::wstring(kExpected, std::size(kExpected)));
    // Without entries the result has no characters at all, not a lone pair of zeros.
    CHECK(fileDialogFilter({}).empty());
}

V3_TEST(clockAgreesWithTheSystem) {
    Clock& clock = platform().clock();
    const LocalTime local = clock.localTime();
    CHECK(local.year >= 2024 && local.month >= 1 && local.month <= 12);
    CHECK(clock.nowUtcSeconds() > 1700000000);
    const std::uint32_t before = clock.tickMs();
    // Tested for a difference and not for a larger value, because a 32-bit millisecond count wraps
    // to 0 after about 49 days.
    CHECK(waitUntil([&] { return clock.tickMs() != before; }));  // the tick moves on
}

V3_TEST(sleepServesMessagesOtherThreadsSendMeanwhile) {
    TestWindow window;
    const HWND target = window.get();
    const ULONGLONG start = ::GetTickCount64();
    // Written by the sender and read only after the join, so no lock is needed.
    ULONGLONG answeredAfter = 0;
    std::thread sender([&] {
        // Waits until our thread serves it (or gives up, so that a failure cannot hang).
        ::SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL, 3000, nullptr);
        answeredAfter = ::GetTickCount64() - start;
    });
    platform().clock().sleepMs(1000);
    // Taken before the join, so waiting for the sender does not count as sleep.
    const ULONGLONG slept = ::GetTickCount64() - start;
    sender.join();
    CHECK(slept >= 1000);
    // A sleep that ignored messages would let the sender through only after 1000 ms; 900 leaves a
    // clear gap below that.
    CHECK(answeredAfter < 900);  // served during the sleep, not after it
}

}  // namespace
}  // namespace v3::win32
