#include "ui/settings/SettingsPage.h"

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "ui/FileFilters.h"
#include "win32/CallbackGuard.h"
#include "win32/WindowText.h"

namespace v3::ui {

bool SettingsPage::create(HWND frame) noexcept {
    if (!createModeless(frame)) return false;
    attachEditControls(handle(), edits_);
    return true;
}

LRESULT SettingsPage::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (scroll_.handle(message, wParam)) return 0;
    return Dialog::handleMessage(message, wParam, lParam);
}

void attachEditControls(HWND dialog, std::vector<std::unique_ptr<win32::CMyEditCtrl>>& edits) {
    std::vector<HWND> found;
    ::EnumChildWindows(
        dialog,
        [](HWND child, LPARAM list) noexcept -> BOOL {
            return win32::guardCallback("attachEditControls", FALSE, [&] {
                if (win32::hasWindowClass(child, L"Edit")) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                return TRUE;
            });
        },
        reinterpret_cast<LPARAM>(&found));
    for (HWND edit : found) {
        auto control = std::make_unique<win32::CMyEditCtrl>();
        if (control->attach(edit)) edits.push_back(std::move(control));
    }
}

Text SettingsPage::text(int id) const { return win32::windowText(item(id)); }

void SettingsPage::setText(int id, const Text& text) { win32::setWindowText(item(id), text); }

void SettingsPage::enable(int id, bool on) { ::EnableWindow(item(id), on ? TRUE : FALSE); }

void SettingsPage::setNumber(int id, std::int32_t value) { setNumberField(item(id), value); }

void SettingsPage::storeNumber(int id, std::int32_t& setting, WholeNumberFields& numbers) const {
    storeNumberField(item(id), setting, numbers);
}

std::optional<int> SettingsPage::checkedRadio(int firstId, int count) const {
    for (int i = 0; i < count; ++i)
        if (checked(firstId + i)) return i;
    return std::nullopt;
}

void SettingsPage::checkRadio(int firstId, int count, int index) {
    for (int i = 0; i < count; ++i) setChecked(firstId + i, i == index);
}

std::optional<int> SettingsPage::checkedRadio(std::span<const int> ids) const {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (checked(ids[i])) return static_cast<int>(i);
    return std::nullopt;
}

void SettingsPage::checkRadio(std::span<const int> ids, int index) {
    for (std::size_t i = 0; i < ids.size(); ++i) setChecked(ids[i], static_cast<int>(i) == index);
}

void SettingsPage::focus(int id) {
    if (HWND control = item(id)) ::SendMessageW(handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void SettingsPage::loadChecks(std::span<const CheckSetting> checks) {
    for (const CheckSetting& check : checks) setChecked(check.id, context_.init.*check.setting);
}

void SettingsPage::storeChecks(std::span<const CheckSetting> checks) {
    for (const CheckSetting& check : checks) context_.init.*check.setting = checked(check.id);
}

void SettingsPage::loadNumbers(std::span<const NumberSetting> fields) {
    for (const NumberSetting& field : fields) setNumber(field.id, context_.init.*field.setting);
}

void SettingsPage::storeNumbers(std::span<const NumberSetting> fields, WholeNumberFields& numbers) {
    for (const NumberSetting& field : fields) storeNumber(field.id, context_.init.*field.setting, numbers);
}

std::optional<Text> SettingsPage::chooseFile(int filterStringId, const Text& defaultExtension, bool mustExist,
                                             const Text& initialFolder) {
    Platform& platform = context_.platform;
    FileDialogRequest request;
    request.owner = reinterpret_cast<WindowHandle>(handle());
    request.filters = filtersOf(platform.system().loadString(filterStringId));
    request.defaultExtension = defaultExtension;
    request.initialPath = initialFolder;
    request.fileMustExist = mustExist;
    const auto chosen = platform.dialogs().openFile(request);
    if (!chosen || chosen->path.empty()) return std::nullopt;
    return chosen->path;
}

namespace {

// A control's text without mnemonics (an access key in brackets, "(&S)", goes with its
// brackets), blanks or a colon at its end.
Text labelText(HWND control) {
    Text name = win32::windowText(control);
    if (const auto key = name.find(u"(&"); key != Text::npos && key + 3 < name.size() && name[key + 3] == u')')
        name.erase(key, 4);
    std::erase(name, u'&');
    while (!name.empty() && (name.back() == u':' || name.back() == u' ' || name.back() == u'\uff1a')) name.pop_back();
    return name;
}

// The group box around the field, null when it stands in none.
HWND groupAround(HWND field) {
    RECT fieldRect{};
    ::GetWindowRect(field, &fieldRect);
    for (HWND sibling = ::GetWindow(field, GW_HWNDFIRST); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(sibling, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX) continue;
        RECT group{};
        ::GetWindowRect(sibling, &group);
        if (win32::hasWindowClass(sibling, L"Button") && fieldRect.left >= group.left &&
            fieldRect.right <= group.right && fieldRect.top >= group.top && fieldRect.bottom <= group.bottom)
            return sibling;
    }
    return nullptr;
}

}  // namespace

Text fieldLabel(HWND field) {
    Text label = labelText(field ? ::GetWindow(field, GW_HWNDPREV) : nullptr);
    if (HWND group = field ? groupAround(field) : nullptr) {
        const Text title = labelText(group);
        if (!title.empty()) label = label.empty() ? title : title + u": " + label;
    }
    return label;
}

void setNumberField(HWND field, std::int32_t value) { win32::setWindowText(field, fromAscii(std::to_string(value))); }

void storeNumberField(HWND field, std::int32_t& setting, WholeNumberFields& numbers) {
    numbers.store(win32::windowText(field), setting, fieldLabel(field));
}

void reportRejectedNumbers(Platform& platform, HWND owner, const WholeNumberFields& numbers) {
    if (numbers.rejected().empty()) return;
    showWarning(platform, owner, IDS_NOT_WHOLE_NUMBER, {numbers.rejectedList()});
}

void showWarning(Platform& platform, HWND owner, int textId, std::initializer_list<FormatArg> arguments) {
    showAppMessage(platform, reinterpret_cast<WindowHandle>(owner),
                   formatList(platform.system().loadString(textId), arguments), MessageIcon::Warning);
}

}  // namespace v3::ui
