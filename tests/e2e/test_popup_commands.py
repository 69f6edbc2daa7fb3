"""The popup's context menu through the real popup: deleting a folder asks twice and keeps it on No,
a new folder opens for its name, import adds the file's items under one folder and says how many,
export writes the selected folder to a file."""
import unittest

from harness import TREE_ID, Record, datafile, main, popup_over_notepad
from harness.datafile import KIND_FOLDER

IDYES, IDNO, IDOK = 6, 7, 1
FILE_TYPES_ID = 1136  # the file dialog's "Files of type" list
CB_GETCOUNT = 0x146
CB_SETCURSEL = 0x14E
IMPORT_STEPS = 17  # menu entries from the top down to "Import Data ...", separators skipped
EXPORT_STEPS = 18
RECORDS = [
    Record(kind=KIND_FOLDER, id=1, title="Folder"),
    Record(id=2, parent=1, title="Inside", data="in"),
    Record(id=3, title="Top", data="top"),
]


def titles(content):
    return [r.title for r in datafile.decode(content)[1]]


class PopupCommandsTest(unittest.TestCase):
    def popup(self, records=RECORDS):
        """vrilo3 with its popup open over notepad and the first item selected; it must exit cleanly."""
        return popup_over_notepad(data=records)

    def command(self, s, keys=None, steps=None):
        """Opens the context menu from the keyboard and chooses by mnemonics or by steps down."""
        s.open_popup_menu()
        if steps:
            s.drive("menu-choose", steps=steps)
        else:
            s.drive("keys", keys=keys, idle=0)

    def answer(self, s, button, expected):
        self.assertEqual(s.answer_message(id=button), expected)

    def close(self, s, popup):
        s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
        s.close_popup(popup)

    def test_deleting_a_full_folder_asks_twice_and_no_keeps_it(self):
        with self.popup() as (s, popup):
            self.command(s, "d")
            self.answer(s, IDYES, 'Delete "Folder" ?')
            self.answer(s, IDNO, "The folder is not empty. All data in the folder will be lost.\nAre you sure?")
            self.assertEqual([i["text"] for i in s.tree_items(hwnd=popup["hwnd"]) if i["level"] == 0], ["Folder", "Top"])
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)  # the popup stayed open

            self.command(s, "d")
            self.answer(s, IDYES, 'Delete "Folder" ?')
            self.answer(s, IDYES, "The folder is not empty. All data in the folder will be lost.\nAre you sure?")
            s.wait_tree(lambda items: [i["text"] for i in items] == ["Top"], hwnd=popup["hwnd"])
            self.close(s, popup)
            s.wait_file(s.app_dir / "data.v3d", until=lambda content: titles(content) == ["Top"])

    def test_a_new_folder_opens_for_its_name(self):
        with self.popup() as (s, popup):
            self.command(s, "n f")
            s.wait_window(hwnd=popup["hwnd"], child_class="Edit")  # the label edit
            s.type_text("Mine\n")
            s.wait_tree(lambda items: "Mine" in [i["text"] for i in items], hwnd=popup["hwnd"])
            self.close(s, popup)
            content = s.wait_file(s.app_dir / "data.v3d", until=lambda content: "Mine" in titles(content))
            mine = [r for r in datafile.decode(content)[1] if r.title == "Mine"][0]
            self.assertEqual((mine.kind, mine.parent), (KIND_FOLDER, -1))

    def test_a_copied_folder_pastes_with_its_children_and_not_into_itself(self):
        with self.popup() as (s, popup):
            self.command(s, "c")  # Copy Item, on the folder
            s.keys("right down")  # into the folder, onto its child
            self.command(s, "p")
            self.answer(s, IDOK, "It cannot be copied to its descendants.")
            s.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
            s.keys("down")  # "Top"
            self.command(s, "p")
            s.wait_tree(lambda items: [i["text"] for i in items if i["level"] == 0] == ["Folder", "Top", "Folder - Copy"],
                        hwnd=popup["hwnd"])
            self.command(s, "m")  # Select Multiple Item: check boxes, "Top" ticked
            s.wait_tree(lambda items: [i["text"] for i in items if i["checked"]] == ["Top"], hwnd=popup["hwnd"])
            self.close(s, popup)
            content = s.wait_file(s.app_dir / "data.v3d", until=lambda content: "Folder - Copy" in titles(content))
            records = datafile.decode(content)[1]
            copy = [r for r in records if r.title == "Folder - Copy"][0]
            self.assertEqual([r.title for r in records if r.parent == copy.id], ["Inside"])

    def test_import_adds_the_files_items_under_one_folder(self):
        with self.popup() as (s, popup):
            datafile.write(s.app_dir / "more.v3d", [
                Record(kind=KIND_FOLDER, id=1, title="Theirs"),
                Record(id=2, parent=1, title="One", data="1"),
                Record(id=3, parent=1, title="Two", data="2"),
                Record(id=4, title="Three", data="3"),
                Record(id=5, title="Four", data="4"),
            ])
            self.command(s, steps=IMPORT_STEPS)
            # The file types: the native one, one per data plug-in shipped in rw_plugin, "All Files".
            dialog = s.wait_window(title="Open")
            types = s.drive("send-message", hwnd=dialog["hwnd"], child_id=FILE_TYPES_ID, msg=CB_GETCOUNT)["result"]
            self.assertEqual(types, 1 + len(list((s.app_dir / "rw_plugin").glob("*.dll"))) + 1)
            s.file_dialog(s.win_path(s.app_dir / "more.v3d"), title="Open")
            self.answer(s, IDOK, "Imported 5 items.")
            items = s.tree_items(hwnd=popup["hwnd"])
            imported = [i for i in items if i["text"] == "Imported"]
            self.assertEqual(len(imported), 1)
            self.assertTrue(imported[0]["selected"])
            self.close(s, popup)
            content = s.wait_file(s.app_dir / "data.v3d", until=lambda content: "Imported" in titles(content))
            records = datafile.decode(content)[1]
            self.assertEqual(len({r.id for r in records}), len(records))
            self.assertEqual(len(records), 9)
            folder = [r for r in records if r.title == "Imported"][0]
            self.assertEqual(sorted(r.title for r in records if r.parent == folder.id), ["Four", "Theirs", "Three"])

    def test_import_reads_a_plugin_format_chosen_by_its_file_type(self):
        with self.popup() as (s, popup):
            rows = ["path\ttitle\tdata\toptions\tkind\ticon\tid\tcreated\tmodified",
                    "\tTheirs\t\t\tfolder\t\t1\t\t", "/Theirs\tOne\t1\t\tdata\t\t2\t\t",
                    "\tTwo\t2\t\tdata\t\t3\t\t"]
            (s.app_dir / "more.tsv").write_text("\r\n".join(rows) + "\r\n", encoding="utf-8")
            self.command(s, steps=IMPORT_STEPS)
            dialog = s.wait_window(title="Open")
            types = s.drive("send-message", hwnd=dialog["hwnd"], child_id=FILE_TYPES_ID, msg=CB_GETCOUNT)["result"]
            for index in range(types):
                s.drive("send-message", hwnd=dialog["hwnd"], child_id=FILE_TYPES_ID, msg=CB_SETCURSEL, wparam=index)
                if "(*.tsv)" in s.text(hwnd=dialog["hwnd"], child_id=FILE_TYPES_ID):
                    break
            else:
                self.fail("no file type for .tsv")
            s.file_dialog(s.win_path(s.app_dir / "more.tsv"), title="Open")
            self.answer(s, IDOK, "Imported 3 items.")
            self.close(s, popup)
            content = s.wait_file(s.app_dir / "data.v3d", until=lambda content: "Imported" in titles(content))
            records = datafile.decode(content)[1]
            folder = [r for r in records if r.title == "Imported"][0]
            self.assertEqual(sorted(r.title for r in records if r.parent == folder.id), ["Theirs", "Two"])

    def test_export_writes_the_selected_folder(self):
        with self.popup() as (s, popup):
            self.command(s, steps=EXPORT_STEPS)
            s.file_dialog(s.win_path(s.app_dir / "out.v3d"), title="Export Data to File")
            self.close(s, popup)
            records = datafile.read(s.app_dir / "out.v3d")
            self.assertEqual([(r.title, r.parent) for r in records], [("Folder", -1), ("Inside", 1)])


if __name__ == "__main__":
    main()
