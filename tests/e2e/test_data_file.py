"""The data file named by the state file: loaded at start, written back at "Exit(&X)" and when
the logon ends, never written when it was opened read-only."""
import unittest

from harness import Record, Session, datafile, main
from harness.datafile import KIND_EXPANDED, KIND_FOLDER, KIND_HISTORY, KIND_PERMANENT

RECORDS = [  # depth first, as the program writes them
    Record(KIND_FOLDER | KIND_EXPANDED, 0, 10, -1, 1700000000, 1700000500, "Greetings", "", ""),
    Record(KIND_PERMANENT, 0, 11, 10, 1700000001, 1700000001, "Hello", "Hello,\r\nworld", ""),
    Record(KIND_PERMANENT, 3, 12, 10, 1700000002, 1700000900, "日本語", "こんにちは", "move=top"),
    Record(KIND_FOLDER, 0, 13, 10, 1700000003, 1700000003, "Closed folder", "", ""),
    Record(KIND_PERMANENT, 0, 14, 13, 1700000004, 1700000004, "Inside", "$DATE", ""),
    Record(KIND_HISTORY, 0, 20, -1, 1700000005, 1700000005, "History", "", "count=10"),
    Record(KIND_PERMANENT, 0, 30, -1, 1700000006, 1700000006, "", "untitled text", ""),
]


class DataFileTest(unittest.TestCase):
    def start_with_records(self, s, read_only):
        vrilo3 = s.start_vrilo3(data=RECORDS, read_only=read_only)
        s.wait_vrilo3_ready()  # the data file is loaded (or the first-start dialog would wait)
        return vrilo3, s.app_dir / "data.v3d"

    def test_loaded_records_are_written_back_unchanged_at_exit(self):
        with Session() as s:
            vrilo3, path = self.start_with_records(s, read_only=False)
            self.assertEqual(s.exit_vrilo3(vrilo3, from_tray_menu=True), 0)
            # The same bytes again are not written: the file (and its time) stays as it was.
            self.assertEqual(path.stat().st_mtime, datafile.WRITTEN_AT)
            self.assertEqual(datafile.read(path), RECORDS)
            self.assertEqual(path.read_bytes(), datafile.encode(RECORDS))

    def test_end_of_the_logon_writes_the_records_back_and_agrees(self):
        with Session() as s:
            vrilo3, path = self.start_with_records(s, read_only=False)
            # Sent, not posted: the answer comes after the frame has saved.
            answer = s.drive("send-message", hwnd=s.frame_window(), msg="WM_QUERYENDSESSION")
            self.assertEqual(answer["result"], 1)
            self.assertEqual(datafile.read(path), RECORDS)
            self.assertEqual(list(s.app_dir.glob("*.conflict-*")), [])

    def test_read_only_data_file_is_never_written(self):
        with Session() as s:
            vrilo3, path = self.start_with_records(s, read_only=True)
            s.exit_vrilo3(vrilo3)
            self.assertEqual(path.stat().st_mtime, datafile.WRITTEN_AT)
            self.assertEqual(path.read_bytes(), datafile.encode(RECORDS))


if __name__ == "__main__":
    main()
