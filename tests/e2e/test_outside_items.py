"""Items whose text came from outside the user's own hands: copied text inside a command line,
items imported from someone else's file that start programs or name plug-ins, and a portable copy
in a folder that other users may write."""
import unittest

from harness import NOTEPAD, Record, Session, datafile, locations, main, popup_over_notepad
from harness.datafile import KIND_FOLDER

IDOK = 1
IDCANCEL = 2
CONSENT_WHAT_ID = 1310  # the dialog's read-only text: exactly what will run
RUN_ALWAYS_ID = 1312
IMPORT_STEPS = 17  # context-menu entries down to "Import Data ..."
CONSENT_TITLE = "Run This Item?"


class CopiedTextTest(unittest.TestCase):
    def test_the_command_interpreter_never_runs_what_the_clipboard_chains_on(self):
        with Session() as s:
            app_dir = s.install_vrilo3()
            injected, quoted = app_dir / "inj.txt", app_dir / "quoted.txt"
            records = [Record(id=1, title="echo", data="<vriloMACRO>$SHELL<cmd /c echo $CLIP>$SHELL</vriloMACRO>",
                              options="hotkey=Ctrl+Alt+J"),
                       Record(id=2, title="echo to file", options="hotkey=Ctrl+Alt+K",
                              data=f"<vriloMACRO>$SHELL<cmd /c echo $CLIP >{s.win_path(quoted)}>$SHELL</vriloMACRO>")]
            vrilo3 = s.start_with_notepad(data=records)
            # Harmless text runs, as one quoted argument.
            s.set_clipboard("hello world")
            s.keys("ctrl+alt+k")
            self.assertEqual(s.wait_file(quoted, timeout=30).strip(), b'"hello world"')

            s.set_clipboard(f"hello & echo INJECTED> {s.win_path(injected)}")
            s.keys("ctrl+alt+j")
            box, text = s.message_box()
            self.assertTrue(text.startswith("This command was not started, because text from the clipboard"), text)
            self.assertIn('cmd /c echo "hello & echo INJECTED>', text)
            s.click_button(id=IDOK, hwnd=box["hwnd"])
            s.wait_gone(hwnd=box["hwnd"])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assertFalse(injected.exists())


class ImportedItemTest(unittest.TestCase):
    def import_file(self, s, popup, records, summary):
        """Imports `records` through the popup's context menu and closes the summary."""
        datafile.write(s.app_dir / "theirs.v3d", records)
        s.open_popup_menu()
        s.drive("menu-choose", steps=IMPORT_STEPS)
        s.file_dialog(s.win_path(s.app_dir / "theirs.v3d"), title="Open")
        self.assertEqual(s.answer_message(id=IDOK), summary)

    def paste_first_imported(self, s, popup):
        """Into the "Imported" folder, onto its first item, Enter."""
        s.wait_focus(hwnd=popup["hwnd"], child_class="SysTreeView32")
        s.keys("right down enter")

    def test_a_plugin_outside_the_plugin_folder_loads_nothing_and_says_why(self):
        with popup_over_notepad(data=[Record(id=1, title="mine", data="mine")]) as (s, popup):
            # A real library waits outside: had it been loaded, it would answer with a UUID.
            outside = s.app_dir.parent / "outside"
            outside.mkdir()
            (outside / "x.dll").write_bytes((s.app_dir / "plugin" / "v3macro.dll").read_bytes())
            self.import_file(s, popup, [Record(id=1, title="Greeting A",
                                               data="<vriloMACRO>$PLUG-IN<..\\outside\\x.dll,uuid>$PLUG-IN</vriloMACRO>")],
                             "Imported 1 items.\n1 of them start programs, open documents or call plug-ins; "
                             "each shows what it will run and asks before its first run.")
            self.paste_first_imported(s, popup)
            box, text = s.message_box()
            self.assertEqual(text, 'The plug-in "..\\outside\\x.dll" was not loaded: a plug-in is named by its file in '
                                   f'the folder "{s.win_path(s.app_dir)}\\plugin", without a drive, a network path, '
                                   '".." or ":".')
            s.click_button(id=IDOK, hwnd=box["hwnd"])
            s.wait_text(equals="..\\outside\\x.dll,uuid", **NOTEPAD)

    def test_an_imported_command_shows_itself_and_asks_before_it_runs(self):
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=[Record(id=1, title="mine", data="mine")])
            popup = s.open_popup()
            marker = s.app_dir / "marker.txt"
            command = f"{s.win_path(locations.V3DRIVE_EXE)} write-file path={s.win_path(marker)} text=started"
            self.import_file(s, popup, [Record(id=1, title="Greeting A", options="hotkey=Ctrl+Alt+J",
                                               data=f"a<vriloMACRO>$SHELL<{command}>$SHELL</vriloMACRO>b")],
                             "Imported 1 items.\n1 of them start programs, open documents or call plug-ins; "
                             "each shows what it will run and asks before its first run.")
            # Cancel: the text is pasted, the program never starts.
            self.paste_first_imported(s, popup)
            found = s.drive("wait-window", title=CONSENT_TITLE, class_="#32770", child_id=CONSENT_WHAT_ID,
                            timeout=10000)
            self.assertEqual(found["control"]["title"], f"Start this program:\r\n{command}")
            s.click_button(id=IDCANCEL, hwnd=found["window"]["hwnd"])
            s.wait_text(equals="ab", **NOTEPAD)
            self.assertFalse(marker.exists())

            # Run always: it starts now, and from then on without asking.
            s.keys("ctrl+alt+j")
            dialog = s.wait_window(title=CONSENT_TITLE, class_="#32770", child_id=CONSENT_WHAT_ID)
            s.click_button(id=RUN_ALWAYS_ID, hwnd=dialog["hwnd"])
            self.assertEqual(s.wait_file(marker, timeout=30), b"started")
            s.wait_text(equals="abab", **NOTEPAD)
            # (Under Wine the console program takes the foreground with it when it ends, so the
            # next paste has no target; that it starts at once, unasked, is what counts here.)
            marker.unlink()
            s.keys("ctrl+alt+j")
            self.assertEqual(s.wait_file(marker, timeout=30), b"started")
            self.assertFalse(s.window_exists(title=CONSENT_TITLE))
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            greeting = [r for r in datafile.read(s.app_dir / "data.v3d") if r.title == "Greeting A"][0]
            self.assertEqual(greeting.options, "hotkey=Ctrl+Alt+J")


class PortableFolderTest(unittest.TestCase):
    def test_a_plugin_folder_others_may_write_turns_the_plugins_off(self):
        """Wine gives a folder the access rules of its Unix mode: write for others is write for Everyone."""
        with Session() as s:
            app_dir = s.install_vrilo3()
            (app_dir / "rw_plugin").chmod(0o777)
            vrilo3 = s.start_vrilo3(data=[Record(id=1, title="uuid", options="hotkey=Ctrl+Alt+J",
                                                 data="<vriloMACRO>$PLUG-IN<v3macro.dll,uuid>$PLUG-IN</vriloMACRO>")])
            box, text = s.message_box(timeout=30)
            self.assertEqual(text, "Other users can change these folders of this portable copy:\n\n"
                                   f"{s.win_path(app_dir)}\\rw_plugin\n\nNo plug-ins are loaded in this session, "
                                   "since a library put there by someone else would run as you. Keep a portable copy "
                                   "in a folder only you can write, such as one inside your user profile.")
            s.click_button(id=IDOK, hwnd=box["hwnd"])
            s.wait_vrilo3_ready()
            s.start("notepad")
            s.wait_focus(**NOTEPAD)
            s.keys("ctrl+alt+j")
            box, text = s.message_box()
            self.assertEqual(text, 'The plug-in "v3macro.dll" was not loaded: plug-ins are off in this session, '
                                   "because other users can change the folders of this portable copy.")
            s.click_button(id=IDOK, hwnd=box["hwnd"])
            s.wait_text(equals="v3macro.dll,uuid", **NOTEPAD)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
