"""The notification-area icon: its right-click menu with every item and "Exit(&X)", and the left
click that opens the popup above and left of the pointer."""
import unittest

from harness import TREE_ID, Session, main, processes, wineprefix
from test_popup import RECORDS


class IconMenuTest(unittest.TestCase):
    def test_right_click_shows_the_icon_menu_and_exit_ends_the_program(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            # A click before the start has ended finds the program not yet idle, which ignores it.
            s.wait_vrilo3_ready()
            s.tray_click("right")
            menu = s.wait_window(class_="#32768")
            listing = s.drive("menu-items", check=False)
            if listing.get("items"):  # readable from here on Windows, not under Wine
                labels = [item["text"] for item in listing["items"]]
                for label in ("Switch Stock Mode(&R)", "Add New Data(&N)...", "Switch Data File(&S)...",
                              "Export Whole Data(&E)...", "Rebuild Data Tree View(&D)", "Settings(&T)...", "Help(&H)",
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

    def test_left_click_opens_the_popup_above_and_left_of_the_pointer(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            click = s.drive("tray-click", button="left")
            popup = s.wait_window(pid=s.vrilo3_pids()[0], class_="#32770", child_id=TREE_ID)
            left, top, right, bottom = popup["rect"]
            # Its lower right corner at the pointer, but above the taskbar, which it never covers.
            work_bottom = s.drive("work-area")["rect"][3]
            if wineprefix.wine_major() < 10:
                # Wine 8's bar (as Windows' taskbar) takes its height from the work area; Wine 10's
                # taskbar takes none, so there the corner is at the pointer itself.
                self.assertLess(work_bottom, click["y"])
            self.assertEqual((right, bottom), (click["x"], min(click["y"], work_bottom)))
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


def menu_windows(s):
    return s.drive("list-windows", class_="#32768")["windows"]


if __name__ == "__main__":
    main()
