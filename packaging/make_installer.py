"""Builds the per-user installer from the portable folder:

    python3 packaging/make_installer.py PORTABLE_FOLDER VERSION ICON OUTPUT.exe

The uninstaller deletes exactly the files that shipped, so its list is made here from the folder
the installer packs, and a file added to the build is never left behind by an uninstall.
"""
import pathlib
import subprocess
import sys
import tempfile

source, version, icon, output = (pathlib.Path(sys.argv[1]).resolve(), sys.argv[2],
                                 pathlib.Path(sys.argv[3]).resolve(), pathlib.Path(sys.argv[4]).resolve())
# Folders that hold only what we ship go whole; the plug-in folders may hold the user's own.
WHOLE = {"_locale", "docs"}
NOT_SHIPPED = {"FORCE_INTO_PORTABLE_MODE"}


def windows(path):
    return "\\".join(path.parts)


def uninstall_lines():
    lines, folders = [], set()
    for path in sorted(source.rglob("*")):
        relative = path.relative_to(source)
        if relative.parts[0] in WHOLE or path.is_dir() or relative.name in NOT_SHIPPED:
            continue
        lines.append(f'  Delete "$INSTDIR\\{windows(relative)}"')
        folders.update(relative.parents)
    lines += [f'  RMDir /r "$INSTDIR\\{name}"' for name in sorted(WHOLE) if (source / name).is_dir()]
    # Deepest first, so that a folder is empty when its turn comes (RMDir keeps one that is not).
    for folder in sorted((f for f in folders if f.parts), key=lambda f: len(f.parts), reverse=True):
        lines.append(f'  RMDir "$INSTDIR\\{windows(folder)}"')
    return lines


with tempfile.TemporaryDirectory() as scratch:
    file_list = pathlib.Path(scratch) / "files.nsh"
    file_list.write_text("\n".join(uninstall_lines()) + "\n", encoding="utf-8")
    script = pathlib.Path(__file__).with_name("installer.nsi")
    result = subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8", f"-DVERSION={version}", f"-DSOURCE={source}",
                             f"-DICON={icon}", f"-DFILE_LIST={file_list}", f"-DOUTFILE={output}", str(script)])
    sys.exit(result.returncode)
