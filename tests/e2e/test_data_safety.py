"""The data file is never lost: a file that reads only in part is kept aside byte for byte and
the user is told, a file another program replaced while we ran is left as it is with ours beside
it, each save keeps the file it replaces in the backup folder, five generations at most, and a
lock folder that can hold no live lock (dated in the future, holding a sync tool's file) never
stops a save."""
import os
import struct
import time
import unittest

from harness import Record, Session, datafile, jsonform, main
from harness.datafile import HISTORY, KIND_PERMANENT, texts_in

SETTINGS = {"debug": True}  # the debug log shows when a copy has been taken


def items(count, first_id=100):
    return [Record(KIND_PERMANENT, 0, first_id + i, -1, 1700000000, 1700000000, f"item {i}", f"text {i}", "")
            for i in range(count)]


class DataSafetyTest(unittest.TestCase):
    def exit_answering(self, s, vrilo3):
        """"Exit(&X)"; the message the exit save shows is answered with OK. Returns its text."""
        s.choose_exit()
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

    def test_a_file_replaced_by_no_data_file_while_running_is_kept_and_ours_goes_beside_it(self):
        # A data file changed outside merges with ours (test_data_two_sessions); one that no
        # longer reads as a data file cannot, and is left as it is.
        ours = [HISTORY]
        theirs = b"no data file of ours"
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=ours, settings=SETTINGS)
            s.wait_vrilo3_ready()
            s.copy_and_wait("copied here")
            path = s.app_dir / "data.v3d"
            path.write_bytes(theirs)  # a sync tool brings something else under the name
            text = self.exit_answering(s, vrilo3)
            self.assertEqual(path.read_bytes(), theirs)
            conflicts = sorted(s.app_dir.glob("data.conflict-*.v3d"))
            self.assertEqual(len(conflicts), 1)
            self.assertIn(s.win_path(conflicts[0]), text)
            saved = datafile.read(conflicts[0])
            self.assertEqual(texts_in(saved, HISTORY), ["copied here"])
            self.assertEqual(list(s.app_dir.glob("*.tmp")), [])

    def test_saves_keep_backups_five_generations_at_most(self):
        with Session() as s:
            s.install_vrilo3()
            backups = s.user_dir / "backup"
            backups.mkdir()
            data_path = s.win_path(s.app_dir / "data.v3d")
            old_days = [f"202612{day:02d}-093000" for day in range(10, 16)]
            for stamp in old_days:
                datafile.write(backups / datafile.backup_name(data_path, stamp), items(1))
            # An earlier version's backup, named without the tag, and one of another data.v3d:
            # neither counts among this file's generations, and neither is removed.
            datafile.write(backups / "data-20261201-093000.v3d", items(1))
            datafile.write(backups / datafile.backup_name("C:\\elsewhere\\data.v3d", "20261216-093000"), items(1))
            vrilo3 = s.start_vrilo3(data=[HISTORY], settings=SETTINGS)
            s.wait_vrilo3_ready()
            s.copy_and_wait("a change")
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            own = datafile.backup_name(data_path, "")[:-len("-.v3d")]
            kept = sorted(p.name for p in backups.iterdir() if p.name.startswith(own))
            self.assertEqual(len(kept), 5)
            # The newest is the file the save replaced; of the old ones the latest days stay.
            self.assertEqual(kept[:4], [datafile.backup_name(data_path, stamp) for stamp in old_days[2:]])
            self.assertEqual(datafile.read(backups / kept[4]), [HISTORY])
            self.assertEqual(len(list(backups.iterdir())), 7)
            self.assertEqual(list(backups.glob("*.tmp")), [])
            self.assertEqual(texts_in(datafile.read(s.app_dir / "data.v3d"), HISTORY),
                             ["a change"])

    def test_a_lock_folder_that_holds_no_live_lock_never_stops_the_save(self):
        for case in ("dated in the future", "a sync tool's file inside"):
            with self.subTest(case), Session() as s:
                vrilo3 = s.start_vrilo3(data=[HISTORY], settings=SETTINGS)
                s.wait_vrilo3_ready()
                s.copy_and_wait("kept by the save")
                lock = s.app_dir / "data.v3d.lock"
                lock.mkdir()
                if case == "dated in the future":
                    (lock / "holder").write_text("OTHER-PC", encoding="utf-8")
                    an_hour_ahead = time.time() + 3600
                    os.utime(lock, (an_hour_ahead, an_hour_ahead))
                else:
                    (lock / "desktop.ini").write_text("[.ShellClassInfo]\r\n", encoding="utf-8")
                # No message: the exit saves into the data file itself, no conflict copy.
                self.assertEqual(s.exit_vrilo3(vrilo3), 0)
                saved = datafile.read(s.app_dir / "data.v3d")
                self.assertEqual(texts_in(saved, HISTORY), ["kept by the save"])
                self.assertEqual(list(s.app_dir.glob("data.conflict-*")), [])
                log = s.wait_log("lock")
                self.assertIn("data.v3d.lock", log)
                # A folder that held someone else's file stays for its owner.
                self.assertEqual(lock.exists(), case != "dated in the future")


if __name__ == "__main__":
    main()
