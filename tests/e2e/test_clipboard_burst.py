"""Copies in bursts are all taken: the change notice only reads the text and the recording
follows while nothing else waits, so the popup still opens at once. (A paste that a held
clipboard refuses is tested in the unit tests: Wine lets a program open the clipboard that
another one holds open.)"""
import json
import re
import time
import unittest

from harness import NOTEPAD, TREE_ID, Record, Session, datafile, locations, main
from harness.datafile import KIND_PERMANENT, history_folder, texts_in

HISTORY = history_folder(10, "number=no\ncount=2000\nduplicationcheck=no")
ITEM = Record(KIND_PERMANENT, 0, 1, -1, 1700000000, 1700000000, "Item", "pasted text", "")
V3BURST = locations.DIST / "test-tools" / "v3burst.exe"
# Seconds from the hotkey to the popup, during a burst and after it, counting the driver's own
# process starts. A program that recorded each copy at its notice was busy for a minute and more;
# how far below this bound it stays (0.2-0.3 s on a quiet machine) is a figure for a benchmark,
# not for a test on a shared machine.
POPUP_WITHIN = 5.0


class ClipboardBurstTest(unittest.TestCase):
    def start(self, s, data, settings=None):
        return s.start_with_notepad(data=data, settings=settings)

    def popup_opens_quickly(self, s):
        started = time.monotonic()
        s.keys("alt+x")
        popup = s.wait_window(timeout=POPUP_WITHIN + 1, pid=s.vrilo3_pids()[0], class_="#32770", child_id=TREE_ID)
        elapsed = time.monotonic() - started
        s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
        s.close_popup(popup)
        self.assertLess(elapsed, POPUP_WITHIN)

    def burst(self, s, count, interval_ms, prefix, popup_during=True):
        """Copies `count` texts from the helper; opens the popup while it runs and after it."""
        helper = s.start(V3BURST, "copy", count, interval_ms, prefix)
        if popup_during:
            self.popup_opens_quickly(s)
        self.assertEqual(helper.wait_exit(count * interval_ms / 1000 + 20), 0)
        self.popup_opens_quickly(s)
        result = json.loads((s.out_dir / "v3burst.log").read_text().splitlines()[-1])
        self.on_time, self.sequences = result["onTime"], result["sequences"]
        return [f"{prefix} {i}" for i in range(count)]

    def recorded(self, s, vrilo3):
        self.assertEqual(s.exit_vrilo3(vrilo3), 0)
        records = datafile.read(s.app_dir / "data.v3d")
        return texts_in(records, HISTORY)[::-1]  # oldest first

    def test_every_copy_of_a_burst_50_ms_apart_that_was_read_is_recorded_in_order(self):
        with Session() as s:
            vrilo3 = self.start(s, [HISTORY], settings={"debug": True})
            # Opening the popup keeps the program busy for about a copy's interval here, and a
            # copy overtaken by the next one meanwhile is gone: the popup opens during the
            # faster burst below, which allows for that.
            copied = self.burst(s, 300, 50, "slow", popup_during=False)
            recorded = self.recorded(s, vrilo3)
            # A copy overtaken by the next before the program could read it is gone on any
            # system; on a loaded machine that can happen 50 ms apart (how often is a figure for
            # a benchmark). Each copy the program did read (its log names the change's number)
            # must be recorded, and the last one, which nothing overtakes, always is.
            log = (s.user_dir / "debug.log").read_text(encoding="utf-8")
            read = {int(n) for n in re.findall(r"clipboard change (\d+) read", log)}
            self.assertIn(self.sequences[-1], read)
            self.assertEqual(recorded, [text for text, n in zip(copied, self.sequences) if n in read])

    def in_order_once_each(self, recorded, copied):
        places = [copied.index(text) for text in recorded]
        self.assertEqual(places, sorted(set(places)))  # in order, none twice, none invented

    def test_a_burst_5_ms_apart_is_nearly_all_recorded_in_order_once_each(self):
        with Session() as s:
            vrilo3 = self.start(s, [HISTORY])
            copied = self.burst(s, 1000, 5, "fast", popup_during=False)
            recorded = self.recorded(s, vrilo3)
            self.in_order_once_each(recorded, copied)
            # How many of the copies that really came 5 ms apart are read depends on how busy
            # the machine is (954-977 of 1,000 on a quiet one): a test asks only that most are,
            # which a reader that lost copies as a rule would fail.
            self.assertGreaterEqual(len(recorded), 0.5 * self.on_time)

    def test_the_popup_opens_at_once_while_a_burst_runs(self):
        with Session() as s:
            vrilo3 = self.start(s, [HISTORY])
            copied = self.burst(s, 1000, 5, "fast")
            # The copies that came while the popup was opening may be overtaken by the next.
            self.in_order_once_each(self.recorded(s, vrilo3), copied)

    def test_our_own_paste_and_put_back_are_never_recorded(self):
        with Session() as s:
            vrilo3 = self.start(s, [ITEM, HISTORY], settings={"clipboard.putBackAfterPasting": True,
                                                            "keyEvent.default": {"paste.delay": 300}})
            helper = s.start(V3BURST, "copy", 1, 0, "copied")
            self.assertEqual(helper.wait_exit(10), 0)
            popup = s.open_popup()
            s.keys("enter")
            s.wait_text(equals="pasted text", **NOTEPAD)
            s.wait_gone(hwnd=popup["hwnd"], visible=1)
            self.popup_opens_quickly(s)  # whatever the paste's notices were, they have been handled
            self.assertEqual(self.recorded(s, vrilo3), ["copied 0"])


if __name__ == "__main__":
    main()
