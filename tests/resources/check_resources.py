#!/usr/bin/env python3
"""Checks the resource scripts: every file of res/strings/ is included by res/vrilo3.rc,
every string id of src/base/ResourceIds.h has exactly one
English and one Japanese text, the two carry the same printf placeholders in the same
order, every menu and dialog exists in both languages, and every menu entry, button and field
label has an access key of its own (access_keys.py). windres itself accepts a
string id twice (the later one silently wins) and a text in one language only.

Usage: check_resources.py <source root>; exit code 0 when all is well.
"""
import pathlib
import re
import sys

import access_keys

LANGUAGES = {"LANG_ENGLISH": "English", "LANG_JAPANESE": "Japanese"}
DEFINE = re.compile(r"^\s*#define\s+(\w+)\s+(\d+)")
LANGUAGE = re.compile(r"^\s*LANGUAGE\s+(\w+)")
STRING = re.compile(r'^\s*(\w+)\s*,?\s*"((?:[^"]|"")*)"')
RESOURCE = re.compile(r"^\s*(\w+)\s+(MENU|MENUEX|DIALOG|DIALOGEX)\b")
PLACEHOLDER = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?[diouxXcsSeEfgGp])")


def read_ids(header):
    ids = {}
    for line in header.read_text(encoding="utf-8").splitlines():
        match = DEFINE.match(line)
        if match:
            ids[match.group(1)] = int(match.group(2))
    return ids


def read_scripts(root, ids):
    """(language, number) -> [(file, text)] for strings; (language, kind, number) -> files."""
    strings, resources = {}, {}
    for script in sorted((root / "res").rglob("*.rc")):
        language, in_table = None, False
        for number, line in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{script.relative_to(root)}:{number}"
            if match := LANGUAGE.match(line):
                language = LANGUAGES.get(match.group(1))
                continue
            stripped = line.strip()
            if stripped.startswith("STRINGTABLE"):
                in_table = True
                continue
            if in_table and stripped == "END":
                in_table = False
                continue
            if in_table and (match := STRING.match(line)) and language:
                key = match.group(1)
                value = ids.get(key, int(key) if key.isdigit() else None)
                if value is None:
                    raise SystemExit(f"{where}: unknown string id {key}")
                strings.setdefault((language, value), []).append((where, match.group(2)))
            elif not in_table and (match := RESOURCE.match(line)) and language:
                key = match.group(1)
                value = ids.get(key, int(key) if key.isdigit() else key)
                kind = "menu" if match.group(2).startswith("MENU") else "dialog"
                resources.setdefault((language, kind, value), []).append(where)
    return strings, resources


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    ids = read_ids(root / "src" / "base" / "ResourceIds.h")
    strings, resources = read_scripts(root, ids)
    problems = []
    names = {value: name for name, value in ids.items()}

    main_script = (root / "res" / "vrilo3.rc").read_text(encoding="utf-8")
    for script in sorted((root / "res" / "strings").glob("*.rc")):
        if f'#include "strings/{script.name}"' not in main_script:
            problems.append(f"res/strings/{script.name} is not included by res/vrilo3.rc")

    string_ids = {value for name, value in ids.items() if name.startswith("IDS_")}
    string_ids |= {value for (_, value) in strings}
    for value in sorted(string_ids):
        name = names.get(value, str(value))
        texts = {}
        for language in LANGUAGES.values():
            found = strings.get((language, value), [])
            if not found:
                problems.append(f"{name} ({value}) has no {language} text")
            elif len(found) > 1:
                problems.append(f"{name} ({value}) has {len(found)} {language} texts: "
                                + ", ".join(where for where, _ in found))
            else:
                texts[language] = found[0]
        if len(texts) == 2:
            (en_where, en), (ja_where, ja) = texts["English"], texts["Japanese"]
            if PLACEHOLDER.findall(en) != PLACEHOLDER.findall(ja):
                problems.append(f"{name} ({value}): placeholders differ between {en_where} and {ja_where}")

    for (language, kind, value) in sorted(resources, key=str):
        for other in LANGUAGES.values():
            if (other, kind, value) not in resources:
                problems.append(f"{kind} {names.get(value, value)} exists in {language} but not in {other}")
        if len(resources[(language, kind, value)]) > 1:
            problems.append(f"{kind} {names.get(value, value)} is defined twice in {language}")

    for script in sorted((root / "res").rglob("*.rc")):
        problems += access_keys.check(script, script.relative_to(root))

    for problem in sorted(set(problems)):
        print(problem)
    print(f"{len(string_ids)} string ids, {len(resources)} menus and dialogs checked; {len(set(problems))} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
