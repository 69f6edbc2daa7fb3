#pragma once
// CEditDialog: dialog 137, in which the user edits one record or fills in a new one. It
// edits the caller's entry in place on OK; the caller adds or refreshes the tree item.
// Resizable: the data edit grows with the frame, the snippet list and the file button
// stay at the top left, the rest moves down with the bottom edge; the size is kept in
// the state values edit.width and edit.height.
#include <windows.h>

#include <vector>

#include "win32/Dialog.h"
#include "win32/EditCtrl.h"

namespace v3 {
class CInit;
class Platform;
struct DataEntry;
}  // namespace v3

namespace v3::ui {

class CEditDialog : public win32::Dialog {
public:
    // `mode` is EDIT_EXISTING or EDIT_NEW.
    CEditDialog(CInit& init, Platform& platform, DataEntry& entry, int mode) noexcept;
    // IDOK when the entry was changed, IDCANCEL otherwise.
    INT_PTR DoModal(HWND parent) noexcept { return runModal(parent); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnSize(UINT kind, int width, int height) override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnHelp() override;

private:
    void fillKindList();
    void fillIconList();
    void fillSnippetList();
    void fillOptionList();
    void onKindChanged();
    // A template of the list chosen: its text replaces the edit's selection.
    void insertTemplate(int listId, int editId);
    void insertFilePath();
    void onOK();
    void rememberLayout();

    CInit& init_;
    Platform& platform_;
    DataEntry& entry_;
    int mode_;
    bool initialized_ = false;
    int currentKind_;
    win32::CMyEditCtrl dataEdit_;
    win32::CMyEditCtrl nameEdit_;
    win32::CMyEditCtrl optionEdit_;

    // The layout as the template made it, in client coordinates.
    struct Placed {
        int id;
        RECT rect;
    };
    std::vector<Placed> placed_;
    SIZE startClient_{};
};

}  // namespace v3::ui
