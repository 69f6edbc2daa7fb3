"""Popup latency under Wine: the time from the popup hotkey (Alt+X) in notepad until the popup
owns the foreground with a focused control, beside the floor of this stack: a bare popup program
(v3floor: a hidden topmost window with a 20-item tree view) on the same hotkey, in the same run.

One driver process stays running for all rounds of a measurement: it sends the hotkey in one
SendInput burst and polls the foreground every millisecond. "held" keeps the keys down until
the window shows, "tap" releases them in the same burst.

    python3 bench/popup_latency.py      (after scripts/build-windows.sh)
"""
from e2e_shapes import NOTEPAD, bare_popup, flat, folders, line, median_ms
from harness import Session

ROUNDS = 20
MODES = ("held", "tap")
LIMIT_MS = 16  # one frame at 60 Hz


def measure(s, **window):
    """Median milliseconds per mode for the window the hotkey shows."""
    figures = {}
    for mode in MODES:
        s.drive("wait-focus", **NOTEPAD)
        result = s.drive("popup-latency", keys="alt+x", mode=mode, rounds=ROUNDS, **window)
        if result["helped"]:
            # Rounds the driver had to rescue measure a program that lost the user's typing.
            raise AssertionError(f"{result['helped']} of {ROUNDS} rounds ({mode}): notepad did not get the "
                                 "keyboard back by itself after the popup closed")
        figures[mode] = median_ms(result["us"])
    return figures


def floor_figures(s):
    with bare_popup(s):
        return measure(s, class_="V3Floor")


def vrilo3_figures(s, records):
    vrilo3 = s.start_vrilo3(data=records)
    s.wait_vrilo3_ready()
    s.drive("set-foreground", class_="Notepad")
    figures = measure(s, class_="#32770", pid=s.vrilo3_pids()[0])
    s.exit_vrilo3(vrilo3, timeout=60)
    return figures


# The data files measured: 200 items, and 10,000 in 100 folders of 100.
DATA = (("200 items", lambda: flat(200)), ("10,000 items", lambda: folders(100, 99)))


def run():
    """The figures as lines of text."""
    with Session("popup_latency") as s:
        s.start("notepad")
        s.drive("wait-focus", **NOTEPAD)
        floor = floor_figures(s)
        measured = [(name, vrilo3_figures(s, make())) for name, make in DATA]
    lines = []
    for name, figures in measured:
        for mode in MODES:
            lines.append(line(f"popup latency, {name}, keys {mode}", figures[mode], floor[mode], "ms", LIMIT_MS))
    return lines


if __name__ == "__main__":
    print("\n".join(run()))
