// The editor of one by-window key configuration: caption and condition, how copy and
// paste are sent (keys or a message), the two keys with their delays, the two messages
// and the size limit.
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "core/settings/KeyEventText.h"
#include "ui/GuideHelp.h"
#include "ui/settings/HotkeyControl.h"
#include "ui/settings/SettingsPages.h"
#include "win32/CallbackGuard.h"
#include "win32/ComboBox.h"
#include "win32/WindowText.h"

namespace v3::ui {

namespace {

constexpr int kConditions = 5;  // the four caption conditions and the window class
constexpr int kMethods = 3;     // keys, keys without scan codes, a message
constexpr int kMaxCaption = 1023;

BOOL CALLBACK addCaption(HWND window, LPARAM captions) noexcept {
    return win32::guardCallback("addCaption", FALSE, [&] {
        if (!::IsWindowVisible(window)) return TRUE;
        wchar_t caption[kMaxCaption + 1] = {};
        if (::GetWindowTextW(window, caption, kMaxCaption + 1) > 0)
            reinterpret_cast<std::vector<std::wstring>*>(captions)->push_back(caption);
        return TRUE;
    });
}

}  // namespace

COptKeySetEditDlg::COptKeySetEditDlg(SettingsContext& context, const WindowKeyEventEntry& record)
    : Dialog(IDD_KEY_EVENT_EDITOR), context_(context), result_(record) {}

bool COptKeySetEditDlg::edit(HWND owner) { return runModal(owner) == IDOK; }

bool COptKeySetEditDlg::OnInitDialog() {
    System& system = context_.platform.system();
    HWND conditions = item(IDC_KED_CONDITION);
    for (int i = 0; i < kConditions; ++i)
        win32::addComboString(conditions, system.loadString(IDS_MATCH_BEGINS_WITH + i));
    ::SendMessageW(conditions, CB_SETCURSEL, static_cast<WPARAM>(result_.captionMatchCondition), 0);
    HWND methods = item(IDC_KED_METHOD);
    for (int i = 0; i < kMethods; ++i) win32::addComboString(methods, system.loadString(IDS_METHOD_KEYS + i));
    ::SendMessageW(methods, CB_SETCURSEL, static_cast<WPARAM>(result_.keyEvent.method), 0);

    HWND captions = item(IDC_KED_CAPTION);
    ::SendMessageW(captions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L""));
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
    win32::setWindowText(item(IDC_KED_COPY_MESSAGE),
                         messageNumbersText({keys.copyMessageId, keys.copyMessageParam1, keys.copyMessageParam2}));
    win32::setWindowText(item(IDC_KED_PASTE_MESSAGE),
                         messageNumbersText({keys.pasteMessageId, keys.pasteMessageParam1, keys.pasteMessageParam2}));
    enableMethodFields();
    attachEditControls(handle(), edits_);
    return true;
}

void COptKeySetEditDlg::enableMethodFields() {
    const auto method = ::SendMessageW(item(IDC_KED_METHOD), CB_GETCURSEL, 0, 0);
    const bool byMessage = method == KEYEVENT_METHOD_MESSAGE;
    for (int id : {IDC_KED_COPY, IDC_KED_PASTE, IDC_KED_COPY_DELAY, IDC_KED_PASTE_DELAY})
        ::EnableWindow(item(id), !byMessage);
    for (int id : {IDC_KED_COPY_MESSAGE, IDC_KED_PASTE_MESSAGE}) ::EnableWindow(item(id), byMessage);
}

bool COptKeySetEditDlg::PreTranslateMessage(MSG& message) { return CMyHotkeyCtrl::captureAltKeys(message); }

bool COptKeySetEditDlg::storeFields() {
    KeyEventEntry& keys = result_.keyEvent;
    struct MessageField {
        int id;
        std::uint32_t KeyEventEntry::*message;
        std::uint32_t KeyEventEntry::*wParam;
        std::int32_t KeyEventEntry::*lParam;
    };
    const MessageField messageFields[] = {
        {IDC_KED_COPY_MESSAGE, &KeyEventEntry::copyMessageId, &KeyEventEntry::copyMessageParam1,
         &KeyEventEntry::copyMessageParam2},
        {IDC_KED_PASTE_MESSAGE, &KeyEventEntry::pasteMessageId, &KeyEventEntry::pasteMessageParam1,
         &KeyEventEntry::pasteMessageParam2},
    };
    // Checked before anything is stored: a refused field leaves the record as it was.
    std::optional<MessageNumbers> messages[2];
    for (int i = 0; i < 2; ++i) {
        messages[i] = parseMessageNumbers(win32::windowText(item(messageFields[i].id)));
        if (messages[i]) continue;
        showWarning(context_.platform, handle(), IDS_MESSAGE_NOT_NUMBERS, {fieldLabel(item(messageFields[i].id))});
        ::EnableWindow(item(messageFields[i].id), TRUE);
        ::SetFocus(item(messageFields[i].id));
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        keys.*messageFields[i].message = messages[i]->id;
        keys.*messageFields[i].wParam = messages[i]->wParam;
        keys.*messageFields[i].lParam = messages[i]->lParam;
    }
    const auto method = ::SendMessageW(item(IDC_KED_METHOD), CB_GETCURSEL, 0, 0);
    if (method >= 0 && method < kMethods) keys.method = static_cast<std::int32_t>(method);
    WholeNumberFields numbers;
    storeNumberField(item(IDC_KED_COPY_DELAY), keys.copyDelay, numbers);
    storeNumberField(item(IDC_KED_PASTE_DELAY), keys.pasteDelay, numbers);
    storeNumberField(item(IDC_KED_LIMIT), result_.copyLimit, numbers);
    result_.caption = win32::windowText(item(IDC_KED_CAPTION));
    result_.captionMatchCondition =
        static_cast<std::int32_t>(::SendMessageW(item(IDC_KED_CONDITION), CB_GETCURSEL, 0, 0));
    CMyHotkeyCtrl::read(item(IDC_KED_COPY), keys.copyKeyCode, keys.copyKeyModifier);
    CMyHotkeyCtrl::read(item(IDC_KED_PASTE), keys.pasteKeyCode, keys.pasteKeyModifier);
    reportRejectedNumbers(context_.platform, handle(), numbers);
    return true;
}

bool COptKeySetEditDlg::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_KED_METHOD && notifyCode == CBN_SELCHANGE) {
        enableMethodFields();
        return true;
    }
    if (id == IDOK && !storeFields()) return true;
    return Dialog::OnCommand(id, notifyCode, control);
}

bool COptKeySetEditDlg::OnHelp() { return showGuidePage(context_.platform, context_.init, handle(), u"settings.html"); }

}  // namespace v3::ui
