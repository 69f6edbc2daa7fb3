"""One data file on two PCs, kept equal by a real sync engine (two Syncthing instances on the
loopback address only, harness/syncengine.py): two sessions (two prefixes), each running the
program on its own synced folder. A save on PC 1 reaches PC 2's folder through the engine; PC 2,
idle, takes it in without a restart, its next popup shows the new item, and its exit writes no
copy beside the file."""
import struct
import time
import unittest

from harness import NOTEPAD, Record, Session, datafile, main, processes, syncengine
from harness.datafile import KIND_EXPANDED, KIND_HISTORY, KIND_PERMANENT

# Open, so that the popup's tree holds its items from the start.
HISTORY = Record(KIND_HISTORY | KIND_EXPANDED, 0, 1, -1, 1700000000, 1700000000, "History", "", "number=no\ncount=50")
SIGN = Record(KIND_PERMANENT, 0, 2, -1, 1700000000, 1700000000, "Sign", "Kind regards")
SYNC_TIMEOUT = 60  # the engines' first connection, a scan, and the copy


class SyncedDataFileTest(unittest.TestCase):
    def setUp(self):
        reason = syncengine.unavailable_reason()
        if reason:
            self.skipTest(reason)

    @staticmethod
    def start_with_notepad(s, path):
        """The program on `path`, then notepad in front. The end of the start is read from the debug
        log, as in test_data_two_sessions.py: with two sessions the driver's hotkey question now and
        then answered and then did not end for 40 s."""
        program = s.start_vrilo3(state={"data.path": s.win_path(path), "data.format": "Vrilo3Data1.0"},
                                 settings={"debug": True})
        s.wait_log("registerHotkeys")
        s.start("notepad")
        s.wait_focus(**NOTEPAD)
        return program

    def test_a_save_on_one_pc_shows_in_the_other_pcs_next_popup(self):
        with Session("pc1") as pc1, Session("pc2") as pc2:
            sessions = [pc1, pc2]
            folders = [s.prefix / "drive_c" / "Sync" for s in sessions]
            files = [folder / "data.v3d" for folder in folders]
            for folder in folders:
                folder.mkdir(parents=True)
            datafile.write(files[0], [HISTORY, SIGN])
            initial = files[0].read_bytes()
            with syncengine.SyncthingPair(pc1.work_dir, folders) as engine:
                self.assertTrue(engine.wait_file(files[1], lambda content: content == initial, SYNC_TIMEOUT),
                                "the engine did not bring the data file to PC 2")
                programs = [self.start_with_notepad(s, path) for s, path in zip(sessions, files)]

                text = "saved on PC 1"
                pc1.copy_and_wait(text)  # into the history folder
                popup = pc1.open_popup()
                pc1.close_popup(popup)  # the popup's end saves
                pc1.wait_log("wrriten vrilo3 data")
                saved = time.monotonic()

                def holds_text(content):
                    try:
                        return text in [r.data for r in datafile.decode(content)[1]]
                    except (ValueError, struct.error):  # still being written
                        return False

                self.assertTrue(engine.wait_file(files[1], holds_text, SYNC_TIMEOUT),
                                "the engine did not bring PC 1's save to PC 2")
                pc2.wait_log("data file taken in again", timeout=20)
                taken = time.monotonic()
                print(f"from the save on PC 1 to PC 2's tree holding the item: {taken - saved:.2f} s")

                popup = pc2.open_popup()
                self.assertIn(text, [item["text"] for item in pc2.tree_items(hwnd=popup["hwnd"])])
                pc2.close_popup(popup)
                taken_in = files[1].read_bytes()

                for s, program in zip(reversed(sessions), reversed(programs)):
                    self.assertEqual(s.exit_vrilo3(program), 0)
                # Nothing of PC 2's own changed: its exit wrote nothing, so nothing went aside.
                self.assertEqual(files[1].read_bytes(), taken_in)
                self.assertEqual(files[0].read_bytes(), taken_in)
                # A save's lock folder or the engine's temporary file may be on its way out still;
                # a conflict copy would stay.
                def beside():
                    return [sorted(p.name for p in folder.iterdir() if p.name not in {"data.v3d", ".stfolder"})
                            for folder in folders]

                processes.poll_until(lambda: beside() == [[], []], 10)
                self.assertEqual(beside(), [[], []], "files beside the data files")


if __name__ == "__main__":
    main()
