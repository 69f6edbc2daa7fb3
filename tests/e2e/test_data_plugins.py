"""The data plug-ins that ship in rw_plugin: exporting the whole data to the JSON format, a JSON
file as the data file (read, pasted from, written back in its own form), the native export read
back, a tab-separated file imported under the selected item, a plug-in folder that holds
libraries which are no data plug-ins, and a JSON data file kept as safe as a native one (the
replaced file backed up, a file another program replaced left to it)."""
import json
import unittest

from harness import NOTEPAD, Record, Session, datafile, main
from harness.datafile import KIND_FOLDER

EXPORT_TITLE = "Export Data to File"
# Down presses that reach "Import Data (Insert after selected item)..." in the popup's context menu.
CONTEXT_IMPORT_STEPS = 17

RECORDS = [
    Record(id=1, kind=KIND_FOLDER, title="挨拶", options="hotkey=Ctrl+Alt+J"),
    Record(id=2, parent=1, title="Hello", data="Hello, world"),
    Record(id=3, parent=1, title="Tabs", data="a\tb\r\nc \\ d"),
    Record(id=4, title="Bye", data="See you 👋"),
]


def export_whole_data(s, name):
    """vrilo3 started on RECORDS, its whole data exported to `name` in the program folder."""
    vrilo3 = s.start_vrilo3(data=RECORDS)
    s.wait_vrilo3_ready()
    s.icon_menu("export")
    s.file_dialog(s.win_path(s.app_dir / name), title=EXPORT_TITLE)
    return vrilo3


def json_items(document):
    """Every item of a Vrilo3 JSON document, depth first, as (depth, title, data)."""
    found = []
    pending = [(0, item) for item in reversed(document["items"])]
    while pending:
        depth, item = pending.pop()
        found.append((depth, item["title"], item.get("data", "")))
        pending.extend((depth + 1, child) for child in reversed(item.get("children", [])))
    return found


def write_hand_made_json(s):
    """A JSON data file as a person writes it: no ids, no times, no kinds."""
    path = s.app_dir / "mine.v3json"
    path.write_text(json.dumps({"items": [{"title": "Mail", "children": [{"title": "Sign", "data": "Regards,\r\nMe"}]},
                                          {"title": "Hi", "data": "Hi there"}]}), encoding="utf-8")
    return path


def parses_as_json(content):
    try:
        return json.loads(content.decode("utf-8"))
    except ValueError:
        return None


class DataPluginsTest(unittest.TestCase):
    def test_export_whole_data_to_a_v3json_name_writes_json_with_every_item(self):
        with Session() as s:
            # The native type stays chosen: the typed extension picks the format.
            vrilo3 = export_whole_data(s, "out.v3json")
            content = s.wait_file(s.app_dir / "out.v3json", until=parses_as_json)
            document = parses_as_json(content)
            self.assertEqual(document["format"], "Vrilo3 JSON")
            self.assertEqual(json_items(document), [(0, "挨拶", ""), (1, "Hello", "Hello, world"),
                                                    (1, "Tabs", "a\tb\r\nc \\ d"), (0, "Bye", "See you 👋")])
            self.assertEqual(document["items"][0]["options"], "hotkey=Ctrl+Alt+J")
            # The current data file is still the native one.
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assertEqual(datafile.decode((s.app_dir / "data.v3d").read_bytes())[0], datafile.SIGNATURE_11)

    def test_a_v3json_data_file_is_pasted_from_and_written_back_in_its_own_form(self):
        with Session() as s:
            s.install_vrilo3()
            mine = write_hand_made_json(s)
            original = mine.read_bytes()
            vrilo3 = s.start_with_notepad(state={"data.path": s.win_path(mine), "data.format": "Vrilo3 JSON"})
            popup = s.open_popup()
            s.wait_tree(lambda items: [i["text"] for i in items][:2] == ["Mail", "Hi"], hwnd=popup["hwnd"])
            s.keys("end enter")  # the last item, "Hi"
            s.wait_text(equals="Hi there", **NOTEPAD)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assert_written_back(mine)
            # The paste's save replaced the hand-made file: it is kept among the backups.
            backups = (s.user_dir / "backup").glob("mine.*-*.v3json")
            self.assertIn(original, [b.read_bytes() for b in backups])

    def test_a_v3json_data_file_replaced_by_no_data_file_while_running_is_kept_and_ours_goes_beside_it(self):
        # A readable one merges with ours, as a native file does; this one the plug-in refuses.
        with Session() as s:
            s.install_vrilo3()
            mine = write_hand_made_json(s)
            vrilo3 = s.start_vrilo3(state={"data.path": s.win_path(mine), "data.format": "Vrilo3 JSON"})
            s.wait_vrilo3_ready()
            theirs = b"[no data file"
            mine.write_bytes(theirs)
            s.choose_exit()
            box, text = s.message_box()
            s.click_button("OK", hwnd=box["hwnd"])
            self.assertEqual(vrilo3.wait_exit(10), 0)
            self.assertEqual(mine.read_bytes(), theirs)
            conflicts = list(s.app_dir.glob("mine.conflict-*.v3json"))
            self.assertEqual(len(conflicts), 1)
            self.assertIn(s.win_path(conflicts[0]), text)
            self.assert_written_back(conflicts[0])
            self.assertEqual(list(s.app_dir.glob("*.tmp")), [])

    def test_switch_data_file_to_a_v3json_file_reads_it_and_writes_it_back(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=[Record(id=9, title="native", data="n")])
            s.wait_vrilo3_ready()
            mine = write_hand_made_json(s)
            s.icon_menu("switch")
            s.file_dialog(s.win_path(mine))
            # The switch is over once the state file names the new data file.
            s.wait_file(s.user_dir / "state.json", until=lambda content: b"mine.v3json" in content)
            # The popup opens over another program, never over the program itself.
            s.start("notepad")
            s.wait_focus(**NOTEPAD)
            popup = s.open_popup()
            s.wait_tree(lambda items: [i["text"] for i in items][:2] == ["Mail", "Hi"], hwnd=popup["hwnd"])
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            self.assert_written_back(mine)
            state = json.loads((s.user_dir / "state.json").read_text(encoding="utf-8"))
            self.assertEqual((state["data.path"], state["data.format"]), (s.win_path(mine), "Vrilo3 JSON"))

    def assert_written_back(self, path):
        document = parses_as_json(path.read_bytes())
        self.assertIsNotNone(document, "the data file is no longer JSON")
        self.assertEqual(document["format"], "Vrilo3 JSON")
        self.assertEqual(json_items(document), [(0, "Mail", ""), (1, "Sign", "Regards,\r\nMe"), (0, "Hi", "Hi there")])
        self.assertEqual(document["items"][0]["kind"], "folder")
        ids = [document["items"][0]["id"], document["items"][0]["children"][0]["id"], document["items"][1]["id"]]
        self.assertEqual(len(set(ids)), 3)

    def test_the_whole_data_exported_to_v3d_reads_back(self):
        with Session() as s:
            vrilo3 = export_whole_data(s, "copy.v3d")
            content = s.wait_file(s.app_dir / "copy.v3d", until=lambda c: c.startswith(datafile.SIGNATURE_11))
            _, records = datafile.decode(content)
            self.assertEqual([(r.title, r.data, r.parent) for r in records],
                             [(r.title, r.data, r.parent) for r in RECORDS])
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_a_tsv_file_is_imported_under_the_selected_item(self):
        with Session() as s:
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            rows = s.app_dir / "rows.tsv"
            # As a spreadsheet saves it: a line break and a tab in quoted cells, a backslash as text.
            rows.write_bytes('path\ttitle\tdata\tkind\r\n\tSheet\t\tfolder\r\n/Sheet\tCell\t"line1\r\nline2"\tdata\r\n'
                             '\tLoose\t"x\ty"\t\r\n\tPath\tC:\\temp\\new\t\r\n'.encode("utf-8-sig"))
            popup = s.open_popup()
            s.keys("end")  # "Bye"
            s.open_popup_menu()
            s.drive("menu-choose", steps=CONTEXT_IMPORT_STEPS)
            s.file_dialog(s.win_path(rows), title="Open")
            self.assertEqual(s.answer_message("OK"), "Imported 4 items.")
            items = s.wait_tree(lambda items: any(i["text"] == "Imported" for i in items), hwnd=popup["hwnd"])
            texts = [i["text"] for i in items if i["level"] == 0]
            self.assertEqual(texts, ["挨拶", "Bye", "Imported"])
            s.close_popup(popup)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)
            saved = datafile.read(s.app_dir / "data.v3d")
            by_title = {r.title: r for r in saved}
            self.assertEqual(by_title["Cell"].data, "line1\r\nline2")
            self.assertEqual(by_title["Cell"].parent, by_title["Sheet"].id)
            self.assertEqual(by_title["Sheet"].parent, by_title["Imported"].id)
            self.assertEqual(by_title["Loose"].data, "x\ty")
            self.assertEqual(by_title["Path"].data, "C:\\temp\\new")

    def test_libraries_that_are_no_data_plug_ins_are_passed_over(self):
        with Session() as s:
            app_dir = s.install_vrilo3()
            (app_dir / "plugin" / "v3macro.dll").replace(app_dir / "rw_plugin" / "v3macro.dll")
            (app_dir / "rw_plugin" / "broken.dll").write_bytes(b"MZ this is no library")
            vrilo3 = s.start_vrilo3(data=RECORDS)
            s.wait_vrilo3_ready()
            popup = s.open_popup()
            s.wait_tree(lambda items: len(items) >= 2, hwnd=popup["hwnd"])
            s.close_popup(popup)
            # The JSON plug-in beside them still serves.
            s.icon_menu("export")
            s.file_dialog(s.win_path(app_dir / "out.v3json"), title=EXPORT_TITLE)
            s.wait_file(app_dir / "out.v3json", until=parses_as_json)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
