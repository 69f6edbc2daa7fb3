"""One data file on two PCs, kept equal by a real sync engine (two Syncthing instances on the
loopback address only, harness/syncedpcs.py): two sessions (two prefixes), each running the
program on its own synced folder. A save on PC 1 reaches PC 2's folder through the engine; PC 2,
idle, takes it in without a restart, its next popup shows the new item, and its exit writes no
copy beside the file. One item renamed on both PCs while they are apart keeps both names once
they meet, and the user is told."""
import dataclasses
import time
import unittest

from harness import APP_TITLE, datafile, main, processes
from harness.datafile import KIND_EXPANDED, KIND_PERMANENT, Record, texts_in, titles
from harness.syncedpcs import DATA_NAME, SYNC_TIMEOUT, synced_pcs

# Open, so that the popup's tree holds its items from the start.
HISTORY = dataclasses.replace(datafile.HISTORY, kind=datafile.HISTORY.kind | KIND_EXPANDED)
SIGN = Record(KIND_PERMANENT, 0, 2, -1, 1700000000, 1700000000, "Sign", "Kind regards")
CONFLICT_MARK = " (changed on two PCs)"
MESSAGE_TEXT_ID = 0xFFFF  # the static text of a message box


class SyncedDataFileTest(unittest.TestCase):
    def test_a_save_on_one_pc_shows_in_the_other_pcs_next_popup(self):
        with synced_pcs(self, [HISTORY, SIGN]) as pcs:
            pc1, pc2 = pcs.sessions
            text = "saved on PC 1"
            pc1.copy_and_wait(text)  # into the history folder
            popup = pc1.open_popup()
            pc1.close_popup(popup)  # the popup's end saves
            pc1.wait_log("wrriten vrilo3 data")
            saved = time.monotonic()

            pcs.wait_file(1, lambda records: text in texts_in(records, HISTORY))
            pc2.wait_log("data file taken in again", timeout=20)
            taken = time.monotonic()
            print(f"from the save on PC 1 to PC 2's tree holding the item: {taken - saved:.2f} s")

            popup = pc2.open_popup()
            self.assertIn(text, [item["text"] for item in pc2.tree_items(hwnd=popup["hwnd"])])
            pc2.close_popup(popup)
            taken_in = pcs.files[1].read_bytes()

            for s, program in zip(reversed(pcs.sessions), reversed(pcs.programs)):
                self.assertEqual(s.exit_vrilo3(program), 0)
            # Nothing of PC 2's own changed: its exit wrote nothing, so nothing went aside.
            self.assertEqual(pcs.files[1].read_bytes(), taken_in)
            self.assertEqual(pcs.files[0].read_bytes(), taken_in)
            self.assertEqual(pcs.wait_nothing_beside(), [[], []], "files beside the data files")

    def test_one_item_renamed_on_both_pcs_apart_keeps_both_and_tells_the_user(self):
        with synced_pcs(self, [HISTORY, SIGN]) as pcs:
            pc1, pc2 = pcs.sessions
            names = [f"Sign as on PC {n + 1}" for n in range(2)]
            pcs.engine.set_connected(False)
            # PC 2 renames in its popup, still open; PC 1 renames and saves.
            popups = [s.open_popup() for s in pcs.sessions]
            pc2.rename_item(popups[1], SIGN.title, names[1])
            pc1.rename_item(popups[0], SIGN.title, names[0])
            pc1.close_popup(popups[0])
            pc1.wait_log("wrriten vrilo3 data")
            pcs.engine.set_connected(True)
            # PC 1's save reaches PC 2, whose file was not changed: no conflict for the engine.
            pcs.wait_file(1, lambda records: names[0] in titles(records))
            pc2.close_popup(popups[1])  # its save finds PC 1's and merges
            told = pc2.answer_message("OK", timeout=SYNC_TIMEOUT)
            self.assertIn("1 items were changed differently on both sides", told)
            self.assertIn(CONFLICT_MARK, told)
            # Theirs in place, ours beside it, marked; PC 1 takes that in.
            records = pcs.wait_in_step(lambda records: len(records) == 3)
            self.assertEqual(titles(records), ["History", names[0], names[1] + CONFLICT_MARK])
            pc1.wait_log("data file taken in again", timeout=SYNC_TIMEOUT)
            popup = pc1.open_popup()
            self.assertEqual([i["text"] for i in pc1.tree_items(hwnd=popup["hwnd"])],
                             ["History", names[0], names[1] + CONFLICT_MARK])
            pc1.close_popup(popup)
            for s, program in zip(pcs.sessions, pcs.programs):
                self.assertEqual(s.exit_vrilo3(program), 0)
            self.assertEqual(pcs.wait_in_step(), records)
            self.assertEqual(pcs.wait_nothing_beside(), [[], []], "files beside the data files")

    def test_one_item_renamed_and_saved_on_both_pcs_apart_keeps_both_once_they_meet(self):
        with synced_pcs(self, [HISTORY, SIGN]) as pcs:
            names = [f"Sign as on PC {n + 1}" for n in range(2)]
            pcs.engine.set_connected(False)
            for s, name in zip(pcs.sessions, names):
                popup = s.open_popup()
                s.rename_item(popup, SIGN.title, name)
                s.close_popup(popup)
                s.wait_log("wrriten vrilo3 data")
            pcs.engine.scan()  # each engine knows its own PC's change, as after a while apart
            pcs.engine.set_connected(True)
            # The engine keeps the newer file in place and the other as its conflict copy, on
            # both PCs; each program merges the copy into the file and says so.
            told = []

            def message_shown(s):
                return s.window_exists(title=APP_TITLE, class_="#32770", child_id=MESSAGE_TEXT_ID)

            def settled():
                told.extend(s.answer_message("OK") for s in pcs.sessions if message_shown(s))
                return (not any(pcs.beside()) and pcs.engine.in_step(DATA_NAME)
                        and not any(message_shown(s) for s in pcs.sessions))

            self.assertTrue(processes.poll_until(settled, SYNC_TIMEOUT, interval=0.2),
                            f"no settled state: {pcs.beside()}, told {told}")
            self.assertTrue(any("1 items were changed differently in a copy and in the data file" in text
                                and CONFLICT_MARK in text for text in told), told)
            records = pcs.records(0)
            shown = titles(records)[1:]
            self.assertIn(sorted(shown), [sorted([names[0], names[1] + CONFLICT_MARK]),
                                          sorted([names[1], names[0] + CONFLICT_MARK])])
            for s, program in zip(pcs.sessions, pcs.programs):
                self.assertEqual(s.exit_vrilo3(program), 0)
            self.assertEqual(pcs.wait_in_step(), records)
            self.assertEqual(pcs.wait_nothing_beside(), [[], []], "files beside the data files")


if __name__ == "__main__":
    main()
