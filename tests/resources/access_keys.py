"""Access keys in the resource scripts: every menu entry, button and field label has one
(&X), and none is used twice within one dialog or one level of a menu.

A label is a static text that stands right before a field (an edit box, a list, a hotkey
box, ...) in the dialog's order, which is the order the mnemonic moves the focus by. OK and
Cancel take Enter and Esc instead, and group boxes name a group whose own controls have keys.
"""
import re

CONTROL = re.compile(r'^\s*(\w+)\s+(?:"((?:[^"]|"")*)"\s*,\s*)?(-?\w+)\s*,(.*)$')
DIALOG = re.compile(r"^\s*(\w+)\s+DIALOGEX?\b")
MENU = re.compile(r"^\s*(\w+)\s+MENU(?:EX)?\b")
LANGUAGE = re.compile(r"^\s*LANGUAGE\s+(\w+)")
MENU_ITEM = re.compile(r'^\s*(MENUITEM|POPUP)\s+"((?:[^"]|"")*)"')
KEY = re.compile(r"&(.)")

BUTTONS = {"PUSHBUTTON", "DEFPUSHBUTTON", "AUTOCHECKBOX", "CHECKBOX", "AUTORADIOBUTTON", "RADIOBUTTON",
           "AUTO3STATE", "STATE3"}
LABELS = {"LTEXT", "RTEXT", "CTEXT"}
FIELDS = {"EDITTEXT", "COMBOBOX", "LISTBOX"}
FIELD_CLASSES = {"edit", "combobox", "listbox", "msctls_hotkey32", "msctls_trackbar32", "syslistview32",
                 "systreeview32", "msctls_updown32"}
NO_KEY_IDS = {"IDOK", "IDCANCEL"}


def access_key(text):
    """The access key's letter, folded; None for none ("&&" is a literal ampersand)."""
    for match in KEY.finditer(text.replace("&&", "")):
        return match.group(1).casefold()
    return None


def _kind(keyword, rest):
    if keyword in BUTTONS:
        return "button"
    if keyword in LABELS:
        return "label"
    if keyword in FIELDS:
        return "field"
    if keyword == "CONTROL":
        klass = re.search(r'"([^"]*)"', rest)
        name = klass.group(1).casefold() if klass else ""
        if name == "button":
            return "groupbox" if "BS_GROUPBOX" in rest else "button"
        if name == "static":
            return "label"
        if name in FIELD_CLASSES:
            return "field"
    return "other"


def _dialog_problems(where, controls):
    problems, seen = [], {}
    for index, (line, kind, text, control_id) in enumerate(controls):
        needs = False
        if kind == "button" and text and control_id not in NO_KEY_IDS:
            needs = True
        elif kind == "label" and text and index + 1 < len(controls) and controls[index + 1][1] == "field":
            needs = True
        key = access_key(text or "")
        if needs and key is None:
            problems.append(f"{where}:{line}: \"{text}\" has no access key")
        if key is not None:
            if key in seen:
                problems.append(f"{where}:{line}: \"{text}\" uses the access key of line {seen[key]}")
            seen[key] = line
    return problems


def _menu_problems(where, items):
    """items: (line, depth, text) in order; depth 0 is the menu's own top level."""
    problems, seen_by_level = [], {}
    for line, depth, text, parent in items:
        if depth == 0:
            continue  # the container of a context menu: never shown
        key = access_key(text)
        if key is None:
            problems.append(f"{where}:{line}: \"{text}\" has no access key")
            continue
        seen = seen_by_level.setdefault(parent, {})
        if key in seen:
            problems.append(f"{where}:{line}: \"{text}\" uses the access key of line {seen[key]}")
        seen[key] = line
    return problems


def check(script, relative):
    """The problems of one .rc file, as "file:line: ..." texts."""
    problems = []
    lines = script.read_text(encoding="utf-8").splitlines()
    number = 0
    while number < len(lines):
        line = lines[number]
        number += 1
        if DIALOG.match(line):
            while number < len(lines) and lines[number].strip() != "BEGIN":
                number += 1
            number += 1
            controls = []
            while number < len(lines) and lines[number].strip() != "END":
                match = CONTROL.match(lines[number])
                if match:
                    keyword, text, control_id, rest = match.groups()
                    kind = "groupbox" if keyword == "GROUPBOX" else _kind(keyword, rest)
                    controls.append((number + 1, kind, (text or "").replace('""', '"'), control_id))
                number += 1
            problems += _dialog_problems(relative, controls)
        elif MENU.match(line):
            items, depth, parents = [], 0, []
            while number < len(lines):
                stripped = lines[number].strip()
                number += 1
                if stripped == "BEGIN":
                    depth += 1
                    continue
                if stripped == "END":
                    depth -= 1
                    if parents and len(parents) > depth:
                        parents.pop()
                    if depth == 0:
                        break
                    continue
                match = MENU_ITEM.match(lines[number - 1])
                if match:
                    items.append((number, depth - 1, match.group(2), parents[-1] if parents else None))
                    if match.group(1) == "POPUP":
                        parents.append(number)
            problems += _menu_problems(relative, items)
    return problems
