"""Steps shared by the settings dialog's end-to-end tests: opening it from the icon menu, its
pages, and the file it writes."""
import json

from harness import processes

SETTINGS_CAPTIONS = {"en": "Settings", "ja": "設定"}
IDOK = 1
TABS_ID = 1055
TCM_GETCURSEL = 0x130B
PAGE_COUNT = 6
# A control of each page, in tab order, that only that page holds.
PAGE_MARKERS = [1074, 1056, 1054, 1012, 1066, 1091]


def open_settings(s, language="en"):
    """Chooses "Settings..." in the icon menu; the dialog once it is shown."""
    s.frame_window()
    s.icon_menu("settings")
    return s.wait_window(pid=s.vrilo3_pids()[0], class_="#32770", title=SETTINGS_CAPTIONS[language])


def current_page(s, dialog):
    return s.drive("send-message", hwnd=dialog["hwnd"], child_id=TABS_ID, msg=TCM_GETCURSEL)["result"]


def shown_page(s, dialog):
    """The index of the page whose marker control is visible, None when none or several are."""
    shown = [index for index, marker in enumerate(PAGE_MARKERS)
             if s.drive("find-window", check=False, hwnd=dialog["hwnd"], child_id=marker).get("control", {})
             .get("visible")]
    return shown[0] if len(shown) == 1 else None


def wait_page(s, dialog, page, timeout=5):
    """Waits until the tab and the shown page are `page`."""
    done = processes.poll_until(lambda: current_page(s, dialog) == page and shown_page(s, dialog) == page or None,
                                timeout)
    if not done:
        raise AssertionError(f"page {page} was not shown (tab {current_page(s, dialog)}, page {shown_page(s, dialog)})")


def read_settings(s):
    """The settings file as the running program last wrote it."""
    # The settings are written once the dialog is gone, on the thread of the main frame: a
    # message the frame has answered comes after that write (reading the file at once found
    # the old settings now and then under load).
    s.drive("send-message", hwnd=s.frame_window(), msg="WM_NULL", wait=30000)
    return json.loads((s.user_dir / "settings.json").read_text(encoding="utf-8"))


def page_control(s, dialog, control_id):
    """The shown control with that id: the pages reuse ids, so the hidden pages hold others."""
    for index in range(PAGE_COUNT):
        found = s.drive("find-window", check=False, hwnd=dialog["hwnd"], child_id=control_id, child_index=index)
        control = found.get("control")
        if not control:
            break
        if control["visible"]:
            return control
    raise AssertionError(f"no shown control {control_id}")


def wait_focus_on(s, control, timeout=5):
    if not processes.poll_until(lambda: s.drive("foreground")["focus"]["hwnd"] == control["hwnd"] or None, timeout):
        raise AssertionError(f"control {control.get('id')} did not get the focus")


def type_into(s, window, control_id, text):
    """Clicks into a field of the shown page, selects what it holds and types `text` over it."""
    control = page_control(s, window, control_id)
    if control["class"] == "ComboBox":  # its edit takes the clicks and the keys
        control = s.drive("find-window", hwnd=control["hwnd"], child_class="Edit")["control"]
    s.drive("click", hwnd=control["hwnd"])
    wait_focus_on(s, control)
    s.keys("ctrl+a")
    s.type_text(text)
    s.wait_text(equals=text, hwnd=control["hwnd"])
    return control


def press_ok(s, dialog):
    s.click_button(id=IDOK, hwnd=dialog["hwnd"])
    s.wait_gone(hwnd=dialog["hwnd"])
