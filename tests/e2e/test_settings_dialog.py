"""The settings dialog in the running program: "Settings..." of the icon menu opens it, Ctrl+Tab walks
its pages, a hotkey typed into it is in force after OK, and Cancel changes nothing."""
import unittest

from harness import NOTEPAD, Session, locations, main, processes
from settings_steps import PAGE_COUNT, open_settings, page_control, read_settings, type_into, wait_focus_on, wait_page
from test_popup import RECORDS

IDOK = 1
IDCANCEL = 2
POPUP_CUSTOM = 1074
POPUP_KEY = 1021
POPUP_SHIFT_TWICE = 1075
OFFSET_X = 1058
OFFSET_Y = 1059
HKM_SETHOTKEY = 0x0401
HKM_GETHOTKEY = 0x0402
OPEN_DELAY = 1008
RETRY_TIMES = 1010
KEYS_ADD = 1071
KEYS_COPY = 1064
EDITOR_TITLES = {"en": "Key Event Configuration by Window", "ja": "ウィンドウごとのキーイベント設定"}


class SettingsDialogTest(unittest.TestCase):
    def test_pages_in_english_and_japanese(self):
        for language in ("en", "ja"):
            with self.subTest(language=language), Session(language=language) as s:
                vrilo3 = s.start_vrilo3(data=RECORDS)
                s.wait_vrilo3_ready()
                dialog = open_settings(s, language)
                wait_page(s, dialog, 0)
                for page in range(PAGE_COUNT):
                    wait_page(s, dialog, page)
                    s.screenshot(f"settings-{language}-page{page}")
                    s.keys("ctrl+tab")
                wait_page(s, dialog, 0)  # after the last page comes the first
                s.keys("ctrl+shift+tab")
                wait_page(s, dialog, PAGE_COUNT - 1)
                s.keys("escape")
                s.wait_gone(hwnd=dialog["hwnd"])
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)


    def change_popup_hotkey(self, s, dialog):
        """Types Ctrl+Alt+V into the popup's hotkey field of the General page."""
        s.drive("wait-focus", hwnd=dialog["hwnd"], child_id=POPUP_CUSTOM)
        s.keys("tab")
        s.drive("wait-focus", hwnd=dialog["hwnd"], child_id=POPUP_KEY)
        s.keys("ctrl+alt+v")
        # The field's own flags: Ctrl 2 and Alt 4 in the high byte.
        shown = processes.poll_until(
            lambda: s.drive("send-message", hwnd=dialog["hwnd"], child_id=POPUP_KEY, msg=HKM_GETHOTKEY)["result"]
            == 0x0656 or None, 5)
        self.assertTrue(shown, "the hotkey field did not take Ctrl+Alt+V")
        # Out of the field, whose next Ctrl would begin a new key there.
        s.keys("tab")
        processes.poll_until(lambda: s.drive("foreground")["focus"]["id"] != POPUP_KEY or None, 5)

    def test_ok_puts_a_typed_hotkey_in_force_and_into_the_settings_file(self):
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=RECORDS)
            dialog = open_settings(s)
            self.change_popup_hotkey(s, dialog)
            s.keys("ctrl+tab ctrl+tab")  # on to "Data  Tree View", the page the next opening shows
            wait_page(s, dialog, 2)
            s.click_button(id=IDOK, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.drive("hotkey", keys="ctrl+alt+v", taken=1)
            s.drive("hotkey", keys="alt+x", taken=0)
            written = read_settings(s)
            self.assertEqual((written["hotkey.popup.keyCode"], written["hotkey.popup.keyModifier"]), (0x56, 3))
            self.assertEqual(written["treeview.style.fontName"], "")  # no font chosen: none stored
            s.drive("set-foreground", **NOTEPAD)
            s.drive("wait-focus", **NOTEPAD)
            s.close_popup(s.open_popup("ctrl+alt+v"))
            dialog = open_settings(s)
            wait_page(s, dialog, 2)
            s.click_button(id=IDCANCEL, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_ok_with_a_hotkey_another_program_holds_names_the_field_and_stays_open(self):
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=RECORDS)
            s.start(locations.V3DRIVE_EXE, "hold-hotkey", "keys=ctrl+alt+v", name="holder")
            s.drive("hotkey", keys="ctrl+alt+v", taken=1)
            dialog = open_settings(s)
            # Set, not typed: the holder takes the keys as its hotkey before the field sees them.
            s.drive("send-message", hwnd=dialog["hwnd"], child_id=POPUP_KEY, msg=HKM_SETHOTKEY, wparam=0x0656)
            s.keys("ctrl+tab")
            wait_page(s, dialog, 1)
            s.click_button(id=IDOK, hwnd=dialog["hwnd"])
            self.assertIn('Ctrl+Alt+V of "Hotkey to popup data tree"', s.answer_message("OK"))
            wait_page(s, dialog, 0)  # back on the field's page, the dialog still open
            wait_focus_on(s, page_control(s, dialog, POPUP_KEY))
            s.click_button(id=IDCANCEL, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.drive("hotkey", keys="alt+x", taken=1)  # the hotkey in force stays
            self.assertEqual(read_settings(s).get("hotkey.popup.keyCode"), 0x58)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_cancel_keeps_the_hotkey_the_page_and_the_settings_file(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            settings_file = s.user_dir / "settings.json"
            before = (settings_file.read_bytes(), settings_file.stat().st_mtime_ns)
            dialog = open_settings(s)
            self.change_popup_hotkey(s, dialog)
            s.keys("ctrl+shift+tab")  # to "Advanced"
            wait_page(s, dialog, 5)
            s.click_button(id=IDCANCEL, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.drive("hotkey", keys="alt+x", taken=1)
            s.drive("hotkey", keys="ctrl+alt+v", taken=0)
            self.assertEqual((settings_file.read_bytes(), settings_file.stat().st_mtime_ns), before)
            dialog = open_settings(s)
            wait_page(s, dialog, 0)  # the page it had opened on
            s.keys("escape")
            s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


    def test_fields_follow_their_choices(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            dialog = open_settings(s)

            def enabled(control_id):
                return page_control(s, dialog, control_id)["enabled"]

            s.drive("click", hwnd=page_control(s, dialog, POPUP_SHIFT_TWICE)["hwnd"])
            self.assertTrue(processes.poll_until(lambda: not enabled(POPUP_KEY) or None, 5))
            s.drive("click", hwnd=page_control(s, dialog, POPUP_CUSTOM)["hwnd"])
            wait_focus_on(s, page_control(s, dialog, POPUP_KEY))  # "Custom" hands the field the focus
            s.keys("ctrl+tab ctrl+tab")
            wait_page(s, dialog, 2)
            self.assertTrue(enabled(OFFSET_X))
            s.keys("down")  # the focused list: "By the Mouse Cursor"
            self.assertTrue(processes.poll_until(lambda: not enabled(OFFSET_X) and not enabled(OFFSET_Y) or None, 5))
            s.keys("escape")
            s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_walking_the_pages_with_ctrl_tab_keeps_the_hotkey_fields(self):
        """The Ctrl of Ctrl+Tab goes down in the field that has the focus and up in the one that
        gets it on the next page; neither field may take it as a bare modifier ("None")."""
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            dialog = open_settings(s)
            wait_page(s, dialog, 0)
            s.drive("wait-focus", hwnd=dialog["hwnd"], child_id=POPUP_CUSTOM)
            s.keys("tab")
            s.drive("wait-focus", hwnd=dialog["hwnd"], child_id=POPUP_KEY)
            for page in range(1, PAGE_COUNT + 1):  # the Key Event page focuses its copy key
                s.keys("ctrl+tab")
                wait_page(s, dialog, page % PAGE_COUNT)
            for control_id, shown in ((POPUP_KEY, 0x0458), (KEYS_COPY, 0x0243)):  # Alt+X, Ctrl+C
                self.assertEqual(
                    s.drive("send-message", hwnd=dialog["hwnd"], child_id=control_id, msg=HKM_GETHOTKEY)["result"], shown)
            s.click_button(id=IDOK, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            keys = read_settings(s)["keyEvent.default"]
            self.assertEqual((keys["copy.keyCode"], keys["copy.keyModifier"]), (ord("C"), 2))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_field_without_a_whole_number_is_named_and_keeps_its_value(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS, settings={"clipboard.openDelay": 30})
            s.wait_vrilo3_ready()
            dialog = open_settings(s)
            s.keys("ctrl+shift+tab")
            wait_page(s, dialog, 5)
            type_into(s, dialog, OPEN_DELAY, "soon")
            type_into(s, dialog, RETRY_TIMES, "-5")  # no range check: kept as entered
            s.click_button(id=IDOK, hwnd=dialog["hwnd"])
            box, text = s.message_box()
            self.assertIn("Accessing the Clipboard: Delay access to the clipboard for", text)
            self.assertNotIn("Retry", text)
            s.keys("enter")
            s.wait_gone(hwnd=dialog["hwnd"])
            written = read_settings(s)
            self.assertEqual((written["clipboard.openDelay"], written["clipboard.retryTimes"]), (30, -5))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_the_key_editor_in_english_and_japanese(self):
        for language in ("en", "ja"):
            with self.subTest(language=language), Session(language=language) as s:
                vrilo3 = s.start_vrilo3(data=RECORDS)
                s.wait_vrilo3_ready()
                dialog = open_settings(s, language)
                s.keys("ctrl+shift+tab ctrl+shift+tab")
                wait_page(s, dialog, 4)
                s.click_button(id=KEYS_ADD, hwnd=dialog["hwnd"])
                editor = s.wait_window(pid=s.vrilo3_pids()[0], title=EDITOR_TITLES[language])
                s.screenshot(f"key-editor-{language}")
                s.keys("escape")
                s.wait_gone(hwnd=editor["hwnd"])
                s.keys("escape")
                s.wait_gone(hwnd=dialog["hwnd"])
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
