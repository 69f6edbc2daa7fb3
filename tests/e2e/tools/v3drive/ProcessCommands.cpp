// The processes of the desktop's Wine session, by executable name.
#include "Command.h"
#include "Handle.h"
#include "Poll.h"

#include <tlhelp32.h>

#include <cwctype>

namespace v3drive {
namespace {

// Lists running processes as JSON, optionally only those with a given executable name, compared
// without regard to case. With a count, the command takes a new snapshot on each poll until the
// number matches or the time runs out. The list from the last poll is reported either way, so a
// failed wait still shows what was running.
bool sameName(std::wstring_view a, std::wstring_view b) {
    // Equal lengths let the loop index both views with i.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return true;
}

struct ProcessEntry {
    DWORD pid;
    DWORD parent;
    std::wstring exe;
    std::wstring path;  // empty when the process cannot be opened
};

std::wstring imagePath(DWORD pid) {
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return {};
    // Room for the longest path Windows allows. The call takes the capacity in length and returns
    // the characters written without the terminator, which the resize then trims to.
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return {};
    path.resize(length);
    return path;
}

std::vector<ProcessEntry> snapshot(const std::optional<std::wstring>& name) {
    std::vector<ProcessEntry> found;
    UniqueHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snap) return found;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snap.get(), &entry); more; more = Process32NextW(snap.get(), &entry)) {
        if (!name || sameName(entry.szExeFile, *name)) {
            // The path is looked up only for entries that passed the name filter, so other
            // processes are not opened. A process that has ended since the snapshot can still be
            // listed, with an empty path.
            found.push_back(
                {entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile, imagePath(entry.th32ProcessID)});
        }
    }
    return found;
}

Json processesJson(const std::vector<ProcessEntry>& entries) {
    Json list = Json::array();
    for (const auto& entry : entries) {
        list.push(Json::object()
                      .set("pid", entry.pid)
                      .set("parent", entry.parent)
                      .set("exe", entry.exe)
                      .set("path", entry.path));
    }
    return list;
}

// processes [name=vrilo3.exe] [count=N timeout=10000]: with count=, waits until exactly N run.
bool processes(const Args& args, Json& out) {
    auto name = args.text(L"name");
    auto count = args.integer(L"count");
    std::vector<ProcessEntry> entries;
    // Without count= the timeout is 0 and the probe is true at once, so one snapshot is taken.
    bool ok = pollFor(count ? args.integer(L"timeout", 10000) : 0, [&] {
        entries = snapshot(name);
        return !count || entries.size() == static_cast<std::size_t>(*count);
    });
    out.set("processes", processesJson(entries));
    return ok || fail(out, "a different number of processes runs");
}

const CommandRegistrar registrar{
    {"processes", "[name=x.exe] [count=N] [timeout=10000]: running processes (count= waits for N)", processes},
};

}  // namespace
}  // namespace v3drive
