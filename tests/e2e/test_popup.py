"""The resident program in use: the popup hotkey in notepad opens the data tree at the caret, the
keyboard moves through it, Enter and Esc close it and the typing goes on in notepad; a double tap of
Ctrl opens it; the popup's colours; the notification-area icon's menu and its "Exit(&X)"."""
import subprocess
import unittest

from harness import Record, Session, main, processes

RECORDS = [
    Record(id=1, title="Greeting", data="Hello"),
    Record(id=2, title="Farewell", data="Bye"),
    Record(id=3, title="Thanks", data="Thank you"),
]
TREE_ID = 1000
TVM_GETNEXTITEM = 0x110A
TVGN_ROOT = 0
TVGN_CARET = 9
POPUP_OFFSET_X = -20  # treeview.popupOffset.x by default
BORDER = "#3366cc"
BACKGROUND = "#ffffe0"


class PopupTest(unittest.TestCase):
    def open_notepad(self, s, settings=None):
        vrilo3 = s.start_vrilo3(data=RECORDS, settings=settings)
        s.frame_window()
        s.start("notepad")
        s.drive("wait-focus", class_="Notepad", child_class="Edit")
        s.type_text("abc")
        s.wait_text(equals="abc", class_="Notepad", child_class="Edit")
        return vrilo3

    def wait_popup(self, s):
        """The popup in the foreground with its tree focused; returns its window description."""
        pid = s.vrilo3_pids()[0]
        popup = s.wait_window(pid=pid, class_="#32770", child_id=TREE_ID)
        s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)
        return popup

    def selection_is_first(self, s, popup):
        def tree_item(which):
            return s.drive("send-message", hwnd=popup["hwnd"], child_id=TREE_ID, msg=TVM_GETNEXTITEM,
                           wparam=which)["result"]
        return tree_item(TVGN_CARET) == tree_item(TVGN_ROOT)

    def wait_back_in_notepad(self, s, popup):
        s.wait_gone(hwnd=popup["hwnd"], visible=1)
        s.drive("wait-focus", class_="Notepad", child_class="Edit")

    def test_hotkey_opens_at_the_caret_and_escape_gives_notepad_its_typing_back(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            caret = s.drive("caret")["caret"]
            s.keys("alt+x")
            popup = self.wait_popup(s)
            left, top, _, _ = popup["rect"]
            self.assertEqual((left, top), (caret[0] + POPUP_OFFSET_X, caret[3]))  # the caret's lower left

            self.assertTrue(self.selection_is_first(s, popup))
            s.keys("down")
            self.assertFalse(self.selection_is_first(s, popup))
            s.keys("up")
            self.assertTrue(self.selection_is_first(s, popup))

            s.keys("escape")
            self.wait_back_in_notepad(s, popup)
            s.type_text("d")
            s.wait_text(equals="abcd", class_="Notepad", child_class="Edit")
            # No lone Alt reached notepad: its menu bar is not active, so typing goes on.
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_alt_released_at_once_leaves_no_menu_bar_active_in_notepad(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            s.hold("alt")
            s.drive("keys", keys="x", idle=0)
            s.release("alt")
            popup = self.wait_popup(s)
            s.keys("escape")
            self.wait_back_in_notepad(s, popup)
            # With its menu bar active notepad would take "d" as a menu key.
            s.type_text("d")
            s.wait_text(equals="abcd", class_="Notepad", child_class="Edit")
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_enter_chooses_and_the_focus_returns(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            s.keys("alt+x")
            popup = self.wait_popup(s)
            s.keys("down enter")
            self.wait_back_in_notepad(s, popup)
            s.type_text("!")
            text = s.wait_text(contains="!", class_="Notepad", child_class="Edit")
            self.assertTrue(text.startswith("abc") and text.endswith("!"), text)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_space_walks_around_and_the_context_menu_opens_from_the_keyboard(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            s.keys("alt+x")
            popup = self.wait_popup(s)
            s.keys("space space space")  # past the last of three items: the first again
            self.assertTrue(self.selection_is_first(s, popup))
            s.keys("shift+space")
            self.assertFalse(self.selection_is_first(s, popup))
            s.drive("keys", keys="apps", idle=0)
            menu = s.wait_window(class_="#32768")
            s.drive("keys", keys="escape", idle=0)
            s.wait_gone(hwnd=menu["hwnd"], visible=1)
            s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)  # the popup stays open
            s.keys("escape")
            self.wait_back_in_notepad(s, popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_click_outside_the_popup_cancels_it(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            s.keys("alt+x")
            popup = self.wait_popup(s)
            left, top, right, bottom = popup["rect"]
            s.drive("click", x=right + 200, y=bottom - 20)  # inside notepad's edit area
            self.wait_back_in_notepad(s, popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_the_popup_hotkey_pressed_while_open_cancels_on_release(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s)
            s.keys("alt+x")
            popup = self.wait_popup(s)
            s.keys("alt+x")
            self.wait_back_in_notepad(s, popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_double_tap_of_ctrl_or_alt_opens_the_popup(self):
        for kind, key in ((2, "ctrl"), (3, "alt")):
            with self.subTest(key=key), Session() as s:
                vrilo3 = self.open_notepad(s, settings={"hotkey.popup": kind})
                s.drive("keys", keys=f"{key} {key}", idle=0)
                popup = self.wait_popup(s)
                s.keys("escape")
                self.wait_back_in_notepad(s, popup)
                # An Alt tap must not leave notepad's menu bar active either.
                s.type_text("d")
                s.wait_text(equals="abcd", class_="Notepad", child_class="Edit")
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_the_popup_shows_the_border_and_background_colours_of_the_settings(self):
        with Session() as s:
            vrilo3 = self.open_notepad(s, settings={"treeview.style.borderColor": BORDER,
                                                    "treeview.style.backgroundColor": BACKGROUND})
            s.keys("alt+x")
            popup = self.wait_popup(s)
            left, top, right, bottom = popup["rect"]
            shot = s.screenshot("popup")
            # The middle of the three border lines carries the colour itself.
            self.assertEqual(pixel(shot, left + 1, top + 20), BORDER)
            self.assertEqual(pixel(shot, (left + right) // 2, bottom - 12), BACKGROUND)
            s.keys("escape")
            self.wait_back_in_notepad(s, popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


class IconMenuTest(unittest.TestCase):
    def test_right_click_shows_the_icon_menu_and_exit_ends_the_program(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.frame_window()
            s.tray_click("right")
            menu = s.wait_window(class_="#32768")
            listing = s.drive("menu-items", check=False)
            if listing.get("items"):  # readable from here on Windows, not under Wine
                labels = [item["text"] for item in listing["items"]]
                for label in ("Switch Stock Mode(&R)", "Add New Data(&N)...", "Switch Data File...",
                              "Export Whole Data...", "Rebuild Data Tree View", "Settings...", "Help(&H)",
                              "Exit(&X)"):
                    self.assertIn(label, labels)
            # Eight items and three separators: far taller than one line.
            self.assertGreater(menu["rect"][3] - menu["rect"][1], 8 * 14)
            # "Help(&H)" opens its own submenu.
            s.drive("keys", keys="h", idle=0)
            opened = processes.poll_until(lambda: len(menu_windows(s)) >= 2 or None, 5)
            self.assertTrue(opened, "the Help submenu did not open")
            s.drive("keys", keys="escape", idle=0)
            processes.poll_until(lambda: len(menu_windows(s)) == 1 or None, 5)
            s.menu_choose("Exit(&X)")
            self.assertEqual(vrilo3.wait_exit(10), 0)


def menu_windows(s):
    return s.drive("list-windows", class_="#32768")["windows"]


def pixel(shot, x, y):
    """The colour of one pixel of a screenshot as "#rrggbb"."""
    out = subprocess.run(["convert", str(shot), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True, timeout=30).stdout
    return "#" + out.split("#", 2)[2][:6].lower()


if __name__ == "__main__":
    main()
