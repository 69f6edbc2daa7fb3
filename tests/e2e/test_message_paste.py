"""Pastes by window message: a by-window record that pastes into notepad with WM_PASTE gives it
the item every time, with the old clipboard put back after each paste; and the record a first
start ships for consoles pastes plain, multi-line and Japanese items into Wine's console, where
a paste key would arrive as a control character."""
import unittest

from harness import NOTEPAD, Record, Session, main
from harness.processes import poll_until

WM_PASTE = 0x0302
OLD_CLIPBOARD = "old clipboard"
CONSOLE = {"class_": "WineConsoleClass"}


class MessagePasteTest(unittest.TestCase):
    def test_wm_paste_into_notepad_with_put_back_pastes_the_item_every_time(self):
        by_window = [{"caption": " - Notepad", "captionMatchCondition": 1, "copyLimit": -1,
                      "keyEvent": {"method": 2, "paste.message": {"id": WM_PASTE, "param1": 0, "param2": 0}}}]
        settings = {"clipboard.putBackAfterPasting": True, "keyEvent.byWindow": by_window}
        with Session() as s:
            vrilo3 = s.start_with_notepad(data=[Record(id=1, title="Item", data="pasted;")], settings=settings)
            for round in range(1, 6):
                s.set_clipboard(OLD_CLIPBOARD)
                popup = s.open_popup()
                s.keys("enter")
                s.wait_gone(hwnd=popup["hwnd"], visible=1)
                s.wait_text(equals="pasted;" * round, **NOTEPAD)
                self.assertTrue(poll_until(lambda: s.clipboard() == OLD_CLIPBOARD, 5), f"round {round}")
                s.wait_focus(**NOTEPAD)
            self.assertEqual(s.text(**NOTEPAD), "pasted;" * 5)
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)

    def test_the_shipped_console_record_pastes_into_wines_console(self):
        items = [("plain", "rem plain text"), ("lines", "rem first line\r\nrem second line"),
                 ("japanese", "rem 日本語のテキスト")]
        data = [Record(id=n, title=title, data=text) for n, (title, text) in enumerate(items, 1)]
        with Session() as s:
            # No settings file: the first start's by-window records are in force.
            vrilo3 = s.start_vrilo3(data=data)
            s.wait_vrilo3_ready()
            s.start("wineconsole", "cmd")
            s.wait_window(**CONSOLE)
            console_pid = s.drive("processes", name="cmd.exe", count=1)["processes"][0]["pid"]
            for n, (title, text) in enumerate(items):
                s.drive("wait-foreground", **CONSOLE)
                popup = s.open_popup()
                s.keys("down " * n + "enter")
                s.wait_gone(hwnd=popup["hwnd"], visible=1)
                for line in text.split("\r\n"):
                    s.drive("console-text", pid=console_pid, contains=line, timeout=10000)
            screen = s.drive("console-text", pid=console_pid)["text"]
            self.assertNotIn("^V", screen)  # no paste key typed into it
            self.assertEqual(s.exit_vrilo3(vrilo3), 0)


if __name__ == "__main__":
    main()
