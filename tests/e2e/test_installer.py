"""The per-user installer: a silent install, a start from its Start-menu shortcut, an upgrade over
it and a silent uninstall, each checked in the files and the registry it leaves."""
import pathlib
import unittest

from harness import Record, Session, datafile, jsonform, locations, main
from harness import processes, wineprefix

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vrilo3 SE"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
PRODUCT = "Vrilo3 SE"


def installer():
    found = sorted(locations.DIST.glob("Vrilo3-*-installer.exe"))
    if not found:
        raise unittest.SkipTest(f"the installer is not built (no Vrilo3-*-installer.exe in {locations.DIST})")
    return found[-1]


def files_of(folder):
    """The files and folders below `folder`, relative to it. The guide's pictures are left out:
    the test run adds them to the program folder (guide_pictures.py) while this test may run."""
    pictures = pathlib.PurePath("docs", "images")
    return sorted(relative for relative in (p.relative_to(folder) for p in folder.rglob("*"))
                  if relative != pictures and pictures not in relative.parents)


def version_of(path):
    return path.name[len("Vrilo3-"):-len("-installer.exe")]


class InstallerTest(unittest.TestCase):
    def registry_values(self, s, key):
        """The values of a registry key as {name: data}; None when the key does not exist."""
        query = s.start("reg", "query", key, name="reg-query")
        code = query.wait_exit(20)
        query.close_log()
        log = s.out_dir / "reg-query.log"
        lines = log.read_text(errors="replace").splitlines()
        log.unlink()
        if code != 0:
            return None
        values = {}
        for line in lines:
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values

    def run_silently(self, s, program, *args, expect=0):
        process = s.start(program, "/S", *args)
        self.assertEqual(process.wait_exit(120), expect, f"{program} /S")

    def test_install_start_upgrade_and_uninstall(self):
        setup = installer()
        with Session() as s:
            roaming = wineprefix.roaming_appdata(s.prefix)
            local = roaming.parent / "Local"
            program_dir = local / "Programs" / PRODUCT
            shortcut = roaming / "Microsoft" / "Windows" / "Start Menu" / "Programs" / f"{PRODUCT}.lnk"

            self.run_silently(s, setup)
            self.assertEqual([p for p in files_of(program_dir) if p.name != "uninstall.exe"],
                             files_of(locations.PROGRAM_DIR))
            self.assertTrue(shortcut.is_file())
            entry = self.registry_values(s, UNINSTALL_KEY)
            self.assertEqual((entry["DisplayName"], entry["DisplayVersion"], entry["Publisher"]),
                             (PRODUCT, version_of(setup), "Vrilo3 SE developers"))
            uninstaller = s.win_path(program_dir / "uninstall.exe")
            self.assertEqual(entry["UninstallString"], f'"{uninstaller}"')
            self.assertEqual(entry["QuietUninstallString"], f'"{uninstaller}" /S')

            # Started as the Start menu starts it: an installed copy keeps its files in the profile.
            user_dir = roaming / "Vrilo3"
            user_dir.mkdir()
            datafile.write(user_dir / "data.v3d", [Record(id=1, title="kept", data="Kept across the upgrade")])
            jsonform.write(user_dir / "state.json", {"data.path": s.win_path(user_dir / "data.v3d"),
                                                     "data.format": "Vrilo3Data1.0"})
            # (start returns at once for a shortcut: the program is followed by its process.)
            s.start("start", s.win_path(shortcut), name="shortcut")
            s.wait_vrilo3_ready()
            [started] = s.drive("processes", name="vrilo3.exe")["processes"]
            self.assertEqual(started["path"].lower(), s.win_path(program_dir / "vrilo3.exe").lower())
            # The sign-in entry as the settings dialog writes it for this copy.
            s.start("reg", "add", RUN_KEY, "/v", PRODUCT, "/d", f'"{s.win_path(program_dir / "vrilo3.exe")}"',
                    "/f", name="reg-add").wait_exit(20)
            # A running copy's files cannot be replaced: a silent upgrade gives up instead of waiting.
            self.run_silently(s, setup, expect=2)
            s.choose_exit()
            s.drive("processes", name="vrilo3.exe", count=0, timeout=10000)
            settings = (user_dir / "settings.json").read_bytes()
            data = (user_dir / "data.v3d").read_bytes()

            # The upgrade: over the old copy, with a plug-in of the user's own beside ours.
            own_plugin = program_dir / "rw_plugin" / "mine.dll"
            own_plugin.write_bytes(b"MZ")
            (program_dir / "vrilo3.exe").write_bytes(b"old")
            self.run_silently(s, setup)
            self.assertEqual((program_dir / "vrilo3.exe").read_bytes(), locations.VRILO3_EXE.read_bytes())
            self.assertTrue(own_plugin.is_file())
            self.assertEqual((user_dir / "settings.json").read_bytes(), settings)
            self.assertEqual((user_dir / "data.v3d").read_bytes(), data)

            # The silent uninstall: the program, its shortcut and entries go; the user's data and
            # the user's own plug-in stay.
            # The uninstaller runs on from a copy of itself in the temporary folder (so that it can
            # delete its own file) and returns at once: what it leaves is waited for.
            self.run_silently(s, program_dir / "uninstall.exe")
            left = [own_plugin.parent, own_plugin]

            def remaining():
                try:
                    return sorted(program_dir.rglob("*"))
                except FileNotFoundError:  # a folder went while it was walked: not done yet
                    return None

            processes.poll_until(lambda: remaining() == left, 30)
            self.assertEqual(sorted(program_dir.rglob("*")), left)
            s.drive("processes", name="Au_.exe", count=0, timeout=30000)
            self.assertFalse(shortcut.exists())
            self.assertIsNone(self.registry_values(s, UNINSTALL_KEY))
            self.assertNotIn(PRODUCT, self.registry_values(s, RUN_KEY) or {})
            self.assertEqual((user_dir / "data.v3d").read_bytes(), data)
            self.assertEqual((user_dir / "settings.json").read_bytes(), settings)


if __name__ == "__main__":
    main()
