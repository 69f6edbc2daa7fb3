"""A settings file that cannot be parsed is not lost: the start keeps it under another name, says
so, and goes on with the defaults, which it writes in its place."""
import unittest

from harness import FIRST_START_TITLE, Session, locations, main

FIRST_START_SETTINGS = (locations.REPO / "tests" / "data" / "config" / "first-start-settings.json").read_bytes()
DAMAGED = b'{"debug": true, "clipboard.openDelay": 5,'


class DamagedSettingsTest(unittest.TestCase):
    def test_damaged_settings_are_kept_aside_and_the_user_is_told(self):
        with Session() as s:
            s.install_vrilo3()
            (s.user_dir / "settings.json").write_bytes(DAMAGED)
            vrilo3 = s.start_vrilo3()
            box, text = s.message_box()
            kept = sorted(s.user_dir.glob("settings.json.broken-*"))
            self.assertEqual(len(kept), 1)
            self.assertEqual(kept[0].read_bytes(), DAMAGED)
            settings_path = s.win_path(s.app_dir) + "\\settings.json"  # shown without the portable "\\.\\"
            self.assertIn(f"could not be read:\n{settings_path}\n", text)
            self.assertIn(f"{settings_path}{kept[0].name[len('settings.json'):]}", text)
            s.click_button("OK", hwnd=box["hwnd"])
            s.wait_window(title=FIRST_START_TITLE)
            self.assertEqual((s.user_dir / "settings.json").read_bytes(), FIRST_START_SETTINGS)
            s.click_button("Quit", title=FIRST_START_TITLE)
            vrilo3.wait_exit()


if __name__ == "__main__":
    main()
