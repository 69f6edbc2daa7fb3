#pragma once
// The application's own windows as recordings: what the core asked the popup and the
// main frame to do.
#include <deque>
#include <functional>
#include <vector>

#include "core/features/Views.h"

namespace v3::test {

class FakePopupView : public PopupView {
public:
    struct Shown {
        Point position;
        Size size;
        bool keepSelection;
        TreeItem startItem;
    };
    WindowHandle window = 0x500;
    std::vector<Shown> shown;
    std::vector<Size> prepared;
    int hides = 0;
    bool visible = false;
    int cancels = 0;
    // When set, a cancel of the open popup goes on to the controller, as the window's does.
    PopupController* controller = nullptr;

    WindowHandle handle() const override { return window; }
    void showWindowPos(Point position, Size size, bool keepSelection, TreeItem startItem) override {
        shown.push_back({position, size, keepSelection, startItem});
        visible = true;
    }
    // Called as the popup is readied, so a test can see what was in force by then.
    std::function<void()> onPrepare;
    void prepare(Size size) override {
        prepared.push_back(size);
        if (onPrepare) onPrepare();
    }
    // Called as the popup hides, so a test can play a user who reacts to that.
    std::function<void()> onHide;
    void hide() override {
        ++hides;
        visible = false;
        if (onHide) onHide();
    }
    bool isVisible() const override { return visible; }
    void cancel() override {
        ++cancels;
        if (controller && visible) controller->cancel();
    }
};

class FakeMainFrameView : public MainFrameView {
public:
    WindowHandle window = 0x400;
    std::vector<bool> stockIcons;
    std::vector<Text> tips;
    std::vector<Point> menus;

    WindowHandle handle() const override { return window; }
    void setStockModeIcon(bool stockMode) override { stockIcons.push_back(stockMode); }
    void setTip(const Text& tip) override { tips.push_back(tip); }
    void showIconMenu(Point screenPoint) override { menus.push_back(screenPoint); }
};

// The question of an item from another file, answered from a list (Cancel when used up).
class FakeLaunchConsent : public LaunchConsentView {
public:
    std::deque<LaunchConsent> answers;
    std::vector<Text> asked;

    LaunchConsent ask(const Text& what, WindowHandle) override {
        asked.push_back(what);
        if (answers.empty()) return LaunchConsent::Cancel;
        const LaunchConsent answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace v3::test
