#pragma once
// What the program is doing right now, and the one scope that makes it busy. The
// idle-only actions (hotkeys of folders, recording, the icon) look at the state first.
namespace v3 {

enum class AppState { Starting, Idle, Popup, Settings, Busy };

class AppStatus {
public:
    AppState state() const { return state_; }
    bool idle() const { return state_ == AppState::Idle; }
    void enter(AppState state) { state_ = state; }

private:
    AppState state_ = AppState::Starting;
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
