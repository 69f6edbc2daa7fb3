"""The harness itself, against Wine's notepad: message boxes read and answered, keys reach the
foreground program, menus are chosen from, texts and the clipboard read back, a save dialog takes a path, and files are
seen where the program wrote them; regedit's tree view reads back."""
import unittest

from harness import Session, main


class HarnessTest(unittest.TestCase):
    def test_notepad_types_saves_and_copies(self):
        with Session(needs_vrilo3=False) as s:
            notepad = s.start("notepad", r"C:\missing.txt")
            box, text = s.message_box(title="ERROR")
            self.assertEqual(text, "File 'C:\\missing.txt' does not exist.\n\nDo you want to create a new file?")
            s.click_button("Yes", hwnd=box["hwnd"])
            s.wait_window(class_="Notepad", title="missing.txt - Notepad")
            s.wait_focus(class_="Notepad", child_class="Edit")
            s.type_text("Grüße 123")
            self.assertEqual(s.wait_text(equals="Grüße 123", class_="Notepad", child_class="Edit"), "Grüße 123")

            s.keys("ctrl+a ctrl+c")
            self.assertEqual(s.clipboard(), "Grüße 123")
            s.set_clipboard("from the harness")
            self.assertEqual(s.clipboard(), "from the harness")

            s.keys("alt+f")
            s.menu_choose("Save &as...")
            s.file_dialog(r"C:\note.txt", title="Save As")
            content = s.wait_file(s.prefix / "drive_c" / "note.txt")
            self.assertEqual(content, "Grüße 123".encode("cp1252"))  # notepad saves ANSI

            s.keys("alt+f4")
            self.assertEqual(notepad.wait_exit(), 0)

    def test_tree_view_of_another_program_reads_back(self):
        with Session(needs_vrilo3=False) as s:
            s.start("regedit")
            items = s.tree_items(class_="RegEdit_RegEdit")
            self.assertEqual((items[0]["text"], items[0]["level"], items[0]["expanded"]), ("My Computer", 0, True))
            self.assertIn({"text": "HKEY_CURRENT_USER", "level": 1}, [{k: i[k] for k in ("text", "level")} for i in items])


if __name__ == "__main__":
    main()
