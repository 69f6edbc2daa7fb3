// "Advanced": clipboard timing, the active-window check and the stealth programs.
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "core/settings/StealthList.h"
#include "ui/settings/SettingsPages.h"
#include "win32/WideText.h"

namespace v3::ui {

namespace {
constexpr WPARAM kListExtent = 2000;  // pixels, so that long paths can be scrolled to

constexpr NumberSetting kNumbers[] = {
    {IDC_ADV_OPEN_DELAY, &CInit::clipboardOpenDelay},
    {IDC_ADV_RETRY_TIMES, &CInit::clipboardRetryTimes},
    {IDC_ADV_RETRY_INTERVAL, &CInit::clipboardRetryInterval},
    {IDC_ADV_CHECK_INTERVAL, &CInit::windowCheckInterval},
};
}  // namespace

COptAdvanced::COptAdvanced(SettingsContext& context) : SettingsPage(IDD_SETTINGS_ADVANCED, context) {}

bool COptAdvanced::OnInitDialog() {
    const CInit& init = context_.init;
    loadNumbers(kNumbers);
    HWND list = item(IDC_ADV_LIST);
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, kListExtent, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    names_ = sortedStealthNames(init.stealthPrograms);
    for (const Text& name : names_)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::toWide(name).c_str()));
    followInput();
    return false;
}

void COptAdvanced::onShown() { focus(IDC_ADV_OPEN_DELAY); }

// "Add" while the name holds more than blanks, "Delete" while an entry is selected.
void COptAdvanced::followInput() {
    enable(IDC_ADV_ADD, stealthNameAddable(text(IDC_ADV_NAME)));
    enable(IDC_ADV_DELETE, ::SendMessageW(item(IDC_ADV_LIST), LB_GETCURSEL, 0, 0) != LB_ERR);
}

void COptAdvanced::addName(const Text& name) {
    const auto index = addStealthName(names_, name);
    if (!index) return;
    ::SendMessageW(item(IDC_ADV_LIST), LB_INSERTSTRING, static_cast<WPARAM>(*index),
                   reinterpret_cast<LPARAM>(win32::toWide(names_[*index]).c_str()));
}

bool COptAdvanced::OnCommand(int id, int notifyCode, HWND control) {
    if (id == IDC_ADV_LIST && notifyCode == LBN_SELCHANGE) {
        followInput();
        return true;
    }
    if (id == IDC_ADV_NAME && notifyCode == EN_CHANGE) {
        followInput();
        return true;
    }
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_ADV_ADD:
        addName(text(IDC_ADV_NAME));
        setText(IDC_ADV_NAME, Text());
        followInput();
        return true;
    case IDC_ADV_SELECT_FILE:
        if (const auto chosen = chooseFile(IDS_ALL_FILES_FILTER, Text(), false, context_.init.appPath))
            addName(*chosen);
        return true;
    case IDC_ADV_DELETE: {
        HWND list = item(IDC_ADV_LIST);
        const auto selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (selected != LB_ERR && static_cast<std::size_t>(selected) < names_.size()) {
            names_.erase(names_.begin() + selected);
            ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
        }
        followInput();
        return true;
    }
    default:
        return false;
    }
}

void COptAdvanced::store(WholeNumberFields& numbers) {
    storeNumbers(kNumbers, numbers);
    context_.init.stealthPrograms = names_;
}

}  // namespace v3::ui
