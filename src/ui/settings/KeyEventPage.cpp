// "Key Event": the general copy and paste keys, and the list of key configurations by
// window caption with Edit, Add and Delete.
#include <windows.h>
#include <commctrl.h>

#include "base/Format.h"
#include "base/ResourceIds.h"
#include "core/features/AppMessage.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "core/settings/KeyEventText.h"
#include "ui/settings/HotkeyControl.h"
#include "ui/settings/SettingsPages.h"
#include "win32/WideText.h"

namespace v3::ui {

namespace {

struct Column {
    int titleId;
    int width;  // pixels at 96 DPI
};
constexpr Column kColumns[] = {{IDS_COLUMN_CAPTION, 172},
                               {IDS_COLUMN_WHICH, 60},
                               {IDS_COLUMN_COPY, 78},
                               {IDS_COLUMN_PASTE, 78}};

constexpr std::int32_t kNewRecordDelay = 100;
constexpr std::uint32_t kNewRecordMessage = 0x111;  // WM_COMMAND with parameters 0 and 0

void setCell(HWND list, int row, int column, const Text& text) {
    std::wstring wide = win32::toWide(text);
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = wide.data();
    ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

COptKeySet::COptKeySet(SettingsContext& context) : SettingsPage(IDD_SETTINGS_KEYS, context) {}

bool COptKeySet::OnInitDialog() {
    const CInit& init = context_.init;
    const KeyEventEntry& general = init.keyEventDefault;
    CMyHotkeyCtrl::load(item(IDC_KEY_COPY), {general.copyKeyCode, general.copyKeyModifier});
    CMyHotkeyCtrl::load(item(IDC_KEY_PASTE), {general.pasteKeyCode, general.pasteKeyModifier});
    setNumber(IDC_KEY_COPY_DELAY, general.copyDelay);
    setNumber(IDC_KEY_PASTE_DELAY, general.pasteDelay);
    setNumber(IDC_KEY_LIMIT, init.copyLimitDefault);

    System& system = context_.platform.system();
    const UINT dpi = ::GetDpiForWindow(handle());
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        std::wstring title = win32::toWide(system.loadString(kColumns[i].titleId));
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = ::MulDiv(kColumns[i].width, dpi ? static_cast<int>(dpi) : 96, 96);
        column.pszText = title.data();
        column.iSubItem = i;
        ::SendMessageW(list(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    ::SendMessageW(list(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    records_ = init.keyEventByWindow;
    for (std::size_t i = 0; i < records_.size(); ++i) writeRow(static_cast<int>(i), records_[i], true);
    updateButtons();
    return false;
}

void COptKeySet::updateButtons() {
    const bool current = currentRow_ >= 0 && static_cast<std::size_t>(currentRow_) < records_.size();
    const HWND focused = ::GetFocus();
    if (!current && (focused == item(IDC_KEY_EDIT) || focused == item(IDC_KEY_DELETE))) focus(IDC_KEY_ADD);
    enable(IDC_KEY_EDIT, current);
    enable(IDC_KEY_DELETE, current);
}

void COptKeySet::onShown() { focus(IDC_KEY_COPY); }

void COptKeySet::writeRow(int row, const WindowKeyEventEntry& record, bool insert) {
    if (insert) {
        LVITEMW entry{};
        entry.mask = LVIF_TEXT;
        entry.iItem = row;
        std::wstring caption = win32::toWide(record.caption);
        entry.pszText = caption.data();
        ::SendMessageW(list(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&entry));
    } else {
        setCell(list(), row, 0, record.caption);
    }
    const CInit& init = context_.init;
    const int whichId = conditionTextId(record.captionMatchCondition, IDS_CONDITION_BEGINS);
    setCell(list(), row, 1, whichId ? context_.platform.system().loadString(whichId) : Text());
    const KeyEventEntry& keys = record.keyEvent;
    // What is sent, truthfully: the keys, or the message that a message record sends instead.
    const bool byMessage = keys.method == KEYEVENT_METHOD_MESSAGE;
    const Text messageFormat = byMessage ? context_.platform.system().loadString(IDS_KEY_EVENT_MESSAGE) : Text();
    setCell(list(), row, 2,
            byMessage ? formatText(messageFormat, keys.copyMessageId, keys.copyMessageParam1, keys.copyMessageParam2)
                      : keyEventKeyText(keys.copyKeyModifier, init.getKeyName(static_cast<int>(keys.copyKeyCode))));
    setCell(list(), row, 3,
            byMessage ? formatText(messageFormat, keys.pasteMessageId, keys.pasteMessageParam1, keys.pasteMessageParam2)
                      : keyEventKeyText(keys.pasteKeyModifier, init.getKeyName(static_cast<int>(keys.pasteKeyCode))));
}

void COptKeySet::editCurrent() {
    if (currentRow_ < 0 || static_cast<std::size_t>(currentRow_) >= records_.size()) return;
    COptKeySetEditDlg editor(context_, records_[static_cast<std::size_t>(currentRow_)]);
    if (!editor.edit(handle())) return;
    records_[static_cast<std::size_t>(currentRow_)] = editor.result();
    writeRow(currentRow_, editor.result(), false);
}

void COptKeySet::addRecord() {
    WindowKeyEventEntry record;
    record.captionMatchCondition = CAPTION_BEGINS_WITH;
    // The general keys as the settings hold them, not as this page shows them now.
    const KeyEventEntry& general = context_.init.keyEventDefault;
    record.keyEvent = KeyEventEntry{};
    record.keyEvent.method = KEYEVENT_METHOD_KEYS;
    record.keyEvent.copyKeyCode = general.copyKeyCode;
    record.keyEvent.copyKeyModifier = general.copyKeyModifier;
    record.keyEvent.pasteKeyCode = general.pasteKeyCode;
    record.keyEvent.pasteKeyModifier = general.pasteKeyModifier;
    record.keyEvent.copyDelay = kNewRecordDelay;
    record.keyEvent.pasteDelay = kNewRecordDelay;
    record.keyEvent.copyMessageId = kNewRecordMessage;
    record.keyEvent.pasteMessageId = kNewRecordMessage;
    record.copyLimit = -1;
    COptKeySetEditDlg editor(context_, record);
    if (!editor.edit(handle())) return;
    records_.push_back(editor.result());
    writeRow(static_cast<int>(records_.size() - 1), records_.back(), true);
}

void COptKeySet::deleteCurrent() {
    if (currentRow_ < 0 || static_cast<std::size_t>(currentRow_) >= records_.size()) return;
    Platform& platform = context_.platform;
    const Text question = formatText(platform.system().loadString(IDS_DELETE_ITEM),
                                     records_[static_cast<std::size_t>(currentRow_)].caption);
    if (showAppMessage(platform, reinterpret_cast<WindowHandle>(handle()), question, MessageIcon::Warning,
                       MessageButtons::YesNo) != MessageResult::Yes)
        return;
    records_.erase(records_.begin() + currentRow_);
    ::SendMessageW(list(), LVM_DELETEITEM, static_cast<WPARAM>(currentRow_), 0);
    // After the last row the row above is current and shown selected; after a middle row the
    // record that moved up is current, with no row shown selected.
    const int rows = static_cast<int>(records_.size());
    const int selected = rowSelectedAfterDelete(currentRow_, rows);
    if (currentRow_ == rows) currentRow_ = selected;
    updateButtons();
    if (selected < 0) return;
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&state));
}

bool COptKeySet::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_KEY_EDIT:
        editCurrent();
        return true;
    case IDC_KEY_ADD:
        addRecord();
        return true;
    case IDC_KEY_DELETE:
        deleteCurrent();
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> COptKeySet::OnNotify(const NMHDR& header) {
    if (header.idFrom != IDC_KEY_LIST) return std::nullopt;
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (change.uOldState == 0 && change.iItem >= 0) currentRow_ = change.iItem;
        updateButtons();
        return 0;
    }
    if (header.code == NM_DBLCLK) {
        editCurrent();
        return 0;
    }
    return std::nullopt;
}

void COptKeySet::store(WholeNumberFields& numbers) {
    CInit& init = context_.init;
    KeyEventEntry& general = init.keyEventDefault;
    storeNumber(IDC_KEY_COPY_DELAY, general.copyDelay, numbers);
    storeNumber(IDC_KEY_PASTE_DELAY, general.pasteDelay, numbers);
    storeNumber(IDC_KEY_LIMIT, init.copyLimitDefault, numbers);
    CMyHotkeyCtrl::read(item(IDC_KEY_COPY), general.copyKeyCode, general.copyKeyModifier);
    CMyHotkeyCtrl::read(item(IDC_KEY_PASTE), general.pasteKeyCode, general.pasteKeyModifier);
    init.keyEventByWindow = records_;
}

}  // namespace v3::ui
