"""The end of the logon: the program agrees, saves its data file and ends."""
import unittest

from harness import Record, Session, datafile, main
from harness.datafile import KIND_FOLDER, KIND_PERMANENT

RECORDS = [
    Record(KIND_FOLDER, 0, 10, -1, 1700000000, 1700000000, "Folder", "", ""),
    Record(KIND_PERMANENT, 0, 11, 10, 1700000001, 1700000001, "Item", "text", ""),
]


class SessionEndTest(unittest.TestCase):
    def test_the_logon_end_saves_the_data_and_ends_the_program(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            path = s.app_dir / "data.v3d"
            path.unlink()  # so that only a save can bring it back
            frame = s.frame_window()
            agreed = s.drive("send-message", hwnd=frame, msg="WM_QUERYENDSESSION")["result"]
            self.assertEqual(agreed, 1)
            self.assertEqual(datafile.read(path), RECORDS)
            s.drive("send-message", hwnd=frame, msg="WM_ENDSESSION", wparam=1)
            self.assertEqual(vrilo3.wait_exit(), 0)


if __name__ == "__main__":
    main()
