"""Child processes that never outlive the harness, and bounded waits."""
import ctypes
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
_ADDR_NO_RANDOMIZE = 0x0040000
_libc = ctypes.CDLL(None, use_errno=True)

# Every process the harness starts (so every Wine process) gets a fixed address-space layout.
# With the kernel's random one, Wine 8.0 now and then finds the address of its shared user data
# taken before it maps it, and the process ends at once with exit code 1 and nothing printed but
# "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" (seen
# about once in 2,000 starts): a test then saw a program or the driver never start.
_libc.personality(_libc.personality(0xFFFFFFFF) | _ADDR_NO_RANDOMIZE)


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
