"""Data files for the end-to-end benchmarks: records in the shapes the figures name, and the
steps the benchmarks share."""
import contextlib
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from harness import Record, locations  # noqa: E402,F401
from harness.datafile import KIND_FOLDER, KIND_PERMANENT  # noqa: E402

STAMP = 1700000000
V3FLOOR_EXE = locations.DIST / "test-tools" / "v3floor.exe"
NOTEPAD = {"class_": "Notepad", "child_class": "Edit"}


def _item(rid, parent, title):
    return Record(KIND_PERMANENT, 0, rid, parent, STAMP, STAMP, title, f"text of {title}", "")


def flat(count):
    """`count` items at the top level."""
    return [_item(i + 1, -1, f"item {i + 1}") for i in range(count)]


def folders(folder_count, per_folder):
    """`folder_count` collapsed folders of `per_folder` items each."""
    records = []
    next_id = 1
    for f in range(folder_count):
        folder_id = next_id
        records.append(Record(KIND_FOLDER, 0, folder_id, -1, STAMP, STAMP, f"folder {f + 1}", "", ""))
        next_id += 1
        for i in range(per_folder):
            records.append(_item(next_id, folder_id, f"item {f + 1}.{i + 1}"))
            next_id += 1
    return records


def one_folder(count):
    """One collapsed folder of `count` items (a long history folder)."""
    return folders(1, count)


@contextlib.contextmanager
def bare_popup(s):
    """The bare popup program (v3floor) on the popup hotkey for the block, closed after it."""
    floor = s.start(V3FLOOR_EXE)
    s.drive("hotkey", keys="alt+x", taken=1)
    yield
    s.drive("post-message", class_="V3Floor", visible="any", msg="WM_CLOSE")
    floor.wait_exit(10)
    s.drive("hotkey", keys="alt+x", taken=0)


def median_ms(samples_us):
    return statistics.median(samples_us) / 1000


def line(name, value, floor, unit, limit=None):
    """One figure beside its floor: `name: value unit (floor f, +d)`, and the limit when given."""
    gap = value - floor
    text = f"{name}: {value:.1f} {unit}  floor {floor:.1f} {unit}  gap {gap:+.1f} {unit}"
    if limit is not None:
        text += f"  (limit {limit:+.1f}: {'ok' if gap <= limit else 'OVER'})"
    return text


def median_line(name, samples, floor_samples, unit, limit=None):
    """`line` for the medians of several samples, with the range of each."""
    def spread(values):
        return f"{min(values):.1f}-{max(values):.1f}"
    return (line(f"{name}, median of {len(samples)}", statistics.median(samples), statistics.median(floor_samples),
                 unit, limit) + f"  [range {spread(samples)}, floor {spread(floor_samples)} {unit}]")
