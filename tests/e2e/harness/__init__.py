"""End-to-end harness: every test gets its own Xvfb display, Wine prefix and program folder.

    from harness import Session, main

    class StartTest(unittest.TestCase):
        def test_something(self):
            with Session() as s:
                vrilo3 = s.start_vrilo3()
                ...

    if __name__ == "__main__":
        main()
"""
from . import datafile, jsonform, locations
from .datafile import Record
from .driver import DriveError
from .runner import main
from .session import Session, popup_over_notepad
from .vrilo3 import APP_TITLE, FIRST_START_TITLE, NEW_DATA_FILE_TITLE, NOTEPAD, TREE_ID

__all__ = ["Session", "popup_over_notepad", "Record", "DriveError", "main", "datafile", "jsonform", "locations",
           "APP_TITLE", "FIRST_START_TITLE", "NEW_DATA_FILE_TITLE", "NOTEPAD", "TREE_ID"]
