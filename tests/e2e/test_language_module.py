"""The language module "v3language.dll": used from the program's own folder, never from the
library search path or the current folder."""
import shutil
import unittest

from harness import FIRST_START_TITLE, Session, locations, main

MODULE = locations.DIST / "test-tools" / "v3language.dll"
MODULE_TITLE = "Preparing Data Files (language module)"


class LanguageModuleTest(unittest.TestCase):
    def setUp(self):
        if not MODULE.exists():
            raise unittest.SkipTest(f"the test language module is not built ({MODULE})")

    def test_the_module_beside_the_program_gives_its_texts(self):
        with Session() as s:
            app_dir = s.install_vrilo3()
            shutil.copy(MODULE, app_dir / "v3language.dll")
            vrilo3 = s.start_vrilo3()
            dialog = s.wait_window(title=MODULE_TITLE, class_="#32770")
            self.assertTrue(s.window_exists(hwnd=dialog["hwnd"], child_class="Button", child_text="Quit (module)"))
            s.click_button("Quit (module)", hwnd=dialog["hwnd"])
            self.assertEqual(vrilo3.wait_exit(), 0)

    def test_a_module_planted_on_the_search_path_or_in_the_current_folder_is_not_loaded(self):
        with Session() as s:
            s.install_vrilo3()
            shutil.copy(MODULE, s.prefix / "drive_c" / "windows" / "system32" / "v3language.dll")
            elsewhere = s.prefix / "drive_c" / "elsewhere"
            elsewhere.mkdir()
            shutil.copy(MODULE, elsewhere / "v3language.dll")
            vrilo3 = s.start(s.app_dir / "vrilo3.exe", cwd=elsewhere)
            dialog = s.wait_window(title=FIRST_START_TITLE, class_="#32770")
            self.assertFalse(s.window_exists(title=MODULE_TITLE, class_="#32770"))
            s.click_button("Quit", hwnd=dialog["hwnd"])
            self.assertEqual(vrilo3.wait_exit(), 0)


if __name__ == "__main__":
    main()
