#pragma once
// The base of the settings dialog's pages: a child dialog over the frame's tab area that
// shows the live configuration and, when the dialog closes, copies its controls back.
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Format.h"
#include "base/Text.h"
#include "core/settings/HotkeyFlags.h"
#include "core/settings/WholeNumber.h"
#include "platform/Dialogs.h"
#include "win32/Dialog.h"
#include "win32/EditCtrl.h"
#include "win32/VerticalScroll.h"

namespace v3 {
class CInit;
class AppViews;
class MainHotkeyCheck;
class Platform;
struct SettingsExtras;
}  // namespace v3

namespace v3::ui {

// A check box bound to a boolean setting.
struct CheckSetting {
    int id;
    bool CInit::*setting;
};

// A whole-number field bound to a setting.
struct NumberSetting {
    int id;
    std::int32_t CInit::*setting;
};

// What every page works on.
struct SettingsContext {
    Platform& platform;
    const AppViews& views;  // the popup, open under the dialog or not
    MainHotkeyCheck& hotkeys;
    CInit& init;
    SettingsExtras& extras;
};

class SettingsPage : public win32::Dialog {
public:
    SettingsPage(int templateId, SettingsContext& context) : Dialog(templateId), context_(context) {}

    // Creates the hidden page inside the frame.
    bool create(HWND frame) noexcept;
    // Copies the controls into the configuration; number fields that hold no whole
    // number keep their settings and are named in `numbers`.
    virtual void store(WholeNumberFields& numbers) = 0;
    // The page became the shown one: its first control takes the focus.
    virtual void onShown() {}
    // The page shows `view` pixels of its `content` pixels of height; a taller page scrolls.
    void setViewHeight(int content, int view) noexcept { scroll_.setHeights(handle(), content, view); }
    // Scrolls the control into view (after the focus moved to it).
    void reveal(HWND control) noexcept { scroll_.reveal(control); }

protected:
    Text text(int id) const;
    void setText(int id, const Text& text);
    void enable(int id, bool on);
    void setNumber(int id, std::int32_t value);
    void storeNumber(int id, std::int32_t& setting, WholeNumberFields& numbers) const;
    // Radio groups of consecutive ids: the index of the checked button, nothing when none is.
    std::optional<int> checkedRadio(int firstId, int count) const;
    void checkRadio(int firstId, int count, int index);
    // The same for a group whose ids are not consecutive, listed in the order of their indexes.
    std::optional<int> checkedRadio(std::span<const int> ids) const;
    void checkRadio(std::span<const int> ids, int index);
    void focus(int id);
    void loadChecks(std::span<const CheckSetting> checks);
    void storeChecks(std::span<const CheckSetting> checks);
    void loadNumbers(std::span<const NumberSetting> fields);
    void storeNumbers(std::span<const NumberSetting> fields, WholeNumberFields& numbers);

    // An open-file dialog over the page; filters from a "name|pattern|...|" string.
    std::optional<Text> chooseFile(int filterStringId, const Text& defaultExtension, bool mustExist,
                                   const Text& initialFolder);

    SettingsContext& context_;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::unique_ptr<win32::CMyEditCtrl>> edits_;
    win32::VerticalScroll scroll_;
};

// Every edit control inside `dialog` (those of combo boxes too) takes Ctrl+A as "select all".
void attachEditControls(HWND dialog, std::vector<std::unique_ptr<win32::CMyEditCtrl>>& edits);

// The name a field is known by: the text of the static control before it, after the title
// of the group it stands in ("Retry After Failure: times at"), without mnemonics.
Text fieldLabel(HWND field);

// Shows `value` in the field.
void setNumberField(HWND field, std::int32_t value);
// Stores the field's whole number into `setting`; a field without one keeps the setting and is
// named in `numbers` by its label.
void storeNumberField(HWND field, std::int32_t& setting, WholeNumberFields& numbers);

// A warning box over `owner` (a page, the dialog or its editor): the string `textId`
// formatted with `arguments`.
void showWarning(Platform& platform, HWND owner, int textId, std::initializer_list<FormatArg> arguments);

// Names the fields that did not hold a whole number (and kept their values), if any.
void reportRejectedNumbers(Platform& platform, HWND owner, const WholeNumberFields& numbers);

}  // namespace v3::ui
