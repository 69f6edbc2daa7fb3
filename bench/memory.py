"""Private memory under Wine (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) of
vrilo3.exe after one popup, with 10,000 and with 100,000 items, each in folders of 100, in one
folder and all at the top level, beside the bare popup program (v3floor) after one popup, in the same run.

Each figure is read once it has settled: pages of the theme file and of fonts that the popup's
first paint touches come in up to a few seconds after the popup closed (about 1 MiB), and a
figure read at once misses them now and then. Each line also gives the part that is pages of
mapped files which no other process maps (the program's own image, the theme, fonts): the system
may drop and read them again at any time, and under Windows every program that uses them shares
them. They are counted whether or not the page cache has written them back yet: a file copied
into the prefix just before the run (vrilo3.exe) stays dirty in the page cache for minutes, so
its pages show as Private_Dirty although the program never wrote them.

    python3 bench/memory.py      (after scripts/build-windows.sh)
"""
import time
from pathlib import Path

from e2e_shapes import NOTEPAD, bare_popup, flat, folders, line, one_folder
from harness import Session

MIB = 1024 * 1024
DATA = (("10,000 items in folders of 100", lambda: folders(100, 99), 6),
        ("10,000 items in one folder", lambda: one_folder(9999), 6),
        ("10,000 items at the top level", lambda: flat(10000), 6),
        ("100,000 items in folders of 100", lambda: folders(1000, 99), 32),
        ("100,000 items in one folder", lambda: one_folder(99999), 32),
        ("100,000 items at the top level", lambda: flat(100000), 32))


def linux_pids(s, exe_name):
    """The Linux processes of the Windows program `exe_name` (Wine names them so) in the session's prefix."""
    prefix = f"WINEPREFIX={s.prefix}".encode()
    found = []
    for proc in Path("/proc").iterdir():
        if not proc.name.isdigit():
            continue
        try:
            if (proc / "comm").read_text().strip() == exe_name[:15] and prefix in (proc / "environ").read_bytes().split(b"\0"):
                found.append(int(proc.name))
        except OSError:
            continue
    return found


def private_bytes(pid):
    total = 0
    for row in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
        name, _, value = row.partition(":")
        if name in ("Private_Clean", "Private_Dirty"):
            total += int(value.split()[0]) * 1024
    return total


def file_page_bytes(pid):
    """The private memory that is pages of mapped files, unwritten by the process (of smaps:
    Private_Clean + Private_Dirty - Anonymous of named mappings; the anonymous ones are the
    copies the process wrote, or an image Wine read rather than mapped)."""
    total = 0
    named = False
    for row in Path(f"/proc/{pid}/smaps").read_text().splitlines():
        head = row.split()
        if head and "-" in head[0] and len(head) >= 5 and ":" not in head[0]:
            named = len(head) > 5 and not head[5].startswith("[")
        elif named and head and head[0] in ("Private_Clean:", "Private_Dirty:"):
            total += int(head[1]) * 1024
        elif named and head and head[0] == "Anonymous:":
            total -= int(head[1]) * 1024
    return total


SETTLE_S = 1.0  # unchanged this long: settled
SETTLE_STEP = 64 * 1024
SETTLE_LIMIT_S = 6.0


def settled_private_bytes(pid):
    """The private memory once it has stayed within SETTLE_STEP for SETTLE_S (at most SETTLE_LIMIT_S)."""
    started = time.monotonic()
    last = private_bytes(pid)
    steady_since = started
    while time.monotonic() - started < SETTLE_LIMIT_S and time.monotonic() - steady_since < SETTLE_S:
        time.sleep(0.1)
        now = private_bytes(pid)
        if abs(now - last) > SETTLE_STEP:
            last, steady_since = now, time.monotonic()
    return private_bytes(pid)


def private_mib_of(s, exe_name, before):
    """The settled private memory of the one new process of `exe_name` (not among `before`), and
    the part of it that is pages of mapped files, in MiB."""
    pids = [pid for pid in linux_pids(s, exe_name) if pid not in before]
    if len(pids) != 1:
        raise AssertionError(f"expected one new {exe_name}, found {pids}")
    total = settled_private_bytes(pids[0])
    return total / MIB, file_page_bytes(pids[0]) / MIB


def one_popup(s, **window):
    s.drive("set-foreground", class_="Notepad")
    s.drive("wait-focus", **NOTEPAD)
    s.drive("popup-latency", keys="alt+x", mode="tap", rounds=1, **window)


def floor_mib(s):
    before = set(linux_pids(s, "v3floor.exe"))
    with bare_popup(s):
        one_popup(s, class_="V3Floor")
        return private_mib_of(s, "v3floor.exe", before)


def vrilo3_mib(s, records):
    before = set(linux_pids(s, "vrilo3.exe"))
    vrilo3 = s.start_vrilo3(data=records)
    s.wait_vrilo3_ready(timeout=120)
    one_popup(s, class_="#32770", pid=s.vrilo3_pids()[0])
    mib = private_mib_of(s, "vrilo3.exe", before)
    s.exit_vrilo3(vrilo3, timeout=120)
    return mib


def run():
    with Session("memory") as s:
        s.start("notepad")
        s.drive("wait-focus", **NOTEPAD)
        floor = floor_mib(s)
        measured = [(name, vrilo3_mib(s, make()), limit) for name, make, limit in DATA]
    return [line(f"private memory after one popup, {name}", mib, floor[0], "MiB", limit) +
            f"  [file pages {files:.1f} MiB, floor {floor[1]:.1f}]" for name, (mib, files), limit in measured]


if __name__ == "__main__":
    print("\n".join(run()))
