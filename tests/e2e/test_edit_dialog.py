"""The edit dialog over the popup: a new item written in it is pasted, an item whose name is cleared
is refused with the dialog left open, and the Japanese menu and dialog as the user sees them."""
import unittest

from harness import NOTEPAD, TREE_ID, Record, datafile, jsonform, main, popup_over_notepad

RECORDS = [
    Record(id=1, title="Greeting", data="Hello"),
    Record(id=2, title="Farewell", data="Bye"),
    Record(kind=datafile.KIND_FOLDER, id=3, title="Folder", options="clearrec=1"),
    Record(id=4, parent=3, title="Inside", data="in"),
]
DATA_EDIT_ID = 1008
NAME_EDIT_ID = 1039
KIND_LIST_ID = 1019
ICON_LIST_ID = 1020
SNIPPET_LIST_ID = 1048
OPTION_EDIT_ID = 1009
FILE_BUTTON_ID = 57638
CB_GETCOUNT = 0x146
CB_GETDROPPEDWIDTH = 0x15F


class EditDialogTest(unittest.TestCase):
    def popup_over_notepad(self, language="en"):
        """vrilo3 with the popup open over notepad (which holds "abc"); it must exit cleanly."""
        return popup_over_notepad("abc", language, data=RECORDS)

    def test_new_data_written_in_the_dialog_is_added_after_the_selection_and_pastes(self):
        with self.popup_over_notepad() as (s, popup):
            s.open_popup_menu()
            s.drive("keys", keys="n d", idle=0)  # New -> Data
            dialog = s.wait_window(title="Add Item", class_="#32770")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.type_text("  written\n  here")  # Tab would move on to the next control
            # All typed before OK, which the driver sends as a command, not as a key behind them.
            s.wait_text(equals="  written\r\n  here", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.click_button(id=1, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            # Named by its data, placed after the selected first item and selected itself.
            items = s.wait_tree(lambda items: len(items) == 4, hwnd=popup["hwnd"])
            self.assertEqual([i["text"] for i in items], ["Greeting", "written here", "Farewell", "Folder"])
            self.assertTrue(items[1]["selected"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.keys("enter")
            s.wait_text(equals="abc  written\r\n  here", **NOTEPAD)
            s.wait_file(s.app_dir / "data.v3d",
                        until=lambda content: "written here" in [r.title for r in datafile.decode(content)[1]])

    def test_an_edited_item_without_a_name_is_refused_and_the_dialog_stays(self):
        with self.popup_over_notepad() as (s, popup):
            s.open_popup_menu()
            s.drive("keys", keys="e", idle=0)  # Edit
            dialog = s.wait_window(title="Edit Item", class_="#32770")
            self.assertEqual(s.text(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID), "Hello")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.keys("ctrl+a")  # selects the whole text, which typing then replaces
            s.type_text("Hi")
            s.wait_text(equals="Hi", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.set_text("", hwnd=dialog["hwnd"], child_id=NAME_EDIT_ID)
            s.click_button(id=1, hwnd=dialog["hwnd"])
            self.assertEqual(s.answer_message(id=1), "Name cannot be empty.")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=NAME_EDIT_ID)  # the field to fill
            s.click_button(id=2, hwnd=dialog["hwnd"])  # Cancel
            s.wait_gone(hwnd=dialog["hwnd"])
            items = s.tree_items(hwnd=popup["hwnd"])
            self.assertEqual(items[0]["text"], "Greeting")  # unchanged
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)  # the popup stayed open
            s.close_popup(popup)

    def test_a_chosen_snippet_or_file_path_replaces_the_selection_of_the_data(self):
        with self.popup_over_notepad() as (s, popup):
            s.open_popup_menu()
            s.drive("keys", keys="e", idle=0)
            dialog = s.wait_window(title="Edit Item", class_="#32770")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.keys("end")  # the caret after "Hello"
            s.click_button(id=FILE_BUTTON_ID, hwnd=dialog["hwnd"])
            s.file_dialog(s.win_path(s.app_dir / "data.v3d"), title="Open")
            s.wait_text(equals="Hello" + s.win_path(s.app_dir / "data.v3d"), hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.keys("ctrl+z")  # one step undoes the whole insertion
            s.wait_text(equals="Hello", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)

            # The shipped snippets, the first chosen from the keyboard in its list.
            count = s.drive("send-message", hwnd=dialog["hwnd"], child_id=SNIPPET_LIST_ID, msg=CB_GETCOUNT)["result"]
            self.assertGreater(count, 5)
            s.keys("end shift+tab shift+tab")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=SNIPPET_LIST_ID)
            s.keys("down")
            s.wait_text(equals="Hello<vriloMACRO>$Y/$M/$D</vriloMACRO>", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)

            # A paste past an edit control's own 30,000 characters is taken whole (two halves: a
            # command line holds fewer than 32,768; short lines, which the control lays out fast).
            half = ("0123456789" * 9 + "\r\n") * 175
            s.set_text(half, hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.set_clipboard(half)
            s.keys("ctrl+end")
            s.drive("send-message", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID, msg="WM_PASTE")
            self.assertEqual(s.text(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID), half + half)
            s.click_button(id=2, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.close_popup(popup)

    def test_a_folder_shows_name_kind_and_options_and_the_size_is_remembered(self):
        with self.popup_over_notepad() as (s, popup):
            s.keys("end")  # the folder, last at the top level
            s.open_popup_menu()
            s.drive("keys", keys="e", idle=0)
            dialog = s.wait_window(title="Edit Item", class_="#32770")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=NAME_EDIT_ID)
            shown = {c["id"] for c in s.drive("list-children", hwnd=dialog["hwnd"])["children"] if c["visible"]}
            self.assertTrue({NAME_EDIT_ID, KIND_LIST_ID, OPTION_EDIT_ID} <= shown)
            self.assertFalse({DATA_EDIT_ID, ICON_LIST_ID, SNIPPET_LIST_ID, FILE_BUTTON_ID} & shown)
            self.assertEqual(s.text(hwnd=dialog["hwnd"], child_id=KIND_LIST_ID), "Regular Folder")
            self.assertEqual(s.text(hwnd=dialog["hwnd"], child_id=OPTION_EDIT_ID), "clearrec=1")
            s.drive("set-size", hwnd=dialog["hwnd"], width=300, height=300)  # below the minimum
            self.assertEqual(self.size(s, dialog), (368, 460))
            s.drive("set-size", hwnd=dialog["hwnd"], width=500, height=600)
            self.assertEqual(self.size(s, dialog), (500, 600))
            s.click_button(id=1, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.close_popup(popup)
            state = jsonform.decode(s.wait_file(s.user_dir / "state.json",
                                                until=lambda content: b'"edit.width": 500' in content))
            self.assertEqual((state["edit.width"], state["edit.height"]), (500, 600))

    def size(self, s, dialog):
        left, top, right, bottom = s.drive("window-rect", hwnd=dialog["hwnd"])["rect"]
        return right - left, bottom - top

    def test_the_japanese_menu_and_dialog(self):
        with self.popup_over_notepad(language="ja") as (s, popup):
            s.open_popup_menu()
            s.screenshot("menu-ja")
            s.drive("keys", keys="n d", idle=0)
            dialog = s.wait_window(title="アイテムの追加", class_="#32770")
            self.assertEqual(s.text(hwnd=dialog["hwnd"], child_id=KIND_LIST_ID), "恒久データ")
            # Shipped snippet captions are wider than the box: its list opens wide enough for them.
            left, _, right, _ = s.drive("find-window", hwnd=dialog["hwnd"], child_id=SNIPPET_LIST_ID)["control"]["rect"]
            dropped = s.drive("send-message", hwnd=dialog["hwnd"], child_id=SNIPPET_LIST_ID, msg=CB_GETDROPPEDWIDTH)
            self.assertGreater(dropped["result"], right - left)
            s.screenshot("edit-dialog-ja")
            s.click_button(id=2, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.open_popup_menu()
            s.drive("keys", keys="d", idle=0)
            box, text = s.message_box(title="Vrilo3 SE")
            self.assertEqual(text, "「Greeting」を削除しますか?")
            s.screenshot("delete-question-ja")
            s.click_button(id=7, hwnd=box["hwnd"])  # No
            s.wait_gone(hwnd=box["hwnd"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.close_popup(popup)


if __name__ == "__main__":
    main()
