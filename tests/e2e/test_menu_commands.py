"""The icon menu's commands: "Rebuild Data Tree View" after Select Multiple Item leaves no check
boxes and keeps the folder hotkeys (and a paste of items marked with Tab rebuilds the tree too), "Add New Data" puts the new item first at the top, and the
About box names the version the program was built with."""
import re
import unittest

from harness import NOTEPAD, TREE_ID, Record, Session, datafile, locations, main
from harness.datafile import KIND_FOLDER

DATA_EDIT_ID = 1008
PRODUCT_LINE_ID = 1010
TVS_CHECKBOXES = 0x0100
COMMAND_REBUILD = 32781  # "Rebuild Data Tree View"

RECORDS = [
    Record(id=1, title="first", data="one"),
    Record(id=2, kind=KIND_FOLDER, title="Folder", options="hotkey=Ctrl+Alt+J"),
    Record(id=3, parent=2, title="inside", data="two"),
]


def project_version():
    cmake = (locations.REPO / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Vrilo3 VERSION ([0-9.]+)", cmake).group(1)


class MenuCommandsTest(unittest.TestCase):
    def test_rebuild_after_select_multiple_leaves_no_check_boxes_and_folder_hotkeys_work(self):
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=RECORDS)
            popup = s.open_popup()
            s.open_popup_menu()
            s.drive("keys", keys="m", idle=0)  # "Select Multiple Item(&M)"
            s.wait_tree(lambda items: items[0]["checked"], hwnd=popup["hwnd"])
            self.assertTrue(self.tree_style(s, popup) & TVS_CHECKBOXES)
            s.close_popup(popup)

            # The command as the icon menu sends it. Through the menu itself the program stays in
            # front afterwards, and under Wine the next paste into notepad is then lost now and then
            # (as often without the rebuild): the menu's own way is tested by the other commands.
            s.drive("post-message", hwnd=s.frame_window(), msg="WM_COMMAND", wparam=COMMAND_REBUILD)
            s.wait_gone(hwnd=popup["hwnd"], visible="any")  # the old popup window went
            s.wait_focus(**NOTEPAD)
            popup = s.open_popup("ctrl+alt+j")  # the folder's hotkey opens the new popup on it
            items = s.wait_tree(lambda items: any(i["selected"] and i["text"] == "Folder" for i in items),
                                hwnd=popup["hwnd"])
            self.assertEqual([i["text"] for i in items if i["level"] == 0], ["first", "Folder"])
            self.assertFalse(self.tree_style(s, popup) & TVS_CHECKBOXES)
            s.keys("right")
            s.wait_tree(lambda items: any(i["selected"] and i["text"] == "inside" for i in items), hwnd=popup["hwnd"])
            s.keys("enter")
            s.wait_text(equals="two", **NOTEPAD)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assertEqual([r.title for r in datafile.read(s.app_dir / "data.v3d")], ["first", "Folder", "inside"])

    def test_a_paste_of_items_marked_with_tab_leaves_the_next_popup_without_check_boxes(self):
        records = [Record(id=n, title=title, data=str(n)) for n, title in enumerate(["one", "two", "three"], 1)]
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=records)
            popup = s.open_popup()
            s.keys("tab down down tab")  # "one" and "three" marked
            s.wait_tree(lambda items: [i["checked"] for i in items] == [True, False, True], hwnd=popup["hwnd"])
            s.keys("enter")
            s.wait_text(equals="13", **NOTEPAD)
            s.wait_focus(**NOTEPAD)
            popup = s.open_popup()
            self.assertFalse(self.tree_style(s, popup) & TVS_CHECKBOXES)
            self.assertEqual([i["checked"] for i in s.tree_items(hwnd=popup["hwnd"])], [False, False, False])
            s.keys("home down enter")  # "two" alone
            s.wait_text(equals="132", **NOTEPAD)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def tree_style(self, s, popup):
        return s.drive("window-style", hwnd=popup["hwnd"], child_id=TREE_ID)["style"]

    def test_add_new_data_puts_the_item_first_at_the_top(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            s.icon_menu("add")
            dialog = s.wait_window(title="Add Item", class_="#32770")
            s.wait_focus(hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.type_text("added from the icon")
            s.wait_text(equals="added from the icon", hwnd=dialog["hwnd"], child_id=DATA_EDIT_ID)
            s.click_button(id=1, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            saved = datafile.read(s.app_dir / "data.v3d")
            self.assertEqual([(r.title, r.parent) for r in saved][:2], [("added from the icon", -1), ("first", -1)])

    def test_about_names_the_product_and_its_version(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            s.tray_click("right")
            s.wait_window(class_="#32768")
            s.drive("keys", keys="h", idle=0)  # "Help(&H)"
            s.drive("keys", keys="v", idle=0)  # "About Vrilo3 SE(&V)"
            about = s.wait_window(title="About Vrilo3 SE", class_="#32770")
            s.wait_text(equals=f"Vrilo3 SE Version {project_version()}", hwnd=about["hwnd"], child_id=PRODUCT_LINE_ID)
            s.click_button(id=1, hwnd=about["hwnd"])  # "OK(&O)"
            s.wait_gone(hwnd=about["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


class GuideTest(unittest.TestCase):
    def test_the_pages_that_the_help_menu_opens_ship_in_both_languages(self):
        for language in ("en", "ja"):
            for page in ("index.html", "reporting.html"):
                self.assertTrue((locations.PROGRAM_DIR / "docs" / language / page).is_file(), f"{language}/{page}")

    def test_f1_in_a_dialog_opens_its_page_of_the_guide(self):
        # No browser runs under Wine here: the program then says which page it could not open.
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=RECORDS)
            for item, title, page in (("settings", "Settings", "settings.html"), ("add", "Add Item", "edit.html")):
                s.icon_menu(item)
                dialog = s.wait_window(pid=s.vrilo3_pids()[0], class_="#32770", title=title)
                s.keys("f1")
                self.assertIn(f"docs\\en\\{page}", s.answer_message("OK"))
                s.keys("escape")
                s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
