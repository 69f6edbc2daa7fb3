"""The resident program in use: the popup hotkey in notepad opens the data tree at the caret, the
keyboard moves through it, Enter and Esc close it and the typing goes on in notepad; a double tap of
Ctrl opens it; the popup's colours, opacity, size, renaming and context menu."""
import contextlib
import unittest

from harness import NOTEPAD, TREE_ID, Record, Session, datafile, jsonform, main, processes

RECORDS = [
    Record(id=1, title="Greeting", data="Hello"),
    Record(id=2, title="Farewell", data="Bye"),
    Record(id=3, title="Thanks", data="Thank you"),
]
TVM_GETNEXTITEM = 0x110A
TVGN_ROOT = 0
TVGN_CARET = 9
POPUP_OFFSET_X = -20  # treeview.popupOffset.x by default
BORDER = "#3366cc"
BACKGROUND = "#ffffe0"


class PopupTest(unittest.TestCase):
    @contextlib.contextmanager
    def notepad_with_vrilo3(self, settings=None):
        """A session with vrilo3 running and "abc" typed into notepad; vrilo3 must exit cleanly."""
        with Session() as s:
            # Some settings open the popup by a double tap instead of the hotkey.
            vrilo3 = s.start_with_notepad("abc", hotkey=None, data=RECORDS, settings=settings)
            yield s
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def selection_is_first(self, s, popup):
        def tree_item(which):
            return s.drive("send-message", hwnd=popup["hwnd"], child_id=TREE_ID, msg=TVM_GETNEXTITEM,
                           wparam=which)["result"]
        return tree_item(TVGN_CARET) == tree_item(TVGN_ROOT)

    def wait_back_in_notepad(self, s, popup):
        s.wait_gone(hwnd=popup["hwnd"], visible=1)
        s.drive("wait-focus", **NOTEPAD)

    def escape_and_type_on(self, s, popup):
        """Esc closes the popup and typing goes on in notepad (a notepad left with its menu bar
        active would take the key as a menu key)."""
        s.keys("escape")
        self.wait_back_in_notepad(s, popup)
        s.type_text("d")
        s.wait_text(equals="abcd", **NOTEPAD)

    def test_hotkey_opens_at_the_caret_and_escape_gives_notepad_its_typing_back(self):
        with self.notepad_with_vrilo3() as s:
            caret = s.drive("caret")["caret"]
            popup = s.open_popup()
            left, top, _, _ = popup["rect"]
            self.assertEqual((left, top), (caret[0] + POPUP_OFFSET_X, caret[3]))  # the caret's lower left

            self.assertTrue(self.selection_is_first(s, popup))
            s.keys("down")
            self.assertFalse(self.selection_is_first(s, popup))
            s.keys("up")
            self.assertTrue(self.selection_is_first(s, popup))
            self.escape_and_type_on(s, popup)

    def test_alt_released_before_or_after_the_popup_shows_leaves_no_menu_active(self):
        for early in (True, False):
            with self.subTest(early=early), self.notepad_with_vrilo3() as s:
                s.hold("alt")
                s.drive("keys", keys="x", idle=0)
                if early:
                    s.release("alt")
                popup = s.open_popup(keys=None)
                if not early:
                    s.release("alt")  # reaches the popup, which must not go into menu mode
                s.keys("down")
                self.assertFalse(self.selection_is_first(s, popup))
                self.escape_and_type_on(s, popup)

    def test_alt_released_alone_or_after_another_key_opens_the_context_menu(self):
        for keys in ("alt", "alt+down"):
            with self.subTest(keys=keys), self.notepad_with_vrilo3() as s:
                popup = s.open_popup()
                s.drive("keys", keys=keys, idle=0)
                menu = s.wait_window(class_="#32768")
                s.drive("keys", keys="escape", idle=0)
                s.wait_gone(hwnd=menu["hwnd"], visible=1)
                s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)  # the popup stays open
                self.escape_and_type_on(s, popup)

    def test_double_tap_of_ctrl_or_alt_opens_the_popup(self):
        for kind, key in ((2, "ctrl"), (3, "alt")):
            with self.subTest(key=key), self.notepad_with_vrilo3(settings={"hotkey.popup": kind}) as s:
                # Several rounds: a lone Alt that reached notepad leaves its menu bar active
                # only now and then, when the popup wins the race for the foreground.
                for round in range(1, 5):
                    popup = s.open_popup(keys=f"{key} {key}")
                    s.keys("escape")
                    self.wait_back_in_notepad(s, popup)
                    s.type_text("d")
                    s.wait_text(equals="abc" + "d" * round, timeout=3, **NOTEPAD)

    def test_enter_chooses_and_the_focus_returns(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            s.keys("down enter")
            self.wait_back_in_notepad(s, popup)
            s.wait_text(equals="abcBye", **NOTEPAD)  # the second item, pasted
            s.type_text("!")
            s.wait_text(equals="abcBye!", **NOTEPAD)

    def test_after_a_restart_the_target_gets_the_keys_back_every_time(self):
        # The taskbar shows again with the restarted program's icon, above notepad. Hiding the
        # active popup has the system activate the next window in line, the taskbar then, and
        # its late activation took the foreground (and the paste keys) back from notepad.
        with Session() as s:
            s.start("notepad")
            s.wait_focus(**NOTEPAD)
            for _ in range(2):
                vrilo3 = s.start_vrilo3(data=RECORDS)
                s.wait_vrilo3_ready()  # the hotkey registered, not only the frame up
                s.drive("set-foreground", class_="Notepad")
                s.wait_focus(**NOTEPAD)
                text = s.text(**NOTEPAD)
                for key, typed in (("enter", "Hello"), ("escape", "d")) * 3:
                    popup = s.open_popup()
                    s.keys(key)
                    self.wait_back_in_notepad(s, popup)
                    if key == "escape":
                        s.type_text(typed)
                    text += typed
                    s.wait_text(equals=text, timeout=3, **NOTEPAD)
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_double_click_on_an_item_chooses_it(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            tree = s.drive("window-rect", hwnd=popup["hwnd"], child_id=TREE_ID)["rect"]
            # The first row holds "Greeting"; its label starts right of the lines and the icon.
            s.drive("click", x=tree[0] + 60, y=tree[1] + 8, double=1)
            self.wait_back_in_notepad(s, popup)
            s.wait_text(equals="abcHello", **NOTEPAD)

    def test_the_size_the_user_gives_the_popup_is_the_next_popups(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            s.drive("set-size", hwnd=popup["hwnd"], width=300, height=420)
            s.keys("escape")
            self.wait_back_in_notepad(s, popup)
            again = s.open_popup()
            left, top, right, bottom = again["rect"]
            self.assertEqual((right - left, bottom - top), (300, 420))
            s.keys("escape")
            self.wait_back_in_notepad(s, again)
            state = jsonform.read(s.user_dir / "state.json")
            self.assertEqual((state["treeview.width"], state["treeview.height"]), (300, 420))

    def test_opacity_makes_the_popup_a_layered_window(self):
        for opacity, alpha in ((50, 127), (100, None)):
            with self.subTest(opacity=opacity), self.notepad_with_vrilo3({"treeview.opacity": opacity}) as s:
                popup = s.open_popup()
                style = s.drive("window-style", hwnd=popup["hwnd"])
                self.assertEqual(style["layered"], alpha is not None)
                self.assertEqual(style.get("alpha"), alpha)
                self.escape_and_type_on(s, popup)

    def test_f2_renames_the_selected_item(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            s.keys("f2")
            s.wait_window(hwnd=popup["hwnd"], child_class="Edit")
            s.set_text("Renamed", hwnd=popup["hwnd"], child_class="Edit")
            s.keys("enter")  # ends the edit; the popup stays open
            ended = processes.poll_until(
                lambda: not s.window_exists(hwnd=popup["hwnd"], child_class="Edit") or None, 5)
            self.assertTrue(ended, "the label edit did not end")
            self.assertTrue(s.window_exists(hwnd=popup["hwnd"], visible=1))
            self.escape_and_type_on(s, popup)
            # Closing the popup saves the data file.
            s.wait_file(s.app_dir / "data.v3d",
                        until=lambda content: [r.title for r in datafile.decode(content)[1]][:1] == ["Renamed"])

    def test_space_walks_around_and_the_context_menu_opens_from_the_keyboard(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            # The tree answers the driver's questions before it takes the keys queued ahead of
            # them: each state is waited for.
            s.keys("space space space")  # past the last of three items: the first again
            self.assertTrue(processes.poll_until(lambda: self.selection_is_first(s, popup), 5))
            s.keys("shift+space")
            self.assertTrue(processes.poll_until(lambda: not self.selection_is_first(s, popup), 5))
            menu = s.open_popup_menu()
            s.drive("keys", keys="escape", idle=0)
            s.wait_gone(hwnd=menu["hwnd"], visible=1)
            s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)  # the popup stays open
            self.escape_and_type_on(s, popup)

    def test_a_click_outside_the_popup_cancels_it(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            _, _, right, bottom = popup["rect"]
            s.drive("click", x=right + 200, y=bottom - 20)  # inside notepad's edit area
            self.wait_back_in_notepad(s, popup)

    def test_the_popup_hotkey_pressed_while_open_cancels_on_release(self):
        with self.notepad_with_vrilo3() as s:
            popup = s.open_popup()
            s.keys("alt+x")
            self.wait_back_in_notepad(s, popup)

    def test_the_popup_shows_the_border_and_background_colours_of_the_settings(self):
        settings = {"treeview.style.borderColor": BORDER, "treeview.style.backgroundColor": BACKGROUND}
        with self.notepad_with_vrilo3(settings) as s:
            popup = s.open_popup()
            left, top, right, bottom = popup["rect"]
            # The middle of the three border lines carries the colour itself.
            self.assertEqual(s.wait_pixel(left + 1, top + 20, BORDER, name="popup"), BORDER)
            self.assertEqual(s.wait_pixel((left + right) // 2, bottom - 12, BACKGROUND, name="popup"), BACKGROUND)
            self.escape_and_type_on(s, popup)


if __name__ == "__main__":
    main()
