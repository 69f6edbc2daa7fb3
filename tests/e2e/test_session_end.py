"""The end of the logon: the program agrees, saves its data file and ends."""
import unittest

from harness import Record, Session, datafile, main
from harness.datafile import KIND_FOLDER, KIND_HISTORY, KIND_PERMANENT

RECORDS = [
    Record(KIND_FOLDER, 0, 10, -1, 1700000000, 1700000000, "Folder", "", ""),
    Record(KIND_PERMANENT, 0, 11, 10, 1700000001, 1700000001, "Item", "text", ""),
    Record(KIND_HISTORY, 0, 20, -1, 1700000002, 1700000002, "History", "", "number=no"),
]


class SessionEndTest(unittest.TestCase):
    def test_the_logon_end_saves_the_data_and_ends_the_program(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS, settings={"debug": True})
            s.wait_vrilo3_ready()
            path = s.app_dir / "data.v3d"
            # A copied text that only a save can bring into the file.
            s.set_clipboard("copied")
            s.wait_copy_taken("copied", 0)
            frame = s.frame_window()
            agreed = s.drive("send-message", hwnd=frame, msg="WM_QUERYENDSESSION")["result"]
            self.assertEqual(agreed, 1)
            saved = datafile.read(path)
            self.assertEqual(saved[:3], RECORDS)
            self.assertEqual([(r.parent, r.data) for r in saved[3:]], [(20, "copied")])
            s.drive("send-message", hwnd=frame, msg="WM_ENDSESSION", wparam=1)
            self.assertEqual(vrilo3.wait_exit(), 0)

    def test_a_cancelled_logon_end_leaves_the_program_working(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS, settings={"debug": True})
            s.wait_vrilo3_ready()
            path = s.app_dir / "data.v3d"
            frame = s.frame_window()
            self.assertEqual(s.drive("send-message", hwnd=frame, msg="WM_QUERYENDSESSION")["result"], 1)
            s.drive("hotkey", keys="alt+x", taken=0)
            # Another program refused: the logon goes on, and so does the program.
            s.drive("send-message", hwnd=frame, msg="WM_ENDSESSION", wparam=0)
            s.drive("hotkey", keys="alt+x", taken=1)
            self.assertEqual(datafile.read(path), RECORDS)
            s.set_clipboard("after")
            s.wait_copy_taken("after", 0)
            self.assertEqual(s.drive("send-message", hwnd=frame, msg="WM_QUERYENDSESSION")["result"], 1)
            self.assertEqual([(r.parent, r.data) for r in datafile.read(path)[3:]], [(20, "after")])
            s.drive("send-message", hwnd=frame, msg="WM_ENDSESSION", wparam=1)
            self.assertEqual(vrilo3.wait_exit(), 0)


if __name__ == "__main__":
    main()
