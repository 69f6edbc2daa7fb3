"""What the settings pages change in the running program: a border colour typed on "Style", a
stealth program added on "Advanced", a by-window entry added on "Key Event", a style file that cannot be read, and "Start Vrilo3 SE
when you sign in to Windows" on "General"."""
import unittest

from harness import NOTEPAD, TREE_ID, Session, datafile, main
from harness.datafile import KIND_PERMANENT, history_folder, texts_in
from settings_steps import open_settings, page_control, press_ok, read_settings, type_into, wait_focus_on, wait_page
from test_popup import RECORDS

BM_GETCHECK = 0x00F0
STYLE_BORDER = 1029
STYLE_BORDER_SWATCH = 1002
STYLE_BACKGROUND = 1030
STYLE_SIZE = 1028
STYLE_READ_FILE = 1017
STOCK_COPY_SOUND = 1023
STOCK_COPY_BROWSE = 1024
STOCK_COPY_NONE = 1034
STEALTH_NAME = 1095
STEALTH_ADD = 1092
KEYS_ADD = 1071
KEYS_EDIT = 1073
KEYS_DELETE = 1069
KEYS_LIST = 1066
EDITOR_COPY_DELAY = 1030
EDITOR_COPY_MESSAGE = 1201
IDYES = 6
LVM_GETNEXTITEM = 0x100C
LVNI_SELECTED = 0x0002
EDITOR_TITLE = "Key Event Configuration by Window"
EDITOR_CAPTION = 1068
EDITOR_LIMIT = 1016
START_WITH_WINDOWS = 1099
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
HISTORY = history_folder(10, "number=no\ncount=20\nduplicationcheck=no")


class SettingsPagesTest(unittest.TestCase):
    def start_with_notepad(self, s, data=RECORDS, settings=None):
        return s.start_with_notepad(data=list(data), settings=settings)

    def history_after_exit(self, s, vrilo3):
        self.assertEqual(s.exit_vrilo3(vrilo3), 0)
        return texts_in(datafile.read(s.app_dir / "data.v3d"), HISTORY, KIND_PERMANENT)

    def copy_in_notepad(self, s, text):
        s.set_text(text, **NOTEPAD)
        s.drive("set-foreground", **NOTEPAD)
        s.drive("wait-focus", **NOTEPAD)
        s.keys("ctrl+a ctrl+c")
        entry = s.copy_entry(text).encode()
        s.wait_file(s.user_dir / "debug.log", until=lambda log: entry in log.split(b"OnOption")[-1]
                    or b"WM_CLIPBOARDUPDATE" in log.split(b"OnOption")[-1])

    def test_a_border_colour_typed_on_the_style_page_is_the_popups_border(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s)
            dialog = open_settings(s)
            s.keys("ctrl+tab")
            wait_page(s, dialog, 1)
            type_into(s, dialog, STYLE_BORDER, "ff0000")
            swatch = page_control(s, dialog, STYLE_BORDER_SWATCH)["rect"]
            middle = ((swatch[0] + swatch[2]) // 2, (swatch[1] + swatch[3]) // 2)
            self.assertEqual(s.wait_pixel(*middle, "#ff0000", name="style-page"), "#ff0000")
            press_ok(s, dialog)
            self.assertEqual(read_settings(s)["treeview.style.borderColor"], "#ff0000")
            s.drive("set-foreground", **NOTEPAD)
            s.drive("wait-focus", **NOTEPAD)
            popup = s.open_popup()
            left, top, _, _ = popup["rect"]
            # The middle of the three border lines carries the colour itself.
            self.assertEqual(s.wait_pixel(left + 1, top + 20, "#ff0000", name="popup"), "#ff0000")
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_ok_from_the_popups_menu_shows_the_popup_again_where_it_was_in_the_new_colours(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s)
            popup = s.open_popup()
            s.open_popup_menu()
            s.drive("keys", keys="up enter", idle=0)  # "Settings..." is the menu's last item
            dialog = s.wait_window(pid=s.vrilo3_pids()[0], class_="#32770", title="Settings")
            s.keys("ctrl+tab")
            wait_page(s, dialog, 1)
            type_into(s, dialog, STYLE_BACKGROUND, "00ff00")
            press_ok(s, dialog)
            # The popup takes its new style once the settings are written: wait for its colour.
            left, top, right, bottom = popup["rect"]
            self.assertEqual(s.wait_pixel((left + right) // 2, bottom - 12, "#00ff00", name="popup"), "#00ff00",
                             "the popup did not come back in its new background colour")
            self.assertEqual(s.wait_window(hwnd=popup["hwnd"])["rect"], popup["rect"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_style_file_fills_the_style_page(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s)
            (s.app_dir / "dark.json").write_text('{"borderColor": "#f90", "fontSize": 120.7, "textColor": 5}',
                                                 encoding="utf-8")
            dialog = open_settings(s)
            s.keys("ctrl+tab")
            wait_page(s, dialog, 1)
            s.drive("click", hwnd=page_control(s, dialog, STYLE_READ_FILE)["hwnd"])
            s.file_dialog(s.win_path(s.app_dir / "dark.json"), title="Open")
            s.wait_text(equals="ff9900", hwnd=page_control(s, dialog, STYLE_BORDER)["hwnd"])
            s.wait_text(equals="120", hwnd=page_control(s, dialog, STYLE_SIZE)["hwnd"])
            press_ok(s, dialog)
            written = read_settings(s)
            self.assertEqual((written["treeview.style.borderColor"], written["treeview.style.fontSize"]),
                             ("#ff9900", 120))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_style_file_that_cannot_be_read_says_why_and_changes_nothing(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s)
            (s.app_dir / "broken.json").write_text('{"borderColor": "#f90",', encoding="utf-8")
            dialog = open_settings(s)
            s.keys("ctrl+tab")
            wait_page(s, dialog, 1)
            border = page_control(s, dialog, STYLE_BORDER)["hwnd"]
            before = s.text(hwnd=border)
            s.drive("click", hwnd=page_control(s, dialog, STYLE_READ_FILE)["hwnd"])
            s.file_dialog(s.win_path(s.app_dir / "broken.json"), title="Open")
            box, text = s.message_box()
            self.assertEqual(text, f'The style file "{s.win_path(s.app_dir / "broken.json")}" is not valid JSON; '
                                   "nothing was changed.")
            s.click_button(id=1, hwnd=box["hwnd"])
            self.assertEqual(s.text(hwnd=border), before)
            press_ok(s, dialog)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_sound_chosen_in_the_program_folder_is_stored_relative_to_it(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s, settings={"stockmode.sound.paste": "C:\\Media\\ding.wav"})
            dialog = open_settings(s)
            s.keys("ctrl+tab ctrl+tab ctrl+tab")
            wait_page(s, dialog, 3)
            # The pages reuse ids: the buttons of the shown page are clicked where they are.
            s.drive("click", hwnd=page_control(s, dialog, STOCK_COPY_NONE)["hwnd"])
            s.wait_text(equals="", hwnd=page_control(s, dialog, STOCK_COPY_SOUND)["hwnd"])
            s.drive("click", hwnd=page_control(s, dialog, STOCK_COPY_BROWSE)["hwnd"])
            s.file_dialog(s.win_path(s.app_dir / "pu.wav"), title="Open")
            s.wait_text(equals="pu.wav", hwnd=page_control(s, dialog, STOCK_COPY_SOUND)["hwnd"])
            press_ok(s, dialog)
            written = read_settings(s)
            self.assertEqual((written["stockmode.sound.copy"], written["stockmode.sound.paste"]),
                             ("pu.wav", "C:\\Media\\ding.wav"))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_stealth_program_added_on_the_advanced_page_is_not_recorded(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s, data=[HISTORY], settings={"debug": True})
            self.copy_in_notepad(s, "seen")
            dialog = open_settings(s)
            s.keys("ctrl+shift+tab")
            wait_page(s, dialog, 5)
            type_into(s, dialog, STEALTH_NAME, "  notepad.exe ")
            s.click_button(id=STEALTH_ADD, hwnd=dialog["hwnd"])
            s.wait_text(equals="", hwnd=page_control(s, dialog, STEALTH_NAME)["hwnd"])
            press_ok(s, dialog)
            self.assertEqual(read_settings(s)["stealthPrograms"], ["notepad.exe"])
            self.copy_in_notepad(s, "unseen")
            self.assertEqual(self.history_after_exit(s, vrilo3), ["seen"])

    def test_a_by_window_entry_added_on_the_key_event_page_is_used_for_that_window(self):
        with Session() as s:
            # A list the user emptied: the console records of a first start are not there.
            vrilo3 = self.start_with_notepad(s, data=[HISTORY], settings={"debug": True, "keyEvent.byWindow": None})
            self.copy_in_notepad(s, "recorded")
            dialog = open_settings(s)
            s.keys("ctrl+tab ctrl+tab ctrl+tab ctrl+tab")
            wait_page(s, dialog, 4)
            s.click_button(id=KEYS_ADD, hwnd=dialog["hwnd"])
            editor = s.wait_window(pid=s.vrilo3_pids()[0], title=EDITOR_TITLE)
            # A copy limit of 0 KiB takes nothing from notepad's copies.
            type_into(s, editor, EDITOR_CAPTION, "Untitled - Notepad")
            type_into(s, editor, EDITOR_LIMIT, "0")
            press_ok(s, editor)
            press_ok(s, dialog)
            entries = read_settings(s)["keyEvent.byWindow"]
            self.assertEqual([(e["caption"], e["captionMatchCondition"], e["copyLimit"]) for e in entries],
                             [("Untitled - Notepad", 0, 0)])
            self.copy_in_notepad(s, "over the limit")
            self.assertEqual(self.history_after_exit(s, vrilo3), ["recorded"])

    def test_edit_shows_the_method_and_messages_and_deleting_the_last_row_selects_the_one_above(self):
        by_window = [{"caption": "Alpha", "captionMatchCondition": 2, "copyLimit": -1,
                      "keyEvent": {"method": 2, "copy.message": {"id": 0x111, "param1": 5, "param2": 0}}},
                     {"caption": "Beta", "captionMatchCondition": 0, "copyLimit": -1, "keyEvent": {}}]
        with Session() as s:
            vrilo3 = self.start_with_notepad(s, settings={"keyEvent.byWindow": by_window})
            dialog = open_settings(s)
            s.keys("ctrl+shift+tab ctrl+shift+tab")
            wait_page(s, dialog, 4)
            # No record is current yet: Edit and Delete would do nothing, so they are grayed.
            self.assertEqual([page_control(s, dialog, button)["enabled"] for button in (KEYS_EDIT, KEYS_DELETE)],
                             [False, False])
            key_list = page_control(s, dialog, KEYS_LIST)
            s.drive("click", hwnd=key_list["hwnd"])
            wait_focus_on(s, key_list)
            s.keys("home")
            s.click_button(id=KEYS_EDIT, hwnd=dialog["hwnd"])
            editor = s.wait_window(pid=s.vrilo3_pids()[0], title=EDITOR_TITLE)
            s.wait_text(equals="Alpha", hwnd=page_control(s, editor, EDITOR_CAPTION)["hwnd"])
            s.wait_text(equals="111,5,0", hwnd=page_control(s, editor, EDITOR_COPY_MESSAGE)["hwnd"])
            type_into(s, editor, EDITOR_COPY_MESSAGE, "111,6,0")
            press_ok(s, editor)
            s.drive("click", hwnd=key_list["hwnd"])
            s.keys("end")
            s.click_button(id=KEYS_DELETE, hwnd=dialog["hwnd"])
            self.assertEqual(s.answer_message(id=IDYES), 'Delete "Beta" ?')
            selected = s.drive("send-message", hwnd=key_list["hwnd"], msg=LVM_GETNEXTITEM, wparam=-1,
                               lparam=LVNI_SELECTED)["result"]
            self.assertEqual(selected, 0)  # the row above the deleted last row
            press_ok(s, dialog)
            [alpha] = read_settings(s)["keyEvent.byWindow"]
            self.assertEqual((alpha["caption"], alpha["captionMatchCondition"]), ("Alpha", 2))
            self.assertEqual((alpha["keyEvent"]["method"], alpha["keyEvent"]["copy.message"]["param1"]), (2, 6))
            self.assertEqual(alpha["keyEvent"]["copy.message"], {"id": 0x111, "param1": 6, "param2": 0})
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def run_value(self, s):
        """The program's sign-in entry as the registry holds it, None when there is none."""
        query = s.start("reg", "query", RUN_KEY, "/v", "Vrilo3 SE", name="reg-query")
        code = query.wait_exit(20)
        query.close_log()
        if code != 0:
            return None
        lines = (s.out_dir / "reg-query.log").read_text(errors="replace").splitlines()
        return [line.split("REG_SZ", 1)[1].strip() for line in lines if "REG_SZ" in line][-1]

    def test_start_with_windows_writes_and_removes_the_run_value(self):
        with Session() as s:
            vrilo3 = self.start_with_notepad(s)
            self.assertIsNone(self.run_value(s))  # portable and not ticked: nothing written
            dialog = open_settings(s)
            s.drive("click", hwnd=page_control(s, dialog, START_WITH_WINDOWS)["hwnd"])
            press_ok(s, dialog)
            self.assertEqual(self.run_value(s), '"C:\\Vrilo3\\vrilo3.exe"')
            dialog = open_settings(s)
            checked = s.drive("send-message", hwnd=dialog["hwnd"], child_id=START_WITH_WINDOWS, msg=BM_GETCHECK)
            self.assertEqual(checked["result"], 1)  # the box shows the entry
            s.drive("click", hwnd=page_control(s, dialog, START_WITH_WINDOWS)["hwnd"])
            press_ok(s, dialog)
            self.assertIsNone(self.run_value(s))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
