"""The API of an end-to-end test: a private desktop (desktop.py), the steps of vrilo3.exe
(vrilo3.py) and these helpers for windows, texts, keys, the clipboard and the tray.

    with Session() as s:
        vrilo3 = s.start_vrilo3()
        s.wait_window(title="Preparing Data Files")
        s.click_button("Quit", title="Preparing Data Files")
        vrilo3.wait_exit()

Every wait polls with a bounded time-out, in seconds in this API.
"""
import contextlib

from . import processes
from .desktop import Desktop
from .processes import ms
from .vrilo3 import APP_TITLE, Vrilo3Steps

MESSAGE_BOX_TEXT_ID = 0xFFFF  # the static text of a system message box
READ_ONLY_BOX_ID = 0x410  # the open file dialog's "Open as read-only"
BM_SETCHECK = 0x00F1


class Session(Vrilo3Steps, Desktop):
    def wait_window(self, timeout=10, **query):
        """Waits for a window (class_=, title=, title_contains=, pid=, visible=; child_class=, child_id=,
        child_text=) and returns its description."""
        return self.drive("wait-window", timeout=ms(timeout), **query)["window"]

    def wait_gone(self, timeout=10, **query):
        self.drive("wait-gone", timeout=ms(timeout), **query)

    def window_exists(self, **query):
        return self.drive("find-window", check=False, **query)["ok"]

    def text(self, **query):
        return self.drive("get-text", **query)["text"]

    def wait_text(self, equals=None, contains=None, timeout=10, **query):
        condition = {"equals": equals} if equals is not None else {"contains": contains}
        return self.drive("wait-text", timeout=ms(timeout), **condition, **query)["text"]

    def set_text(self, text, **query):
        self.drive("set-text", text=text, **query)

    def tree_items(self, child_class="SysTreeView32", **query):
        """The items of a tree view, depth first: dicts with text, level, expanded, selected,
        checked, children (has any) and image."""
        return self.drive("tree-items", child_class=child_class, **query)["items"]

    def wait_tree(self, until, timeout=10, **query):
        """Polls tree_items(**query) until until(items) holds (for example the item to act on is
        selected) and returns the items; fails the test with the last items otherwise."""
        def probe():
            items = self.tree_items(**query)
            return items if until(items) else None

        items = processes.poll_until(probe, timeout, interval=0.05)
        if items is None:
            raise AssertionError(f"the tree did not reach the state in {timeout} s: {self.tree_items(**query)}")
        return items

    def click_button(self, label=None, id=None, timeout=10, **dialog):
        """Presses a button of a dialog, by its label ("Create") or control id."""
        target = {"text": label} if label is not None else {"id": id}
        self.drive("click-button", timeout=ms(timeout), **target, **dialog)

    def message_box(self, title=APP_TITLE, timeout=10):
        """Waits for a message box and returns (its window description, its text)."""
        found = self.drive("wait-window", title=title, class_="#32770", child_id=MESSAGE_BOX_TEXT_ID,
                           timeout=ms(timeout))
        return found["window"], found["control"]["title"]

    def answer_message(self, label=None, id=None, timeout=10):
        """Waits for a message box, presses its button (by label or control id) and returns the
        box's text once the box is gone."""
        box, text = self.message_box(timeout=timeout)
        self.click_button(label, id=id, hwnd=box["hwnd"])
        self.wait_gone(hwnd=box["hwnd"])
        return text

    def file_dialog(self, path, title=None, read_only=None, timeout=10):
        """Types a Windows path into the open or save file dialog and confirms it; read_only ticks
        (True) or clears (False) the open dialog's read-only box first."""
        query = {"title": title} if title else {"class_": "#32770"}
        dialog = self.wait_window(timeout, **query)
        self.set_text(path, hwnd=dialog["hwnd"], child_class="Edit")
        if read_only is not None:
            self.drive("send-message", hwnd=dialog["hwnd"], child_id=READ_ONLY_BOX_ID, msg=BM_SETCHECK,
                       wparam=int(read_only))
        self.click_button(id=1, hwnd=dialog["hwnd"])  # IDOK: "Save" / "Open"
        self.wait_gone(timeout, hwnd=dialog["hwnd"])

    save_file_dialog = file_dialog  # the earlier name, still used by tests

    def wait_focus(self, timeout=10, **query):
        """Waits until the window is in the foreground with the control (child_class=, child_id=)
        holding the keyboard focus."""
        self.drive("wait-focus", timeout=ms(timeout), **query)

    def keys(self, sequence, idle=None):
        """Key combinations through SendInput, e.g. "ctrl+alt+v" or "alt+x down enter". After each
        combination the driver waits up to `idle` ms for the foreground program (0: not at all)."""
        self.drive("keys", keys=sequence, **({} if idle is None else {"idle": idle}))

    def type_text(self, text):
        self.drive("type", text=text)

    def hold(self, keys):
        self.drive("hold", keys=keys)

    def release(self, keys):
        self.drive("release", keys=keys)

    def clipboard(self):
        return self.drive("clipboard-get")["text"]

    def set_clipboard(self, text):
        self.drive("clipboard-set", text=text)

    def tray_click(self, button="right", index=0):
        self.drive("tray-click", button=button, index=index)

    def menu_choose(self, label, timeout=5):
        self.drive("menu-choose", text=label, timeout=ms(timeout))


@contextlib.contextmanager
def popup_over_notepad(typed="", language="en", **files):
    """A session with vrilo3.exe started (start_vrilo3's keywords), notepad in front holding
    `typed` and the popup open over it; yields (session, popup). The program must then exit
    cleanly."""
    with Session(language=language) as s:
        vrilo3 = s.start_with_notepad(typed, **files)
        yield s, s.open_popup()
        code = s.exit_vrilo3(vrilo3)
        if code != 0:
            raise AssertionError(f"vrilo3.exe exited with {code}, not 0")
