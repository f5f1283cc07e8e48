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

Side by side (E2E_WORKERS=N, see fan_out): a suite starts N workers, each
with a prefix and display of its own, that take the table's rows one by one
from a shared list. E2E_SLOTS names a folder of slot files that bounds the
workers' rows running at the same time across the suites of a run; with
VELMORA_WINE_TEMPLATE every prefix is a copy of one booted prefix in place
of a wineboot of its own.
"""
import contextlib
import fcntl
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

WINE64 = "/usr/lib/wine/wine64"
ROOT = pathlib.Path(os.environ.get("VELMORA_ROOT", pathlib.Path(__file__).resolve().parents[2]))
BUILD = ROOT / "build" / "win64"
KIT_BIN = BUILD / "tests" / "winkit"
RESULTS = pathlib.Path(os.environ.get("VELMORA_RESULTS", ROOT / "build" / "results" / "e2e"))
# Set in the workers that fan_out starts: the worker's number and the folder
# of the rows' claims.
WORKER = os.environ.get("E2E_WORKER")
CLAIMS = os.environ.get("E2E_CLAIMS")


@contextlib.contextmanager
def slot():
    """Holds one of the slot files of E2E_SLOTS (a lock of its own on each)
    while the block runs; without E2E_SLOTS there is no bound. A lock ends
    with its process, so a worker that dies frees its slot."""
    folder = os.environ.get("E2E_SLOTS")
    if not folder:
        yield
        return
    files = sorted(pathlib.Path(folder).glob("slot-*"))
    if not files:
        yield
        return
    while True:
        for path in files:
            f = open(path, "a")
            try:
                fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                f.close()
                continue
            try:
                yield
            finally:
                f.close()
            return
        time.sleep(0.05)


def make_slots(folder, count):
    """The slot folder of a run that lets count rows run at a time."""
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for n in range(count):
        (folder / f"slot-{n}").touch()
    return folder


# The files of a booted prefix that no program writes: shared by hard links
# between the copies of the template; every other file is copied.
SHARED_SUFFIXES = {".dll", ".exe", ".drv", ".sys", ".ocx", ".cpl", ".acm", ".tlb", ".ax", ".ds", ".nls", ".msstyles"}


def clone_prefix(template, prefix, old_home, new_home):
    """A copy of a booted prefix whose links to the template's home (the
    user's Documents, Desktop and the like) lead to new_home."""
    template, prefix = pathlib.Path(template), pathlib.Path(prefix)
    for folder, dirs, files in os.walk(template):
        src = pathlib.Path(folder)
        dst = prefix / src.relative_to(template)
        dst.mkdir(parents=True, exist_ok=True)
        for name in list(dirs) + files:
            s, d = src / name, dst / name
            if s.is_symlink():
                target = os.readlink(s)
                os.symlink(str(new_home) if target == str(old_home) else target, d)
                if name in dirs:
                    dirs.remove(name)
            elif name in dirs:
                continue
            elif s.suffix.lower() in SHARED_SUFFIXES and "drive_c" in s.parts:
                os.link(s, d)
            else:
                shutil.copy2(s, d)


# Set inside the network namespace that own_network made for a suite.
NETNS_MARK = "VELMORA_OWN_NETWORK"


def own_network(name):
    """Runs this suite again in a network namespace of its own, with its own
    loopback: there the update protocol's port 80 needs no root, and no other
    run on the machine shares it. The namespace belongs to a user namespace
    of our own, where this user is root for as long as it takes to bring the
    loopback up and let every user bind low ports; the suite itself runs in
    a user namespace inside it, under its own user id again (wine keeps its
    server's folder by user id). Returns None inside the namespace; outside
    it the suite starts again there in place of this process. Where the
    machine makes no such namespace, says what is needed in one line and
    returns 1."""
    if os.environ.get(NETNS_MARK) == "1":
        return None
    # ip lies in /usr/sbin, which an ordinary user's PATH may lack.
    setup = ("PATH=$PATH:/usr/sbin:/sbin ip link set lo up && "
             "echo 0 > /proc/sys/net/ipv4/ip_unprivileged_port_start && exec \"$@\"")
    enter = ["unshare", "--user", "--map-root-user", "--net", "--", "sh", "-c", setup, "sh"]
    if os.getuid() != 0:
        enter += ["unshare", "--user", f"--map-user={os.getuid()}", f"--map-group={os.getgid()}", "--"]
    ways = [enter]
    if os.getuid() == 0:  # root where user namespaces are barred may still make a network namespace
        ways.append(["unshare", "--net", "--", "sh", "-c", setup, "sh"])
    error = None
    for way in ways:
        try:
            probe = subprocess.run(way + ["true"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, errors="replace")
            if probe.returncode == 0:
                sys.stdout.flush()
                os.execvpe(way[0], way + [sys.executable, sys.argv[0]] + sys.argv[1:],
                           dict(os.environ, **{NETNS_MARK: "1"}))
            error = error or (probe.stderr.strip().splitlines() or [f"exit code {probe.returncode}"])[-1]
        except OSError as e:
            error = error or str(e)
    print(f"{name}: needs unprivileged user and network namespaces (unshare --user --net of util-linux, "
          f"ip of iproute2): {error}", flush=True)
    return 1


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


def took_display(n, xvfb, timeout=60):
    """Whether the Xvfb just started holds display n: its lock names it and
    its socket is there. Another run on the machine may have chosen the same
    free display a moment before; the lock decides, and an Xvfb that lost it
    ends, on a busy machine not always at once."""
    lock, socket = f"/tmp/.X{n}-lock", f"/tmp/.X11-unix/X{n}"
    end = time.monotonic() + timeout
    while time.monotonic() < end and xvfb.poll() is None:
        try:
            with open(lock) as f:
                if int(f.read().strip()) == xvfb.pid and os.path.exists(socket):
                    return True
        except (OSError, ValueError):
            pass
        time.sleep(0.05)
    return False


class Kit:
    def __init__(self, name, keep=False, screen=None):
        """screen ("WxHxD") starts a virtual display of that size even where
        DISPLAY is set; without it the display is 1280x1024x24. In a worker
        of fan_out the prefix is made when the worker takes its first row."""
        self.name = name
        self.screen = screen
        self.keep = keep
        self.base = pathlib.Path(tempfile.mkdtemp(prefix=f"velmora-{name}-" + (f"w{WORKER}-" if WORKER else "")))
        self.prefix = self.base / "prefix"
        # A home of its own: wine links the prefix's Documents and Desktop to
        # $HOME, and the programs keep their user folders there; no suite may
        # see another's, nor the real home.
        self.home = self.base / "home"
        self.home.mkdir()
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=str(self.prefix), WINELOADER=WINE64, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", HOME=str(self.home))
        self.env.pop("XDG_CONFIG_HOME", None)  # its user-dirs.dirs would name other folders
        for key in ("E2E_WORKER", "E2E_CLAIMS", "E2E_SLOTS", "E2E_WORKERS", NETNS_MARK):
            self.env.pop(key, None)  # the programs under test need none of them
        self.xvfb = None
        self.c_drive = self.prefix / "drive_c"
        self.booted = False
        if not WORKER:
            self.boot()

    def boot(self):
        """The display and the prefix: a copy of the template where there is
        one, else a prefix booted here."""
        if self.booted:
            return
        self.booted = True
        if not self.xvfb and (self.screen or not self.env.get("DISPLAY") or WORKER):
            self._start_xvfb()
        template = os.environ.get("VELMORA_WINE_TEMPLATE")
        if template:
            template = pathlib.Path(template)
            template.mkdir(parents=True, exist_ok=True)
            with open(template / "lock", "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                if not (template / "prefix" / "system.reg").exists():
                    (template / "home").mkdir(exist_ok=True)
                    env = dict(self.env, WINEPREFIX=str(template / "prefix"), HOME=str(template / "home"))
                    subprocess.run([WINE64, "wineboot", "-i"], env=env, timeout=120, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    subprocess.run(["wineserver", "-w"], env=env, timeout=120)
            clone_prefix(template / "prefix", self.prefix, template / "home", self.home)
        self._start_session()

    def _start_session(self):
        """One wineserver for the kit's life (a new one for each program
        costs seconds of processor time), and wine's own services started
        once with no pipe of ours: a service started by a helper would
        inherit the helper's output and keep its reader waiting. A prefix
        not made yet is made here."""
        quiet = dict(env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        made = (self.prefix / "system.reg").exists()
        self.prefix.mkdir(parents=True, exist_ok=True)
        subprocess.run(["wineserver", "-p"], **quiet)
        subprocess.run([WINE64, "wineboot"] + ([] if made else ["-i"]), timeout=120, **quiet)

    # ---- the display and the prefix -------------------------------------
    def _start_xvfb(self):
        for n in range(140, 200):
            if display_in_use(n):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", self.screen or "1280x1024x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if took_display(n, self.xvfb):
                self.env["DISPLAY"] = f":{n}"
                return
            self.xvfb.kill()
            self.xvfb.wait()
            self.xvfb = None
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
        self._start_session()

    def wineserver_wait(self):
        """Until the prefix's programs have ended and its registry is on
        disk: the server ends, and a new one starts."""
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)
        self._start_session()

    def close(self):
        if self.booted:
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
        return run_captured([WINE64] + [str(a) for a in args], env=self.env, cwd=cwd, timeout=timeout)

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
        """Keeps the file open without sharing until release() is called. The
        file is named through Z:, the whole file system, so that a file of the
        user folder (the prefix's Documents leads to the kit's home, outside
        c_drive) is held as well as one below c_drive."""
        stop = self.base / f"release-{time.monotonic_ns()}"
        proc = subprocess.Popen([WINE64, str(KIT_BIN / "holdfile.exe"), "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\"),
                                 "Z:" + str(stop).replace("/", "\\")],
                                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = proc.stdout.readline().strip()
        if line != "held":
            raise RuntimeError(f"holdfile failed: {line} {proc.stderr.read()}")
        return _Holder(proc, stop)

    # ---- results ---------------------------------------------------------
    def report(self, passed, failed):
        RESULTS.mkdir(parents=True, exist_ok=True)
        (RESULTS / f"{self.name}.count").write_text(f"{passed} {failed}\n")


def run_captured(args, env, cwd=None, timeout=60, encoding=None):
    """Runs a program to its end and returns its CompletedProcess, with its
    output as text (bytes with encoding "bytes"). The output goes through
    files, not pipes: a process that wine starts for the program (the
    desktop, a service) inherits its output, and a pipe would keep the
    reader waiting for that process to end too."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        try:
            code = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            raise
        out.seek(0)
        err.seek(0)
        o, e = out.read(), err.read()
    if encoding != "bytes":  # as text=True reads it: universal newlines
        o, e = (x.decode(encoding or "utf-8", "replace").replace("\r\n", "\n").replace("\r", "\n") for x in (o, e))
    return subprocess.CompletedProcess(args, code, o, e)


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
        if self.proc.poll() is None:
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
    """A table of scenarios: each is a function that raises AssertionError on failure.

    Alone, each row runs where run() is called. In a worker of fan_out the
    rows are gathered and run by finish(), each by the worker that claims
    it first: the rows whose title holds one of the words of early (the
    longest) first, then the others in their order. The rows whose title
    holds a word of together (rows that share one run of the program) go
    as one, to the worker that claims the first of them."""

    def __init__(self, kit, early=(), together=()):
        self.kit = kit
        self.passed = 0
        self.failed = 0
        self.early = early
        self.together = together
        self.rows = []

    def run(self, name, fn, *args):
        # E2E_ONLY=<words> runs only the rows whose title holds one of the
        # words (separated by '|'), for a quick look at a few rows by hand.
        only = os.environ.get("E2E_ONLY")
        if only and not any(w and w in name for w in only.split("|")):
            return
        if WORKER:
            self.rows.append((len(self.rows), name, fn, args))
            return
        self._row(name, fn, args)

    def _row(self, name, fn, args):
        start = time.monotonic()
        try:
            fn(*args)
        except Exception as e:  # a crash of one scenario fails that row only
            self.failed += 1
            print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {type(e).__name__}: {e}", flush=True)
            return False
        self.passed += 1
        print(f"ok   {name} ({time.monotonic() - start:.1f} s)", flush=True)
        return True

    def _units(self):
        """The rows as claimed: lists of rows, in the order of claiming."""
        units, groups = [], {}
        for row in self.rows:
            word = next((w for w in self.together if w in row[1]), None)
            if word is None:
                units.append([row])
            elif word in groups:
                groups[word].append(row)
            else:
                groups[word] = [row]
                units.append(groups[word])
        early = [u for u in units if any(w in r[1] for r in u for w in self.early)]
        return early + [u for u in units if not any(u is e for e in early)]

    def _run_claimed(self):
        """Takes the rows that no other worker took. A row's result file is
        made before it runs and holds "ok" or "FAIL" once it ran: one left
        empty is a row whose worker died in it."""
        claims = pathlib.Path(CLAIMS)
        for unit in self._units():
            claim = claims / f"claim-{unit[0][0]}"
            if claim.exists():
                continue
            with slot():
                try:
                    os.close(os.open(claim, os.O_CREAT | os.O_EXCL | os.O_WRONLY))
                except FileExistsError:
                    continue
                for row in unit:
                    (claims / f"row-{row[0]}").touch()
                self.kit.boot()
                for index, name, fn, args in unit:
                    result = claims / f"row-{index}"
                    ok = self._row(name, fn, args)
                    result.write_text("ok" if ok else "FAIL")

    def finish(self):
        if WORKER:
            ok = False
            try:
                self._run_claimed()
                ok = True
            finally:
                # Seen by fan_out: this worker ended without a crash of its own.
                if ok:
                    (pathlib.Path(CLAIMS) / f"done-{WORKER}").write_text(f"{self.passed} {self.failed}\n")
            return self.failed == 0
        self.kit.report(self.passed, self.failed)
        print(f"{self.kit.name}: {self.passed} passed, {self.failed} failed")
        return self.failed == 0


def fan_out(name):
    """With E2E_WORKERS=N (N > 1), outside a worker: runs this suite's
    program N times side by side as workers, each with a prefix and a
    virtual display of its own, that share the rows; then reports the
    suite's counts as one table would and returns the exit code. Otherwise
    returns None and the caller runs the table itself."""
    try:
        workers = int(os.environ.get("E2E_WORKERS", "1"))
    except ValueError:
        workers = 1
    if WORKER or workers <= 1:
        return None
    claims = pathlib.Path(tempfile.mkdtemp(prefix=f"velmora-{name}-claims-"))
    env = dict(os.environ, E2E_CLAIMS=str(claims))
    env.pop("DISPLAY", None)  # a display of its own for each worker
    owned = []
    if not env.get("E2E_SLOTS"):
        env["E2E_SLOTS"] = str(make_slots(claims / "slots", workers))
    if not env.get("VELMORA_WINE_TEMPLATE"):
        template = pathlib.Path(tempfile.mkdtemp(prefix=f"velmora-{name}-template-"))
        owned.append(template)
        env["VELMORA_WINE_TEMPLATE"] = str(template)
    try:
        procs = [subprocess.Popen([sys.executable, sys.argv[0]] + sys.argv[1:], env=dict(env, E2E_WORKER=str(n)))
                 for n in range(1, workers + 1)]
        codes = [proc.wait() for proc in procs]
        passed = failed = 0
        for claim in sorted(claims.glob("row-*")):
            result = claim.read_text()
            if result == "ok":
                passed += 1
            else:
                failed += 1
                if result != "FAIL":
                    print(f"FAIL {name}: the worker of row {claim.name[4:]} ended inside it", flush=True)
        for n, code in enumerate(codes, 1):
            if not (claims / f"done-{n}").exists():
                failed += 1
                print(f"FAIL {name}: worker {n} ended early (exit code {code})", flush=True)
    finally:
        shutil.rmtree(claims, ignore_errors=True)
        for template in owned:
            subprocess.run(["wineserver", "-k"], env=dict(env, WINEPREFIX=str(template / "prefix")),
                           stderr=subprocess.DEVNULL)
            shutil.rmtree(template, ignore_errors=True)
    RESULTS.mkdir(parents=True, exist_ok=True)
    (RESULTS / f"{name}.count").write_text(f"{passed} {failed}\n")
    print(f"{name}: {passed} passed, {failed} failed ({workers} workers)")
    return 0 if failed == 0 else 1
