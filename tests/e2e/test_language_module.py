"""The program's languages: its own Japanese texts for a Japanese user, and the language module
"v3language.dll", used from the program's own folder, never from the library search path or the
current folder."""
import shutil
import unittest

from harness import FIRST_START_TITLE, Session, locations, main

MODULE = locations.DIST / "test-tools" / "v3language.dll"
MODULE_TITLE = "Preparing Data Files (language module)"
CREATE_ID = 1037  # the first-start dialog's "Create"
MESSAGE_TEXT_ID = 0xFFFF  # the static text of a system message box


class JapaneseTest(unittest.TestCase):
    def test_a_japanese_user_gets_the_japanese_first_start_dialog_and_message(self):
        # Windows are looked up by class and control id: a Japanese text on Wine's command line
        # does not survive a system without the Japanese locale.
        with Session(language="ja") as s:
            vrilo3 = s.start_vrilo3()
            dialog = s.wait_window(class_="#32770", child_id=CREATE_ID)
            self.assertEqual(dialog["title"], "データファイルの準備")
            labels = [child["title"] for child in s.drive("list-children", hwnd=dialog["hwnd"])["children"]]
            self.assertEqual(labels[-3:], ["作成(&C)", "既存のファイルを開く(&O)", "終了(&Q)"])
            s.click_button(id=CREATE_ID, hwnd=dialog["hwnd"])
            s.wait_gone(hwnd=dialog["hwnd"])
            save = s.wait_window(class_="#32770")
            self.assertEqual(save["title"], "データをファイルにエクスポート")
            s.save_file_dialog(s.win_path(s.app_dir / "mine.v3d"))
            box = s.wait_window(class_="#32770", child_id=MESSAGE_TEXT_ID)
            self.assertEqual(s.text(hwnd=box["hwnd"], child_id=MESSAGE_TEXT_ID),
                             "新しいデータファイルを作成しました。\nデータは追加や編集のたびに保存されます。")
            s.click_button(id=1, hwnd=box["hwnd"])
            s.exit_vrilo3(vrilo3)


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
