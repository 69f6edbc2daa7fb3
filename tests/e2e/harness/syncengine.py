"""A real sync engine between two sessions: two Syncthing instances, each with its own home and
one shared folder, that talk to each other over the loopback address only.

Each instance has a fixed device id (its own generated certificate), one listen address
tcp://127.0.0.1:<free port>, the other instance as its only device at that kind of address, and
its GUI and API on 127.0.0.1 too; global and local discovery, relays, NAT traversal, usage
reporting, crash reports and upgrade checks are off. Where this process may make a network
namespace (root), both run inside one of their own with only `lo` up, so that nothing but
loopback exists even if a setting were missed; elsewhere they run on the host's loopback with the
same settings, and the test says so."""
import concurrent.futures
import copy
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

from . import processes

FOLDER_ID = "vrilo3-data"
CONFLICT_INFIX = ".sync-conflict-"  # in the name of the engine's own conflict copy
_CLONE_NEWNET = 0x40000000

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
        self.ids = []  # the instances' device ids
        self.apis = []  # per instance: its REST address on 127.0.0.1 and its key
        self._rest = None

    def __enter__(self):
        env = self._environment()
        ids = []
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)
            out = subprocess.run(["syncthing", "generate", f"--home={home}", "--no-default-folder"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60,
                                 check=True).stdout
            ids.append(re.search(r"Device ID: (\S+)", out).group(1))
        self.ids = ids
        ports = [_free_port() for _ in self.homes]
        for n, home in enumerate(self.homes):
            self.apis.append(self._configure(home, n, ids, ports))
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
        self._rest = _Rest(self.process.pid if self.in_namespace else None)
        return self

    def __exit__(self, *exc):
        if self._rest:
            self._rest.close()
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

    def rest(self, n, method, path, body=None, **query):
        """One call of instance n's REST API (its JSON answer)."""
        return self._rest.call(self.apis[n], method, path, query, body)

    def set_connected(self, connected):
        """Pauses (False) or resumes (True) each instance's link to the other, as two PCs that
        part and meet again: each goes on scanning its own folder meanwhile."""
        for n in range(len(self.homes)):
            for m, device in enumerate(self.ids):
                if m != n:
                    self.rest(n, "PATCH", f"/rest/config/devices/{device}", {"paused": not connected})

    def scan(self):
        """Has each instance scan its folder now (each call returns once the scan is done): what
        its watcher would find a moment later."""
        for n in range(len(self.homes)):
            self.rest(n, "POST", "/rest/db/scan", folder=FOLDER_ID)

    def in_step(self, name):
        """True when the engines are done with the folder and agree on the file `name` in it:
        each idle with nothing left to fetch, the other device complete as each sees it, the
        same version of the file everywhere, and the same bytes on disk (a change that no scan
        has seen yet differs there)."""
        try:
            contents = {(folder / name).read_bytes() for folder in self.folders}
        except OSError:
            return False
        if len(contents) != 1:
            return False
        versions = []
        try:
            for n in range(len(self.homes)):
                status = self.rest(n, "GET", "/rest/db/status", folder=FOLDER_ID)
                if status["state"] != "idle" or status["needTotalItems"] != 0:
                    return False
                for m, device in enumerate(self.ids):
                    if m != n and self.rest(n, "GET", "/rest/db/completion", folder=FOLDER_ID,
                                            device=device)["completion"] != 100:
                        return False
                record = self.rest(n, "GET", "/rest/db/file", folder=FOLDER_ID, file=name)
                if record["local"]["version"] != record["global"]["version"]:
                    return False
                versions.append(record["global"]["version"])
        except (OSError, KeyError, urllib.error.URLError):
            return False  # not up yet, or the file not known yet
        return all(version == versions[0] for version in versions)

    def wait_in_step(self, name, timeout):
        """Waits until in_step(name); returns whether it came."""
        return bool(processes.poll_until(lambda: self.in_step(name), timeout, interval=0.2))

    def _environment(self):
        env = dict(os.environ)
        # No default folder in the user's home, no upgrade check, and the homes as given.
        env.update({"STNODEFAULTFOLDER": "1", "STNOUPGRADE": "1", "HOME": str(self.work)})
        return env

    def _configure(self, home, n, ids, ports):
        path = home / "config.xml"
        tree = ET.parse(path)
        root = tree.getroot()
        # Devices and the folder from the engine's own templates, so that every setting left
        # unnamed here has the engine's default (an element left out reads as 0: no conflict
        # copies at all, the older version of a file changed on both sides simply gone).
        defaults = root.find("defaults")
        for device in root.findall("device"):
            root.remove(device)
        for m, device_id in enumerate(ids):
            device = copy.deepcopy(defaults.find("device"))
            device.attrib.update({"id": device_id, "name": f"pc{m + 1}"})
            device.find("address").text = f"tcp://127.0.0.1:{ports[m]}"
            root.append(device)
        folder = copy.deepcopy(defaults.find("folder"))
        folder.attrib.update({"id": FOLDER_ID, "label": FOLDER_ID, "path": str(self.folders[n]), "rescanIntervalS": "5",
                              "fsWatcherEnabled": "true", "fsWatcherDelayS": "1", "ignorePerms": "true"})
        for device in folder.findall("device"):
            folder.remove(device)
        for device_id in ids:
            shared = ET.Element("device", {"id": device_id, "introducedBy": ""})
            ET.SubElement(shared, "encryptionPassword")
            folder.insert(1, shared)
        folder.find("minDiskFree").text = "0"
        # A file the program changed while the engine was about to replace it is tried again
        # after this pause, not after the engine's minute.
        folder.find("pullerPauseS").text = "2"
        root.insert(list(root).index(defaults), folder)
        gui = root.find("gui")
        address = f"127.0.0.1:{_free_port()}"
        gui.find("address").text = address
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
        return address, gui.find("apikey").text


def _without_lo_setup():
    """The launcher for the host's own namespace: `lo` is up already and not ours to touch."""
    start = _LAUNCHER.index("running = []")
    return "import signal, subprocess, sys\n" + _LAUNCHER[start:]


class _Rest:
    """The engines' REST API on 127.0.0.1, called from one thread of ours that lives in their
    network namespace when they have one: a socket belongs to the namespace of the thread that
    makes it. Never through a proxy: nothing leaves the loopback address."""

    def __init__(self, namespace_pid):
        self._calls = concurrent.futures.ThreadPoolExecutor(1, initializer=_enter_network_of, initargs=(namespace_pid,))
        self._opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    def call(self, api, method, path, query, body, timeout=10):
        return self._calls.submit(self._request, api, method, path, query, body, timeout).result()

    def close(self):
        self._calls.shutdown(wait=False, cancel_futures=True)

    def _request(self, api, method, path, query, body, timeout):
        address, key = api
        url = f"http://{address}{path}" + (f"?{urllib.parse.urlencode(query)}" if query else "")
        request = urllib.request.Request(url, method=method, data=None if body is None else json.dumps(body).encode(),
                                         headers={"X-API-Key": key, "Content-Type": "application/json"})
        with self._opener.open(request, timeout=timeout) as answer:
            content = answer.read()
        return json.loads(content) if content else None


def _enter_network_of(pid):
    if pid is None:
        return
    own = os.stat("/proc/self/ns/net").st_ino
    # `unshare` makes the namespace once it runs: until then the process still has ours.
    if not processes.poll_until(lambda: os.stat(f"/proc/{pid}/ns/net").st_ino != own, 10):
        raise RuntimeError("the engines' network namespace did not come")
    libc = ctypes.CDLL(None, use_errno=True)
    handle = os.open(f"/proc/{pid}/ns/net", os.O_RDONLY)
    try:
        if libc.setns(handle, _CLONE_NEWNET) != 0:
            raise OSError(ctypes.get_errno(), "no entry into the engines' network namespace")
    finally:
        os.close(handle)
