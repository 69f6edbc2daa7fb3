"""One data file on two PCs kept equal by a real sync engine (harness/syncedpcs.py): both PCs
record copies and each renames another item in its popup while the other has changes it has not
saved; then they exit one after the other, in either order. Each save that finds the other PC's
save already in its folder merges both by record: the files end equal, hold every copy and every
edit, and no conflict copy is left, neither the program's nor the engine's."""
import dataclasses
import unittest

from harness import datafile, main
from harness.datafile import KIND_EXPANDED, Record, texts_in, titles
from harness.syncedpcs import SYNC_TIMEOUT, synced_pcs

# Open, so that the popup's tree shows its copies.
HISTORY = dataclasses.replace(datafile.HISTORY, kind=datafile.HISTORY.kind | KIND_EXPANDED)
GREETING = Record(id=2, created=1700000000, modified=1700000000, title="Greeting", data="Hello")
FAREWELL = Record(id=3, created=1700000000, modified=1700000000, title="Farewell", data="Bye")
# What the program logs when the file changed outside while it holds changes of its own.
MERGE_AT_ONCE = "data file changed outside while ours are unsaved"
RENAMED = ["Greeting renamed on PC 1", "Farewell renamed on PC 2"]


class SyncedExitsTest(unittest.TestCase):
    def test_pc1_exits_first(self):
        self.record_rename_and_exit(first=0)

    def test_pc2_exits_first(self):
        self.record_rename_and_exit(first=1)

    def record_rename_and_exit(self, first):
        with synced_pcs(self, [HISTORY, GREETING, FAREWELL]) as pcs:
            sessions = pcs.sessions
            copies = [[f"copy {k} on PC {n + 1}" for k in (1, 2)] for n in range(2)]
            for s, texts in zip(sessions, copies):
                s.copy_and_wait(texts[0])  # unsaved on both

            # PC 2 renames in its open popup; PC 1 renames and saves (the popup's end saves).
            popups = [s.open_popup() for s in sessions]
            sessions[1].rename_item(popups[1], FAREWELL.title, RENAMED[1])
            sessions[0].rename_item(popups[0], GREETING.title, RENAMED[0])
            sessions[0].close_popup(popups[0])
            sessions[0].wait_log("wrriten vrilo3 data")
            # Once PC 1's save is in PC 2's folder, PC 2's popup ends and its save merges.
            pcs.wait_file(1, lambda records: RENAMED[0] in titles(records))
            sessions[1].close_popup(popups[1])
            sessions[1].wait_log("merged vrilo3 data", timeout=SYNC_TIMEOUT)
            # PC 1, with nothing unsaved, takes PC 2's merged save in.
            pcs.wait_in_step(lambda records: set(RENAMED) <= set(titles(records)))
            sessions[0].wait_log("data file taken in again", timeout=SYNC_TIMEOUT)

            for s, texts in zip(sessions, copies):
                s.copy_and_wait(texts[1])  # unsaved on both again
            order = [first, 1 - first]
            # The first exit saves; the other PC, with a copy unsaved, merges it at once.
            merges = sessions[order[1]].log_count(MERGE_AT_ONCE)
            self.assertEqual(sessions[order[0]].exit_vrilo3(pcs.programs[order[0]]), 0)
            sessions[order[1]].wait_log(MERGE_AT_ONCE, timeout=SYNC_TIMEOUT, count=merges + 1)
            every_copy = {text for texts in copies for text in texts}
            records = pcs.wait_in_step(lambda records: every_copy <= set(texts_in(records, HISTORY)))
            self.assertEqual(sessions[order[1]].exit_vrilo3(pcs.programs[order[1]]), 0)

            records = pcs.wait_in_step()
            self.assertEqual(sorted(texts_in(records, HISTORY)), sorted(every_copy))
            self.assertEqual(sorted(r.title for r in records if r.parent == -1), sorted(["History"] + RENAMED))
            self.assertEqual(pcs.wait_nothing_beside(), [[], []], "files beside the data files")


if __name__ == "__main__":
    main()
