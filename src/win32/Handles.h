#pragma once
// Move-only owners for every kind of handle the program holds. Feature code never
// calls CloseHandle, DeleteObject, DestroyWindow and the like itself: it keeps the
// handle in one of these and lets the owner release it.
#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace v3::win32 {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    // Ownership starts here, so the handle must not be closed or owned elsewhere. The result of a
    // failed call can be passed straight in: the invalid value tests false and is never closed.
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::invalid(); }

    // Gives the handle up without releasing it.
    Handle release() noexcept { return std::exchange(handle_, Traits::invalid()); }
    // Releases the held handle and takes `handle` instead.
    void reset(Handle handle = Traits::invalid()) noexcept {
        // The member changes before the old handle is closed, so code running during the close,
        // such as a window procedure inside DestroyWindow, already sees the new value. The new
        // handle must differ from the held one, which is closed in either case.
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::invalid()) Traits::close(old);
    }

private:
    Handle handle_ = Traits::invalid();
};

namespace traits {

// The close function is part of the type, so owners stay distinct even where the handle types are
// the same: HANDLE and HGLOBAL are both void*, yet a KernelHandle cannot be moved into a
// GlobalMemory.
template <typename H, auto Close>
struct NullIsInvalid {
    using Handle = H;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle handle) noexcept { Close(handle); }
};

inline void closeKernelHandle(HANDLE handle) noexcept { ::CloseHandle(handle); }
inline void destroyWindow(HWND window) noexcept { ::DestroyWindow(window); }
inline void destroyMenu(HMENU menu) noexcept { ::DestroyMenu(menu); }
inline void destroyIcon(HICON icon) noexcept { ::DestroyIcon(icon); }
inline void destroyCursor(HCURSOR cursor) noexcept { ::DestroyCursor(cursor); }
inline void freeGlobal(HGLOBAL memory) noexcept { ::GlobalFree(memory); }
inline void freeLibrary(HMODULE module) noexcept { ::FreeLibrary(module); }
inline void destroyImageList(HIMAGELIST list) noexcept { ::ImageList_Destroy(list); }
inline void closeRegistryKey(HKEY key) noexcept { ::RegCloseKey(key); }
inline void freeLocal(HLOCAL memory) noexcept { ::LocalFree(memory); }
inline void unhookWindowsHook(HHOOK hook) noexcept { ::UnhookWindowsHookEx(hook); }
template <typename G>
void deleteGdiObject(G object) noexcept {
    ::DeleteObject(object);
}
inline void deleteDC(HDC dc) noexcept { ::DeleteDC(dc); }

// CreateFileW reports failure with INVALID_HANDLE_VALUE rather than null.
struct File {
    using Handle = HANDLE;
    // With null as the empty value, a failed open would test as a valid file.
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) noexcept { ::CloseHandle(handle); }
};

// FindFirstChangeNotificationW, too, fails with INVALID_HANDLE_VALUE.
struct ChangeNotification {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) noexcept { ::FindCloseChangeNotification(handle); }
};

}  // namespace traits

using KernelHandle =
    UniqueHandle<traits::NullIsInvalid<HANDLE, traits::closeKernelHandle>>;  // mutexes, processes, tokens
using FileHandle = UniqueHandle<traits::File>;
using ChangeNotificationOwner = UniqueHandle<traits::ChangeNotification>;
using WindowOwner = UniqueHandle<traits::NullIsInvalid<HWND, traits::destroyWindow>>;
using MenuOwner = UniqueHandle<traits::NullIsInvalid<HMENU, traits::destroyMenu>>;
using IconOwner = UniqueHandle<traits::NullIsInvalid<HICON, traits::destroyIcon>>;
using CursorOwner = UniqueHandle<traits::NullIsInvalid<HCURSOR, traits::destroyCursor>>;
using GlobalMemory = UniqueHandle<traits::NullIsInvalid<HGLOBAL, traits::freeGlobal>>;
using LibraryOwner = UniqueHandle<traits::NullIsInvalid<HMODULE, traits::freeLibrary>>;
using ImageListOwner = UniqueHandle<traits::NullIsInvalid<HIMAGELIST, traits::destroyImageList>>;
using LocalMemory = UniqueHandle<traits::NullIsInvalid<HLOCAL, traits::freeLocal>>;  // what the system allocated for us
using RegistryKey = UniqueHandle<traits::NullIsInvalid<HKEY, traits::closeRegistryKey>>;
using HookOwner = UniqueHandle<traits::NullIsInvalid<HHOOK, traits::unhookWindowsHook>>;
using FontOwner = UniqueHandle<traits::NullIsInvalid<HFONT, traits::deleteGdiObject<HFONT>>>;
using BrushOwner = UniqueHandle<traits::NullIsInvalid<HBRUSH, traits::deleteGdiObject<HBRUSH>>>;
using PenOwner = UniqueHandle<traits::NullIsInvalid<HPEN, traits::deleteGdiObject<HPEN>>>;
using BitmapOwner = UniqueHandle<traits::NullIsInvalid<HBITMAP, traits::deleteGdiObject<HBITMAP>>>;
using RegionOwner = UniqueHandle<traits::NullIsInvalid<HRGN, traits::deleteGdiObject<HRGN>>>;
using MemoryDC = UniqueHandle<traits::NullIsInvalid<HDC, traits::deleteDC>>;  // CreateCompatibleDC

}  // namespace v3::win32
