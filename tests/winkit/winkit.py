"""The Windows test kit: runs the programs under test in a fresh wine prefix
on a virtual display, and answers their dialogs with the winclick helper.

A suite (tests/e2e/<name>/run) uses it like this:

    kit = winkit.Kit("updater")            # fresh prefix, Xvfb if needed
    proc = kit.start("lumiset.exe", cwd=kit.c_drive / "Games" / "Velmora")
    texts = kit.press("Update", 1)         # wait for the dialog, read, press
    kit.wait(proc)
    ...
    kit.report(passed, failed)             # into the closing line of scripts/test

Paths: kit.c_drive is the prefix's C: folder on this machine; kit.winpath(p)
gives the Windows form of a path below it.
"""
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

WINE64 = "/usr/lib/wine/wine64"
ROOT = pathlib.Path(os.environ.get("VELMORA_ROOT", pathlib.Path(__file__).resolve().parents[2]))
BUILD = ROOT / "build" / "win64"
KIT_BIN = BUILD / "tests" / "winkit"
RESULTS = pathlib.Path(os.environ.get("VELMORA_RESULTS", ROOT / "build" / "results" / "e2e"))


def display_in_use(n):
    """Whether display n is taken; a lock left by a display that is gone is
    removed, with its socket."""
    lock, socket = f"/tmp/.X{n}-lock", f"/tmp/.X11-unix/X{n}"
    if os.path.exists(lock):
        try:
            with open(lock) as f:
                os.kill(int(f.read().strip()), 0)
            return True
        except (OSError, ValueError):
            for path in (lock, socket):
                try:
                    os.unlink(path)
                except OSError:
                    pass
    return os.path.exists(socket)


class Kit:
    def __init__(self, name, keep=False, screen=None):
        """screen ("WxHxD") starts a virtual display of that size even where
        DISPLAY is set; without it the display is 1280x1024x24."""
        self.name = name
        self.screen = screen
        self.keep = keep
        self.base = pathlib.Path(tempfile.mkdtemp(prefix=f"velmora-{name}-"))
        self.prefix = self.base / "prefix"
        # A home of its own: wine links the prefix's Documents and Desktop to
        # $HOME, and the programs keep their user folders there; no suite may
        # see another's, nor the real home.
        home = self.base / "home"
        home.mkdir()
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=str(self.prefix), WINELOADER=WINE64, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", HOME=str(home))
        self.env.pop("XDG_CONFIG_HOME", None)  # its user-dirs.dirs would name other folders
        self.xvfb = None
        if screen or not self.env.get("DISPLAY"):
            self._start_xvfb()
        self.run_wine(["wineboot", "-i"], timeout=120)
        self.wineserver_wait()
        self.c_drive = self.prefix / "drive_c"

    # ---- the display and the prefix -------------------------------------
    def _start_xvfb(self):
        for n in range(140, 200):
            if display_in_use(n):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", self.screen or "1280x1024x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)
            if self.xvfb.poll() is None:
                self.env["DISPLAY"] = f":{n}"
                return
        raise RuntimeError("no free display for Xvfb")

    def use_screen(self, screen):
        """Moves the kit to a virtual display of another size ("WxHxD"). The
        prefix's programs end; the prefix itself stays, so no second start-up."""
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
        self.screen = screen
        self._start_xvfb()

    def wineserver_wait(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        if not self.keep:
            shutil.rmtree(self.base, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def winpath(self, path):
        """The Windows form (C:\\...) of a path below the prefix's C: folder."""
        rel = pathlib.Path(path).resolve().relative_to(self.c_drive.resolve())
        return "C:\\" + str(rel).replace("/", "\\")

    # ---- programs --------------------------------------------------------
    def run_wine(self, args, cwd=None, timeout=60):
        return subprocess.run([WINE64] + [str(a) for a in args], cwd=cwd, env=self.env, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")

    def start(self, exe, args=(), cwd=None):
        """Starts a Windows program and returns its Popen (stdout and stderr piped)."""
        return subprocess.Popen([WINE64, str(exe)] + [str(a) for a in args], cwd=cwd, env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")

    def wait(self, proc, timeout=60):
        """Waits for a program started with start(); returns its exit code (signed 32 bits)."""
        proc.wait(timeout=timeout)
        code = proc.returncode
        return code - (1 << 32) if code >= (1 << 31) else code

    def texts(self, caption, timeout_ms=20000):
        """Waits for the dialog and returns its control texts as {id: text} (None when absent)."""
        r = self.run_wine([KIT_BIN / "winclick.exe", "texts", caption, timeout_ms], timeout=timeout_ms / 1000 + 30)
        return parse_texts(r.stdout) if r.returncode == 0 else None

    def press(self, caption, button_id, timeout_ms=20000):
        """Waits for the dialog, reads its texts, presses the button; returns the texts or None."""
        r = self.run_wine([KIT_BIN / "winclick.exe", "press", caption, button_id, timeout_ms],
                          timeout=timeout_ms / 1000 + 30)
        return parse_texts(r.stdout) if r.returncode == 0 else None

    def state(self, caption, control_id, timeout_ms=20000):
        """Waits for the dialog; returns (enabled, visible) of a control, or None."""
        r = self.run_wine([KIT_BIN / "winclick.exe", "state", caption, control_id, timeout_ms],
                          timeout=timeout_ms / 1000 + 30)
        parts = r.stdout.split()
        return (parts[0] == "1", parts[1] == "1") if r.returncode == 0 and len(parts) == 2 else None

    def gone(self, caption, timeout_ms=20000):
        r = self.run_wine([KIT_BIN / "winclick.exe", "gone", caption, timeout_ms], timeout=timeout_ms / 1000 + 30)
        return r.returncode == 0

    def hold(self, path):
        """Keeps the file (a path below c_drive) open without sharing until release() is called."""
        stop = self.base / f"release-{time.monotonic_ns()}"
        proc = subprocess.Popen([WINE64, str(KIT_BIN / "holdfile.exe"), self.winpath(path), "Z:" + str(stop).replace("/", "\\")],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = proc.stdout.readline().strip()
        if line != "held":
            raise RuntimeError(f"holdfile failed: {line} {proc.stderr.read()}")
        return _Holder(proc, stop)

    # ---- results ---------------------------------------------------------
    def report(self, passed, failed):
        RESULTS.mkdir(parents=True, exist_ok=True)
        (RESULTS / f"{self.name}.count").write_text(f"{passed} {failed}\n")


def place_program(exe, target):
    """Puts a program that no scenario writes into a scenario's folder: a hard
    link where the file system allows one (a build's program is large), else
    a copy."""
    target = pathlib.Path(target)
    target.unlink(missing_ok=True)
    try:
        os.link(exe, target)
    except OSError:
        shutil.copy2(exe, target)


class _Holder:
    def __init__(self, proc, stop):
        self.proc = proc
        self.stop = stop

    def release(self):
        self.stop.write_text("stop")
        self.proc.wait(timeout=30)


def parse_texts(out):
    texts = {}
    for line in out.splitlines():
        parts = line.split("\t", 2)
        if len(parts) == 3 and parts[0].lstrip("-").isdigit():
            texts.setdefault(int(parts[0]), parts[2])
    return texts


class Table:
    """A table of scenarios: each is a function that raises AssertionError on failure."""

    def __init__(self, kit):
        self.kit = kit
        self.passed = 0
        self.failed = 0

    def run(self, name, fn, *args):
        # E2E_ONLY=<words> runs only the rows whose title holds one of the
        # words (separated by '|'), for a quick look at a few rows by hand.
        only = os.environ.get("E2E_ONLY")
        if only and not any(w and w in name for w in only.split("|")):
            return
        start = time.monotonic()
        try:
            fn(*args)
        except Exception as e:  # a crash of one scenario fails that row only
            self.failed += 1
            print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {type(e).__name__}: {e}", flush=True)
        else:
            self.passed += 1
            print(f"ok   {name} ({time.monotonic() - start:.1f} s)", flush=True)

    def finish(self):
        self.kit.report(self.passed, self.failed)
        print(f"{self.kit.name}: {self.passed} passed, {self.failed} failed")
        return self.failed == 0
