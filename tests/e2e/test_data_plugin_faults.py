"""A data plug-in that misbehaves inside readDataFile (v3badplugin.dll, built with the tests): an
access violation at Switch Data File, a call that never returns at Import. Each costs one refused
read and a message that says why; the program keeps running, the data file and a text copied just
before stay whole, and the file the plug-in was given is left as it was."""
import shutil
import unittest

from harness import NOTEPAD, Record, Session, datafile, main
from harness.datafile import HISTORY, texts_in
from harness.locations import DIST

BAD_PLUGIN = DIST / "test-tools" / "v3badplugin.dll"
KEPT = Record(id=2, title="kept", data="kept text")
SETTINGS = {"debug": True}  # the debug log shows when a copy has been taken
# Down presses that reach "Import Data (Insert after selected item)..." in the popup's context menu.
CONTEXT_IMPORT_STEPS = 17
# The plug-in's call gets 15 s for a small file before it is stopped; the box follows.
HANG_LIMIT = 15


class DataPluginFaultsTest(unittest.TestCase):
    def start_with_bad_plugin(self, s, command):
        """The program on HISTORY and KEPT with the bad plug-in planted, a text copied; returns the
        process and the file that makes the plug-in do `command`."""
        app_dir = s.install_vrilo3()
        shutil.copy(BAD_PLUGIN, app_dir / "rw_plugin" / "v3badplugin.dll")
        target = app_dir / f"{command}.bad"
        target.write_bytes(command.encode())
        vrilo3 = s.start_vrilo3(data=[HISTORY, KEPT], settings=SETTINGS)
        s.wait_vrilo3_ready()
        s.copy_and_wait("copied before")
        return vrilo3, target

    def assert_nothing_lost(self, s, vrilo3, target, command, notepad_started):
        self.assertTrue(vrilo3.running())
        self.assertEqual(target.read_bytes(), command.encode())
        # Still the session of the data file: a paste works, and the exit saves the copy.
        if not notepad_started:
            s.start("notepad")
        s.wait_focus(**NOTEPAD)
        popup = s.open_popup()
        s.wait_tree(lambda items: "kept" in [i["text"] for i in items], hwnd=popup["hwnd"])
        s.keys("end enter")
        s.wait_text(equals="kept text", **NOTEPAD)
        self.assertEqual(s.exit_vrilo3(vrilo3), 0)
        saved = datafile.read(s.app_dir / "data.v3d")
        self.assertIn("kept", [r.title for r in saved])
        self.assertEqual(texts_in(saved, HISTORY), ["copied before"])

    def test_an_access_violation_at_switch_data_file_is_a_refused_read(self):
        with Session() as s:
            vrilo3, target = self.start_with_bad_plugin(s, "crash")
            s.icon_menu("switch")
            s.file_dialog(s.win_path(target))
            # One message: the file was not taken, and why.
            text = s.answer_message("OK")
            self.assertIn('"Bad Test" failed inside itself (code 0xC0000005)', text)
            self.assertIn(s.win_path(target), text)
            self.assert_nothing_lost(s, vrilo3, target, "crash", notepad_started=False)

    def test_a_read_that_never_returns_at_import_is_stopped_and_refused(self):
        with Session() as s:
            vrilo3, target = self.start_with_bad_plugin(s, "hang")
            s.start("notepad")
            s.wait_focus(**NOTEPAD)
            popup = s.open_popup()
            s.wait_tree(lambda items: "kept" in [i["text"] for i in items], hwnd=popup["hwnd"])
            s.open_popup_menu()
            s.drive("menu-choose", steps=CONTEXT_IMPORT_STEPS)
            s.file_dialog(s.win_path(target), title="Open")
            text = s.answer_message("OK", timeout=HANG_LIMIT + 15)
            self.assertIn(f'"Bad Test" did not finish within {HANG_LIMIT} seconds', text)
            self.assertIn(s.win_path(target), text)
            # Nothing was imported: no folder of it is added.
            items = s.wait_tree(lambda items: "kept" in [i["text"] for i in items], hwnd=popup["hwnd"])
            self.assertEqual([i["text"] for i in items if i["level"] == 0], ["History", "kept"])
            s.close_popup(popup)
            self.assert_nothing_lost(s, vrilo3, target, "hang", notepad_started=True)


if __name__ == "__main__":
    main()
