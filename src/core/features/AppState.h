#pragma once
// What the program is doing right now, and the scopes that change it. The idle-only
// actions (hotkeys of folders, recording, the icon) look at the state first. The state
// changes only through a scope, which puts it back however it is left (the popup's and
// the settings dialog's are in ModeScopes.h), and once at the end of the start.
namespace v3 {

enum class AppState { Starting, Idle, Popup, Settings, Busy };

class AppStatus {
public:
    AppState state() const { return state_; }
    bool idle() const { return state_ == AppState::Idle; }
    // The start is over: Starting becomes Idle (any other state stays).
    void startDone() {
        if (state_ == AppState::Starting) state_ = AppState::Idle;
    }

private:
    friend class StateScope;
    friend class BusyScope;
    void enter(AppState state) { state_ = state; }

    AppState state_ = AppState::Starting;
};

// `state` while it lives; the state before it again however the scope is left.
class StateScope {
public:
    StateScope(AppStatus& status, AppState state) : status_(status), previous_(status.state()) { status_.enter(state); }
    ~StateScope() { status_.enter(previous_); }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;
    AppState previous() const { return previous_; }

private:
    AppStatus& status_;
    AppState previous_;
};

// Something a busy action holds back while it runs (the folder hotkeys, the
// window-check timer).
class Pausable {
public:
    virtual ~Pausable() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// Busy while it lives, with `paused` (if any) held back; however the scope is left,
// `paused` runs again and the program is idle. Busy actions start only while idle.
class BusyScope {
public:
    explicit BusyScope(AppStatus& status, Pausable* paused = nullptr) : status_(status), paused_(paused) {
        status_.enter(AppState::Busy);
        if (paused_) paused_->pause();
    }
    ~BusyScope() {
        if (paused_) paused_->resume();
        status_.enter(AppState::Idle);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AppStatus& status_;
    Pausable* paused_;
};

}  // namespace v3
