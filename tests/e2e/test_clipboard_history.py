"""Clipboard capture: copied texts land in the history folder, stock mode hands them back through
the target's own paste key, and copies marked by password managers leave no trace."""
import json
import subprocess
import unittest

from harness import NOTEPAD, Record, Session, datafile, locations, main, processes
from harness.datafile import KIND_PERMANENT, history_folder, texts_in

HISTORY = history_folder(10, "number=no\ncount=20\nduplicationcheck=no")
V3SECRET_EXE = locations.DIST / "test-tools" / "v3secret.exe"
SETTINGS = {"debug": True}  # the debug log shows when each copy has been taken


class ClipboardHistoryTest(unittest.TestCase):
    def start(self, s, data=(HISTORY,), **settings):
        return s.start_with_notepad(data=list(data), settings={**SETTINGS, **settings})

    def copy_in_notepad(self, s, text):
        before = s.copies_taken(text)
        s.set_text(text, **NOTEPAD)
        s.keys("ctrl+a ctrl+c")
        return s.wait_copy_taken(text, before)

    def history_after_exit(self, s, vrilo3):
        s.exit_vrilo3(vrilo3)
        return texts_in(datafile.read(s.app_dir / "data.v3d"), HISTORY, KIND_PERMANENT)

    def test_text_copied_in_notepad_lands_in_the_history_folder(self):
        with Session() as s:
            vrilo3 = self.start(s)
            self.copy_in_notepad(s, "first copy")
            self.copy_in_notepad(s, "second copy")
            self.assertEqual(self.history_after_exit(s, vrilo3), ["second copy", "first copy"])

    def test_a_copy_marked_by_a_password_manager_is_not_recorded(self):
        marks = [[], ["Clipboard Viewer Ignore"], ["CanIncludeInClipboardHistory=0"],
                 ["CanUploadToCloudClipboard=0"]]
        with Session() as s:
            vrilo3 = self.start(s)
            for i, mark in enumerate(marks):
                secret = f"hunter{i}"
                result = s.start(V3SECRET_EXE, secret, *mark)
                self.assertEqual(result.wait_exit(10), 0)
                self.assertEqual(s.clipboard(), secret)
                # A plain copy afterwards shows that the marked one has been handled (and skipped).
                self.copy_in_notepad(s, f"plain {i}")
            log = (s.user_dir / "debug.log").read_text(encoding="utf-8")
            self.assertNotIn("hunter", log)
            self.assertNotIn("plain", log)
            self.assertEqual(self.history_after_exit(s, vrilo3), ["plain 3", "plain 2", "plain 1", "plain 0"])

    def test_a_marked_copy_right_after_another_change_is_never_recorded(self):
        """A password manager's copy that comes at once after the clipboard was emptied, or after
        a plain copy, with its mark set some milliseconds after its text in the same open: the
        marks are judged with the text they belong to, and a plain copy in notepad before is kept.
        (A plain text that the same program replaces at once is gone before anyone can read it:
        its notice finds the marked copy, which is not taken for it.)"""
        rounds = 8
        with Session() as s:
            vrilo3 = self.start(s)
            for i in range(rounds):
                delay = (3, 30, 300)[i % 3]
                for first, name in (("--empty-first", "emptied"), (f"--plain-first=replaced {i}", "replaced")):
                    marked = s.start(V3SECRET_EXE, first, f"--text-first={delay}", f"hunter{name}{i}",
                                     "CanIncludeInClipboardHistory=0", name=f"v3secret-{name}-{i}")
                    self.assertEqual(marked.wait_exit(10), 0)
                before = s.copies_taken(f"plain {i}")
                s.set_text(f"plain {i}", **NOTEPAD)
                s.keys("ctrl+a ctrl+c")
                # Right after the copy in notepad, without waiting for the program to take it.
                after_plain = s.start(V3SECRET_EXE, f"--text-first={delay}", f"hunterP{i}",
                                      "ExcludeClipboardContentFromMonitorProcessing", name=f"v3secret-plain-{i}")
                self.assertEqual(after_plain.wait_exit(10), 0)
                self.assertEqual(s.clipboard(), f"hunterP{i}")
                s.wait_copy_taken(f"plain {i}", before)
            # A last plain copy shows that every change before it has been handled.
            self.copy_in_notepad(s, "the end")
            self.assertNotIn("hunter", (s.user_dir / "debug.log").read_text(encoding="utf-8"))
            history = [text for text in self.history_after_exit(s, vrilo3) if not text.startswith("replaced")]
            self.assertEqual(history, ["the end"] + [f"plain {i}" for i in reversed(range(rounds))])

    def test_a_copy_in_a_stealthed_program_is_not_recorded(self):
        with Session() as s:
            vrilo3 = self.start(s, stealthPrograms=["NOTEPAD.EXE"])
            s.set_text("unseen", **NOTEPAD)
            s.keys("ctrl+a ctrl+c")
            s.wait_log("WM_CLIPBOARDUPDATE")
            self.assertEqual(self.history_after_exit(s, vrilo3), [])
            self.assertNotIn("unseen", (s.user_dir / "debug.log").read_text(encoding="utf-8"))

    def test_a_password_on_the_clipboard_stays_out_of_the_log_of_a_paste(self):
        with Session() as s:
            item = Record(KIND_PERMANENT, 0, 1, -1, 1700000000, 1700000000, "hello", "Hello", "")
            vrilo3 = self.start(s, data=[item, HISTORY])
            self.assertEqual(s.start(V3SECRET_EXE, "hunter2").wait_exit(10), 0)
            s.open_popup()
            s.keys("enter")
            s.wait_text(equals="Hello", **NOTEPAD)
            log = s.wait_log("closeTreeWindow sel:")
            self.assertNotIn("hunter2", log)
            self.assertEqual(self.history_after_exit(s, vrilo3), [])

    def clipboard_marks(self, s):
        """The privacy marks on the clipboard now, as v3secret --marks sees them."""
        checker = s.start(V3SECRET_EXE, "--marks", name="v3secret-marks")
        self.assertEqual(checker.wait_exit(10), 0)
        checker.close_log()
        lines = (s.out_dir / "v3secret-marks.log").read_text(errors="replace").splitlines()
        return json.loads([line for line in lines if line.startswith("{")][-1])["marks"]

    def test_a_password_put_back_after_a_paste_keeps_its_marks(self):
        with Session() as s:
            item = Record(KIND_PERMANENT, 0, 1, -1, 1700000000, 1700000000, "hello", "Hello", "")
            vrilo3 = self.start(s, data=[item, HISTORY], **{"clipboard.putBackAfterPasting": True})
            self.assertEqual(s.start(V3SECRET_EXE, "hunter2", "CanIncludeInClipboardHistory=0").wait_exit(10), 0)
            s.open_popup()
            s.keys("enter")
            s.wait_text(equals="Hello", **NOTEPAD)
            # The paste is over once the old text is back.
            self.assertTrue(processes.poll_until(lambda: s.clipboard() == "hunter2", 10))
            self.assertEqual(self.clipboard_marks(s), {"ExcludeClipboardContentFromMonitorProcessing": 0,
                                                       "Clipboard Viewer Ignore": 0,
                                                       "CanIncludeInClipboardHistory": 0,
                                                       "CanUploadToCloudClipboard": 0})
            s.exit_vrilo3(vrilo3)

    def test_a_copy_that_allows_the_history_is_recorded(self):
        with Session() as s:
            vrilo3 = self.start(s)
            result = s.start(V3SECRET_EXE, "shared", "CanIncludeInClipboardHistory=1")
            self.assertEqual(result.wait_exit(10), 0)
            s.wait_copy_taken("shared", 0)
            self.assertEqual(self.history_after_exit(s, vrilo3), ["shared"])

    def stock_up(self, s, lines):
        s.keys("ctrl+shift+s")
        s.wait_log("toggleStockMode 1")
        for line in lines:
            self.copy_in_notepad(s, line)
        s.set_text("", **NOTEPAD)

    def tray_icon(self, s):
        """The pixels of the first notification-area icon, as ImageMagick lists them."""
        left, top, _, _ = s.drive("tray-icon")["rect"]
        shot = s.screenshot("tray")
        crop = f"16x16+{left}+{top}"
        return subprocess.run(["convert", str(shot), "-crop", crop, "-depth", "8", "txt:-"],
                              capture_output=True, text=True, check=True, timeout=30).stdout

    def turn_on_stock_mode(self, s):
        """Turns stock mode on with its hotkey; returns the normal and the stock-mode icon."""
        normal = processes.poll_until(lambda: self.tray_icon(s), 10)
        s.keys("ctrl+shift+s")
        s.wait_log("toggleStockMode 1")
        stock = processes.poll_until(lambda: (icon := self.tray_icon(s)) != normal and icon, 10)
        self.assertTrue(stock, "the icon did not change for stock mode")
        return normal, stock

    def test_the_icon_shows_stock_mode_and_changes_back(self):
        with Session() as s:
            vrilo3 = self.start(s)
            normal, _ = self.turn_on_stock_mode(s)
            s.keys("ctrl+shift+s")
            s.wait_log("toggleStockMode 0")
            self.assertTrue(processes.poll_until(lambda: self.tray_icon(s) == normal, 10))
            s.exit_vrilo3(vrilo3)

    def test_a_restarted_shell_gets_the_icon_back_as_it_was(self):
        with Session() as s:
            vrilo3 = self.start(s)
            _, stock = self.turn_on_stock_mode(s)
            # What the shell broadcasts when it starts again; handled once the call returns.
            s.drive("send-message", hwnd=s.frame_window(), msg="registered:TaskbarCreated")
            s.wait_log("TaskbarCreated")
            self.assertTrue(processes.poll_until(lambda: self.tray_icon(s) == stock, 10),
                            "the icon came back without its stock-mode image")
            s.exit_vrilo3(vrilo3)

    def test_stock_mode_pastes_the_copies_first_in_first_out(self):
        with Session() as s:
            vrilo3 = self.start(s)
            self.stock_up(s, ("one", "two", "three"))
            # Quick presses: Ctrl may be up before the program takes the key.
            for expected in ("one", "onetwo", "onetwothree"):
                s.keys("ctrl+v")
                s.wait_text(equals=expected, **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_stock_mode_last_in_first_out_while_ctrl_is_held(self):
        with Session() as s:
            vrilo3 = self.start(s, **{"stockmode.behavior": 2, "stockmode.autoTurnOff": True})
            self.stock_up(s, ("one", "two", "three"))
            s.hold("ctrl")
            for expected in ("three", "threetwo", "threetwoone"):
                s.keys("v")
                s.wait_text(equals=expected, **NOTEPAD)
            s.release("ctrl")
            s.wait_log("toggleStockMode 0")  # the last item turned stock mode off
            s.keys("ctrl+v")  # now notepad's own paste: the clipboard still holds "one"
            s.wait_text(equals="threetwooneone", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_without_a_history_folder_only_stock_mode_reads_every_copy_on_a_thread(self):
        # The thread costs memory: it runs while something records copies, here stock mode
        # alone, and the main window's own notices take the copies before and after it.
        with Session() as s:
            vrilo3 = self.start(s, data=(Record(id=1, title="Greeting", data="Hello"),))
            self.copy_in_notepad(s, "noticed")
            self.assertEqual(s.log_count("clipboard reader started"), 0)
            self.stock_up(s, ("one", "two"))
            s.wait_log("clipboard reader started")
            for expected in ("one", "onetwo"):
                s.keys("ctrl+v")
                s.wait_text(equals=expected, **NOTEPAD)
            s.keys("ctrl+shift+s")
            s.wait_log("toggleStockMode 0")
            s.wait_log("clipboard reader stopped")
            self.copy_in_notepad(s, "after")
            s.exit_vrilo3(vrilo3)


if __name__ == "__main__":
    main()
