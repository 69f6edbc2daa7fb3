"""Where the harness finds the built program and keeps its own files.

ctest passes V3_E2E_DIST (the install folder of the Windows build, holding Vrilo3/ and
test-tools/) and V3_E2E_STATE (a folder of the native build). Run by hand, the defaults point at
the repository's dist/ and build/native/e2e/.
"""
import os
from pathlib import Path

REPO = Path(__file__).resolve().parents[3]
DIST = Path(os.environ.get("V3_E2E_DIST", REPO / "dist"))
STATE = Path(os.environ.get("V3_E2E_STATE", REPO / "build" / "native" / "e2e"))

PROGRAM_DIR = DIST / "Vrilo3"
VRILO3_EXE = PROGRAM_DIR / "vrilo3.exe"
V3DRIVE_EXE = DIST / "test-tools" / "v3drive.exe"

TEMPLATE_DIR = STATE / "wine-template"
WORK_DIR = STATE / "work"
OUT_DIR = STATE / "out"

# The program's folder inside every test prefix: C:\Vrilo3.
PROGRAM_FOLDER_NAME = "Vrilo3"
PORTABLE_MARKER = "FORCE_INTO_PORTABLE_MODE"

KEEP = os.environ.get("V3_E2E_KEEP", "") not in ("", "0")
# Turns on the program's own debug log (debug.log beside the settings) in every session, to see
# what it did in a failure; tests that compare settings files are then off.
DEBUG_LOG = os.environ.get("V3_E2E_DEBUG_LOG", "") not in ("", "0")
