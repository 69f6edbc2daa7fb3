// "Data  Tree View": where the popup opens, select-by-typing, the wheel, tooltips and more options.
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "ui/settings/SettingsPages.h"
#include "win32/ComboBox.h"

namespace v3::ui {

namespace {
constexpr int kPositions = 7;  // treeview.popupPosition 0 .. 6
constexpr int kWheelKinds = 3;
constexpr int kTooltipKinds = 3;

constexpr CheckSetting kChecks[] = {
    {IDC_POP_CASE_INSENSITIVE, &CInit::treeviewSelectByTypingCaseInsensitive},
    {IDC_POP_AUTO_PASTE, &CInit::treeviewSelectByTypingAutoPaste},
    {IDC_POP_AUTO_EXPAND, &CInit::treeviewSelectByTypingAutoExpand},
    {IDC_POP_VSCROLL, &CInit::treeviewScrollbarVertical},
    {IDC_POP_HSCROLL, &CInit::treeviewScrollbarHorizontal},
    {IDC_POP_SINGLE_EXPAND, &CInit::treeviewExpandOnSingleClick},
    {IDC_POP_SINGLE_PASTE, &CInit::treeviewPasteBySingleClick},
    {IDC_POP_KEEP_SELECTION, &CInit::treeviewKeepSelection},
    {IDC_POP_KEEP_FOLDERS, &CInit::treeviewKeepFolders},
};

constexpr NumberSetting kNumbers[] = {
    {IDC_POP_OFFSET_X, &CInit::treeviewPopupOffsetX},
    {IDC_POP_OFFSET_Y, &CInit::treeviewPopupOffsetY},
    {IDC_POP_FINALIZE, &CInit::treeviewSelectByTypingFinalizePeriod},
};
}  // namespace

COptPopup::COptPopup(SettingsContext& context) : SettingsPage(IDD_SETTINGS_POPUP, context) {}

bool COptPopup::OnInitDialog() {
    const CInit& init = context_.init;
    HWND positions = item(IDC_POP_POSITION);
    System& system = context_.platform.system();
    for (int i = 0; i < kPositions; ++i) win32::addComboString(positions, system.loadString(IDS_POSITION_CARET + i));
    ::SendMessageW(positions, CB_SETCURSEL, static_cast<WPARAM>(choiceNumber(init.treeviewPopupPosition)), 0);
    loadNumbers(kNumbers);
    loadChecks(kChecks);
    checkRadio(IDC_POP_WHEEL_SCROLL, kWheelKinds, init.treeviewWheelBehavior);
    checkRadio(IDC_POP_TIP_ALL, kTooltipKinds, choiceNumber(init.treeviewTooltip));
    followPosition();
    return false;
}

void COptPopup::onShown() { focus(IDC_POP_POSITION); }

// The offsets apply only by the caret.
void COptPopup::followPosition() {
    const bool byCaret = ::SendMessageW(item(IDC_POP_POSITION), CB_GETCURSEL, 0, 0) == 0;
    enable(IDC_POP_OFFSET_X, byCaret);
    enable(IDC_POP_OFFSET_Y, byCaret);
}

bool COptPopup::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_POP_POSITION && notifyCode == CBN_SELCHANGE) {
        followPosition();
        return true;
    }
    return false;
}

void COptPopup::store(WholeNumberFields& numbers) {
    CInit& init = context_.init;
    storeNumbers(kNumbers, numbers);
    const auto position = static_cast<int>(::SendMessageW(item(IDC_POP_POSITION), CB_GETCURSEL, 0, 0));
    if (position >= 0) init.treeviewPopupPosition = PopupPosition(position);
    storeChecks(kChecks);
    if (const auto kind = checkedRadio(IDC_POP_WHEEL_SCROLL, kWheelKinds)) init.treeviewWheelBehavior = *kind;
    if (const auto kind = checkedRadio(IDC_POP_TIP_ALL, kTooltipKinds)) init.treeviewTooltip = TooltipShows(*kind);
}

}  // namespace v3::ui
