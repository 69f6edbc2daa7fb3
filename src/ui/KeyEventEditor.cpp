// The editor of one by-window key configuration: caption and condition, the two keys,
// the delays and the size limit. The delivery method and the messages, which it does
// not show, stay as the record had them.
#include "base/ResourceIds.h"
#include "core/features/Vrilo3App.h"
#include "ui/GuideHelp.h"
#include "ui/HotkeyControl.h"
#include "ui/SettingsPages.h"
#include "win32/ComboBox.h"
#include "win32/WindowText.h"

namespace v3::app {

namespace {

constexpr int kConditions = 4;
// Without the terminator; a longer window title is cut to this length.
constexpr int kMaxCaption = 1023;

// Called by EnumWindows for each top-level window, with the address of OnInitDialog's vector as
// its parameter. Returning TRUE continues the enumeration, so hidden and untitled windows are
// passed over without ending it.
BOOL CALLBACK addCaption(HWND window, LPARAM captions) {
    if (!::IsWindowVisible(window)) return TRUE;
    wchar_t caption[kMaxCaption + 1] = {};
    if (::GetWindowTextW(window, caption, kMaxCaption + 1) > 0)
        reinterpret_cast<std::vector<std::wstring>*>(captions)->push_back(caption);
    return TRUE;
}

}  // namespace

// The record is copied into result_ and edited there, so the caller's own record is untouched and
// the parts without a field here carry over.
COptKeySetEditDlg::COptKeySetEditDlg(SettingsContext& context, const WindowKeyEventEntry& record)
    : Dialog(IDD_KEY_EVENT_EDITOR), context_(context), result_(record) {}

// Any result but IDOK counts as not edited, and result_ then still equals the record passed in.
bool COptKeySetEditDlg::edit(HWND owner) { return runModal(owner) == IDOK; }

bool COptKeySetEditDlg::OnInitDialog() {
    System& system = context_.app.platform().system();
    HWND conditions = item(IDC_KED_CONDITION);
    // The four strings have consecutive ids, and the row number is the stored condition: row 0 is
    // IDS_MATCH_BEGINS_WITH. Reordering the rows would change the meaning of saved records.
    for (int i = 0; i < kConditions; ++i)
        win32::addComboString(conditions, system.loadString(IDS_MATCH_BEGINS_WITH + i));
    ::SendMessageW(conditions, CB_SETCURSEL, static_cast<WPARAM>(result_.captionMatchCondition), 0);

    HWND captions = item(IDC_KED_CAPTION);
    ::SendMessageW(captions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
    // The open windows' titles are only suggestions. The record's caption is set as the text of
    // the box afterwards and need not be among them.
    std::vector<std::wstring> open;
    ::EnumWindows(&addCaption, reinterpret_cast<LPARAM>(&open));
    for (const std::wstring& caption : open)
        ::SendMessageW(captions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    win32::setWindowText(captions, result_.caption);

    const KeyEventEntry& keys = result_.keyEvent;
    CMyHotkeyCtrl::load(item(IDC_KED_COPY), {keys.copyKeyCode, keys.copyKeyModifier}, true);
    CMyHotkeyCtrl::load(item(IDC_KED_PASTE), {keys.pasteKeyCode, keys.pasteKeyModifier}, true);
    setNumberField(item(IDC_KED_COPY_DELAY), keys.copyDelay);
    setNumberField(item(IDC_KED_PASTE_DELAY), keys.pasteDelay);
    setNumberField(item(IDC_KED_LIMIT), result_.copyLimit);
    attachEditControls(handle(), edits_);
    return true;
}

bool COptKeySetEditDlg::PreTranslateMessage(MSG& message) { return CMyHotkeyCtrl::captureAltKeys(message); }

// Reads the controls back into result_. The number fields share one WholeNumberFields object, and
// it is reported at the end, so one call covers all three and comes after the other fields are
// stored.
void COptKeySetEditDlg::storeFields() {
    WholeNumberFields numbers;
    KeyEventEntry& keys = result_.keyEvent;
    storeNumberField(item(IDC_KED_COPY_DELAY), keys.copyDelay, numbers);
    storeNumberField(item(IDC_KED_PASTE_DELAY), keys.pasteDelay, numbers);
    storeNumberField(item(IDC_KED_LIMIT), result_.copyLimit, numbers);
    result_.caption = win32::windowText(item(IDC_KED_CAPTION));
    result_.captionMatchCondition =
        static_cast<std::int32_t>(::SendMessageW(item(IDC_KED_CONDITION), CB_GETCURSEL, 0, 0));
    CMyHotkeyCtrl::read(item(IDC_KED_COPY), keys.copyKeyCode, keys.copyKeyModifier);
    CMyHotkeyCtrl::read(item(IDC_KED_PASTE), keys.pasteKeyCode, keys.pasteKeyModifier);
    reportRejectedNumbers(context_.app, handle(), numbers);
}

bool COptKeySetEditDlg::OnCommand(int id, int notifyCode, HWND control) {
    // The fields are read while the controls still exist, before the base class handles OK. As
    // storeFields returns nothing, a rejected number is reported but does not stop that handling.
    if (id == IDOK) storeFields();
    return Dialog::OnCommand(id, notifyCode, control);
}

bool COptKeySetEditDlg::OnHelp() {
    return showGuidePage(context_.app.platform(), context_.init, handle(), u"settings.html");
}

}  // namespace v3::app
