"""Scenarios of the user's progress file under faults of the machine: the
file held open by another program while velmora starts (let go a moment
later, or held the whole start), and two copies of velmora open for one
user. Run by the shell suite (tests/e2e/shell/run) with its Run, check and
expect."""
import threading

from lesson_fault_scenarios import PROGRESS

# The step Anna's file resumes at ("A f C.1.S.3": the step after it).
RESUME = "C.1.S.4"


def step_of(dump):
    return dump["dialog_settings"]["lesson"]["step"]


def scenarios(Run, check, expect):
    def data_folders(kit):
        # Every Documents folder of the prefix, once each (some lead to one folder).
        return sorted({p.resolve() for p in (kit.c_drive / "users").glob("*/Documents/BRIDGE-ZEX/DATA")})

    def anna(kit, folder):
        with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
            f.write("preference.south_player_name = Anna\n")
        for docs in (kit.c_drive / "users").glob("*/Documents"):
            data = docs / "BRIDGE-ZEX" / "DATA"
            data.mkdir(parents=True, exist_ok=True)
            (data / "Anna.USR").write_bytes(PROGRESS.encode())

    def step_lines(text):
        return {l.split()[0]: l.split() for l in text.replace("\r\n", "\n").splitlines() if l.startswith("C.")}

    def visits_kept(text, what):
        """Every visit of Anna's old file is in the text: each step's newest
        time is still one of its line's times."""
        after = step_lines(text)
        for sid, old in step_lines(PROGRESS).items():
            check(sid in after, f"{what}: {sid} lost: {text!r}")
            if old[4] != "0":
                check(old[4] in (after[sid][4], after[sid][7], after[sid][10]),
                      f"{what}: {sid}'s visit {old[4]} lost: {' '.join(after[sid])}")

    def boxes(dump):
        return [b["text"] for b in dump["boxes"]]

    def held_at_start(kit):
        # Held by a backup tool for a moment: let go within the program's
        # retries (a few seconds after its start; the test build runs on the
        # real clock, so the retries wait real time), her progress resumes.
        holders = []
        timers = []

        def setup(folder):
            anna(kit, folder)
            for data in data_folders(kit):
                holder = kit.hold(data / "Anna.USR")
                holders.append(holder)
                timer = threading.Timer(3.0, holder.release)
                timer.start()
                timers.append(timer)
        try:
            run = Run(kit, "progress-held-moment", "wait\ndump start.json\nshot start.bmp\nquit\n", setup)
        finally:
            for timer in timers:
                timer.join()
        start = run.dump("start.json")
        expect(start["errors"], [], "script errors")
        expect(boxes(start), [], "boxes at the start")
        expect(step_of(start), RESUME, "the step Anna resumes at")
        expect(run.code, 0, "exit code")
        for data in data_folders(kit):
            visits_kept((data / "Anna.USR").read_bytes().decode(), f"after the run ({data})")
            check(not (data / "Anna.USR.new").exists(), "a temporary file left")

        # Held the whole start: told, with the file and the reason, and the
        # file is never written in that run.
        holders.clear()

        def setup_held(folder):
            anna(kit, folder)
            holders.extend(kit.hold(data / "Anna.USR") for data in data_folders(kit))
        try:
            run = Run(kit, "progress-held", "wait\ndump start.json\nshot start.bmp\nkey f2\nwait\nquit\n", setup_held)
        finally:
            for holder in holders:
                holder.release()
        start = run.dump("start.json")
        expect(start["errors"], [], "script errors")
        texts = boxes(start)
        expect(len(texts), 1, f"boxes at the start {texts}")
        check(texts[0].startswith("The file ") and "Anna.USR cannot be read (" in texts[0] and
              "writes nothing over it" in texts[0], f"the box {texts[0]!r}")
        expect(run.code, 0, "exit code")
        for data in data_folders(kit):
            expect((data / "Anna.USR").read_bytes().decode(), PROGRESS, f"Anna's file after the run ({data})")
            check(not (data / "Anna.USR.new").exists(), "a temporary file left")

    def two_copies(kit, first_quits_first):
        # Both copies from one installation for Anna: copy 1 stands at A5,
        # copy 2 starts (and is told) and takes A1 and A2; then they quit in
        # the order of the row.
        name = "progress-two-copies-" + ("12" if first_quits_first else "21")
        first = {}

        def setup(folder):
            anna(kit, folder)
            # From A4 to A5: its quiz, left unanswered, is counted at the quit.
            script = "wait\nkey f2\nwait\ndump c1-visited.json\n"
            script += "await c2-visited.json\nquit\n" if first_quits_first else "await c2-gone.txt\nquit\n"
            (folder / "script1.txt").write_text(script)
            kit.env["VELMORA_SCRIPT"] = "script1.txt"
            first["proc"] = kit.start(folder / "velmora_test.exe", cwd=folder)
            first["folder"] = folder
            waited = threading.Event()
            for _ in range(600):
                if (folder / "c1-visited.json").exists() or first["proc"].poll() is not None:
                    break
                waited.wait(0.1)
            check((folder / "c1-visited.json").exists(), "copy 1 took no step")
            # Copy 2 begins at A1, a text step counted as it is shown.
            for data in data_folders(kit):
                path = data / "Anna.USR"
                lines = path.read_bytes().decode().replace("\r\n", "\n").split("\n")
                path.write_bytes("\n".join("A u C.1.S.1" if l.startswith("A ") else l for l in lines).encode())
            if first_quits_first:
                def mark_gone():
                    first["code"] = kit.wait(first["proc"], timeout=120)
                    (folder / "c1-gone.txt").write_text("gone")
                first["thread"] = threading.Thread(target=mark_gone)
                first["thread"].start()

        script = "wait\ndump start.json\nshot start.bmp\nkey f2\nwait\ndump c2-visited.json\n"
        script += "await c1-gone.txt\nquit\n" if first_quits_first else "quit\n"
        try:
            run = Run(kit, name, script, setup, timeout=150)
        finally:
            folder = first.get("folder")
            if first_quits_first and "thread" in first:
                first["thread"].join()
            elif "proc" in first:
                (folder / "c2-gone.txt").write_text("gone")
                first["code"] = kit.wait(first["proc"], timeout=120)
        expect(first["code"], 0, "copy 1's exit code")
        expect(run.code, 0, "copy 2's exit code")
        one, start = run.dump("c1-visited.json"), run.dump("start.json")
        expect(one["errors"], [], "copy 1's script errors")
        expect(start["errors"], [], "copy 2's script errors")
        expect(boxes(one), [], "boxes of copy 1")
        texts = boxes(start)
        expect(len(texts), 1, f"copy 2's boxes at the start {texts}")
        check(texts[0].startswith("Anna is open in another copy of the program."), f"copy 2's box {texts[0]!r}")
        two = run.dump("c2-visited.json")
        expect(two["errors"], [], "copy 2's script errors after its step")
        # Each copy's step: the one it left with F2.
        step1, step2 = step_of(one), step_of(two)
        check(step1 != step2, f"both copies at {step1}")
        files = [data / "Anna.USR" for data in data_folders(kit)]
        written = [p for p in files if step_lines(p.read_bytes().decode()) != step_lines(PROGRESS)]
        expect(len(written), 1, "progress files the copies rewrote")
        text = written[0].read_bytes().decode()
        visits_kept(text, "both copies ended")
        before, after = step_lines(PROGRESS), step_lines(text)
        changed = sorted(sid for sid in before if after[sid] != before[sid])
        # Without a deal played only A5's quiz counts here: copy 1's visit of
        # it is kept whichever copy quits last (another copy's visits of
        # other steps: the unit tests of the progress file).
        expect(changed, ["C.1.S.5"], f"steps with a new visit: {text!r}")
        for sid in changed:
            check(int(after[sid][4]) > 1700000300, f"{sid}: a visit of this run {' '.join(after[sid])}")

    return [
        ("the progress file held at the start: let go, it resumes; held on, told and kept", held_at_start),
        ("two copies for one user, the first quits first: the visit kept, the second told",
         lambda kit: two_copies(kit, True)),
        ("two copies for one user, the second quits first: the visit kept, the second told",
         lambda kit: two_copies(kit, False)),
    ]
