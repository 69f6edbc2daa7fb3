"""Pasting a chosen item into notepad: the text arrives exactly, the old clipboard comes back
when the settings ask for it, Shift+Enter only fills the clipboard, the selection reaches a
"$SEL" item, and the data and state files are written after the popup."""
import unittest

from harness import NOTEPAD, Record, Session, datafile, main
from harness.datafile import KIND_PERMANENT
from harness.processes import poll_until

# The copy is given this long before the clipboard is read: notepad on a desktop shared with
# parallel tests can take longer than the default 50 ms to copy the selection. The paste keeps
# the default delay: the program waits for notepad's read before it changes the clipboard again.
SLOW_TARGET = {"keyEvent.default": {"copy.delay": 300}}
MULTILINE_JAPANESE = "First line\r\n日本語のテキスト、ですね。\r\n\tlast line ✓"


def one_item(data):
    return [Record(KIND_PERMANENT, 0, 1, -1, 1700000000, 1700000000, "Item", data, "")]


class PasteTest(unittest.TestCase):
    def choose_in_notepad(self, s, data, *, settings=None, notepad_text="", clipboard=None, before_popup="",
                          shift=False):
        """Starts the program with one item and notepad, then Alt+X, the item and Enter (with
        Shift held until the popup has gone, as a person holds it); returns the program's process."""
        vrilo3 = s.start_with_notepad(data=one_item(data), settings={**SLOW_TARGET, **(settings or {})})
        if notepad_text:
            s.set_text(notepad_text, **NOTEPAD)
        if clipboard is not None:
            s.set_clipboard(clipboard)
        if before_popup:
            s.keys(before_popup)
        popup = s.open_popup()
        s.keys("down")
        if shift:
            s.hold("shift")
        s.keys("enter")
        s.wait_gone(hwnd=popup["hwnd"], visible=1)
        if shift:
            s.release("shift")
        return vrilo3

    def wait_clipboard(self, s, expected, timeout=5):
        """The clipboard's text once it equals `expected`, or as it is after `timeout` seconds."""
        poll_until(lambda: s.clipboard() == expected, timeout)
        return s.clipboard()

    def test_multiline_japanese_item_arrives_intact_and_the_files_are_written(self):
        with Session() as s:
            vrilo3 = self.choose_in_notepad(s, MULTILINE_JAPANESE)
            self.assertEqual(s.wait_text(equals=MULTILINE_JAPANESE, **NOTEPAD), MULTILINE_JAPANESE)
            # The state file is written after the data file; the data, unchanged by the paste,
            # is not written again.
            state_path = s.user_dir / "state.json"
            s.wait_file(state_path, until=lambda _: state_path.stat().st_mtime > datafile.WRITTEN_AT)
            data_path = s.app_dir / "data.v3d"
            self.assertEqual(datafile.read(data_path), one_item(MULTILINE_JAPANESE))
            self.assertEqual(list(s.app_dir.glob("data.conflict-*")), [])
            s.exit_vrilo3(vrilo3)

    def test_old_clipboard_is_put_back_when_the_setting_is_on(self):
        for put_back, expected in ((True, "old clipboard"), (False, "pasted text")):
            with self.subTest(put_back=put_back), Session(f"put_back_{str(put_back).lower()}") as s:
                vrilo3 = self.choose_in_notepad(s, "pasted text", clipboard="old clipboard",
                                                settings={"clipboard.putBackAfterPasting": put_back})
                s.wait_text(equals="pasted text", **NOTEPAD)
                self.assertEqual(self.wait_clipboard(s, expected), expected)
                s.exit_vrilo3(vrilo3)

    def test_shift_enter_puts_the_text_on_the_clipboard_only(self):
        with Session() as s:
            vrilo3 = self.choose_in_notepad(s, "clipboard only", notepad_text="unchanged", clipboard="before",
                                            shift=True)
            self.assertEqual(self.wait_clipboard(s, "clipboard only"), "clipboard only")
            self.assertEqual(s.text(**NOTEPAD), "unchanged")
            s.exit_vrilo3(vrilo3)

    def test_selection_reaches_an_item_that_uses_it(self):
        with Session() as s:
            vrilo3 = self.choose_in_notepad(s, "<vriloMACRO>[$SEL]</vriloMACRO>", notepad_text="pick me",
                                            before_popup="ctrl+a")
            self.assertEqual(s.wait_text(equals="[pick me]", **NOTEPAD), "[pick me]")
            s.exit_vrilo3(vrilo3)


if __name__ == "__main__":
    main()
