"""Macro expansion in the real program: the shipped macro plug-in, and items whose macros
paste dates, press keys, start programs and call plug-ins."""
import dataclasses
import datetime
import unittest

from harness import NOTEPAD, TREE_ID, Record, Session, locations, main, processes
from harness import datafile
from harness.datafile import KIND_FOLDER

UUID = r"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"
IDOK = 1


class ShippedPluginTest(unittest.TestCase):
    def test_v3macro_loads_and_answers(self):
        with Session(needs_vrilo3=False) as s:
            app_dir = s.install_vrilo3()
            dll = s.win_path(app_dir / "plugin" / "v3macro.dll")
            first = s.drive("plugin-call", dll=dll, parameter="uuid")["result"]
            second = s.drive("plugin-call", dll=dll, parameter="")["result"]
            self.assertRegex(first, f"^{UUID}$")
            self.assertRegex(second, f"^{UUID}$")
            self.assertNotEqual(first, second)
            self.assertNotEqual(s.drive("plugin-call", dll=dll, parameter="User")["result"], "")
            self.assertNotEqual(s.drive("plugin-call", dll=dll, parameter="computer")["result"], "")
            self.assertEqual(s.drive("plugin-call", dll=dll, parameter="nothing")["result"], "")


class MacroPasteTest(unittest.TestCase):
    def marker_command(self, s):
        """A command line that writes "started" into a marker file of a fresh program folder."""
        marker = s.install_vrilo3() / "marker.txt"
        return marker, f"{s.win_path(locations.V3DRIVE_EXE)} write-file path={s.win_path(marker)} text=started"

    def paste_first_item(self, s, records):
        """Starts the program with `records`, opens notepad and pastes the first item there with
        its own hotkey (Ctrl+Alt+J), which pastes at once, without the popup."""
        first = records[0]
        options = "\n".join(filter(None, [first.options, "hotkey=Ctrl+Alt+J"]))
        records = [dataclasses.replace(first, options=options), *records[1:]]
        vrilo3 = s.start_with_notepad(data=records)
        s.keys("ctrl+alt+j")
        return vrilo3

    def test_date_tokens_give_today(self):
        """Chosen in the popup, the way most items are pasted."""
        with Session() as s:
            before = datetime.date.today()
            vrilo3 = s.start_with_notepad(data=[Record(id=1, title="date", data="<vriloMACRO>$Y-$M-$D</vriloMACRO>")])
            s.open_popup()
            s.keys("enter")
            text = s.wait_text(contains="-", **NOTEPAD)
            self.assertIn(text, {before.isoformat(), datetime.date.today().isoformat()})
            s.exit_vrilo3(vrilo3)

    def test_key_press_block_between_two_lines_makes_two_lines(self):
        with Session() as s:
            vrilo3 = self.paste_first_item(
                s, [Record(id=1, title="two", data="first<vriloMACRO_KEY>ENTER</vriloMACRO_KEY>second")])
            s.wait_text(equals="first\r\nsecond", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_shell_command_starts_our_program(self):
        with Session() as s:
            marker, command = self.marker_command(s)
            vrilo3 = self.paste_first_item(
                s, [Record(id=1, title="run", data=f"a<vriloMACRO>$SHELL<{command}>$SHELL</vriloMACRO>b")])
            self.assertEqual(s.wait_file(marker, timeout=30), b"started")
            s.wait_text(equals="ab", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def register_document_type(self, s, opener):
        """Makes ".v3doc" documents open with the command line `opener` ("%1" is the document)."""
        for key, value in ((r"HKCR\.v3doc", "Vrilo3TestDocument"),
                           (r"HKCR\Vrilo3TestDocument\shell\open\command", opener)):
            s.start("reg", "add", key, "/ve", "/d", value, "/f", name="reg").wait_exit()

    def test_relate_opens_the_document_with_its_program(self):
        with Session() as s:
            app_dir = s.install_vrilo3()
            marker = app_dir / "opened.txt"
            self.register_document_type(
                s, f'"{s.win_path(locations.V3DRIVE_EXE)}" write-file path={s.win_path(marker)} "text=%1"')
            (app_dir / "note.v3doc").write_text("a note")
            vrilo3 = self.paste_first_item(
                s, [Record(id=1, title="open", data="x<vriloMACRO>$RELATE<note.v3doc>$RELATE</vriloMACRO>y")])
            opened = s.wait_file(marker, timeout=30).decode()
            self.assertEqual(opened.lower(), s.win_path(app_dir / "note.v3doc").lower())
            s.wait_text(equals="xy", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_a_document_that_does_not_open_is_not_reported(self):
        with Session() as s:
            vrilo3 = self.paste_first_item(
                s, [Record(id=1, title="open", data="x<vriloMACRO>$RELATE<nothing.v3none>$RELATE</vriloMACRO>y")])
            s.wait_text(equals="xy", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_clipboard_text_is_pasted_as_it_is_and_starts_nothing(self):
        with Session() as s:
            marker, command = self.marker_command(s)
            crafted = f"<vriloMACRO>$SHELL<{command}>$SHELL @v3m$@SHELL<{command}>@v3m$@SHELL"
            s.set_clipboard(crafted)
            vrilo3 = self.paste_first_item(s, [Record(id=1, title="clip", data="<vriloMACRO>[$CLIP]</vriloMACRO>")])
            s.wait_text(equals=f"[{crafted}]", **NOTEPAD)
            self.assertFalse(marker.exists())  # a start would have come before the paste
            s.exit_vrilo3(vrilo3)

    def test_missing_plugin_is_reported_and_its_inner_text_pasted(self):
        data = "<vriloMACRO>$PLUG-IN<plugin\\missing.dll,x,y>$PLUG-IN</vriloMACRO>"
        for language, message in (("en", "plugin\\missing.dll not found."),
                                  ("ja", "plugin\\missing.dll \u304c\u898b\u3064\u304b\u308a\u307e\u305b\u3093\u3002")):
            with self.subTest(language=language), Session(language=language) as s:
                vrilo3 = self.paste_first_item(s, [Record(id=1, title="missing", data=data)])
                box, text = s.message_box()
                self.assertEqual(text, message)
                s.click_button(id=IDOK, hwnd=box["hwnd"])
                s.wait_text(equals="plugin\\missing.dll,x,y", **NOTEPAD)
                s.exit_vrilo3(vrilo3)

    def test_a_mode_naming_no_data_plugin_warns_then_expands_as_usual(self):
        with Session() as s:
            records = [Record(id=1, title="mode", data="<vriloMACRO>$Y</vriloMACRO>", options="macro=NoSuchFormat")]
            year = datetime.date.today().year
            vrilo3 = self.paste_first_item(s, records)
            box, text = s.message_box()
            self.assertEqual(text, "No plugin to replace text.")
            s.click_button(id=IDOK, hwnd=box["hwnd"])
            self.assertIn(s.wait_text(contains="20", **NOTEPAD), {str(year), str(datetime.date.today().year)})
            s.exit_vrilo3(vrilo3)

    def test_shipped_plugin_result_is_pasted(self):
        with Session() as s:
            data = "id <vriloMACRO>$PLUG-IN<plugin\\v3macro.dll,uuid>$PLUG-IN</vriloMACRO>."
            vrilo3 = self.paste_first_item(s, [Record(id=1, title="uuid", data=data)])
            text = s.wait_text(contains=".", **NOTEPAD)
            self.assertRegex(text, f"^id {UUID}\\.$")
            s.exit_vrilo3(vrilo3)


class FolderHotkeyTest(unittest.TestCase):
    def test_folder_hotkey_opens_the_popup_on_its_folder(self):
        with Session() as s:
            records = [
                Record(id=1, title="first", data="one"),
                Record(id=2, kind=KIND_FOLDER, title="Folder", options="hotkey=Ctrl+Alt+J"),
                Record(id=3, parent=2, title="inside", data="two"),
            ]
            vrilo3 = s.start_with_notepad(data=records)
            popup = s.open_popup("ctrl+alt+j")

            def selected():
                items = s.drive("tree-items", hwnd=popup["hwnd"], child_id=TREE_ID)["items"]
                return [item["text"] for item in items if item["selected"]]

            self.assertEqual(processes.poll_until(lambda: selected() == ["Folder"], 5), True)
            s.keys("right down")
            self.assertEqual(processes.poll_until(lambda: selected() == ["inside"], 5), True)
            s.keys("enter")
            s.wait_text(equals="two", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def start_with_notepad_text(self, s, records, text, settings=None):
        vrilo3 = s.start_with_notepad(text, data=records, settings=settings)
        s.keys("ctrl+a")
        return vrilo3

    def test_direct_copy_replaces_an_items_text(self):
        with Session() as s:
            records = [Record(id=1, title="slot", data="old", options="hotkey=Ctrl+Alt+J\ndirectcopykey=Ctrl+Alt+K")]
            vrilo3 = self.start_with_notepad_text(s, records, "copied text", settings={"debug": True})
            s.keys("ctrl+alt+k")
            # The copy is over once the item holds it: a hotkey pressed while it runs is not taken.
            s.wait_log("Direct copy data")
            s.wait_text(equals="copied text", **NOTEPAD)  # the copy leaves the text alone
            s.keys("end ctrl+alt+j")
            s.wait_text(equals="copied textcopied text", **NOTEPAD)
            s.exit_vrilo3(vrilo3)

    def test_direct_copy_into_a_folder_adds_a_titled_item_first(self):
        with Session() as s:
            records = [Record(id=1, kind=KIND_FOLDER, title="Inbox", options="directcopykey=Ctrl+Alt+K\ntitlelen=6"),
                       Record(id=2, parent=1, title="older", data="older")]
            vrilo3 = self.start_with_notepad_text(s, records, "a fresh line")
            s.keys("ctrl+alt+k")
            s.exit_vrilo3(vrilo3)
            saved = datafile.read(s.app_dir / "data.v3d")
            inside = [(r.title, r.data) for r in saved if r.parent == 1]
            self.assertEqual(inside, [("a fres", "a fresh line"), ("older", "older")])


if __name__ == "__main__":
    main()
