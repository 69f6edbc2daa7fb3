"""The data file is never lost: a file that reads only in part is kept aside byte for byte and
the user is told, a file another program replaced while we ran is left as it is with ours beside
it, and each save keeps the file it replaces in the backup folder, five generations at most."""
import struct
import unittest

from harness import Record, Session, datafile, jsonform, main
from harness.datafile import KIND_HISTORY, KIND_PERMANENT
from harness.vrilo3 import COMMAND_EXIT

HISTORY = Record(KIND_HISTORY, 0, 1, -1, 1700000000, 1700000000, "History", "", "number=no\ncount=50")
SETTINGS = {"debug": True}  # the debug log shows when a copy has been taken


def items(count, first_id=100):
    return [Record(KIND_PERMANENT, 0, first_id + i, -1, 1700000000, 1700000000, f"item {i}", f"text {i}", "")
            for i in range(count)]


class DataSafetyTest(unittest.TestCase):
    def exit_answering(self, s, vrilo3):
        """"Exit(&X)"; the message the exit save shows is answered with OK. Returns its text."""
        s.drive("post-message", hwnd=s.frame_window(), msg="WM_COMMAND", wparam=COMMAND_EXIT)
        box, text = s.message_box()
        s.click_button("OK", hwnd=box["hwnd"])
        self.assertEqual(vrilo3.wait_exit(10), 0)
        return text

    def test_a_damaged_file_is_kept_aside_and_what_was_read_is_saved(self):
        records = items(30)
        good = datafile.encode(records)
        # Record 11 declares a data size of 0x7FFFFFFF: the rest of the file cannot be read.
        at = len(datafile.encode(records[:10])) + 22 + len(records[10].title.encode("utf-16-le"))
        damaged = good[:at] + struct.pack("<I", 0x7FFFFFFF) + good[at + 4:]
        with Session() as s:
            s.install_vrilo3()
            path = s.app_dir / "data.v3d"
            path.write_bytes(damaged)
            jsonform.write(s.user_dir / "state.json", {"data.path": s.win_path(path), "data.format": "Vrilo3Data1.0"})
            vrilo3 = s.start(s.app_dir / "vrilo3.exe", cwd=s.app_dir)
            box, text = s.message_box()
            kept = sorted(s.app_dir.glob("data.v3d.damaged-*"))
            self.assertEqual(len(kept), 1)
            self.assertEqual(kept[0].read_bytes(), damaged)
            self.assertIn("10 records were read", text)
            self.assertIn(s.win_path(kept[0]), text)
            self.assertIn(s.win_path(path), text)
            s.click_button("OK", hwnd=box["hwnd"])
            s.wait_vrilo3_ready()
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assertEqual(datafile.read(path), records[:10])
            self.assertEqual(kept[0].read_bytes(), damaged)
            self.assertEqual(sorted(s.app_dir.glob("data.v3d.damaged-*")), kept)

    def test_a_file_replaced_while_running_is_kept_and_ours_goes_beside_it(self):
        ours = [HISTORY]
        theirs = items(3, first_id=500)
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=ours, settings=SETTINGS)
            s.wait_vrilo3_ready()
            s.copy_and_wait("copied here")
            path = s.app_dir / "data.v3d"
            datafile.write(path, theirs)  # a sync tool brings another version
            text = self.exit_answering(s, vrilo3)
            self.assertEqual(datafile.read(path), theirs)
            conflicts = sorted(s.app_dir.glob("data.conflict-*.v3d"))
            self.assertEqual(len(conflicts), 1)
            self.assertIn(s.win_path(conflicts[0]), text)
            saved = datafile.read(conflicts[0])
            self.assertEqual([r.data for r in saved if r.parent == HISTORY.id], ["copied here"])
            self.assertEqual(list(s.app_dir.glob("*.tmp")), [])

    def test_saves_keep_backups_five_generations_at_most(self):
        with Session() as s:
            s.install_vrilo3()
            backups = s.user_dir / "backup"
            backups.mkdir()
            old_days = [f"202612{day:02d}-093000" for day in range(10, 16)]
            for stamp in old_days:
                datafile.write(backups / f"data-{stamp}.v3d", items(1))
            vrilo3 = s.start_vrilo3(data=[HISTORY], settings=SETTINGS)
            s.wait_vrilo3_ready()
            s.copy_and_wait("a change")
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            kept = sorted(p.name for p in backups.iterdir())
            self.assertEqual(len(kept), 5)
            # The newest is the file the save replaced; of the old ones the latest days stay.
            self.assertEqual(kept[:4], [f"data-{stamp}.v3d" for stamp in old_days[2:]])
            self.assertEqual(datafile.read(backups / kept[4]), [HISTORY])
            self.assertEqual([r.data for r in datafile.read(s.app_dir / "data.v3d") if r.parent == HISTORY.id],
                             ["a change"])


if __name__ == "__main__":
    main()
