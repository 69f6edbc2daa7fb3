"""Child processes that never outlive the harness, and bounded waits."""
import ctypes
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # A harness killed by ctest's time-out must not leave an X server or a wineserver behind.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def spawn(args, *, env=None, cwd=None, log=None, stdin=subprocess.DEVNULL, pass_fds=()):
    """Starts a process tied to the harness; output goes to the open file `log` (or nowhere)."""
    out = log if log is not None else subprocess.DEVNULL
    return subprocess.Popen(args, env=env, cwd=cwd, stdin=stdin, stdout=out, stderr=subprocess.STDOUT,
                            pass_fds=pass_fds, preexec_fn=_die_with_parent)


def stop(process, timeout=5.0):
    """Terminates, then kills, a process; returns its exit code."""
    if process is None or process.poll() is not None:
        return None if process is None else process.returncode
    process.terminate()
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait(timeout)


def ms(seconds):
    """The harness speaks seconds; v3drive takes milliseconds."""
    return int(seconds * 1000)


def poll_until(probe, timeout, interval=0.02):
    """Calls probe() until it returns something truthy or `timeout` seconds pass; returns the last result."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)
