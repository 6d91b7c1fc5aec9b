"""Starts the real game as a separate process with a store of its own, for the
tests that need the whole program: a second start, the signals that end it."""

import ctypes
import fcntl
import os
import select
import signal
import socket
import struct
import subprocess
import tempfile
import time

IN_MODIFY = 0x002
IN_CLOSE_WRITE = 0x008
IN_MOVED_TO = 0x080


def headless_env(config_home, runtime_dir):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy",
               XDG_CONFIG_HOME=config_home, XDG_RUNTIME_DIR=runtime_dir,
               XDG_DATA_HOME=os.path.join(os.path.dirname(config_home), "data"))
    return env


class Folders:
    """A settings folder and a runtime folder of their own."""

    def __init__(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.config_home = os.path.join(self._tmp.name, "config")
        self.runtime_dir = os.path.join(self._tmp.name, "runtime")
        os.makedirs(self.config_home)
        os.makedirs(self.runtime_dir, mode=0o700)

    @property
    def store_folder(self):
        return os.path.join(self.config_home, "Helvox")

    @property
    def store(self):
        return os.path.join(self.store_folder, "Quintra.conf")

    @property
    def lock(self):
        return os.path.join(self.store_folder, "Quintra.lock")

    def lock_is_free(self):
        with open(self.lock, "a") as f:
            try:
                fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return False
            fcntl.flock(f, fcntl.LOCK_UN)
            return True

    def sockets(self):
        return [os.path.join(self.runtime_dir, n) for n in os.listdir(self.runtime_dir)
                if n.startswith("quintra-")]

    def env(self):
        return headless_env(self.config_home, self.runtime_dir)

    def cleanup(self):
        self._tmp.cleanup()


def start(binary, folders, *args):
    return subprocess.Popen([binary, *args], env=folders.env(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def ask_to_show(socket_path, timeout=5.0):
    """What the running copy answers to a request to show its window."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(timeout)
        s.connect(socket_path)
        s.sendall(b"show\n")
        answer = b""
        while not answer.endswith(b"\n"):
            chunk = s.recv(64)
            if not chunk:
                break
            answer += chunk
        return answer


def wait_until_running(process, folders, timeout=20.0):
    """Waits until the game answers on its socket: its window is up and its
    event loop runs. Returns the socket's path."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise AssertionError(f"the game ended early with {process.returncode}: "
                                 f"{process.stderr.read()}")
        for path in folders.sockets():
            try:
                if ask_to_show(path, 2.0) == b"shown\n":
                    return path
            except OSError:
                pass
        time.sleep(0.1)
    raise AssertionError("the game did not come up")


def stop(process, sig=signal.SIGTERM, timeout=20.0):
    if process.poll() is None:
        process.send_signal(sig)
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise


class FileWrites:
    """Counts how often a file is written, through inotify: replaced by another
    (as atomic saves do) or changed in place and closed. Opening it for writing
    and closing it unchanged does not count."""

    def __init__(self, folder, name):
        self.name = name.encode()
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        if self.libc.inotify_add_watch(self.fd, folder.encode(),
                                       IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")
        self.count = 0
        self.changed = False

    def collect(self, wait=0.3):
        while select.select([self.fd], [], [], wait)[0]:
            data = os.read(self.fd, 65536)
            offset = 0
            while offset < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, offset)
                name = data[offset + 16: offset + 16 + length].rstrip(b"\0")
                offset += 16 + length
                if name != self.name:
                    continue
                if mask & IN_MOVED_TO:
                    self.count += 1
                if mask & IN_MODIFY:
                    self.changed = True
                if mask & IN_CLOSE_WRITE and self.changed:
                    self.count += 1
                    self.changed = False
        return self.count

    def close(self):
        os.close(self.fd)
