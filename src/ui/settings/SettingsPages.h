#pragma once
// The six pages of the settings dialog, in tab order, and the by-window key editor.
// Each page's behaviour lives in a file of its own (GeneralPage.cpp, StylePage.cpp,
// PopupPage.cpp, StockModePage.cpp, KeyEventPage.cpp, AdvancedPage.cpp).
#include <windows.h>

#include <array>
#include <vector>

#include "base/ResourceIds.h"
#include "core/config/KeyEvent.h"
#include "core/settings/StyleFields.h"
#include "ui/settings/ColorSwatch.h"
#include "ui/settings/SettingsPage.h"

namespace v3::ui {

class COptGeneral : public SettingsPage {
public:
    explicit COptGeneral(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
};

class COptStyle : public SettingsPage {
public:
    explicit COptStyle(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void fillFontList();
    void colorTyped(int editId);
    void pickColor(int swatchId);
    void showOpacity();
    void ReadStyleFile();

    std::vector<Text> fontNames_;
    int shownFontIndex_ = -1;  // the entry of the font in use when the page opened
    std::array<CPaletStatic, 3> swatches_;
};

class COptPopup : public SettingsPage {
public:
    explicit COptPopup(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void followPosition();
};

class COptFifo : public SettingsPage {
public:
    explicit COptFifo(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void browseSound(int editId);
};

class COptKeySet : public SettingsPage {
public:
    explicit COptKeySet(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    std::optional<LRESULT> OnNotify(const NMHDR& header) override;

private:
    HWND list() const { return item(IDC_KEY_LIST); }
    void writeRow(int row, const WindowKeyEventEntry& record, bool insert);
    void editCurrent();
    void addRecord();
    void deleteCurrent();
    // Edit and Delete act on the current record: usable only while there is one.
    void updateButtons();

    std::vector<WindowKeyEventEntry> records_;
    int currentRow_ = -1;
};

class COptKeySetEditDlg : public win32::Dialog {
public:
    COptKeySetEditDlg(SettingsContext& context, const WindowKeyEventEntry& record);
    // True with OK; result() then holds the edited record.
    bool edit(HWND owner);
    const WindowKeyEventEntry& result() const { return result_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool PreTranslateMessage(MSG& message) override;
    bool OnHelp() override;

private:
    // False, with the user told and the field focused, when a message field does not hold
    // three numbers: the dialog then stays open.
    bool storeFields();
    // The key fields for the key methods, the message fields for the message one.
    void enableMethodFields();

    SettingsContext& context_;
    WindowKeyEventEntry result_;
    std::vector<std::unique_ptr<win32::CMyEditCtrl>> edits_;
};

class COptAdvanced : public SettingsPage {
public:
    explicit COptAdvanced(SettingsContext& context);
    void store(WholeNumberFields& numbers) override;
    void onShown() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;

private:
    void addName(const Text& name);
    void followInput();

    std::vector<Text> names_;  // the list box's entries, in its order
};

}  // namespace v3::ui
