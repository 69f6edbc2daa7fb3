// "General": the two hotkeys, the icon's click, the clipboard options and the start at sign-in.
#include "base/ResourceIds.h"
#include "core/features/SettingsCommand.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "ui/settings/HotkeyControl.h"
#include "ui/settings/SettingsPages.h"

namespace v3::ui {

namespace {
constexpr int kHotkeyKinds = 4;  // Custom, Shift, Ctrl, Alt double tap
constexpr int kClickKinds = 2;

int radioIndexOf(std::int32_t kind) { return kind >= 0 && kind < kHotkeyKinds ? kind : 0; }
}  // namespace

COptGeneral::COptGeneral(SettingsContext& context) : SettingsPage(IDD_SETTINGS_GENERAL, context) {}

bool COptGeneral::OnInitDialog() {
    const CInit& init = context_.init;
    const int popupKind = choiceNumber(init.hotkeyPopup);
    if (popupKind >= 0 && popupKind < kHotkeyKinds) checkRadio(IDC_GEN_POPUP_CUSTOM, kHotkeyKinds, popupKind);
    const int stockKind = choiceNumber(init.hotkeyStockmode);
    if (stockKind >= 0 && stockKind < kHotkeyKinds) checkRadio(IDC_GEN_STOCK_CUSTOM, kHotkeyKinds, stockKind);
    CMyHotkeyCtrl::load(item(IDC_GEN_POPUP_KEY), {init.hotkeyPopupKeyCode, init.hotkeyPopupKeyModifier});
    CMyHotkeyCtrl::load(item(IDC_GEN_STOCK_KEY), {init.hotkeyStockmodeKeyCode, init.hotkeyStockmodeKeyModifier});
    enable(IDC_GEN_POPUP_KEY, checked(IDC_GEN_POPUP_CUSTOM));
    enable(IDC_GEN_STOCK_KEY, checked(IDC_GEN_STOCK_CUSTOM));
    const int click = choiceNumber(init.notifyIconClickedBehavior);
    if (click >= 0 && click < kClickKinds) checkRadio(IDC_GEN_CLICK_POPUP, kClickKinds, click);
    setChecked(IDC_GEN_PUT_BACK, init.clipboardPutBackAfterPasting);
    setChecked(IDC_GEN_SHOW_CLIPBOARD, init.notifyIconShowClipboard);
    setChecked(IDC_GEN_START_WITH_WINDOWS, context_.extras.startWithWindows);
    return false;
}

void COptGeneral::onShown() { focus(IDC_GEN_POPUP_CUSTOM + radioIndexOf(choiceNumber(context_.init.hotkeyPopup))); }

bool COptGeneral::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    const auto follow = [&](int customId, int keyId) {
        const bool custom = id == customId;
        enable(keyId, custom);
        if (custom) focus(keyId);
    };
    if (id >= IDC_GEN_POPUP_CUSTOM && id < IDC_GEN_POPUP_CUSTOM + kHotkeyKinds) {
        follow(IDC_GEN_POPUP_CUSTOM, IDC_GEN_POPUP_KEY);
        return true;
    }
    if (id >= IDC_GEN_STOCK_CUSTOM && id < IDC_GEN_STOCK_CUSTOM + kHotkeyKinds) {
        follow(IDC_GEN_STOCK_CUSTOM, IDC_GEN_STOCK_KEY);
        return true;
    }
    return false;
}

void COptGeneral::store(WholeNumberFields&) {
    CInit& init = context_.init;
    if (const auto kind = checkedRadio(IDC_GEN_POPUP_CUSTOM, kHotkeyKinds)) init.hotkeyPopup = HotkeyKind(*kind);
    if (const auto kind = checkedRadio(IDC_GEN_STOCK_CUSTOM, kHotkeyKinds)) init.hotkeyStockmode = HotkeyKind(*kind);
    if (const auto kind = checkedRadio(IDC_GEN_CLICK_POPUP, kClickKinds))
        init.notifyIconClickedBehavior = IconClick(*kind);
    // The key fields are stored whichever kind is chosen: what the field shows is kept.
    CMyHotkeyCtrl::read(item(IDC_GEN_POPUP_KEY), init.hotkeyPopupKeyCode, init.hotkeyPopupKeyModifier);
    CMyHotkeyCtrl::read(item(IDC_GEN_STOCK_KEY), init.hotkeyStockmodeKeyCode, init.hotkeyStockmodeKeyModifier);
    init.clipboardPutBackAfterPasting = checked(IDC_GEN_PUT_BACK);
    init.notifyIconShowClipboard = checked(IDC_GEN_SHOW_CLIPBOARD);
    context_.extras.startWithWindows = checked(IDC_GEN_START_WITH_WINDOWS);
}

}  // namespace v3::ui
