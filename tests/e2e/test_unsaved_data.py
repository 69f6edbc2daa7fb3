"""Nothing is lost when the data file cannot take the data: a data file that does not read is
never written, whatever ends the session, and the next start says where it is and why; a data
plug-in that reports a write it did not make leaves the data file as it was and the session's
data in an emergency copy; a full disk at exit keeps the session's data in the emergency copy,
and the message says so."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import Record, Session, datafile, locations, main
from harness.datafile import KIND_PERMANENT, history_folder, texts_in
from harness.vrilo3 import FIRST_START_TITLE

HOLLOW_PLUGIN = locations.DIST / "test-tools" / "v3hollow.dll"
HISTORY = history_folder(1, "number=no")
SETTINGS = {"debug": True}  # the debug log shows when a copy has been taken


def emergency_copies(s):
    return sorted((s.user_dir / "backup").glob("*.emergency-*.v3d"))


class UnsavedDataTest(unittest.TestCase):
    def quit_without_saving(self, s, vrilo3):
        """"Exit(&X)" with a save that fails: the message is answered "quit without saving" and the
        question after it "Yes". Returns the message's text."""
        s.choose_exit()
        box, text = s.message_box()
        s.click_button("Cancel", hwnd=box["hwnd"])
        question, asked = s.message_box()
        self.assertIn("Quit without saving", asked)
        s.click_button("Yes", hwnd=question["hwnd"])
        self.assertEqual(vrilo3.wait_exit(10), 0)
        return text

    def test_an_unreadable_json_file_outlives_the_end_of_the_logon_and_is_named_at_the_next_start(self):
        unreadable = b'{"format": "Vrilo3 JSON", "items": [{"title": "cut off'
        with Session() as s:
            s.install_vrilo3()
            path = s.app_dir / "mine.v3json"
            path.write_bytes(unreadable)
            vrilo3 = s.start_vrilo3(state={"data.path": s.win_path(path), "data.format": "Vrilo3 JSON"})
            box, text = s.message_box()
            self.assertIn("could not be read", text)
            self.assertIn(s.win_path(path), text)
            self.assertIn("not valid JSON", text)  # the plug-in's own words
            s.click_button("OK", hwnd=box["hwnd"])
            s.wait_window(title=FIRST_START_TITLE)
            # The logon ends over the first-start dialog.
            frame = s.frame_window()
            self.assertEqual(s.drive("send-message", hwnd=frame, msg="WM_QUERYENDSESSION")["result"], 1)
            s.drive("send-message", hwnd=frame, msg="WM_ENDSESSION", wparam=1)
            vrilo3.wait_exit(10)
            self.assertEqual(path.read_bytes(), unreadable)
            self.assertEqual(list(s.app_dir.glob("mine.v3json.~*")), [])

            # The next start says again where the file is and why it did not read.
            vrilo3 = s.start(s.app_dir / "vrilo3.exe", cwd=s.app_dir)
            box, text = s.message_box()
            self.assertIn(s.win_path(path), text)
            self.assertIn("not valid JSON", text)
            s.click_button("OK", hwnd=box["hwnd"])
            s.click_button("Quit", title=FIRST_START_TITLE)
            self.assertEqual(vrilo3.wait_exit(10), 0)
            self.assertEqual(path.read_bytes(), unreadable)

    def test_a_plugin_that_reports_a_write_it_did_not_make_leaves_the_file_and_keeps_the_session(self):
        original = b"what the hollow plug-in never reads nor writes"
        with Session() as s:
            s.install_vrilo3()
            shutil.copy(HOLLOW_PLUGIN, s.app_dir / "rw_plugin" / "v3hollow.dll")
            path = s.app_dir / "d.hollow"
            path.write_bytes(original)
            vrilo3 = s.start_vrilo3(state={"data.path": s.win_path(path), "data.format": "Hollow"}, settings=SETTINGS)
            s.wait_vrilo3_ready()
            s.copy_and_wait("copied here")
            text = self.quit_without_saving(s, vrilo3)
            self.assertEqual(path.read_bytes(), original)
            self.assertIn("the file it wrote is empty", text)
            copies = emergency_copies(s)
            self.assertEqual(len(copies), 1)
            self.assertIn(s.win_path(copies[0]), text)
            saved = datafile.read(copies[0])
            self.assertEqual([r.title for r in saved if r.parent == -1], ["History", "kept"])
            self.assertEqual(texts_in(saved, HISTORY), ["copied here"])
            self.assertEqual(list(s.app_dir.glob("d.hollow.~*")), [])

    def test_a_full_disk_at_exit_keeps_the_session_in_the_emergency_copy_and_says_so(self):
        if os.geteuid() != 0:
            self.skipTest("a small file system needs root to mount")
        with tempfile.TemporaryDirectory(prefix="v3-small-disk-") as mount_point, Session() as s:
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mount_point], check=True)
            try:
                self.run_full_disk(s, Path(mount_point))
            finally:
                subprocess.run(["umount", "-l", mount_point], check=False)

    def run_full_disk(self, s, disk):
        s.install_vrilo3()
        (s.prefix / "dosdevices" / "e:").symlink_to(disk)
        records = [HISTORY] + [Record(KIND_PERMANENT, 0, 100 + i, -1, 1700000000, 1700000000, f"item {i}",
                                      f"text {i}", "") for i in range(50)]
        datafile.write(disk / "d.v3d", records)
        original = (disk / "d.v3d").read_bytes()
        filler = os.open(disk / "filler", os.O_WRONLY | os.O_CREAT)  # the rest of the disk
        try:
            while os.write(filler, b"\0" * 4096):
                pass
        except OSError:
            pass
        finally:
            os.close(filler)
        vrilo3 = s.start_vrilo3(state={"data.path": "E:\\d.v3d", "data.format": "Vrilo3Data1.0"}, settings=SETTINGS)
        s.wait_vrilo3_ready()
        s.copy_and_wait("copied onto a full disk")
        text = self.quit_without_saving(s, vrilo3)
        self.assertIn("The disk is full.", text)
        self.assertIn("E:\\d.v3d", text)
        self.assertEqual((disk / "d.v3d").read_bytes(), original)
        copies = emergency_copies(s)
        self.assertEqual(len(copies), 1)
        self.assertIn(s.win_path(copies[0]), text)
        saved = datafile.read(copies[0])
        self.assertEqual([r for r in saved if r.parent != HISTORY.id], records)
        self.assertEqual(texts_in(saved, HISTORY), ["copied onto a full disk"])


if __name__ == "__main__":
    main()
