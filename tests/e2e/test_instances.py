"""One copy per desktop: a second start ends at once and leaves the first one running."""
import unittest

from harness import Record, Session, main


class SingleInstanceTest(unittest.TestCase):
    def test_second_copy_ends_at_once_and_the_first_keeps_running(self):
        with Session() as s:
            first = s.start_vrilo3(data=[Record(id=1, title="one", data="one")])
            s.wait_vrilo3_ready()
            frame = s.frame_window()
            second = s.start(s.app_dir / "vrilo3.exe", name="second", cwd=s.app_dir)
            second.wait_exit()
            self.assertTrue(first.running())
            self.assertEqual(len(s.vrilo3_pids()), 1)
            self.assertEqual(s.frame_window(), frame)
            s.wait_vrilo3_ready(timeout=0)  # still holds its hotkey
            s.exit_vrilo3(first)


if __name__ == "__main__":
    main()
