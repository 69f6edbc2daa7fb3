#include "win32/platform/Win32PluginHost.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "base/FileBytes.h"
#include "base/Format.h"
#include "win32/Check.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/platform/Win32System.h"

namespace v3::win32 {

namespace {

// The exit code we give a host that overran its time.
constexpr UINT STOPPED_EXIT_CODE = 0xC000013A;  // as for a process ended by Ctrl+C

// A temporary file of one call, removed with this object.
class CallFile {
public:
    explicit CallFile(std::wstring path) : path_(std::move(path)) {}
    ~CallFile() {
        if (!path_.empty()) ::DeleteFileW(path_.c_str());
    }
    CallFile(const CallFile&) = delete;
    CallFile& operator=(const CallFile&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

std::wstring temporaryName(const wchar_t* suffix) {
    static std::atomic<unsigned> counter{0};
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = V3_CHECK(::GetTempPathW(MAX_PATH + 1, folder));
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(folder, length) +
           toWide(formatText(u"v3plug-%u-%u-%u", ::GetCurrentProcessId(), ::GetTickCount(), ++counter)) + suffix;
}

bool writeNewFile(const std::wstring& path, std::string_view bytes) {
    const FileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file) return false;
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 24));
        DWORD written = 0;
        if (!V3_CHECK(::WriteFile(file.get(), bytes.data(), piece, &written, nullptr)) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A job whose processes end when its last handle closes: a host never outlives us.
KernelHandle killOnCloseJob() {
    KernelHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (!job) return job;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (!V3_CHECK(::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)))
        job.reset();
    return job;
}

std::wstring quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

}  // namespace

PluginHostRun runPluginHost(std::string_view request, std::uint32_t timeoutMs) {
    PluginHostRun run;
    const Text program = programFilePath();
    const std::size_t slash = program.find_last_of(u"\\/");
    if (slash == Text::npos) return run;
    const std::wstring host = toWide(program.substr(0, slash + 1) + PLUGIN_HOST_FILE_NAME);
    if (::GetFileAttributesW(host.c_str()) == INVALID_FILE_ATTRIBUTES) return run;

    const CallFile requestFile(temporaryName(L".in"));
    const CallFile replyFile(temporaryName(L".out"));
    if (requestFile.path().empty() || replyFile.path().empty() || !writeNewFile(requestFile.path(), request))
        return run;

    std::wstring commandLine = quoted(host) + L" " + quoted(requestFile.path()) + L" " + quoted(replyFile.path());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Error boxes of a failing plug-in are the host's to suppress, not to show: the default
    // error mode is not taken over, so the host starts with ours, and sets its own at once.
    if (!V3_CHECK(::CreateProcessW(host.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)))
        return run;
    const KernelHandle process(started.hProcess);
    const KernelHandle thread(started.hThread);
    const KernelHandle job = killOnCloseJob();
    if (job) V3_CHECK(::AssignProcessToJobObject(job.get(), process.get()));
    ::ResumeThread(thread.get());

    if (::WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) {
        V3_CHECK(::TerminateProcess(process.get(), STOPPED_EXIT_CODE));
        ::WaitForSingleObject(process.get(), 5000);  // its files are closed before they go
        run.outcome = PluginHostRun::Outcome::TimedOut;
        return run;
    }
    DWORD exitCode = 0;
    V3_CHECK(::GetExitCodeProcess(process.get(), &exitCode));
    run.exitCode = exitCode;
    std::optional<std::string> reply = exitCode == 0 ? readWholeFile(replyFile.path()) : std::nullopt;
    run.outcome = reply ? PluginHostRun::Outcome::Finished : PluginHostRun::Outcome::Crashed;
    if (reply) run.reply = std::move(*reply);
    return run;
}

}  // namespace v3::win32
