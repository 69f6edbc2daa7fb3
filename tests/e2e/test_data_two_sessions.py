"""Two copies of the program in two sessions (two Wine prefixes, as two logons or two machines)
run from one folder and share its data file. Whichever exits first, and however close together,
the file stays readable and holds both copies' data: the second save merges the first one's
records with its own, and no conflict copy is left."""
import time
import unittest

from harness import Session, datafile, jsonform, main, processes
from harness.datafile import HISTORY, texts_in
from harness.vrilo3 import APP_TITLE

MESSAGE_BOX_TEXT_ID = 0xFFFF


class TwoSessionsTest(unittest.TestCase):
    # Both orders, and each gap; each run on fresh desktops, so that one run never inherits
    # another's programs.
    def test_a_exits_first_at_once(self):
        self.run_both(first=0, delay=0)

    def test_b_exits_first_at_once(self):
        self.run_both(first=1, delay=0)

    def test_b_exits_first_half_a_second_before(self):
        self.run_both(first=1, delay=0.5)

    def test_a_exits_first_two_seconds_before(self):
        self.run_both(first=0, delay=2)

    def run_both(self, first, delay):
        with Session("a") as a, Session("b") as b:
            a.install_vrilo3()
            folder = a.app_dir
            path = folder / "data.v3d"
            log = folder / "debug.log"
            # The state names the file by a path both prefixes reach (Z: is the root of both).
            state = {"data.path": "Z:" + str(path).replace("/", "\\"), "data.format": "Vrilo3Data1.0"}
            datafile.write(path, [HISTORY])
            jsonform.write(folder / "state.json", state)
            jsonform.write(folder / "settings.json", {"debug": True})
            sessions = [a, b]
            texts = [f"copied in {name}" for name in "ab"]
            # Both programs log to the one folder's debug log; once each has come to its hotkeys
            # its start is over. One start after the other: under Wine (8 and 10 alike) two
            # programs of two prefixes that append to one file at the same moment can write over
            # each other's entries, even through handles that may only append (each wineserver
            # finds the end by itself, where Windows writes there in one step), and every wait
            # here counts entries in that log. The order of the exits is under test, not that of
            # the starts.
            programs = []
            for started, s in enumerate(sessions, start=1):
                programs.append(s.start(folder / "vrilo3.exe", cwd=folder))
                a.wait_file(log, timeout=20, until=lambda content, n=started: content.count(b"registerHotkeys") >= n)
            for taken, (s, text) in enumerate(zip(sessions, texts), start=1):
                s.set_clipboard(text)
                entry = s.copy_entry(text).encode()  # both texts are as long: counted in the shared log
                a.wait_file(log, until=lambda content, e=entry, n=taken: content.count(e) >= n)
            order = [first, 1 - first]
            sessions[order[0]].choose_exit()
            if delay:
                time.sleep(delay)  # the gap between the two exits is what is under test
            sessions[order[1]].choose_exit()
            self.answer_until_both_exit(sessions, programs)

            saved = texts_in(datafile.read(path), HISTORY)
            self.assertEqual(sorted(saved), sorted(texts))
            self.assertEqual(sorted(folder.glob("data.conflict-*.v3d")), [])
            self.assertEqual(list(folder.glob("*.tmp")), [])
            self.assertEqual(list(folder.glob("*.lock")), [])

    def answer_until_both_exit(self, sessions, programs):
        """A message either copy shows at its exit (none is expected) is answered with OK."""
        def pending():
            for s, program in zip(sessions, programs):
                if not program.running():
                    continue
                box = s.drive("find-window", check=False, title=APP_TITLE, class_="#32770",
                              child_id=MESSAGE_BOX_TEXT_ID)
                if box["ok"]:
                    s.click_button("OK", hwnd=box["window"]["hwnd"])
            return not any(program.running() for program in programs)

        processes.poll_until(pending, 20)
        for program in programs:
            self.assertEqual(program.wait_exit(5), 0)


if __name__ == "__main__":
    main()
