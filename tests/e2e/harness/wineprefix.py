"""Wine prefixes: one template per build, made once under a lock, and a private copy per test.

The template is a booted prefix whose default desktop is Wine's virtual desktop "Default" at
1024x768, so every process of a test joins one desktop and keeps its exit code. Copies share the
template's program files by hard links (Wine only reads them) and copy everything that is written
(registry, user folders, ini files).
"""
import fcntl
import os
import shutil
import subprocess
from pathlib import Path

from . import locations

# Files Wine and the tests only ever read: shared with the template by hard links.
_SHARED_SUFFIXES = {".dll", ".exe", ".drv", ".sys", ".ocx", ".cpl", ".acm", ".ax", ".ds", ".tlb", ".nls",
                    ".com", ".msstyles", ".ttf", ".ttc", ".fon"}
# Written by the wineserver of the template; a copy makes its own.
_SKIPPED_TOP_LEVEL = {"wineserver"}
_READY = "template-ready"
# Changes with what the template is made of, so that an older template is made again.
TEMPLATE_RECIPE = "font-link-2 wine10-shell"
FONT_LINK_SCRIPT = Path(__file__).resolve().parents[3] / "scripts" / "wine-font-link.sh"


LOCALES = {"en": "C.UTF-8", "ja": "ja_JP.UTF-8"}


def wine_env(prefix, display=None, language="en"):
    env = dict(os.environ)
    locale = LOCALES[language]
    env.update({
        "WINEPREFIX": str(prefix),
        "WINEDEBUG": os.environ.get("V3_E2E_WINEDEBUG", "-all"),  # e.g. "+msgbox,+clipboard" to look closer
        "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        "LANG": locale,
        "LC_ALL": locale,
    })
    if language != "en":
        # Without the locale Wine still picks the language from the name, but turns every
        # non-ASCII argument and file name into "?": compiled privately, nothing system-wide changes.
        env["LOCPATH"] = str(ensure_locale(locale))
    env.pop("WINELOADERNOEXEC", None)
    # Wine 10.0 aborts at once ("free(): invalid pointer") when TMPDIR names the system's own
    # temporary folder explicitly; unset, it means that folder to Wine 8 and 10 alike.
    if env.get("TMPDIR") and os.path.realpath(env["TMPDIR"]) == "/tmp":
        del env["TMPDIR"]
    if display is not None:
        env["DISPLAY"] = display
    return env


def ensure_locale(name):
    """A folder for LOCPATH holding the compiled locale `name` (like "ja_JP.UTF-8")."""
    folder = locations.STATE / "locales"
    folder.mkdir(parents=True, exist_ok=True)
    with open(locations.STATE / "locales.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not (folder / name / "LC_CTYPE").exists():
            source, charmap = name.split(".")
            # localedef exits with 1 on mere warnings; the compiled files tell whether it worked.
            done = subprocess.run(["localedef", "-i", source, "-f", charmap, str(folder / name)],
                                  capture_output=True, text=True, timeout=120)
            if not (folder / name / "LC_CTYPE").exists():
                raise RuntimeError(f"localedef could not build {name}: {done.stderr}")
    return folder


def wine_version():
    return subprocess.run(["wine", "--version"], capture_output=True, text=True, timeout=30).stdout.strip()


def wine_major(version=None):
    """10 for "wine-10.0 (Debian 10.0~repack-6)"; the Wine that runs here when not given."""
    return int((version or wine_version()).removeprefix("wine-").split(".")[0])


def ensure_template(display, log):
    """Returns the template prefix, building it first if this build has none (or an outdated one)."""
    locations.STATE.mkdir(parents=True, exist_ok=True)
    template = locations.TEMPLATE_DIR
    version = wine_version()
    with open(locations.STATE / "wine-template.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # parallel tests wait here for the one that builds it
        # Which Wine ran the tests of this build: ./test reports it.
        (locations.STATE / "wine-ran.txt").write_text(version + "\n")
        ready = template / _READY
        if ready.exists() and ready.read_text() == f"{version} {TEMPLATE_RECIPE}":
            return template
        building = template.with_name(f"wine-template.building-{os.getpid()}")
        shutil.rmtree(building, ignore_errors=True)
        _build_template(building, display, log)
        (building / _READY).write_text(f"{version} {TEMPLATE_RECIPE}")
        shutil.rmtree(template, ignore_errors=True)
        os.rename(building, template)
        return template


def _build_template(prefix, display, log):
    env = wine_env(prefix, display)

    def run(*args, timeout=180):
        log.write(f"$ {' '.join(args)}\n".encode())
        log.flush()
        subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                       timeout=timeout, check=True)

    run("wineboot", "-i")
    run("wine", "reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", "Default", "/f")
    run("wine", "reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default", "/d", "1024x768", "/f")
    if wine_major() >= 10:
        # A taskbar along the bottom that holds the notification area and keeps windows above
        # it, as Wine 8 shows by itself on a virtual desktop (Wine 10's own comes with task
        # buttons, as Windows has); without it Wine 10 puts the icons in a small window at the
        # top left, which notepad covers, and the work area is the whole screen.
        run("wine", "reg", "add", r"HKCU\Software\Wine\Explorer\Desktops\Default", "/v", "EnableShell",
            "/t", "REG_DWORD", "/d", "1", "/f")
    run("bash", str(FONT_LINK_SCRIPT))  # Japanese text renders in an English session too
    run("wineserver", "-k")  # writes the registry to disk
    run("wineserver", "-w")


def clone(template, target):
    """Makes `target` a private prefix equal to `template`."""
    template = Path(template)
    target = Path(target)
    target.mkdir(parents=True)
    for folder, dirs, files in os.walk(template):
        source_dir = Path(folder)
        relative = source_dir.relative_to(template)
        dest_dir = target / relative
        for name in list(dirs):
            source = source_dir / name
            if source.is_symlink():
                os.symlink(os.readlink(source), dest_dir / name)
                dirs.remove(name)  # a link to a folder is not walked into
            else:
                (dest_dir / name).mkdir()
        for name in files:
            if relative == Path(".") and (name in _SKIPPED_TOP_LEVEL or name == _READY):
                continue
            source = source_dir / name
            dest = dest_dir / name
            if source.is_symlink():
                os.symlink(os.readlink(source), dest)
            elif source.suffix.lower() in _SHARED_SUFFIXES:
                os.link(source, dest)
            else:
                shutil.copy2(source, dest)
    return target


# A program that crashes gets Wine's debugger, which writes the backtrace, the registers and the
# modules into CRASH_LOG (at C:\ of the prefix) instead of showing its crash dialog, and lets the
# process end: the evidence lands in the test's output folder, and no dialog waits on the desktop.
CRASH_LOG = "winedbg.txt"


def set_crash_debugger(prefix):
    debugger = f"cmd /c C:\\\\windows\\\\system32\\\\winedbg.exe --auto %ld %ld >>C:\\\\{CRASH_LOG} 2>&1"
    with open(Path(prefix) / "system.reg", "a", encoding="utf-8") as registry:
        registry.write('\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\AeDebug]\n'
                       f'"Auto"="1"\n"Debugger"="{debugger}"\n')
    with open(Path(prefix) / "user.reg", "a", encoding="utf-8") as registry:
        registry.write('\n[Software\\\\Wine\\\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n')


def set_user_values(prefix, dpi=None, desktop_size=None):
    """Values of the user's registry written into a prefix before its server starts: the screen's
    DPI (LogPixels, 96 = 100 %) and the size of Wine's virtual desktop ("1280x1024")."""
    sections = []
    if dpi:
        sections.append(f'[Control Panel\\\\Desktop]\n"LogPixels"=dword:{dpi:08x}\n')
    if desktop_size:
        sections.append(f'[Software\\\\Wine\\\\Explorer\\\\Desktops]\n"Default"="{desktop_size}"\n')
    if sections:
        with open(Path(prefix) / "user.reg", "a", encoding="utf-8") as registry:
            registry.write("\n" + "\n".join(sections))


def roaming_appdata(prefix):
    """The user's roaming application-data folder of a prefix (C:\\users\\<name>\\AppData\\Roaming)."""
    users = Path(prefix) / "drive_c" / "users"
    for user in sorted(users.iterdir()):
        roaming = user / "AppData" / "Roaming"
        if user.name != "Public" and roaming.is_dir():
            return roaming
    raise RuntimeError(f"no roaming AppData folder under {users}")
