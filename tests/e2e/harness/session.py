"""One end-to-end test's private desktop: an Xvfb display, a Wine prefix copied from the
build's template, a warm wineserver with its virtual desktop, and a fresh program folder.

    with Session() as s:
        vrilo3 = s.start_vrilo3()
        s.wait_window(title="Preparing Data Files")
        s.click_button("Quit", title="Preparing Data Files")
        vrilo3.wait_exit()

Every wait polls with a bounded time-out (seconds in this API). On failure the session leaves a
screenshot, the window list and the program's files in its output folder; it always tears the
desktop down.
"""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from . import datafile, jsonform, locations, processes, wineprefix
from .driver import Driver
from .winprocess import WineProcess
from .xdisplay import XDisplay

MESSAGE_BOX_TEXT_ID = 0xFFFF  # the static text of a system message box
FRAME_VIEW_ID = 0xE900  # the main frame's child view, which tells the frame from other windows
COMMAND_EXIT = 32771  # "Exit(&X)"
APP_TITLE = "Vrilo3 SE"
FIRST_START_TITLE = "Preparing Data Files"
NEW_DATA_FILE_TITLE = "Export Data to File"

_session_count = 0


def _ms(seconds):
    return int(seconds * 1000)


class Session:
    def __init__(self, name=None, *, needs_vrilo3=True, language="en"):
        global _session_count
        _session_count += 1
        self.name = name or sys._getframe(1).f_code.co_name
        self.needs_vrilo3 = needs_vrilo3
        self.language = language
        self.out_dir = locations.OUT_DIR / Path(sys.argv[0]).stem / self.name
        self.work_dir = locations.WORK_DIR / f"{os.getpid()}-{_session_count}"
        self.prefix = self.work_dir / "prefix"
        self.app_dir = None  # the program folder C:\Vrilo3 once installed
        self.user_dir = None  # where settings.json and state.json go
        self.display = None
        self.env = None
        self._driver = None
        self._wineserver = None
        self._log = None
        self._programs = []

    # ---- life cycle

    def __enter__(self):
        if self.needs_vrilo3 and not locations.VRILO3_EXE.exists():
            raise unittest.SkipTest(f"vrilo3.exe is not built ({locations.VRILO3_EXE})")
        if not locations.V3DRIVE_EXE.exists():
            raise RuntimeError(f"the test driver is not built ({locations.V3DRIVE_EXE}): run scripts/build-windows.sh")
        shutil.rmtree(self.out_dir, ignore_errors=True)
        self.out_dir.mkdir(parents=True)
        _remove_stale_work_dirs()
        self.work_dir.mkdir(parents=True)
        self._log = open(self.out_dir / "harness.log", "wb")
        try:
            self._start_desktop()
        except BaseException:
            self._collect_failure()
            self._teardown()
            raise
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self._note(f"failed: {kind.__name__}: {value}")
            self._collect_failure()
        self._teardown()
        return False

    def _start_desktop(self):
        started = time.monotonic()
        self.display = XDisplay(self.out_dir / "xvfb.log").start()
        template = wineprefix.ensure_template(self.display.name, self._log)
        wineprefix.clone(template, self.prefix)
        self.env = wineprefix.wine_env(self.prefix, self.display.name, self.language)
        self._driver = Driver(self.env, self._log)
        # One server for the whole test, started before any Wine process, with stdio on /dev/null:
        # the desktop processes it spawns inherit that and must not hold a pipe of ours open.
        self._wineserver = processes.spawn(["wineserver", "-f", "-p"], env=self.env)
        processes.poll_until(self._server_socket_exists, 10)
        warm = subprocess.run(["wine", str(locations.V3DRIVE_EXE), "wait-window", "class=Shell_TrayWnd",
                               "visible=any", "timeout=60000"], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=90)
        if warm.returncode != 0:
            raise RuntimeError("the Wine desktop did not come up (no Shell_TrayWnd)")
        self._note(f"desktop {self.display.name} ready in {time.monotonic() - started:.1f} s")

    def _server_socket_exists(self):
        # Debian's Wine keeps the server's folder name in the prefix's "wineserver" file
        # (upstream uses /tmp/.wine-<uid>); the socket is named after the prefix's device and inode.
        info = self.prefix.stat()
        leaf = f"server-{info.st_dev:x}-{info.st_ino:x}/socket"
        marker = self.prefix / "wineserver"
        folders = [Path("/tmp") / marker.read_text().strip()] if marker.exists() else []
        folders.append(Path(f"/tmp/.wine-{os.getuid()}"))
        return any((folder / leaf).exists() for folder in folders)

    def _teardown(self):
        for program in self._programs:
            program.close_log()
        if self.env is not None:
            try:
                subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
            except subprocess.TimeoutExpired:
                pass
        processes.stop(self._wineserver)
        if self.display:
            self.display.stop()
        if not locations.KEEP:
            shutil.rmtree(self.work_dir, ignore_errors=True)
        if self._log:
            self._log.close()

    def _note(self, text):
        if self._log and not self._log.closed:
            self._log.write(f"# {text}\n".encode())
            self._log.flush()

    def _collect_failure(self):
        """Screenshot, window list and the program's files into the output folder."""
        if self.display and self.display.number is not None:
            try:
                self.screenshot("failure")
            except Exception as error:  # the evidence is a bonus; never mask the real failure
                self._note(f"no screenshot: {error}")
            try:
                windows = self._driver.run("list-windows", check=False, visible="any", children=1)
                (self.out_dir / "windows.json").write_text(json.dumps(windows, indent=1, ensure_ascii=False))
            except Exception as error:
                self._note(f"no window list: {error}")
        for folder in {self.app_dir, self.user_dir} - {None}:
            if folder.is_dir():
                target = self.out_dir / "files" / folder.name
                shutil.copytree(folder, target, dirs_exist_ok=True,
                                ignore=shutil.ignore_patterns("*.exe", "*.dll"))

    # ---- programs

    def start(self, program, *args, name=None, cwd=None):
        """Starts a Windows program (a path in the prefix, a unix path, or a name like "notepad")."""
        name = name or Path(str(program)).stem
        log = open(self.out_dir / f"{name}.log", "ab")
        popen = processes.spawn(["wine", str(program), *map(str, args)], env=self.env, cwd=cwd, log=log)
        process = WineProcess(name, popen, log)
        self._programs.append(process)
        self._note(f"started {program} {' '.join(map(str, args))}")
        return process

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
        found = self.drive("wait-window", pid=pids[0], visible="any", child_id=FRAME_VIEW_ID, timeout=_ms(timeout))
        return found["window"]["hwnd"]

    def wait_vrilo3_ready(self, hotkey="alt+x", timeout=10):
        """Waits until the program has finished starting: it registers its popup hotkey last."""
        self.drive("hotkey", keys=hotkey, taken=1, timeout=_ms(timeout))

    def exit_vrilo3(self, process, timeout=10, from_tray_menu=False):
        """Chooses "Exit(&X)" and waits for the program to end; returns its exit code. The command
        goes to the main frame, or with from_tray_menu through the icon's menu as a user does."""
        if from_tray_menu:
            self.tray_click("right")
            self.menu_choose("Exit(&X)")
        else:
            self.drive("post-message", hwnd=self.frame_window(), msg="WM_COMMAND", wparam=COMMAND_EXIT)
        return process.wait_exit(timeout)

    def create_data_file_at_first_start(self, path):
        """In the first-start dialog: "Create", the Windows path in the save dialog, then the
        confirmation message; returns the message's text."""
        self.click_button("Create", title=FIRST_START_TITLE)
        self.save_file_dialog(path, title=NEW_DATA_FILE_TITLE)
        box, text = self.message_box()
        self.click_button("OK", hwnd=box["hwnd"])
        self.wait_gone(hwnd=box["hwnd"])
        return text

    # ---- driving the desktop (timeouts in seconds)

    def drive(self, command, check=True, **args):
        """Runs one v3drive command (see `v3drive help`); raises DriveError when it fails unless check=False."""
        return self._driver.run(command, check=check, **args)

    def wait_window(self, timeout=10, **query):
        """Waits for a window (class_=, title=, title_contains=, pid=, visible=; child_class=, child_id=,
        child_text=) and returns its description."""
        return self.drive("wait-window", timeout=_ms(timeout), **query)["window"]

    def wait_gone(self, timeout=10, **query):
        self.drive("wait-gone", timeout=_ms(timeout), **query)

    def window_exists(self, **query):
        return self.drive("find-window", check=False, **query)["ok"]

    def text(self, **query):
        return self.drive("get-text", **query)["text"]

    def wait_text(self, equals=None, contains=None, timeout=10, **query):
        condition = {"equals": equals} if equals is not None else {"contains": contains}
        return self.drive("wait-text", timeout=_ms(timeout), **condition, **query)["text"]

    def set_text(self, text, **query):
        self.drive("set-text", text=text, **query)

    def tree_items(self, child_class="SysTreeView32", **query):
        """The items of a tree view, depth first: dicts with text, level, expanded, selected,
        checked, children (has any) and image."""
        return self.drive("tree-items", child_class=child_class, **query)["items"]

    def click_button(self, label=None, id=None, timeout=10, **dialog):
        """Presses a button of a dialog, by its label ("Create") or control id."""
        target = {"text": label} if label is not None else {"id": id}
        self.drive("click-button", timeout=_ms(timeout), **target, **dialog)

    def message_box(self, title=APP_TITLE, timeout=10):
        """Waits for a message box and returns (its window description, its text)."""
        found = self.drive("wait-window", title=title, class_="#32770", child_id=MESSAGE_BOX_TEXT_ID,
                           timeout=_ms(timeout))
        return found["window"], found["control"]["title"]

    def save_file_dialog(self, path, title=None, timeout=10):
        """Types a Windows path into the open save/open file dialog and confirms it."""
        query = {"title": title} if title else {"class_": "#32770"}
        dialog = self.wait_window(timeout, **query)
        self.set_text(path, hwnd=dialog["hwnd"], child_class="Edit")
        self.click_button(id=1, hwnd=dialog["hwnd"])  # IDOK: "Save" / "Open"
        self.wait_gone(timeout, hwnd=dialog["hwnd"])

    def keys(self, sequence):
        """Key combinations through SendInput, e.g. "ctrl+alt+v" or "alt+x down enter"."""
        self.drive("keys", keys=sequence)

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
        self.drive("menu-choose", text=label, timeout=_ms(timeout))

    # ---- files

    def win_path(self, path):
        """The Windows form of a path: C:\\... inside the prefix's drive_c, Z:\\... elsewhere."""
        path = Path(path).resolve()
        drive_c = (self.prefix / "drive_c").resolve()
        if path == drive_c:
            return "C:\\"
        if drive_c in path.parents:
            return "C:\\" + str(path.relative_to(drive_c)).replace("/", "\\")
        return "Z:" + str(path).replace("/", "\\")

    def wait_file(self, path, timeout=10, until=None):
        """Waits until the file exists (and until(bytes) holds, when given); returns its content."""
        path = Path(path)

        def probe():
            try:
                content = path.read_bytes()
            except OSError:
                return None
            return content if until is None or until(content) else None

        content = processes.poll_until(probe, timeout)
        if content is None:
            raise AssertionError(f"{path} did not appear{' as expected' if until else ''} in {timeout} s")
        return content

    def screenshot(self, name="screenshot"):
        path = self.out_dir / f"{name}.png"
        # Wine's virtual desktop fills the top left of the X screen.
        subprocess.run(["import", "-display", self.display.name, "-window", "root", "-crop", "1024x768+0+0", str(path)],
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30, check=True)
        return path


def _remove_stale_work_dirs():
    """Work folders of harness processes that no longer run (killed by a time-out)."""
    if not locations.WORK_DIR.is_dir():
        return
    for entry in locations.WORK_DIR.iterdir():
        pid = entry.name.split("-")[0]
        if pid.isdigit() and not Path(f"/proc/{pid}").exists():
            shutil.rmtree(entry, ignore_errors=True)
