"""A Windows program started by a test under Wine."""
import subprocess


class WineProcess:
    def __init__(self, name, popen, log):
        self.name = name
        self._popen = popen
        self._log = log

    def running(self):
        return self._popen.poll() is None

    @property
    def exit_code(self):
        """None while it runs."""
        return self._popen.poll()

    def wait_exit(self, timeout=10.0):
        """Waits until the program ends and returns its exit code; fails the test when it does not."""
        try:
            return self._popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{self.name} still runs after {timeout} s") from None

    def close_log(self):
        self._log.close()
