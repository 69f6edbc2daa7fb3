"""Two PCs that share one data file through a real sync engine (syncengine.py): two sessions (two
prefixes), each with its own C:\\Sync that the engine keeps equal with the other's, and the
program running on each one's copy of the data file (debug log on), notepad in front.

    with synced_pcs(self, [HISTORY, SIGN]) as pcs:
        pc1, pc2 = pcs.sessions
        ...
        pcs.wait_in_step(lambda records: ...)
"""
import contextlib
import struct

from . import datafile, processes, syncengine
from .session import Session
from .vrilo3 import NOTEPAD

SYNC_TIMEOUT = 60  # the engines' first connection, a scan, and the copy
DATA_NAME = "data.v3d"


class SyncedPCs:
    def __init__(self, sessions, engine):
        self.sessions = sessions
        self.engine = engine
        self.folders = engine.folders
        self.files = [folder / DATA_NAME for folder in self.folders]
        self.programs = []

    def start_programs(self):
        for s, path in zip(self.sessions, self.files):
            self.programs.append(start_with_notepad(s, path))

    def records(self, n):
        """The records of PC n's data file, or None while it does not read whole."""
        try:
            return datafile.decode(self.files[n].read_bytes())[1]
        except (OSError, ValueError, struct.error):
            return None

    def wait_file(self, n, holds, timeout=SYNC_TIMEOUT):
        """Waits until PC n's data file reads and holds(records); returns the records."""
        def probe():
            records = self.records(n)
            return records if records is not None and holds(records) else None

        records = processes.poll_until(probe, timeout)
        if records is None:
            raise AssertionError(f"PC {n + 1}'s data file did not come to the state in {timeout} s: {self.records(n)}")
        return records

    def wait_in_step(self, holds=lambda records: True, timeout=SYNC_TIMEOUT):
        """Waits until the engines agree on the data file (the same bytes and version on both
        PCs, nothing left to fetch) and it holds(records); returns the records."""
        def probe():
            if not self.engine.in_step(DATA_NAME):
                return None
            records = self.records(0)
            return records if records is not None and holds(records) else None

        records = processes.poll_until(probe, timeout, interval=0.2)
        if records is None:
            raise AssertionError(f"the data files did not come to one state in {timeout} s: "
                                 f"PC 1 {self.records(0)}, PC 2 {self.records(1)}")
        return records

    def beside(self):
        """Per PC, the names in the synced folder other than the data file and the engine's
        own: what a conflict, an unfinished save or a lock leaves. The engine keeps the
        temporary file of a copy it broke off (the program changed the file meanwhile) to go
        on with it later; that is no version of the data for anyone to merge."""
        return [sorted(p.name for p in folder.iterdir() if p.name not in {DATA_NAME, ".stfolder"}
                       and not (p.name.startswith(".syncthing.") and p.name.endswith(".tmp")))
                for folder in self.folders]

    def wait_nothing_beside(self, timeout=10):
        """A save's lock folder or the engine's temporary file may be on its way out still; a
        conflict copy would stay."""
        processes.poll_until(lambda: self.beside() == [[]] * len(self.folders), timeout)
        return self.beside()


def start_with_notepad(s, path):
    """The program on `path`, then notepad in front. The end of the start is read from the debug
    log: with two sessions the driver's hotkey question now and then answered and then did not
    end for 40 s."""
    program = s.start_vrilo3(state={"data.path": s.win_path(path), "data.format": "Vrilo3Data1.0"},
                             settings={"debug": True})
    s.wait_log("registerHotkeys")
    s.start("notepad")
    s.wait_focus(**NOTEPAD)
    return program


@contextlib.contextmanager
def synced_pcs(test, records, start=True):
    """The two PCs with `records` in PC 1's data file, brought to PC 2 by the engine, and the
    program started on both (unless start is False); skips the test where the engine is missing."""
    reason = syncengine.unavailable_reason()
    if reason:
        test.skipTest(reason)
    name = test._testMethodName
    with Session(f"{name}.pc1") as pc1, Session(f"{name}.pc2") as pc2:
        sessions = [pc1, pc2]
        folders = [s.prefix / "drive_c" / "Sync" for s in sessions]
        for folder in folders:
            folder.mkdir(parents=True)
        datafile.write(folders[0] / DATA_NAME, records)
        initial = (folders[0] / DATA_NAME).read_bytes()
        with syncengine.SyncthingPair(pc1.work_dir, folders) as engine:
            pcs = SyncedPCs(sessions, engine)
            if not engine.wait_file(pcs.files[1], lambda content: content == initial, SYNC_TIMEOUT):
                raise AssertionError("the engine did not bring the data file to PC 2")
            if start:
                pcs.start_programs()
            yield pcs
