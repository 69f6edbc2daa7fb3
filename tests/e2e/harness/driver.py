"""Runs the v3drive console tool inside a test's Wine session and reads its JSON lines."""
import json
import subprocess

from . import locations


class DriveError(AssertionError):
    """A v3drive command failed; `result` holds its JSON answer (with "error")."""

    def __init__(self, command, result):
        self.command = command
        self.result = result
        super().__init__(f"v3drive {command} failed: {result.get('error', result)}")


def _argument(key, value):
    key = key.rstrip("_").replace("_", "-")  # child_class -> child-class; class_ -> class
    if isinstance(value, bool):
        value = int(value)
    return f"{key}={value}"


# The tool's first line: an answer without it means Wine never ran the tool.
STARTED = b"#v3drive"


class Driver:
    def __init__(self, env, log):
        self.env = env
        self.log = log

    def run(self, command, check=True, **args):
        """Runs one command with key=value arguments; returns its result as a dict."""
        argv = ["wine", str(locations.V3DRIVE_EXE), command] + [_argument(k, v) for k, v in args.items()]
        timeout_ms = int(args.get("timeout", 10000))
        lines, completed = self._answer(argv, timeout_ms)
        if not lines:
            ran = "ran" if STARTED in completed.stdout else "never ran"
            result = {"cmd": command, "ok": False,
                      "error": f"no answer, the tool {ran} (exit code {completed.returncode}): {completed.stderr[-500:]!r}"}
        else:
            result = json.loads(lines[-1])
        if check and not result.get("ok"):
            raise DriveError(command, result)
        return result

    def _answer(self, argv, timeout_ms):
        """Runs the tool once; returns its JSON lines and the finished process."""
        # The tool bounds its own waits; this only catches a wedged Wine.
        self.log.write(f"$ v3drive {' '.join(argv[2:])}\n".encode())
        try:
            completed = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                       timeout=timeout_ms / 1000 + 30)
        except subprocess.TimeoutExpired as hung:
            self.log.write((hung.stdout or b"") + (hung.stderr or b""))  # how far it got
            self.log.flush()
            raise
        self.log.write(completed.stdout + completed.stderr)
        self.log.flush()
        text = completed.stdout.decode("utf-8", "replace")
        return [line for line in text.splitlines() if line.startswith("{")], completed
