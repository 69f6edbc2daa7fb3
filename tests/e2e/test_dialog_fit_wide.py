"""Every dialog fits a 1366x768 screen at 144 and 192 DPI, and the Japanese dialogs a 1024x768 one at
144 DPI (dialog_fit.py has the steps)."""
from dialog_fit import DialogFitCase
from harness import main


class WideDialogFitTest(DialogFitCase):
    SCALES = [(dpi, "1366x768", "en") for dpi in (144, 192)] + [(144, "1024x768", "ja")]


del DialogFitCase  # run by the test classes that name their scales

if __name__ == "__main__":
    main()
