"""Runs the unittest cases of one e2e test file and turns the result into ctest's exit codes:
0 all passed, 1 a failure, 77 (ctest SKIP_RETURN_CODE) when something was skipped because the
program is not built. A file that runs no test fails: nothing passes silently."""
import os
import signal
import sys
import unittest

SKIP_RETURN_CODE = 77


class BudgetExceeded(Exception):
    pass


def _over_budget(signum, frame):
    raise BudgetExceeded("the e2e test file ran out of its time budget")


def main():
    # Below ctest's own time-out, so that the sessions still tear their desktops down.
    signal.signal(signal.SIGALRM, _over_budget)
    signal.alarm(int(os.environ.get("V3_E2E_BUDGET", "240")))
    signal.signal(signal.SIGTERM, _over_budget)
    module = sys.modules["__main__"]
    names = sys.argv[1:]
    loader = unittest.defaultTestLoader
    suite = loader.loadTestsFromNames(names, module) if names else loader.loadTestsFromModule(module)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    signal.alarm(0)
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun == 0:
        print("no test ran")
        sys.exit(1)
    if result.skipped:
        sys.exit(SKIP_RETURN_CODE)
    sys.exit(0)
