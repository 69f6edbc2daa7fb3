"""Where the settings and state files live (portable mode by marker file or folder, else the
roaming AppData folder), their serialised form, and the reset offer when Shift is held at start."""
import time
import unittest

from harness import FIRST_START_TITLE, Record, Session, jsonform, locations, main

GOLDEN = locations.REPO / "tests" / "data" / "config"
FIRST_START_SETTINGS = (GOLDEN / "first-start-settings.json").read_bytes()
RESET_OFFER = ("Select [Yes] to reset the contents of the following files to their default values.\n"
               "Select [No] to start without resetting.")


class FileLocationTest(unittest.TestCase):
    def test_first_start_writes_both_files_where_the_mode_says(self):
        for portable in ("file", "folder", False):
            with self.subTest(portable=portable), Session(f"first_start_portable_{portable}") as s:
                vrilo3 = s.start_vrilo3(portable=portable)
                s.wait_window(title=FIRST_START_TITLE)
                started = int(time.time())
                s.create_data_file_at_first_start(s.win_path(s.app_dir / "mine.v3d"))

                self.assertEqual((s.user_dir / "settings.json").read_bytes(), FIRST_START_SETTINGS)
                state_bytes = (s.user_dir / "state.json").read_bytes()
                state = jsonform.read(s.user_dir / "state.json")
                self.assertEqual(state_bytes, jsonform.serialise(state))
                expected = jsonform.read(GOLDEN / "first-start-state.json")
                expected.update({"data.path": s.win_path(s.app_dir / "mine.v3d"),
                                 "internal.treeId": state["internal.treeId"]})
                self.assertEqual(state, expected)
                self.assertLessEqual(abs(state["internal.treeId"] - started), 60)

                roaming = s.prefix / "drive_c" / "users"
                made = sorted(p.relative_to(roaming) for p in roaming.glob("*/AppData/Roaming/Vrilo3"))
                if portable:
                    self.assertEqual(made, [])
                else:
                    self.assertEqual(len(made), 1)
                    self.assertFalse((s.app_dir / "settings.json").exists())
                s.exit_vrilo3(vrilo3)


class SettingsRewriteTest(unittest.TestCase):
    def test_settings_are_rewritten_at_start_sorted_and_with_unknown_members_kept(self):
        given = {"zz.unknown": {"list": [1, "Grüße", {}], "empty": []}, "debug": False, "clipboard.openDelay": 5}
        expected = jsonform.decode(FIRST_START_SETTINGS)
        expected.update(given)
        with Session() as s:
            s.install_vrilo3()
            compact = '{"zz.unknown":{"list":[1,"Grüße",{}],"empty":[]},"debug":false,"clipboard.openDelay":5}'
            (s.user_dir / "settings.json").write_text(compact, encoding="utf-8")
            vrilo3 = s.start_vrilo3()
            s.wait_window(title=FIRST_START_TITLE)
            self.assertEqual((s.user_dir / "settings.json").read_bytes(), jsonform.serialise(expected))
            s.click_button("Quit", title=FIRST_START_TITLE)
            vrilo3.wait_exit()


class ResetOfferTest(unittest.TestCase):
    def start_holding_shift(self, s):
        s.install_vrilo3()
        s.hold("shift")
        vrilo3 = s.start_vrilo3(data=[Record(id=1, title="kept", data="kept")],
                                settings={"clipboard.openDelay": 7})
        box, text = s.message_box()
        s.release("shift")
        state_path = s.win_path(s.app_dir) + "\\state.json"  # shown without the portable "\\.\\"
        settings_path = s.win_path(s.app_dir) + "\\settings.json"
        self.assertEqual(text, f"{RESET_OFFER}\n\n{state_path}\n{settings_path}")
        return vrilo3, box

    def test_yes_deletes_both_files_and_starts_with_defaults(self):
        with Session() as s:
            vrilo3, box = self.start_holding_shift(s)
            s.click_button("Yes", hwnd=box["hwnd"])
            s.wait_window(title=FIRST_START_TITLE)  # the state file named the data file
            self.assertEqual((s.user_dir / "settings.json").read_bytes(), FIRST_START_SETTINGS)
            self.assertTrue((s.app_dir / "data.v3d").exists())
            s.click_button("Quit", title=FIRST_START_TITLE)
            vrilo3.wait_exit()

    def test_no_keeps_both_files(self):
        with Session() as s:
            vrilo3, box = self.start_holding_shift(s)
            state_before = (s.user_dir / "state.json").read_bytes()
            s.click_button("No", hwnd=box["hwnd"])
            s.wait_vrilo3_ready()  # started with the data file the kept state names
            s.wait_file(s.user_dir / "settings.json", until=lambda b: b != jsonform.serialise({"clipboard.openDelay": 7}))
            self.assertEqual(jsonform.read(s.user_dir / "settings.json")["clipboard.openDelay"], 7)
            s.exit_vrilo3(vrilo3)
            self.assertEqual(jsonform.read(s.user_dir / "state.json")["data.path"],
                             jsonform.decode(state_before)["data.path"])


if __name__ == "__main__":
    main()
