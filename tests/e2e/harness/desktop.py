"""One test's private desktop: an Xvfb display, a Wine prefix copied from the build's template,
a warm wineserver with its virtual desktop. It starts programs, runs v3drive commands, and on
failure leaves a screenshot, the window list and the program's files in its output folder; it
always tears everything down.
"""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest
from pathlib import Path

from . import locations, processes, wineprefix
from .driver import STARTED, Driver
from .winprocess import WineProcess
from .xdisplay import XDisplay


def pixel(shot, x, y):
    """The colour of one pixel of a screenshot as "#rrggbb"."""
    out = subprocess.run(["convert", str(shot), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True, timeout=30).stdout
    return "#" + out.split("#", 2)[2][:6].lower()

_session_count = 0
_names_used = {}


def _test_name():
    """The name of the running test method (a helper that opens the session is skipped), made
    unique within this file, so that no session's evidence overwrites another's."""
    frame = sys._getframe(2)
    name = frame.f_code.co_name
    while frame is not None:
        if frame.f_code.co_name.startswith("test"):
            name = frame.f_code.co_name
            break
        frame = frame.f_back
    return _unique(name)


def _unique(name):
    count = _names_used.get(name, 0) + 1
    _names_used[name] = count
    return name if count == 1 else f"{name}-{count}"


class Desktop:
    def __init__(self, name=None, *, needs_vrilo3=True, language="en", dpi=None, desktop_size=None):
        global _session_count
        _session_count += 1
        self.name = _unique(name) if name else _test_name()
        self.needs_vrilo3 = needs_vrilo3
        self.language = language
        self.dpi = dpi  # LogPixels of the session, None for 96
        self.desktop_size = desktop_size or "1024x768"  # Wine's virtual desktop, "WIDTHxHEIGHT"
        self.out_dir = locations.OUT_DIR / Path(sys.argv[0]).stem / self.name
        self.work_dir = locations.WORK_DIR / f"{os.getpid()}-{_session_count}"
        self.prefix = self.work_dir / "prefix"
        self.app_dir = None  # the program folder C:\Vrilo3 once installed
        self.user_dir = None  # where settings.json and state.json go (both kept as evidence)
        self.display = None
        self.env = None
        self._driver = None
        self._wineserver = None
        self._desktop = None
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
        width, height = (int(n) for n in self.desktop_size.split("x"))
        screen = f"{max(width, 1280)}x{max(height, 1024)}x24" if (width, height) != (1024, 768) else None
        self.display = XDisplay(self.out_dir / "xvfb.log", screen).start()
        template = wineprefix.ensure_template(self.display.name, self._log)
        wineprefix.clone(template, self.prefix)
        wineprefix.set_user_values(self.prefix, self.dpi, self.desktop_size if self.desktop_size != "1024x768" else None)
        wineprefix.set_crash_debugger(self.prefix)
        self.env = wineprefix.wine_env(self.prefix, self.display.name, self.language)
        self._driver = Driver(self.env, self._log)
        # One server for the whole test, started before any Wine process, with stdio on /dev/null:
        # the desktop processes it spawns inherit that and must not hold a pipe of ours open.
        self._wineserver = processes.spawn(["wineserver", "-f", "-p"], env=self.env)
        processes.poll_until(self._server_socket_exists, 10)
        # The desktop process itself, started first and on purpose: Wine 8 starts it for any
        # first process that looks at windows, but Wine 10 only for a program with windows of
        # its own, never for the console driver, which would then wait for a taskbar that no
        # one makes.
        self._desktop = processes.spawn(["wine", "explorer", "/desktop"], env=self.env)
        said = self._wait_for_taskbar()
        if b'"ok":true' not in said:
            ran = "" if STARTED in said else ": Wine never ran the driver"
            raise RuntimeError(f"the Wine desktop did not come up (no Shell_TrayWnd){ran}")
        self._note(f"desktop {self.display.name} ready in {time.monotonic() - started:.1f} s")

    def _wait_for_taskbar(self):
        """What the driver answers to waiting for the taskbar, also written into the log. An
        early Wine process may start the desktop's services, which inherit its output: a file,
        as a pipe would never end. Its answer counts, not its exit code (a Wine process
        may end with a glibc complaint after answering)."""
        answer_path = self.work_dir / "desktop-up.txt"
        with open(answer_path, "wb") as answer:
            subprocess.run(["wine", str(locations.V3DRIVE_EXE), "wait-window", "class=Shell_TrayWnd",
                            "visible=any", "timeout=60000"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=answer, stderr=subprocess.STDOUT, timeout=90)
        said = answer_path.read_bytes()
        self._log.write(b"$ v3drive wait-window class=Shell_TrayWnd visible=any timeout=60000\n" + said)
        return said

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
        processes.stop(self._desktop)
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
            # Where the keys would go and what a paste would take, in harness.log.
            for command in ("foreground", "clipboard-get"):
                try:
                    self._driver.run(command, check=False)
                except Exception as error:
                    self._note(f"no {command}: {error}")
            try:
                windows = self._driver.run("list-windows", check=False, visible="any", children=1)
                (self.out_dir / "windows.json").write_text(json.dumps(windows, indent=1, ensure_ascii=False))
            except Exception as error:
                self._note(f"no window list: {error}")
        crash_log = self.prefix / "drive_c" / wineprefix.CRASH_LOG
        if crash_log.exists():
            shutil.copy2(crash_log, self.out_dir / wineprefix.CRASH_LOG)
        for folder in {self.app_dir, self.user_dir} - {None}:
            if folder.is_dir():
                target = self.out_dir / "files" / folder.name
                shutil.copytree(folder, target, dirs_exist_ok=True,
                                ignore=shutil.ignore_patterns("*.exe", "*.dll"))

    # ---- programs and the driver

    def start(self, program, *args, name=None, cwd=None):
        """Starts a Windows program (a path in the prefix, a unix path, or a name like "notepad")."""
        name = name or Path(str(program)).stem
        log = open(self.out_dir / f"{name}.log", "ab")
        popen = processes.spawn(["wine", str(program), *map(str, args)], env=self.env, cwd=cwd, log=log)
        process = WineProcess(name, popen, log)
        self._programs.append(process)
        self._note(f"started {program} {' '.join(map(str, args))}")
        return process

    def drive(self, command, check=True, **args):
        """Runs one v3drive command (see `v3drive help`); raises DriveError when it fails unless check=False."""
        return self._driver.run(command, check=check, **args)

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
        subprocess.run(["import", "-display", self.display.name, "-window", "root", "-crop", f"{self.desktop_size}+0+0",
                        str(path)],
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30, check=True)
        return path

    def wait_pixel(self, x, y, colour, timeout=10, name="screenshot"):
        """The colour ("#rrggbb") of the desktop's pixel at (x, y) once it is `colour`, or the last
        one seen when `timeout` seconds pass: a window paints after it shows or changes."""
        seen = []

        def probe():
            seen.append(pixel(self.screenshot(name), x, y))
            return seen[-1] == colour

        processes.poll_until(probe, timeout, interval=0.1)
        return seen[-1]



def _remove_stale_work_dirs():
    """Work folders of harness processes that no longer run (killed by a time-out)."""
    if not locations.WORK_DIR.is_dir():
        return
    for entry in locations.WORK_DIR.iterdir():
        pid = entry.name.split("-")[0]
        if pid.isdigit() and not Path(f"/proc/{pid}").exists():
            shutil.rmtree(entry, ignore_errors=True)
