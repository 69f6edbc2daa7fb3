"""Every dialog fits a 1024x768 screen at 96, 120, 144 and 192 DPI (dialog_fit.py has the steps)."""
from dialog_fit import DialogFitCase
from harness import main


class DialogFitTest(DialogFitCase):
    SCALES = [(dpi, "1024x768", "en") for dpi in (96, 120, 144, 192)]


del DialogFitCase  # run by the test classes that name their scales

if __name__ == "__main__":
    main()
