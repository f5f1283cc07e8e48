"""Scenarios of saves that fail, as a user meets them: another program holds
the progress file (and the preferences) open while Anna takes steps and when
she quits. The failure is told once in a box, opens no monitor window, and at
the end a box offers to try again or to quit without saving. Run by the shell
suite (tests/e2e/shell/run) with its Run, check and expect."""
import threading
import time

import lesson_fault_scenarios


# The progress of the lesson fault rows, resumed after A4: the next F2s
# land on the counted text steps added after the sample lesson.
PROGRESS = lesson_fault_scenarios.PROGRESS.replace("A f C.1.S.3\n", "A f C.1.S.4\n")

# Preferences that differ from what the program writes: the end saves them.
PREFERENCES = "# preferences of an older run\n"

MB_YESNO = 4


def scenarios(Run, check, expect):
    def documents(kit):
        return list((kit.c_drive / "users").glob("*/Documents"))

    def user_files(kit, name):
        return [docs / "BRIDGE-ZEX" / name for docs in documents(kit)]

    def anna(kit, preferences):
        def setup(folder):
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("preference.south_player_name = Anna\n")
            # Text steps after the sample lesson: each F2 onto one counts a visit.
            with open(folder / "TRAIN" / "L-SUM.LKE", "a") as f:
                f.write('section [C] 1 More = "More"\nstep 1 /T "One" /b\nTEXT "One"\n'
                        'step 2 /T "Two" /b\nTEXT "Two"\nstep 3 /T "Three" /b\nTEXT "Three"\n')
            for docs in documents(kit):
                (docs / "BRIDGE-ZEX" / "DATA").mkdir(parents=True, exist_ok=True)
                (docs / "BRIDGE-ZEX" / "CONFIG").mkdir(parents=True, exist_ok=True)
                (docs / "BRIDGE-ZEX" / "DATA" / "Anna.USR").write_bytes(PROGRESS.encode())
                if preferences:
                    (docs / "BRIDGE-ZEX" / "CONFIG" / "V-PREFER.CFB").write_bytes(PREFERENCES.encode())
        return setup

    class Holder:
        """Beside the run: once the program dumped start.json (its files read),
        holds the files open and says so with the file "held"; then answers
        each gated box of the end in turn (its text kept), letting the files
        go first where asked."""

        def __init__(self, kit, names, gates):
            self.kit, self.names, self.gates = kit, names, gates
            self.asked, self.holders, self.error = {}, [], None
            self.folder = None

        def setup(self, inner):
            def run_setup(folder):
                inner(folder)
                self.folder = folder
                self.thread = threading.Thread(target=self.work, daemon=True)
                self.thread.start()
            return run_setup

        def wait_for(self, path, seconds=90):
            end = time.monotonic() + seconds
            while not path.exists():
                if time.monotonic() > end:
                    return False
                time.sleep(0.05)
            return True

        def work(self):
            try:
                if not self.wait_for(self.folder / "start.json"):
                    return
                held = set()
                for name in self.names:
                    for path in user_files(self.kit, name):
                        if path.resolve() not in held:
                            held.add(path.resolve())
                            self.holders.append(self.kit.hold(path))
                (self.folder / "held").write_text("")
                for gate, release in self.gates:
                    if not self.wait_for(self.folder / f"{gate}.asked"):
                        return
                    time.sleep(0.2)  # the box wrote its text whole
                    self.asked[gate] = (self.folder / f"{gate}.asked").read_text()
                    if release:
                        self.release()
                    (self.folder / gate).write_text("")
            except Exception as e:  # reported by the row
                self.error = e

        def release(self):
            while self.holders:
                self.holders.pop().release()

        def finish(self):
            self.thread.join(timeout=30)
            self.release()

    def steps_with_a_held_file(name, gates, preferences):
        # Four F2 onto counted steps, the file held from after the login.
        return ("wait\ndump start.json\n"
                "await held\n"
                "key f2\nwait\nkey f2\nwait\nkey f2\nwait\nkey f2\nwait\n"
                f"dump told.json\nshot told.bmp\n"
                + "".join(f"msgbox {answer} {gate}\n" for gate, answer in gates)
                + "quit\n")

    def told_once(run, holder, name):
        start = run.dump("start.json")
        expect(start["errors"], [], f"{name}: script errors")
        check(holder.error is None, f"{name}: the holder: {holder.error}")
        told = run.dump("told.json")
        expect(told["errors"], [], f"{name}: script errors")
        boxes = [b for b in told["boxes"] if "Anna.USR" in b["text"]]
        expect(len(boxes), 1, f"{name}: boxes naming the progress file {told['boxes']}")
        expect(boxes[0]["caption"], "Error", f"{name}: the box's caption")
        check(boxes[0]["text"].startswith("The file ") and "cannot be saved (" in boxes[0]["text"],
              f"{name}: the box's text {boxes[0]['text']!r}")
        # Told in the box: no line of it goes to the screen, where it would
        # open the monitor window that the next deal empties at once.
        check("Anna.USR" not in told["traces"], f"{name}: a line of the failure on the screen")
        # More than one save failed: each left its line in the trace file.
        failures = 0
        for docs in documents(run.kit):
            for trace in (docs / "BRIDGE-ZEX" / "DATA" / "LOG").glob("log-*.brr"):
                failures += trace.read_bytes().decode(errors="replace").count("Anna.USR (")
        check(failures >= 2, f"{name}: failed saves in the trace: {failures}")

    def asked_at_the_end(holder, gate, file_name, name):
        text = holder.asked.get(gate)
        check(text is not None, f"{name}: no box at the end for {file_name}")
        kind, buttons, rest = text.split(" ", 2)
        expect((int(kind), int(buttons)), (2, MB_YESNO), f"{name}: the end's box for {file_name}")
        caption, body = rest.split("|", 1)
        expect(caption, "Question", f"{name}: its caption")
        check(file_name in body and "Yes tries to save it again; No quits without saving it." in body,
              f"{name}: its text {body!r}")

    def program_file(kit, name, old):
        """The program's copy of the file: the one that changed, else the first."""
        files = user_files(kit, name)
        changed = [p for p in files if p.read_bytes().decode(errors="replace") != old]
        return changed, files

    def try_again_writes(kit):
        name = "save-held-retry"
        gates = (("released", "yes"),)
        holder = Holder(kit, ["DATA/Anna.USR"], [("released", True)])
        run = Run(kit, name, steps_with_a_held_file(name, gates, False),
                  holder.setup(anna(kit, False)), timeout=180)
        holder.finish()
        told_once(run, holder, name)
        asked_at_the_end(holder, "released", "Anna.USR", name)
        expect(run.code, 0, "exit code")
        changed, _ = program_file(kit, "DATA/Anna.USR", PROGRESS)
        expect(len(changed), 1, "progress files written at the end after Yes")
        text = changed[0].read_bytes().decode().replace("\r\n", "\n")
        lines = {l.split()[0]: l.split() for l in text.splitlines() if l.startswith("C.")}
        check(int(lines["C.1.S.5"][1]) >= 1 and int(lines["C.1.S.5"][4]) > 1700000300,
              f"the visit of A5 in this run: {text}")
        expect(lines["C.1.S.3"], PROGRESS.splitlines()[6].split(), "an old step line")

    def quit_without_saving(kit):
        name = "save-held-quit"
        gates = (("prefer", "no"), ("progress", "no"))
        holder = Holder(kit, ["DATA/Anna.USR", "CONFIG/V-PREFER.CFB"], [("prefer", False), ("progress", False)])
        run = Run(kit, name, steps_with_a_held_file(name, gates, True),
                  holder.setup(anna(kit, True)), timeout=180)
        holder.finish()
        told_once(run, holder, name)
        asked_at_the_end(holder, "prefer", "V-PREFER.CFB", name)
        asked_at_the_end(holder, "progress", "Anna.USR", name)
        expect(run.code, 0, "exit code")
        for path in user_files(kit, "DATA/Anna.USR"):
            expect(path.read_bytes().decode(), PROGRESS, f"Anna's progress after No ({path})")
        for path in user_files(kit, "CONFIG/V-PREFER.CFB"):
            expect(path.read_bytes().decode(), PREFERENCES, f"the preferences after No ({path})")
        for docs in documents(kit):
            check(not list((docs / "BRIDGE-ZEX").glob("*/*.new")), f"a temporary file left in {docs}")

    return [
        ("a held progress file: told once, and Yes at the end writes it once let go", try_again_writes),
        ("held progress and preferences: told once, and No at the end quits leaving both as they were",
         quit_without_saving),
    ]
