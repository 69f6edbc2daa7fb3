#pragma once
// Scoped guards for system states that must end on every path: a locked block of global
// memory, a GDI object selected into a device context, a device context taken from a
// window, a registered hotkey and a COM apartment.
#include <windows.h>
#include <objbase.h>

#include <utility>

#include "win32/Check.h"

namespace v3::win32 {

// GlobalLock for the life of the guard; data() is null when the memory did not lock.
template <typename T>
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL memory) noexcept
        : memory_(memory), data_(memory ? static_cast<T*>(::GlobalLock(memory)) : nullptr) {}
    ~GlobalLockGuard() {
        if (data_) ::GlobalUnlock(memory_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    T* data() const noexcept { return data_; }
    // Size of the block in units of T.
    SIZE_T count() const noexcept { return data_ ? ::GlobalSize(memory_) / sizeof(T) : 0; }

private:
    HGLOBAL memory_;
    T* data_;
};

// SelectObject for the life of the guard; the previous object goes back at the end.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept
        : dc_(dc), previous_(object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// GetDC (the client area; null window: the screen) or GetWindowDC (the whole window,
// frame included) / ReleaseDC.
class WindowDC {
public:
    enum class Area { Client, WholeWindow };
    explicit WindowDC(HWND window, Area area = Area::Client) noexcept
        : window_(window), dc_(area == Area::WholeWindow ? ::GetWindowDC(window) : ::GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint / EndPaint inside WM_PAINT.
class PaintGuard {
public:
    explicit PaintGuard(HWND window) noexcept : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintGuard() { ::EndPaint(window_, &paint_); }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;

    HDC dc() const noexcept { return dc_; }
    const RECT& area() const noexcept { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// RegisterHotKey for the life of the owner; movable so lists of hotkeys can hold it.
class RegisteredHotkey {
public:
    RegisteredHotkey() noexcept = default;
    RegisteredHotkey(HWND window, int id, UINT modifiers, UINT keyCode) noexcept
        : window_(window), id_(id), registered_(V3_CHECK(::RegisterHotKey(window, id, modifiers, keyCode)) != FALSE) {}
    ~RegisteredHotkey() { unregister(); }
    RegisteredHotkey(RegisteredHotkey&& other) noexcept
        : window_(other.window_), id_(other.id_), registered_(std::exchange(other.registered_, false)) {}
    RegisteredHotkey& operator=(RegisteredHotkey&& other) noexcept {
        if (this != &other) {
            unregister();
            window_ = other.window_;
            id_ = other.id_;
            registered_ = std::exchange(other.registered_, false);
        }
        return *this;
    }
    RegisteredHotkey(const RegisteredHotkey&) = delete;
    RegisteredHotkey& operator=(const RegisteredHotkey&) = delete;

    bool isRegistered() const noexcept { return registered_; }
    int id() const noexcept { return id_; }
    void unregister() noexcept {
        if (std::exchange(registered_, false)) ::UnregisterHotKey(window_, id_);
    }

private:
    HWND window_ = nullptr;
    int id_ = 0;
    bool registered_ = false;
};

// CoInitializeEx (single-threaded apartment) for the life of the guard: the shell and
// accessibility calls of the user-interface thread need it.
class ComApartment {
public:
    ComApartment() noexcept : initialized_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialized_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

}  // namespace v3::win32
