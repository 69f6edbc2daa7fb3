"""Steps of vrilo3.exe itself: its program folder, its start with prepared files, its main
frame, the end of its start, its debug log, the popup over notepad, the icon menu, "Exit(&X)" and
the first-start dialog."""
import shutil

from . import datafile, jsonform, locations, processes, wineprefix
from .processes import ms

FRAME_VIEW_ID = 0xE900  # the main frame's child view, which tells the frame from other windows
COMMAND_EXIT = 32771  # "Exit(&X)"
APP_TITLE = "Vrilo3 SE"
FIRST_START_TITLE = "Preparing Data Files"
NEW_DATA_FILE_TITLE = "Export Data to File"
TREE_ID = 1000  # the popup's tree control
NOTEPAD = {"class_": "Notepad", "child_class": "Edit"}  # notepad's text field: where pastes go
# Down presses that reach an item of the icon menu, separators not counted.
ICON_MENU_STEPS = {"add": 2, "switch": 3, "export": 4, "settings": 6}


class Vrilo3Steps:
    """Mixed into Session; uses its prefix, start(), drive() and the UI helpers."""

    def install_vrilo3(self, portable=True):
        """Copies the built program folder to C:\\Vrilo3. portable: True or "file" puts the marker
        file beside the program, "folder" a marker folder, False none (the files then live in the
        roaming AppData folder's "Vrilo3")."""
        self.app_dir = self.prefix / "drive_c" / locations.PROGRAM_FOLDER_NAME
        shutil.copytree(locations.PROGRAM_DIR, self.app_dir)
        marker = self.app_dir / locations.PORTABLE_MARKER
        if portable == "folder":
            marker.mkdir()
        elif portable:
            marker.write_bytes(b"")
        self.user_dir = self.app_dir if portable else wineprefix.roaming_appdata(self.prefix) / "Vrilo3"
        return self.app_dir

    def start_vrilo3(self, *, portable=True, data=None, state=None, settings=None, read_only=False):
        """Installs (once) and starts vrilo3.exe. data: records for a data file "data.v3d" that
        the state file then names; state/settings: documents written before the start."""
        if self.app_dir is None:
            self.install_vrilo3(portable)
        if data is not None:
            datafile.write(self.app_dir / "data.v3d", data)
            state = {"data.path": self.win_path(self.app_dir / "data.v3d"), "data.format": "Vrilo3Data1.0",
                     "data.readOnly": read_only, **(state or {})}
        if locations.DEBUG_LOG:
            settings = {"debug": True, **(settings or {})}
        if state is not None or settings is not None:
            self.user_dir.mkdir(exist_ok=True)
        if state is not None:
            jsonform.write(self.user_dir / "state.json", state)
        if settings is not None:
            jsonform.write(self.user_dir / "settings.json", settings)
        return self.start(self.app_dir / "vrilo3.exe", cwd=self.app_dir)

    def vrilo3_pids(self):
        return [p["pid"] for p in self.drive("processes", name="vrilo3.exe")["processes"]]

    def frame_window(self, timeout=10):
        """The hidden main frame of the running vrilo3.exe."""
        pids = processes.poll_until(self.vrilo3_pids, timeout)
        if len(pids) != 1:
            raise AssertionError(f"expected one vrilo3.exe, found {pids}")
        found = self.drive("wait-window", pid=pids[0], visible="any", child_id=FRAME_VIEW_ID, timeout=ms(timeout))
        return found["window"]["hwnd"]

    def wait_vrilo3_ready(self, hotkey="alt+x", timeout=10):
        """Waits until the program has finished starting: it registers its popup hotkey last."""
        self.drive("hotkey", keys=hotkey, taken=1, timeout=ms(timeout))

    def start_with_notepad(self, typed="", hotkey="alt+x", **files):
        """Starts vrilo3.exe (start_vrilo3's keywords), waits for the end of its start (its popup
        hotkey registered; hotkey=None when the settings open the popup otherwise: its frame is
        up), then starts notepad in front with `typed` typed into it; returns the process."""
        process = self.start_vrilo3(**files)
        if hotkey:
            self.wait_vrilo3_ready(hotkey)
        else:
            self.frame_window()
        self.start("notepad")
        self.wait_focus(**NOTEPAD)
        if typed:
            self.type_text(typed)
            self.wait_text(equals=typed, **NOTEPAD)
        return process

    def open_popup(self, keys="alt+x"):
        """Presses the keys (none: the popup is on its way already) and returns the popup once it
        is shown with its tree focused."""
        if keys:
            self.drive("keys", keys=keys, idle=0)
        popup = self.wait_window(pid=self.vrilo3_pids()[0], class_="#32770", child_id=TREE_ID)
        self.wait_focus(hwnd=popup["hwnd"], child_id=TREE_ID)
        return popup

    def open_popup_menu(self):
        """The Applications key opens the popup's context menu; returns the menu once it shows."""
        self.drive("keys", keys="apps", idle=0)
        return self.wait_window(class_="#32768")

    def close_popup(self, popup):
        """Esc closes the popup: it is hidden, not destroyed."""
        self.keys("escape")
        self.wait_gone(hwnd=popup["hwnd"], visible=1)

    def select_item(self, popup, title):
        """Selects the popup's item `title` from the keyboard (Home, then Down past the items
        shown before it) and waits until it is selected."""
        shown = []
        closed_below = None  # the level under which items are hidden (a closed folder)
        for item in self.tree_items(hwnd=popup["hwnd"]):
            if closed_below is not None and item["level"] > closed_below:
                continue
            closed_below = None if item["expanded"] or not item["children"] else item["level"]
            shown.append(item["text"])
        steps = shown.index(title)
        self.keys(" ".join(["home"] + ["down"] * steps))
        self.wait_tree(lambda items: any(i["selected"] and i["text"] == title for i in items), hwnd=popup["hwnd"])

    def rename_item(self, popup, title, new_title):
        """Renames the popup's item `title` in place (F2, the new text, Enter); the popup stays."""
        self.select_item(popup, title)
        self.keys("f2")
        self.wait_window(hwnd=popup["hwnd"], child_class="Edit")
        self.set_text(new_title, hwnd=popup["hwnd"], child_class="Edit")
        self.keys("enter")
        self.wait_tree(lambda items: new_title in [i["text"] for i in items], hwnd=popup["hwnd"])

    def wait_log(self, text, timeout=10, count=1):
        """Waits until the program's debug log (the setting "debug") holds `text` `count` times,
        for example "toggleStockMode 1"; returns the whole log."""
        log = self.wait_file(self.user_dir / "debug.log", timeout,
                             until=lambda content: content.count(text.encode()) >= count)
        return log.decode("utf-8")

    def log_count(self, text):
        """How often the debug log holds `text` now."""
        path = self.user_dir / "debug.log"
        return path.read_bytes().count(text.encode()) if path.exists() else 0

    @staticmethod
    def copy_entry(text):
        """What the debug log writes when a copy of `text` is taken: the log names a copied text
        by its length and a tag, never by its characters."""
        return f"Record <{len(text)} chars #"

    def copies_taken(self, text):
        """How many copies of `text`'s length the log has seen taken so far."""
        return self.log_count(self.copy_entry(text))

    def wait_copy_taken(self, text, before, timeout=10):
        """Waits until the log has seen one more copy of `text`'s length than `before` (from
        copies_taken); returns the whole log."""
        return self.wait_log(self.copy_entry(text), timeout, count=before + 1)

    def copy_and_wait(self, text):
        """Copies `text` and waits until the program has taken it (the log has one more copy of its
        length): the session then has a change."""
        before = self.copies_taken(text)
        self.set_clipboard(text)
        self.wait_copy_taken(text, before)

    def icon_menu(self, item):
        """Chooses an item of the notification-area icon's menu from the keyboard: "add",
        "switch", "export" or "settings"."""
        self.tray_click("right")
        self.wait_window(class_="#32768")
        self.drive("menu-choose", steps=ICON_MENU_STEPS[item])

    def exit_vrilo3(self, process, timeout=10, from_tray_menu=False):
        """Chooses "Exit(&X)" and waits for the program to end; returns its exit code. The command
        goes to the main frame, or with from_tray_menu through the icon's menu as a user does."""
        if from_tray_menu:
            self.tray_click("right")
            self.menu_choose("Exit(&X)")
        else:
            self.choose_exit()
        return process.wait_exit(timeout)

    def choose_exit(self):
        """Sends "Exit(&X)" to the main frame and returns at once: what the exit asks is the caller's."""
        self.drive("post-message", hwnd=self.frame_window(), msg="WM_COMMAND", wparam=COMMAND_EXIT)

    def create_data_file_at_first_start(self, path):
        """In the first-start dialog: "Create", the Windows path in the save dialog, then the
        confirmation message; returns the message's text."""
        self.click_button("Create", title=FIRST_START_TITLE)
        self.file_dialog(path, title=NEW_DATA_FILE_TITLE)
        box, text = self.message_box()
        self.click_button("OK", hwnd=box["hwnd"])
        self.wait_gone(hwnd=box["hwnd"])
        return text

