"""Runs the Win32 layer's test program (win32_platform_test.exe) on a private e2e desktop.

    python3 tests/win32/test_win32_platform.py     # after scripts/build-windows.sh
    V3_WIN32_TESTS="clipboardTextRoundTrips timerFiresOnItsWindowUntilKilled" python3 ...

The program's own report (one line per test and check) ends up in the session's output folder
and, on failure, in the assertion message.
"""
import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from harness import Session, locations, main  # noqa: E402

TEST_EXE = locations.DIST / "test-tools" / "win32_platform_test.exe"


class Win32PlatformTest(unittest.TestCase):
    def test_platform_program_passes(self):
        if not TEST_EXE.exists():
            raise unittest.SkipTest(f"the Win32 test program is not built ({TEST_EXE})")
        with Session(needs_vrilo3=False) as s:
            program = s.start(TEST_EXE, *os.environ.get("V3_WIN32_TESTS", "").split())
            code = program.wait_exit(timeout=120)
            program.close_log()
            report = (s.out_dir / f"{TEST_EXE.stem}.log").read_text(errors="replace")
            print(report)
            self.assertEqual(code, 0, report)


if __name__ == "__main__":
    main()
