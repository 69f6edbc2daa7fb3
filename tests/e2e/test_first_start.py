"""Start without a data file: the first-start dialog, creating a data file, and quitting."""
import unittest

from harness import FIRST_START_TITLE, NEW_DATA_FILE_TITLE, Record, Session, datafile, jsonform, main

CREATED_MESSAGE = "A new data file has been successfully set up.\nData is saved each time it is added or edited."
OPENED_MESSAGE = ("A data file has been successfully set.\n"
                  "You can switch it using the right-click menu of the notification area icon.")
RECORDS = [Record(id=1, title="kept", data="kept as it is")]


class FirstStartTest(unittest.TestCase):
    def test_fresh_start_shows_the_first_start_dialog_in_the_desktop_language(self):
        dialogs = {
            "en": (FIRST_START_TITLE, ["Create", "Open Existing File", "Quit"]),
            "ja": ("データファイルの準備", ["作成(C)", "既存のファイルを開く(O)", "終了(Q)"]),
        }
        for language, (caption, labels) in dialogs.items():
            with self.subTest(language=language), Session(f"first_start_{language}", language=language) as s:
                vrilo3 = s.start_vrilo3()
                dialog = s.wait_window(title=caption, class_="#32770")
                for label in labels:
                    self.assertTrue(s.window_exists(hwnd=dialog["hwnd"], child_class="Button", child_text=label), label)
                self.assertTrue(vrilo3.running())

    def test_quit_ends_the_program_without_a_state_file(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3()
            s.click_button("Quit", title=FIRST_START_TITLE)
            vrilo3.wait_exit()
            self.assertTrue((s.user_dir / "settings.json").exists())  # rewritten before the dialog
            self.assertFalse((s.user_dir / "state.json").exists())

    def test_create_sets_up_the_data_file_which_is_first_written_at_exit(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3()
            # A cancelled save dialog brings the first-start dialog back.
            s.click_button("Create", title=FIRST_START_TITLE)
            s.click_button(id=2, title=NEW_DATA_FILE_TITLE)  # Cancel
            s.wait_window(title=FIRST_START_TITLE)

            path = s.app_dir / "mine.v3d"
            self.assertEqual(s.create_data_file_at_first_start(s.win_path(path)), CREATED_MESSAGE)
            state = jsonform.read(s.user_dir / "state.json")
            self.assertEqual(state["data.path"], s.win_path(path))
            self.assertEqual(state["data.format"], "Vrilo3Data1.0")
            self.assertFalse(path.exists())
            self.assertTrue(vrilo3.running())

            s.exit_vrilo3(vrilo3)
            self.assertEqual(path.read_bytes(), datafile.SIGNATURE_11)  # an empty tree

    def open_existing(self, s, path, read_only=None):
        s.click_button("Open Existing File", title=FIRST_START_TITLE)
        s.file_dialog(s.win_path(path), title="Open", read_only=read_only)
        box, text = s.message_box()
        s.click_button("OK", hwnd=box["hwnd"])
        return text

    def test_open_existing_file_read_only_is_used_and_never_written(self):
        with Session() as s:
            s.install_vrilo3()
            path = s.app_dir / "existing.v3d"
            datafile.write(path, RECORDS)
            vrilo3 = s.start_vrilo3()
            self.assertEqual(self.open_existing(s, path, read_only=True), OPENED_MESSAGE)
            s.wait_vrilo3_ready()
            state = jsonform.read(s.user_dir / "state.json")
            self.assertEqual((state["data.path"], state["data.format"], state["data.readOnly"]),
                             (s.win_path(path), "Vrilo3Data1.0", True))
            s.exit_vrilo3(vrilo3)
            self.assertEqual(path.stat().st_mtime, datafile.WRITTEN_AT)
            self.assertEqual(datafile.read(path), RECORDS)

    def test_open_existing_file_of_unknown_format_shows_the_dialog_again(self):
        with Session() as s:
            s.install_vrilo3()
            path = s.app_dir / "notes.txt"
            path.write_bytes(datafile.encode(RECORDS))  # the content is fine; the extension is not
            vrilo3 = s.start_vrilo3()
            # One message: the general one, and the reader's reason under it.
            text = self.open_existing(s, path)
            self.assertTrue(text.startswith("Unknown format.\n\n"), text)
            self.assertIn('does not end in ".v3d"', text)
            s.click_button("Quit", title=FIRST_START_TITLE)
            vrilo3.wait_exit()
            self.assertFalse((s.user_dir / "state.json").exists())


if __name__ == "__main__":
    main()
