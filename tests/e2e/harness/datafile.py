"""The program's native data file (.v3d), written and read back by the tests."""
import os
import struct
from dataclasses import dataclass

KIND_ONETIME = 0x01
KIND_PERMANENT = 0x02
KIND_FOLDER = 0x04
KIND_HISTORY = 0x08
KIND_EXPANDED = 0x10

SIGNATURE_11 = b"Vrilo3Data1.1"
SIGNATURE_10 = b"Vrilo3Data1.0"
# Files the harness writes carry this modification time (2000-01-01), so that a rewrite shows.
WRITTEN_AT = 946684800
_HEADER = struct.Struct("<BbiiiiI")  # kind, icon, id, parentId, created, modified, title size


@dataclass(frozen=True)
class Record:
    kind: int = KIND_PERMANENT
    icon: int = 0
    id: int = 0
    parent: int = -1
    created: int = 0
    modified: int = 0
    title: str = ""
    data: str = ""
    options: str = ""


def history_folder(id, options):
    """A history folder at the top of the tree with the options `options`."""
    return Record(KIND_HISTORY, 0, id, -1, 1700000000, 1700000000, "History", "", options)


# The history folder of the tests that want copies kept somewhere: up to fifty, unnumbered.
HISTORY = history_folder(1, "number=no\ncount=50")


def texts_in(records, folder, kind=None):
    """The data of the records right inside `folder`, in file order (in a history folder the newest
    copy first); with `kind`, of the records of that kind only."""
    return [r.data for r in records if r.parent == folder.id and (kind is None or r.kind == kind)]


def titles(records):
    """The titles of the records, in file order."""
    return [r.title for r in records]


def _text(value):
    return value.encode("utf-16-le")


def encode(records):
    """The bytes of a version 1.1 file holding `records` in the given order."""
    out = bytearray(SIGNATURE_11)
    for r in records:
        title, data, options = _text(r.title), _text(r.data), _text(r.options)
        out += _HEADER.pack(r.kind, r.icon, r.id, r.parent, r.created, r.modified, len(title)) + title
        out += struct.pack("<I", len(data)) + data
        out += struct.pack("<I", len(options)) + options
    return bytes(out)


def decode(content):
    """(signature, records) of a version 1.1 file; raises ValueError on anything else."""
    signature = content[:13]
    if signature != SIGNATURE_11:
        raise ValueError(f"signature {signature!r}")
    records = []
    pos = 13
    while pos < len(content):
        kind, icon, rid, parent, created, modified, size = _HEADER.unpack_from(content, pos)
        pos += _HEADER.size
        texts = []
        for index in range(3):
            if index:
                (size,) = struct.unpack_from("<I", content, pos)
                pos += 4
            texts.append(content[pos:pos + size].decode("utf-16-le"))
            pos += size
        records.append(Record(kind, icon, rid, parent, created, modified, *texts))
    return signature, records


def write(path, records):
    path.write_bytes(encode(records))
    os.utime(path, (WRITTEN_AT, WRITTEN_AT))


def read(path):
    return decode(path.read_bytes())[1]


def backup_name(win_path, stamp, suffix=""):
    """The name the program gives a backup of the data file `win_path` ("C:\\...\\data.v3d")
    made at `stamp` ("YYYYMMDD-HHMMSS"): the file's stem, a tag of its full path (FNV-1a of the
    case-folded path, so that files of one name in two folders keep their backups apart), the
    stamp, the extension."""
    comparable = win_path.replace("/", "\\").replace("\\.\\", "\\").lower()
    tag = 2166136261
    for byte in comparable.encode("utf-8"):
        tag = ((tag ^ byte) * 16777619) & 0xFFFFFFFF
    name = win_path.replace("/", "\\").rsplit("\\", 1)[-1]
    stem, dot, extension = name.rpartition(".")
    if not dot:
        stem, extension = name, ""
    return f"{stem}.{tag:08x}-{stamp}{suffix}{'.' + extension if dot else ''}"
