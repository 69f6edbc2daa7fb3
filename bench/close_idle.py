"""The popup's close under Wine: how long the program's thread is busy after the popup was seen
hidden (the close's tail: saving, the state file, the folder hotkeys), as the longest wait of the
messages sent to it all through the next half second (v3drive's popup-latency idle=1), with 100,000 items
in 1,000 folders, for a close that changed nothing and for one that opened or closed a folder
(one record changed: the data file is written), beside the bare popup program (v3floor) in the
same run.

    python3 bench/close_idle.py      (after scripts/build-windows.sh)
"""
from e2e_shapes import NOTEPAD, bare_popup, folders, line, median_ms
from harness import Session

ROUNDS = 20
LIMIT_MS = 5


def idle_ms(s, change, **window):
    s.drive("wait-focus", **NOTEPAD)
    result = s.drive("popup-latency", keys="alt+x", mode="tap", rounds=ROUNDS, idle=1, change=int(change), **window)
    if min(result["idle_us"]) < 0:
        raise AssertionError("the program did not answer after a close")
    return median_ms(result["idle_us"])


def run():
    with Session("close_idle") as s:
        s.start("notepad")
        s.drive("wait-focus", **NOTEPAD)
        with bare_popup(s):
            floor = idle_ms(s, False, class_="V3Floor")
        vrilo3 = s.start_vrilo3(data=folders(1000, 99))
        s.wait_vrilo3_ready(timeout=120)
        s.drive("set-foreground", class_="Notepad")
        window = {"class_": "#32770", "pid": s.vrilo3_pids()[0]}
        unchanged = idle_ms(s, False, **window)
        changed = idle_ms(s, True, **window)
        s.exit_vrilo3(vrilo3, timeout=120)
    return [line("close to idle, 100,000 items, nothing changed", unchanged, floor, "ms", LIMIT_MS),
            line("close to idle, 100,000 items, one folder opened or closed", changed, floor, "ms")]


if __name__ == "__main__":
    print("\n".join(run()))
