"""The user's guide's pictures, taken from the real program under Wine in English and Japanese:
the popup, its context menu, the edit dialog and each settings page. They are written into the
built program folder (dist/Vrilo3/docs/images/<language>/), so the guide that ships shows the
build that was tested; the guide's own check then finds every picture its pages name.

    python3 tests/e2e/guide_pictures.py
"""
import subprocess
import sys
import unittest

from harness import Record, Session, datafile, locations, main
from settings_steps import PAGE_COUNT, open_settings, wait_page

PICTURES = locations.PROGRAM_DIR / "docs" / "images"
EDIT_TITLES = {"en": "Edit Item", "ja": "アイテムの編集"}
TREES = {
    "en": [Record(kind=datafile.KIND_FOLDER, id=1, title="Letters"),
           Record(id=2, parent=1, title="Best regards", data="Best regards,\nJane"),
           Record(id=3, parent=1, title="Thank you", data="Thank you for your message."),
           Record(id=4, title="Address", data="1 Main Street"),
           Record(id=5, title="Today", data="<vriloMACRO>$Y-$M-$D</vriloMACRO>")],
    "ja": [Record(kind=datafile.KIND_FOLDER, id=1, title="あいさつ"),
           Record(id=2, parent=1, title="よろしくお願いします", data="よろしくお願いいたします。"),
           Record(id=3, parent=1, title="お礼", data="ありがとうございました。"),
           Record(id=4, title="住所", data="東京都千代田区1-1"),
           Record(id=5, title="今日の日付", data="<vriloMACRO>$Y年$M月$D日</vriloMACRO>")],
}
NAMES = ["popup", "context-menu", "edit-dialog"] + [f"settings-{page}" for page in range(PAGE_COUNT)]


def crop(s, name, rects, folder):
    """The desktop's screenshot cut to the union of the windows' rectangles."""
    shot = s.screenshot(name)
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    right, bottom = max(r[2] for r in rects), max(r[3] for r in rects)
    folder.mkdir(parents=True, exist_ok=True)
    subprocess.run(["convert", str(shot), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                    str(folder / f"{name}.png")], check=True, capture_output=True, timeout=30)


class GuidePictures(unittest.TestCase):
    def take(self, language):
        folder = PICTURES / language
        with Session(f"pictures-{language}", language=language) as s:
            vrilo3 = s.start_with_notepad(data=TREES[language])
            popup = s.open_popup()
            s.keys("right")  # the first folder open
            crop(s, "popup", [s.drive("window-rect", hwnd=popup["hwnd"])["rect"]], folder)
            menu = s.open_popup_menu()
            crop(s, "context-menu", [s.drive("window-rect", hwnd=popup["hwnd"])["rect"], menu["rect"]], folder)
            s.keys("escape")
            s.wait_gone(hwnd=menu["hwnd"])
            s.keys("down")
            s.open_popup_menu()
            s.drive("keys", keys="e", idle=0)
            edit = s.wait_window(title=EDIT_TITLES[language], class_="#32770")
            crop(s, "edit-dialog", [edit["rect"]], folder)
            s.keys("escape")
            s.wait_gone(hwnd=edit["hwnd"])
            s.close_popup(popup)
            dialog = open_settings(s, language)
            for page in range(PAGE_COUNT):
                wait_page(s, dialog, page)
                crop(s, f"settings-{page}", [s.drive("window-rect", hwnd=dialog["hwnd"])["rect"]], folder)
                s.keys("ctrl+tab")
            s.keys("escape")
            s.wait_gone(hwnd=dialog["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
        self.assertEqual(sorted(p.stem for p in folder.glob("*.png")), sorted(NAMES))

    def test_english_pictures(self):
        self.take("en")

    def test_japanese_pictures(self):
        self.take("ja")


if __name__ == "__main__":
    main()
