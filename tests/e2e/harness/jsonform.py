"""The serialised form of the program's JSON files: keys sorted, one tab per level, ": " between
key and value, non-ASCII as UTF-8, CR LF line breaks, one line break at the end."""
import json


def serialise(document):
    text = json.dumps(document, indent="\t", sort_keys=True, ensure_ascii=False, separators=(",", ": "))
    return (text + "\n").replace("\n", "\r\n").encode("utf-8")


def write(path, document):
    path.write_bytes(serialise(document))


def decode(content):
    return json.loads(content.decode("utf-8"))


def read(path):
    return decode(path.read_bytes())
