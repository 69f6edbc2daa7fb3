"""A real sync engine between two sessions: two Syncthing instances, each with its own home and
one shared folder, that talk to each other over the loopback address only.

Each instance has a fixed device id (its own generated certificate), one listen address
tcp://127.0.0.1:<free port>, the other instance as its only device at that kind of address, and
its GUI and API on 127.0.0.1 too; global and local discovery, relays, NAT traversal, usage
reporting, crash reports and upgrade checks are off. Where this process may make a network
namespace (root), both run inside one of their own with only `lo` up, so that nothing but
loopback exists even if a setting were missed; elsewhere they run on the host's loopback with the
same settings, and the test says so."""
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import xml.etree.ElementTree as ET

from . import processes

FOLDER_ID = "vrilo3-data"

# Run inside the new network namespace: brings `lo` up (no `ip` needed), then runs the
# instances and ends them all when it is ended itself.
_LAUNCHER = r"""
import fcntl, signal, socket, struct, subprocess, sys
SIOCSIFFLAGS, IFF_UP, IFF_LOOPBACK, IFF_RUNNING = 0x8914, 0x1, 0x8, 0x40
with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
    fcntl.ioctl(s.fileno(), SIOCSIFFLAGS, struct.pack("16sH14x", b"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING))
running = []
def stop(*_):
    for p in running:
        p.terminate()
    for p in running:
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
    sys.exit(0)
signal.signal(signal.SIGTERM, stop)
for home in sys.argv[1:]:
    log = open(home + "/syncthing.log", "ab")
    running.append(subprocess.Popen(["syncthing", "serve", "--home=" + home, "--no-browser", "--no-restart",
                                     "--no-upgrade"], stdout=log, stderr=subprocess.STDOUT))
for p in running:
    p.wait()
"""


def unavailable_reason():
    """Why Syncthing cannot run here, or None."""
    if not shutil.which("syncthing"):
        return "syncthing is not installed (scripts/install-deps.sh installs it)"
    return None


def _free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _own_namespace_possible():
    return shutil.which("unshare") and subprocess.run(["unshare", "-n", "true"], capture_output=True).returncode == 0


class SyncthingPair:
    """with SyncthingPair(work, [folder_a, folder_b]) as pair: keeps the two folders equal."""

    def __init__(self, work, folders):
        self.work = work
        self.folders = folders
        self.homes = [work / f"syncthing-{n}" for n in range(len(folders))]
        self.process = None
        self.in_namespace = False

    def __enter__(self):
        env = self._environment()
        ids = []
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)
            out = subprocess.run(["syncthing", "generate", f"--home={home}", "--no-default-folder"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60,
                                 check=True).stdout
            ids.append(re.search(r"Device ID: (\S+)", out).group(1))
        ports = [_free_port() for _ in self.homes]
        for n, home in enumerate(self.homes):
            self._configure(home, n, ids, ports)
            (self.folders[n] / ".stfolder").mkdir(parents=True, exist_ok=True)
        self.in_namespace = bool(_own_namespace_possible())
        homes = [str(h) for h in self.homes]
        if self.in_namespace:
            command = ["unshare", "-n", sys.executable, "-c", _LAUNCHER, *homes]
        else:
            print("syncthing: no network namespace here; both instances bind to 127.0.0.1 with every "
                  "outside connection off in their configuration")
            command = [sys.executable, "-c", _without_lo_setup(), *homes]
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, start_new_session=True)
        return self

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if exc[0] is not None:
            for home in self.homes:
                log = home / "syncthing.log"
                if log.exists():
                    print(f"--- {log} (last lines)")
                    print("\n".join(log.read_text(errors="replace").splitlines()[-30:]))
        return False

    def wait_file(self, path, until, timeout):
        """Polls `path` until until(bytes) holds; returns the bytes."""
        def ready():
            try:
                content = path.read_bytes()
            except OSError:
                return None
            return content if until(content) else None
        return processes.poll_until(ready, timeout)

    def _environment(self):
        env = dict(os.environ)
        # No default folder in the user's home, no upgrade check, and the homes as given.
        env.update({"STNODEFAULTFOLDER": "1", "STNOUPGRADE": "1", "HOME": str(self.work)})
        return env

    def _configure(self, home, n, ids, ports):
        path = home / "config.xml"
        tree = ET.parse(path)
        root = tree.getroot()
        for device in root.findall("device"):
            root.remove(device)
        for m, device_id in enumerate(ids):
            device = ET.SubElement(root, "device", {"id": device_id, "name": f"pc{m + 1}", "compression": "metadata",
                                                    "introducer": "false", "skipIntroductionRemovals": "false",
                                                    "introducedBy": ""})
            ET.SubElement(device, "address").text = f"tcp://127.0.0.1:{ports[m]}"
            ET.SubElement(device, "autoAcceptFolders").text = "false"
        folder = ET.SubElement(root, "folder", {
            "id": FOLDER_ID, "label": FOLDER_ID, "path": str(self.folders[n]), "type": "sendreceive",
            "rescanIntervalS": "5", "fsWatcherEnabled": "true", "fsWatcherDelayS": "1", "ignorePerms": "true",
            "autoNormalize": "true"})
        ET.SubElement(folder, "filesystemType").text = "basic"
        for device_id in ids:
            ET.SubElement(folder, "device", {"id": device_id, "introducedBy": ""})
        ET.SubElement(folder, "minDiskFree", {"unit": "%"}).text = "0"
        gui = root.find("gui")
        gui.find("address").text = f"127.0.0.1:{_free_port()}"
        options = root.find("options")
        settings = {
            "globalAnnounceEnabled": "false", "localAnnounceEnabled": "false", "relaysEnabled": "false",
            "natEnabled": "false", "urAccepted": "-1", "autoUpgradeIntervalH": "0", "crashReportingEnabled": "false",
            "startBrowser": "false", "announceLANAddresses": "false",
        }
        for key, value in settings.items():
            element = options.find(key)
            if element is None:
                element = ET.SubElement(options, key)
            element.text = value
        # The engine stops a folder while its own disk has less than 1 % free: a test's few
        # bytes must not depend on how full the machine's disk is.
        home = options.find("minHomeDiskFree")
        if home is None:
            home = ET.SubElement(options, "minHomeDiskFree")
        home.set("unit", "%")
        home.text = "0"
        for listen in options.findall("listenAddress"):
            options.remove(listen)
        ET.SubElement(options, "listenAddress").text = f"tcp://127.0.0.1:{ports[n]}"
        tree.write(path)


def _without_lo_setup():
    """The launcher for the host's own namespace: `lo` is up already and not ours to touch."""
    start = _LAUNCHER.index("running = []")
    return "import signal, subprocess, sys\n" + _LAUNCHER[start:]
