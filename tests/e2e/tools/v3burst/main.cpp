// v3burst: copies as a busy user or program does, to test clipboard capture.
//
//   v3burst.exe copy COUNT INTERVAL_MS PREFIX
//
// Puts COUNT texts "PREFIX 0", "PREFIX 1", ... on the clipboard, one every INTERVAL_MS on a
// fixed schedule from the start (a late copy does not push the later ones back).
//
// Prints one JSON line, {"ok":true,"ms":<elapsed>,"onTime":<count>,"sequences":[...]} or
// {"ok":false,"error":"..."}; exit 0 or 1. "onTime" counts the copies made at least half an
// interval after the one before: on a loaded machine the helper itself falls behind and catches
// up with copies back to back, which no reader can tell apart. "sequences" holds each copy's
// clipboard sequence number, by which a reader's log tells which copies it read.
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void waitUntil(double deadline) {
    for (double left; (left = deadline - nowMs()) > 0;) ::Sleep(left > 2 ? static_cast<DWORD>(left - 1) : 0);
}

bool openClipboard() {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::OpenClipboard(nullptr)) return true;
        ::Sleep(1);
    }
    return false;
}

bool copyText(const std::wstring& text) {
    if (!openClipboard()) return false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (memory) {
        std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
        ::GlobalUnlock(memory);
        done = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory);
        if (!done) ::GlobalFree(memory);
    }
    ::CloseClipboard();
    return done;
}

int report(const char* error, double elapsed, long onTime = 0, const std::vector<DWORD>& sequences = {}) {
    if (error) {
        std::printf("{\"ok\":false,\"error\":\"%s\"}\n", error);
        return 1;
    }
    std::printf("{\"ok\":true,\"ms\":%.1f,\"onTime\":%ld,\"sequences\":[", elapsed, onTime);
    for (std::size_t i = 0; i < sequences.size(); ++i) std::printf(i ? ",%lu" : "%lu", sequences[i]);
    std::printf("]}\n");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ::timeBeginPeriod(1);
    // The process's first clipboard access takes long under Wine: made before the schedule
    // starts, so that the first copy does not run into the second.
    if (openClipboard()) ::CloseClipboard();
    const double start = nowMs();
    if (argc == 5 && std::wcscmp(argv[1], L"copy") == 0) {
        const long count = std::wcstol(argv[2], nullptr, 10);
        const double interval = std::wcstod(argv[3], nullptr);
        long onTime = 0;
        std::vector<DWORD> sequences;
        double previous = -interval;
        for (long i = 0; i < count; ++i) {
            waitUntil(start + interval * static_cast<double>(i));
            const double at = nowMs();
            if (at - previous >= interval / 2) ++onTime;
            previous = at;
            if (!copyText(std::wstring(argv[4]) + L" " + std::to_wstring(i)))
                return report("copy failed", nowMs() - start);
            sequences.push_back(::GetClipboardSequenceNumber());
        }
        return report(nullptr, nowMs() - start, onTime, sequences);
    }
    return report("usage: v3burst copy COUNT INTERVAL_MS PREFIX", 0);
}
