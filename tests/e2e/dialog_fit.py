"""Steps of the dialog-fit tests: every dialog of the program opened on one desktop, each checked
to lie inside the work area with each of its controls inside it (the settings pages may scroll
instead, when the screen is too short for them)."""
import unittest

from harness import NOTEPAD, Record, Session
from settings_steps import PAGE_COUNT, open_settings, wait_page

# The dialogs' captions and the first start's Quit button in each language.
TITLES = {
    "en": {"first": "Preparing Data Files", "quit": "Quit", "edit": "Edit Item", "add": "Add Item", "find": "Find",
           "keys": "Key Event Configuration by Window", "about": "About Vrilo3 SE", "consent": "Run This Item?"},
    "ja": {"first": "データファイルの準備", "quit": "終了(Q)", "edit": "アイテムの編集", "add": "アイテムの追加", "find": "検索",
           "keys": "ウィンドウごとのキーイベント設定", "about": "Vrilo3 SE について",
           "consent": "この項目を実行しますか?"},
}
RECORDS = [Record(id=1, title="Greeting", data="Hello"), Record(id=2, title="Farewell", data="Bye"),
           # From another file: it asks before it starts anything.
           Record(id=3, title="Theirs", data="<vriloMACRO>$SHELL<notepad>$SHELL</vriloMACRO>",
                  options="launch=ask\r\nhotkey=Ctrl+Alt+J")]
WS_VSCROLL = 0x00200000
KEY_ADD_ID = 1071


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


class DialogFitCase(unittest.TestCase):
    SCALES = []  # (dpi, desktop size, language) of each session
    def assert_fits(self, s, dialog, name):
        work = s.drive("work-area")["rect"]
        rects = s.drive("window-rect", hwnd=dialog["hwnd"])
        self.assertTrue(inside(rects["rect"], work), f"{name}: {rects['rect']} is not inside the work area {work}")
        client = rects["client"]
        children = [c for c in s.drive("list-children", hwnd=dialog["hwnd"])["children"] if c["visible"]]
        # A shown settings page holds its own controls: they may lie below a page that scrolls.
        paged = set()
        for page in (c for c in children if c["class"] == "#32770"):
            scrolls = s.drive("window-style", hwnd=page["hwnd"])["style"] & WS_VSCROLL
            for control in s.drive("list-children", hwnd=page["hwnd"])["children"]:
                paged.add(control["hwnd"])
                if not control["visible"]:
                    continue
                left, top, right, bottom = control["rect"]
                area = page["rect"] if not scrolls else [page["rect"][0], top, page["rect"][2], bottom]
                self.assertTrue(inside(control["rect"], area), f"{name}: {control} is outside its page {page}")
        for child in children:
            if child["hwnd"] not in paged:
                self.assertTrue(inside(child["rect"], client), f"{name}: {child} is outside the dialog {client}")

    def close(self, s, dialog):
        s.keys("escape")
        s.wait_gone(hwnd=dialog["hwnd"])

    def check_every_dialog(self, s, language):
        titles = TITLES[language]
        vrilo3 = s.start_vrilo3()
        first = s.wait_window(title=titles["first"], class_="#32770")
        self.assert_fits(s, first, "first start")
        s.click_button(titles["quit"], hwnd=first["hwnd"])
        vrilo3.wait_exit()

        vrilo3 = s.start_with_notepad(data=RECORDS)
        popup = s.open_popup()
        for keys, title in (("e", titles["edit"]), ("n d", titles["add"])):
            s.open_popup_menu()
            s.drive("keys", keys=keys, idle=0)
            dialog = s.wait_window(title=title, class_="#32770")
            self.assert_fits(s, dialog, title)
            self.close(s, dialog)
        s.keys("ctrl+f")
        find = s.wait_window(title=titles["find"], class_="#32770", pid=s.vrilo3_pids()[0])
        self.assert_fits(s, find, "Find")
        self.close(s, find)
        s.close_popup(popup)

        s.icon_menu("add")  # from the icon: centred on the icon's monitor, not in a corner
        add = s.wait_window(title=titles["add"], class_="#32770")
        self.assert_fits(s, add, "Add Item from the icon")
        self.close(s, add)

        dialog = open_settings(s, language)
        for page in range(PAGE_COUNT):
            wait_page(s, dialog, page)
            self.assert_fits(s, dialog, f"settings page {page}")
            if page < PAGE_COUNT - 1:
                s.keys("ctrl+tab")
        s.keys("ctrl+shift+tab")  # the key events page
        wait_page(s, dialog, PAGE_COUNT - 2)
        s.click_button(id=KEY_ADD_ID, hwnd=dialog["hwnd"])
        editor = s.wait_window(title=titles["keys"], class_="#32770")
        self.assert_fits(s, editor, "key event editor")
        self.close(s, editor)
        self.close(s, dialog)

        s.tray_click("right")
        s.wait_window(class_="#32768")
        s.drive("keys", keys="h", idle=0)
        s.drive("keys", keys="v", idle=0)  # "About Vrilo3 SE(&V)"
        about = s.wait_window(title=titles["about"], class_="#32770")
        self.assert_fits(s, about, "About")
        self.close(s, about)
        s.wait_focus(**NOTEPAD)

        s.keys("ctrl+alt+j")
        consent = s.wait_window(title=titles["consent"], class_="#32770")
        self.assert_fits(s, consent, "the question of an item from another file")
        self.close(s, consent)  # Cancel: nothing starts
        s.wait_focus(**NOTEPAD)
        self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_every_dialog_fits_at_every_scale(self):
        for dpi, screen, language in self.SCALES:
            with self.subTest(dpi=dpi, screen=screen, language=language), \
                    Session(f"fit-{dpi}-{screen}-{language}", dpi=dpi, desktop_size=screen, language=language) as s:
                self.check_every_dialog(s, language)

