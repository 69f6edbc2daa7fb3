"""Paste latency under Wine: the time from Enter in the popup to the item's text in notepad,
median of 20 pastes, beside the floor of the configured delays (the paste delay plus one
key-release poll). The text arrives while the paste delay is still running, and a released
Enter costs no poll, so the figure stays below that floor.

    python3 bench/paste_latency.py      (after scripts/build-windows.sh)
"""
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from harness import Record, Session  # noqa: E402
from harness.datafile import KIND_PERMANENT  # noqa: E402

ROUNDS = 20
TEXT = "latency probe"
NOTEPAD = {"class_": "Notepad", "child_class": "Edit"}
TREE_ID = 1000  # the popup's tree control
PASTE_DELAY_MS = 50  # keyEvent.default paste.delay
KEY_RELEASE_POLL_MS = 50


def measure():
    samples = []
    with Session("paste_latency") as s:
        vrilo3 = s.start_vrilo3(data=[Record(KIND_PERMANENT, 0, 1, -1, 1700000000, 1700000000, "Probe", TEXT, "")])
        s.frame_window()
        s.start("notepad")
        s.drive("wait-focus", **NOTEPAD)
        pid = s.vrilo3_pids()[0]
        for _ in range(ROUNDS):
            s.set_text("", **NOTEPAD)
            s.drive("wait-focus", **NOTEPAD)
            s.keys("alt+x")
            popup = s.wait_window(pid=pid, class_="#32770", child_id=TREE_ID)
            s.drive("wait-focus", hwnd=popup["hwnd"], child_id=TREE_ID)
            s.keys("down")
            samples.append(s.drive("key-to-text", keys="enter", equals=TEXT, **NOTEPAD)["us"] / 1000)
            s.wait_gone(hwnd=popup["hwnd"], visible=1)
        s.exit_vrilo3(vrilo3)
    return samples


def main():
    samples = measure()
    median = statistics.median(samples)
    print(f"paste latency, Enter to text in notepad: median {median:.1f} ms over {len(samples)} "
          f"(min {min(samples):.1f}, max {max(samples):.1f})")
    print(f"floor of the configured delays: paste delay {PASTE_DELAY_MS} ms + key-release poll "
          f"{KEY_RELEASE_POLL_MS} ms = {PASTE_DELAY_MS + KEY_RELEASE_POLL_MS} ms")


if __name__ == "__main__":
    main()
