"""Popup latency under Wine: the time from the popup hotkey (Alt+X) in notepad until the popup is
shown in the foreground with its tree focused, median of 20, beside the floor of this stack: a bare
Win32 program (v3floor) that only shows a window on the same hotkey, measured in the same run.

    python3 bench/popup_latency.py      (after scripts/build-windows.sh)
"""
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from harness import Record, Session, locations  # noqa: E402

ROUNDS = 20
NOTEPAD = {"class_": "Notepad", "child_class": "Edit"}
V3FLOOR_EXE = locations.DIST / "test-tools" / "v3floor.exe"


def hotkey_to_window(s, **window):
    return s.drive("key-to-window", keys="alt+x", **window)["us"] / 1000


def measure_floor(s):
    floor = s.start(V3FLOOR_EXE)
    s.drive("hotkey", keys="alt+x", taken=1)
    samples = []
    for _ in range(ROUNDS):
        s.drive("wait-focus", **NOTEPAD)
        samples.append(hotkey_to_window(s, class_="V3Floor"))
        s.keys("escape")
        s.wait_gone(class_="V3Floor")
        s.drive("set-foreground", class_="Notepad")
    s.drive("post-message", class_="V3Floor", visible="any", msg="WM_CLOSE")
    floor.wait_exit(10)
    s.drive("hotkey", keys="alt+x", taken=0)
    return samples


def measure_popup(s):
    vrilo3 = s.start_vrilo3(data=[Record(id=1, title="Probe", data="probe")])
    pid = s.vrilo3_pids()[0]
    s.drive("hotkey", keys="alt+x", taken=1)
    samples = []
    for _ in range(ROUNDS):
        s.drive("wait-focus", **NOTEPAD)
        samples.append(hotkey_to_window(s, class_="#32770", pid=pid))
        s.keys("escape")
        s.wait_gone(class_="#32770", pid=pid)
    s.exit_vrilo3(vrilo3)
    return samples


def describe(name, samples):
    return (f"{name}: median {statistics.median(samples):.1f} ms over {len(samples)} "
            f"(min {min(samples):.1f}, max {max(samples):.1f})")


def main():
    with Session("popup_latency") as s:
        s.start("notepad")
        floor = measure_floor(s)
        popup = measure_popup(s)
    print(describe("floor, a bare window on Alt+X", floor))
    print(describe("vrilo3 popup on Alt+X", popup))
    print(f"above the floor: {statistics.median(popup) - statistics.median(floor):.1f} ms")


if __name__ == "__main__":
    main()
