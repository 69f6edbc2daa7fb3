"""How the program looks on other screens: Japanese names in an English session (the CJK font is
linked to the UI fonts), the popup's item images and the settings dialog at 150 % and 200 %."""
import unittest

from harness import TREE_ID, Record, Session, main
from settings_steps import PAGE_COUNT, open_settings, wait_page

TVM_GETITEMHEIGHT = 0x111C
JAPANESE = [Record(id=1, title="挨拶の定型文", data="こんにちは"), Record(id=2, title="Greeting", data="Hello")]


class DisplayTest(unittest.TestCase):
    def test_japanese_names_in_an_english_session(self):
        with Session(language="en") as s:
            vrilo3 = s.start_vrilo3(data=JAPANESE)
            s.wait_vrilo3_ready()
            popup = s.open_popup()
            self.assertEqual([item["text"] for item in s.tree_items(hwnd=popup["hwnd"])],
                             ["挨拶の定型文", "Greeting"])
            s.screenshot("japanese-in-english")  # looked at: glyphs, no empty boxes
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_item_images_and_settings_scale_with_the_dpi(self):
        for dpi, row in ((144, 24), (192, 32)):
            with self.subTest(dpi=dpi), Session(dpi=dpi, desktop_size="1600x1400") as s:
                vrilo3 = s.start_vrilo3(data=JAPANESE)
                s.wait_vrilo3_ready()
                popup = s.open_popup()
                height = s.drive("send-message", hwnd=popup["hwnd"], child_id=TREE_ID, msg=TVM_GETITEMHEIGHT)["result"]
                self.assertGreaterEqual(height, row)  # the rows hold images of 24 or 32 pixels
                s.screenshot(f"popup-{dpi}")
                s.close_popup(popup)
                dialog = open_settings(s)
                for page in range(PAGE_COUNT):
                    wait_page(s, dialog, page)
                    s.screenshot(f"settings-{dpi}-page{page}")
                    s.keys("ctrl+tab")
                s.keys("escape")
                s.wait_gone(hwnd=dialog["hwnd"])
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
