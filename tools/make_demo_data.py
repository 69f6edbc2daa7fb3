#!/usr/bin/env python3
"""Writes a demo data file and a state file that points at it, for ./run.

Usage: make_demo_data.py <run folder> <Windows path of the run folder>
The data file is in the program's native format (version 1.1: little-endian integers,
UTF-16 texts with their byte sizes), records depth first in tree order.
"""
import json
import struct
import sys
import time

KIND_PERMANENT, KIND_FOLDER, KIND_HISTORY, KIND_EXPANDED = 0x02, 0x04, 0x08, 0x10
ICON_AUTO, ICON_DATETIME, ICON_SELECTION, ICON_CLIPBOARD = -1, 1, 4, 5

# (kind, icon, title, data, options, children)
DEMO = [
    (KIND_FOLDER | KIND_EXPANDED, 0, "Greetings", "", "", [
        (KIND_PERMANENT, 0, "Hello", "Hello,\r\n\r\nthank you for your message.", "", []),
        (KIND_PERMANENT, 0, "Thanks", "Thank you very much!", "", []),
        (KIND_PERMANENT, 0, "Japanese", "よろしくお願いいたします。", "", []),
    ]),
    (KIND_FOLDER, 0, "Signatures", "", "", [
        (KIND_PERMANENT, 0, "Short", "Best regards,\r\nA. User", "", []),
        (KIND_PERMANENT, 0, "Long", "Best regards,\r\n\r\nA. User\r\nExample Ltd.\r\nhttps://example.com", "", []),
    ]),
    (KIND_FOLDER, 0, "Dates and macros", "", "", [
        (KIND_PERMANENT, ICON_DATETIME, "Today", "<vriloMACRO>$Y-$M-$D</vriloMACRO>", "", []),
        (KIND_PERMANENT, ICON_DATETIME, "Time stamp", "<vriloMACRO>$Y/$M/$D $H:$m:$s</vriloMACRO>", "", []),
        (KIND_PERMANENT, ICON_SELECTION, "Quote selection", "<vriloMACRO>\"$SEL\"</vriloMACRO>", "", []),
        (KIND_PERMANENT, ICON_CLIPBOARD, "Clipboard in brackets", "<vriloMACRO>[$CLIP]</vriloMACRO>", "", []),
    ]),
    (KIND_HISTORY, 0, "Clipboard history", "", "", []),
    (KIND_PERMANENT, 0, "E-mail address", "a.user@example.com", "", []),
]


def text(value):
    raw = value.encode("utf-16-le")
    return struct.pack("<I", len(raw)) + raw


def records(nodes, parent, next_id, now, out):
    for kind, icon, title, data, options, children in nodes:
        own = next_id[0]
        next_id[0] += 1
        out += struct.pack("<Bbiiii", kind, icon, own, parent, now, now)
        out += text(title) + text(data) + text(options)
        records(children, own, next_id, now, out)


def main():
    folder, windows_folder = sys.argv[1], sys.argv[2].rstrip("\\")
    now = int(time.time())
    data = bytearray(b"Vrilo3Data1.1")
    next_id = [1]
    records(DEMO, -1, next_id, now, data)
    with open(f"{folder}/demo.v3d", "wb") as f:
        f.write(data)
    state = {
        "data.format": "Vrilo3Data1.0",
        "data.path": windows_folder + "\\demo.v3d",
        "data.readOnly": False,
        "internal.treeId": next_id[0] + 100,
    }
    with open(f"{folder}/state.json", "w", encoding="utf-8", newline="\r\n") as f:
        f.write(json.dumps(state, indent="\t", sort_keys=True, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
