#!/usr/bin/env python3
"""Our data formats against readers and writers no one here wrote.

check_data_formats.py <check> <data_convert> <source folder>

  csv-reads-our-tsv      Python's csv reader (excel-tab, utf-8-sig) over the TSV our
                         writer makes of the fixture: every text as in the fixture.
  we-read-python-csv     A TSV from Python's csv writer, read by our reader: every text
                         and folder as written.
  schema-and-round-trip  Our JSON exports valid against docs/v3json.schema.json (Debian's
                         jsonschema); the fixture, with members we do not know, written
                         again byte for byte.
"""
import csv
import json
import pathlib
import subprocess
import sys
import tempfile

FIXTURE = "tests/data/formats/fixture.v3json"
SCHEMA = "docs/v3json.schema.json"


def convert(tool, source, target):
    result = subprocess.run([tool, str(source), str(target)], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        sys.exit(f"data_convert {source} {target} failed: {result.stderr.strip()}")


def walk(items, path=""):
    """(path, item) of every item in tree order, as our TSV writer lists them."""
    for item in items:
        yield path, item
        if "children" in item:
            title = item.get("title", "").replace("\\", "\\\\").replace("/", "\\/")
            yield from walk(item["children"], path + "/" + title)


def fail_unless(condition, message):
    if not condition:
        sys.exit(message)


def csv_reads_our_tsv(tool, root, scratch):
    fixture = json.loads((root / FIXTURE).read_text(encoding="utf-8"))
    tsv = scratch / "fixture.tsv"
    convert(tool, root / FIXTURE, tsv)
    with open(tsv, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.reader(file, dialect="excel-tab"))
    header, body = rows[0], rows[1:]
    expected = list(walk(fixture["items"]))
    fail_unless(len(body) == len(expected), f"Python's csv read {len(body)} rows for {len(expected)} items")
    column = {name: header.index(name) for name in ("title", "data", "options", "path")}
    for row, (path, item) in zip(body, expected):
        fail_unless(len(row) == len(header), f"a row of {len(row)} cells: {row!r}")
        for name in ("title", "data", "options"):
            fail_unless(row[column[name]] == item.get(name, ""),
                        f"{name}: Python read {row[column[name]]!r}, the item holds {item.get(name, '')!r}")
        fail_unless(row[column["path"]] == path, f"path: Python read {row[column['path']]!r}, expected {path!r}")


def we_read_python_csv(tool, root, scratch):
    rows = [
        ("title", "data", "options", "path"),
        ("Quote", 'say "hi"', "", "/Greetings"),
        ("Two lines", "Regards,\r\nMe", "macro=no\r\n", "/Greetings"),
        ("Tab", "a\tb", "", "/Greetings/Inner"),
        ("Windows path", "C:\\temp\\new", "", ""),
        ('"quoted" start', '"unbalanced start', "", ""),
        ("日本語", "\U0001F600 𠮷", "", "/Greetings"),
        ("LF only", "one\ntwo", "", ""),
        ("Empty", "", "", ""),
    ]
    tsv = scratch / "python.tsv"
    with open(tsv, "w", encoding="utf-8-sig", newline="") as file:
        csv.writer(file, dialect="excel-tab").writerows(rows)
    target = scratch / "python.v3json"
    convert(tool, tsv, target)
    read = json.loads(target.read_text(encoding="utf-8"))
    items = {(path, item.get("title", "")): item for path, item in walk(read["items"]) if "children" not in item}
    fail_unless(len(items) == len(rows) - 1, f"read {len(items)} data items for {len(rows) - 1} rows")
    for title, data, options, path in rows[1:]:
        item = items.get((path, title))
        fail_unless(item is not None, f"no item {title!r} under {path!r}; read {sorted(items)!r}")
        fail_unless(item.get("data", "") == data, f"{title}: read {item.get('data')!r}, Python wrote {data!r}")
        fail_unless(item.get("options", "") == options, f"{title}: options {item.get('options')!r}")


def schema_and_round_trip(tool, root, scratch):
    import jsonschema

    schema = json.loads((root / SCHEMA).read_text(encoding="utf-8"))
    validator = jsonschema.Draft202012Validator(schema)
    jsonschema.Draft202012Validator.check_schema(schema)
    again = scratch / "again.v3json"
    convert(tool, root / FIXTURE, again)
    fail_unless(again.read_bytes() == (root / FIXTURE).read_bytes(), "the fixture was not written again byte for byte")
    # Through the TSV form and back: an export of another history, still valid.
    tsv = scratch / "via.tsv"
    convert(tool, root / FIXTURE, tsv)
    via = scratch / "via.v3json"
    convert(tool, tsv, via)
    for path in (again, via):
        errors = sorted(validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))), key=str)
        fail_unless(not errors, f"{path.name} breaks the schema: {errors[0].message if errors else ''}")
    # The schema refuses what our reader refuses.
    for wrong in ({"items": [{"kind": "file"}]}, {"format": "other", "items": []},
                  {"items": [{"kind": "data", "children": []}]}, {"items": [{"created": "yesterday"}]}):
        fail_unless(not validator.is_valid(wrong), f"the schema takes {wrong!r}")


CHECKS = {
    "csv-reads-our-tsv": csv_reads_our_tsv,
    "we-read-python-csv": we_read_python_csv,
    "schema-and-round-trip": schema_and_round_trip,
}

if __name__ == "__main__":
    check, tool, root = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    with tempfile.TemporaryDirectory(prefix="v3interop-") as scratch:
        CHECKS[check](tool, root, pathlib.Path(scratch))
