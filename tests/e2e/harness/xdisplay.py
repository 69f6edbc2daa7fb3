"""A private Xvfb display: the server picks a free display number itself (-displayfd), so
parallel tests never race for one."""
import os
import select

from . import processes


class XDisplay:
    SIZE = "1280x1024x24"

    def __init__(self, log_path, size=None):
        self.log_path = log_path
        self.size = size or self.SIZE
        self.number = None
        self._process = None
        self._log = None

    @property
    def name(self):
        return f":{self.number}"

    def start(self, timeout=20.0):
        read_end, write_end = os.pipe()
        self._log = open(self.log_path, "wb")
        try:
            self._process = processes.spawn(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"],
                log=self._log, pass_fds=(write_end,))
        finally:
            os.close(write_end)
        try:
            text = b""
            while not text.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], timeout)
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError(f"Xvfb did not report a display (see {self.log_path})")
                text += chunk
            self.number = int(text)
        finally:
            os.close(read_end)
        return self

    def stop(self):
        processes.stop(self._process)
        self._process = None
        if self._log:
            self._log.close()
            self._log = None
