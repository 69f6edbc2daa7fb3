"""Hotkeys the program cannot have: one that another program holds at start, and a folder's that
another hotkey of the program already uses, are named in one message at start, with where to
change them, instead of doing nothing without a word."""
import unittest

from harness import Record, Session, locations, main
from harness.datafile import KIND_FOLDER


class TakenHotkeysTest(unittest.TestCase):
    def test_hotkeys_held_elsewhere_are_named_at_start(self):
        # Ctrl+Shift+S is the stock-mode hotkey: the folder's registration fails on it.
        records = [Record(id=1, kind=KIND_FOLDER, title="Snippets", options="hotkey=Ctrl+Shift+S")]
        with Session() as s:
            holder = s.start(locations.V3DRIVE_EXE, "hold-hotkey", "keys=alt+x", "seconds=120", name="holder")
            s.drive("hotkey", keys="alt+x", taken=1)  # the holder has it
            vrilo3 = s.start_vrilo3(data=records)
            box, text = s.message_box()
            self.assertIn("Alt+X: Hotkey to popup data tree", text)
            self.assertIn('Ctrl+Shift+S: "Snippets" (hotkey)', text)
            self.assertIn('"General"', text)
            s.click_button("OK", hwnd=box["hwnd"])
            s.wait_gone(hwnd=box["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assertTrue(holder.running())


if __name__ == "__main__":
    main()
