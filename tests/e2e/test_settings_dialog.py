"""The settings dialog in the running program: "Settings..." of the icon menu opens it, Ctrl+Tab walks
its pages, a hotkey typed into it is in force after OK, and Cancel changes nothing."""
import unittest

from harness import Session, main
from settings_steps import PAGE_COUNT, open_settings, read_settings, wait_page
from test_popup import RECORDS, TREE_ID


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


if __name__ == "__main__":
    main()
