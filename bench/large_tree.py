"""Large data files under Wine, for three shapes of 100,000 records: 1,000 folders of 100 items,
one folder of 100,000 (a long history folder) and 100,000 items at the top level.
- The time from starting vrilo3.exe to the end of "Exit(&X)" (load, fill the tree view, save the
  file back), beside the same for 10 records in the same run. The file written back must hold
  every record.
- The first popup after the start: from the hotkey to the popup in front with the focus, beside
  the first popup of the bare popup program (v3floor) after its start; one sample per start, so
  several starts of each, taking turns, and their median and range.

    python3 bench/large_tree.py      (after scripts/build-windows.sh)
"""
import time

from e2e_shapes import NOTEPAD, bare_popup, flat, folders, line, median_line, one_folder
from harness import Session, datafile

LIMIT_S = 1.5
FIRST_POPUP_LIMIT_MS = 16
FIRST_POPUP_STARTS = 9  # a first popup happens once per start: one sample says little
SHAPES = (("1,000 folders of 100", lambda: folders(1000, 99)), ("one folder of 100,000", lambda: one_folder(99999)),
          ("100,000 at the top level", lambda: flat(100000)))


def start_to_exit(s, records):
    """Seconds from the start to the end of "Exit(&X)"; checks the file came back whole."""
    begun = time.monotonic()
    vrilo3 = s.start_vrilo3(data=records)
    s.wait_vrilo3_ready(timeout=300)
    code = s.exit_vrilo3(vrilo3, timeout=300)
    elapsed = time.monotonic() - begun
    # The exit save writes every record (a file that comes out byte for byte the same is
    # left as it was): what is on disk afterwards must be the whole tree.
    written = datafile.read(s.app_dir / "data.v3d")
    if code != 0 or [(r.id, r.parent, r.title, r.data) for r in written] != [
            (r.id, r.parent, r.title, r.data) for r in records]:
        raise AssertionError(f"exit code {code}, {len(written)} of {len(records)} records in the file")
    return elapsed


def first_popup_ms(s, **window):
    """Milliseconds from the hotkey to the window in front, once, from notepad."""
    s.drive("set-foreground", class_="Notepad")
    s.drive("wait-focus", **NOTEPAD)
    result = s.drive("popup-latency", keys="alt+x", mode="held", rounds=1, **window)
    return result["us"][0] / 1000


def vrilo3_first_popup_ms(s, records):
    vrilo3 = s.start_vrilo3(data=records)
    s.wait_vrilo3_ready(timeout=300)
    ms = first_popup_ms(s, class_="#32770", pid=s.vrilo3_pids()[0])
    s.exit_vrilo3(vrilo3, timeout=300)
    return ms


def run():
    lines = []
    with Session("large_tree") as s:
        start_to_exit(s, flat(10))  # the first start of a prefix pays for loading Wine's libraries
        floor = start_to_exit(s, flat(10))
        measured = [(name, make()) for name, make in SHAPES]
        for name, records in measured:
            lines.append(line(f"start to exit, {len(records):,} records, {name}", start_to_exit(s, records), floor,
                              "s", LIMIT_S))
        s.start("notepad")
        s.drive("wait-focus", **NOTEPAD)
        for name, records in measured:
            # Starts of the two programs take turns, so that the machine's load weighs on both.
            samples, popup_floor = [], []
            for _ in range(FIRST_POPUP_STARTS):
                with bare_popup(s):
                    popup_floor.append(first_popup_ms(s, class_="V3Floor"))
                samples.append(vrilo3_first_popup_ms(s, records))
            lines.append(median_line(f"first popup after start, {len(records):,} records, {name}", samples,
                                     popup_floor, "ms", FIRST_POPUP_LIMIT_MS))
    return lines


if __name__ == "__main__":
    print("\n".join(run()))
