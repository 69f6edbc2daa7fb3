"""A paste by keys knows when its target has read the clipboard. Into a target that reads it only
well after the paste key, as a busy program does, every piece of a key-press item and the old
clipboard put back afterwards arrive in order; WordPad, which reads through OLE, gets them too. A
target where the paste key does nothing holds the program up only briefly, and what was pasted
stays on the clipboard after the program has ended."""
import unittest

from harness import Record, Session, locations, main
from harness.processes import poll_until

V3LATE_EXE = locations.DIST / "test-tools" / "v3late.exe"
LATE_READER = {"class_": "V3LateReader", "child_class": "Edit"}
WORDPAD_EXE = r"C:\Program Files\Windows NT\Accessories\wordpad.exe"
WORDPAD = {"class_": "WORDPADTOP", "child_class": "RichEdit20W"}
# Far past the paste delay (50 ms): the program must wait for the read, not for the delay.
READS_AFTER_MS = 700
TWO_PIECES = "first<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>second"
OLD_CLIPBOARD = "old clipboard"


class LateReaderTest(unittest.TestCase):
    def paste_into_late_reader(self, s, data, reader_args, settings=None, clipboard=None):
        return self.paste_into(s, data, [V3LATE_EXE, *reader_args], LATE_READER, settings, clipboard)

    def paste_into(self, s, data, target_command, target, settings=None, clipboard=None):
        """Starts the program with one item and the target in front, then pastes the item with
        the popup; returns the program's process."""
        vrilo3 = s.start_vrilo3(data=[Record(id=1, title="Item", data=data)], settings=settings or {})
        s.wait_vrilo3_ready()
        s.start(*target_command, name=target["class_"].lower())
        s.wait_focus(**target)
        if clipboard is not None:
            s.set_clipboard(clipboard)
        popup = s.open_popup()
        s.keys("enter")
        s.wait_gone(hwnd=popup["hwnd"], visible=1)
        return vrilo3

    def test_each_piece_of_a_key_press_item_reaches_a_late_reader(self):
        with Session() as s:
            vrilo3 = self.paste_into_late_reader(s, TWO_PIECES, [READS_AFTER_MS])
            s.wait_text(equals="first\r\nsecond", **LATE_READER)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_read_asked_for_during_a_key_chords_delay_is_answered(self):
        with Session() as s:
            # The reader asks for the first piece while the program waits out the chord's 3 s.
            vrilo3 = self.paste_into_late_reader(s, "first<vriloMACRO_KEY>ENTER;1;3000</vriloMACRO_KEY>second",
                                                 [READS_AFTER_MS])
            s.wait_text(equals="first\r\nsecond", **LATE_READER)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_the_old_clipboard_comes_back_only_after_the_late_reader_read_the_item(self):
        with Session() as s:
            vrilo3 = self.paste_into_late_reader(s, TWO_PIECES, [READS_AFTER_MS], clipboard=OLD_CLIPBOARD,
                                                 settings={"clipboard.putBackAfterPasting": True})
            s.wait_text(equals="first\r\nsecond", **LATE_READER)
            self.assertTrue(poll_until(lambda: s.clipboard() == OLD_CLIPBOARD, 10))
            self.assertEqual(s.text(**LATE_READER), "first\r\nsecond")
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_wordpad_gets_each_piece_and_then_the_old_clipboard_comes_back(self):
        with Session() as s:
            vrilo3 = self.paste_into(s, TWO_PIECES, [WORDPAD_EXE], WORDPAD, clipboard=OLD_CLIPBOARD,
                                     settings={"clipboard.putBackAfterPasting": True})
            s.wait_text(equals="first\r\nsecond", **WORDPAD)
            self.assertTrue(poll_until(lambda: s.clipboard() == OLD_CLIPBOARD, 10))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_target_that_never_pastes_costs_a_bounded_wait_and_keeps_the_text(self):
        with Session() as s:
            # Nothing may read the clipboard before the end here: a read would count as the target's.
            vrilo3 = self.paste_into_late_reader(s, TWO_PIECES, [0, "ignore"], settings={"debug": True})
            # The second piece waits for a read of the first that never comes, then goes on.
            s.wait_log("did not read the text within 2000 ms")
            s.wait_text(equals="\r\n", **LATE_READER)  # the key press alone
            s.open_popup()  # the program answers again
            s.keys("escape")
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            # The last piece, never read, was handed over as the program ended.
            self.assertEqual(s.clipboard(), "second")


if __name__ == "__main__":
    main()
