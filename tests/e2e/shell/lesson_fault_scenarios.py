"""Scenarios of a lesson or a progress file that is damaged, as a user meets
them: a known user with progress starts velmora on an empty or missing
lesson script, asks for the next deal and the contents, and ends the
program; takes two steps of a lesson with a broken section; starts with a
progress file whose last line was cut. Run by the shell suite
(tests/e2e/shell/run) with its Run, check and expect."""

# Six steps of progress, as a user who worked through the sample lesson has them.
PROGRESS = ("- ZEX 1.0 statistics file - do not change\n"
            "A f C.1.S.3\n"
            "I S:S R:A D:0 K:\n"
            "S O:D D:7\n"
            "C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0\n"
            "C.1.S.2  1  100 0 1700000100  0 0 0  0 0 0\n"
            "C.1.S.3  2  50 1 1700000200  100 4 1700000150  0 0 0\n"
            "C.1.S.4  0  0 0 0  0 0 0  0 0 0\n"
            "C.1.S.5  0  0 0 0  0 0 0  0 0 0\n"
            "C.2.S.1  1  0 4 1700000300  0 0 0  0 0 0\n")

UNREADABLE = "The lesson cannot be read: "


def scenarios(Run, check, expect):
    def progress_files(kit):
        return list((kit.c_drive / "users").glob("*/Documents/BRIDGE-ZEX/DATA/Anna.USR"))

    def anna_with_progress(kit, lesson):
        def setup(folder):
            with open(folder / "CONFIG" / "V-INIT.CFB", "a") as f:
                f.write("preference.south_player_name = Anna\n")
            lesson(folder)
            for docs in (kit.c_drive / "users").glob("*/Documents"):
                data = docs / "BRIDGE-ZEX" / "DATA"
                data.mkdir(parents=True, exist_ok=True)
                (data / "Anna.USR").write_bytes(PROGRESS.encode())
        return setup

    def empty_script(folder):
        (folder / "TRAIN" / "L-SUM.LKE").write_text("")

    def no_lesson(folder):
        for lesson in (folder / "TRAIN").glob("L-SUM.*"):
            lesson.unlink()

    def unreadable(kit):
        rows = (("empty", empty_script, "file TRAIN/L-SUM.LKE holds no step"),
                ("missing", no_lesson, "file TRAIN/L-SUM.LKE cannot be opened"))
        for name, lesson, reason in rows:
            script = ("wait\ndump start.json\nshot start.bmp\nkey f2\nwait\ncmd 1103\nwait\ndump asked.json\n"
                      "shot asked.bmp\nquit\n")
            run = Run(kit, f"lesson-{name}", script, anna_with_progress(kit, lesson))
            start = run.dump("start.json")
            expect(start["errors"], [], f"{name}: script errors")
            texts = [b["text"] for b in start["boxes"]]
            expect(len(texts), 1, f"{name}: boxes at the start {texts}")
            check(texts[0].startswith(UNREADABLE + reason), f"{name}: the start's box {texts[0]!r}")
            expect(start["boxes"][0]["caption"], "Error", f"{name}: caption")
            # F2 and the contents each name the lesson once; nothing loops.
            asked = run.dump("asked.json")
            texts = [b["text"] for b in asked["boxes"]]
            expect(len(texts), 3, f"{name}: boxes after F2 and the contents {texts}")
            check(all(t.startswith(UNREADABLE + reason) for t in texts), f"{name}: {texts}")
            check(not any("no further step" in t for t in texts), f"{name}: the no-further-step message")
            check(asked["windows"] is not None, f"{name}: the program ended")
            expect(run.code, 0, f"{name}: exit code")
            # Written into every Documents folder of the prefix: the program's is one of them.
            files = progress_files(kit)
            check(files, f"{name}: no progress file")
            for path in files:
                expect(path.read_bytes().decode(), PROGRESS, f"{name}: Anna's progress after the run ({path})")

    def step_lines(text):
        return {l.split()[0]: l for l in text.splitlines() if l.startswith("C.")}

    # Steps of a section past the sample lesson: the second holds a bad
    # line, the third is never reached; the first has not been visited yet.
    broken_lines = ("C.3.S.1  0  0 0 0  0 0 0  0 0 0\n"
                    "C.3.S.2  1  90 0 1700000400  0 0 0  0 0 0\n"
                    "C.3.S.3  2  70 0 1700000600  80 0 1700000500  0 0 0\n")

    def broken_section(folder):
        with open(folder / "TRAIN" / "L-SUM.LKE", "a") as f:
            f.write('section [C] 1 Broken = "A broken section"\nstep 1 /T "One" /b\nTEXT "One"\n'
                    'step 2 /T "Two" /b\nTEXT "Two"\nfrobnicate\nstep 3 /T "Three" /b\nTEXT "Three"\n')

    def anna_with(kit, lesson, progress):
        def setup(folder):
            anna_with_progress(kit, lesson)(folder)
            for path in progress_files(kit):
                path.write_bytes(progress.encode())
        return setup

    def broken_lesson_keeps_progress(kit):
        # Anna stopped after A4: F2 leaves the choice quiz A5 unanswered for
        # the deal B1, the next F2 takes the broken section's first step.
        old = PROGRESS.replace("A f C.1.S.3", "A f C.1.S.4") + broken_lines
        script = "wait\ndump start.json\nkey f2\nwait\nkey f2\nwait\ndump after.json\nshot after.bmp\nquit\n"
        run = Run(kit, "lesson-broken-section", script, anna_with(kit, broken_section, old))
        expect(run.dump("start.json")["errors"], [], "script errors")
        expect(run.code, 0, "exit code")
        # Written into every Documents folder of the prefix: the program's is
        # the one it rewrote.
        files = [p for p in progress_files(kit) if p.read_bytes().decode().replace("\r\n", "\n") != old]
        expect(len(files), 1, "progress files the run rewrote")
        before = step_lines(old)
        for path in files:
            text = path.read_bytes().decode().replace("\r\n", "\n")
            after = step_lines(text)
            # Every old line is there; the steps after the bad line unchanged.
            expect(sorted(after), sorted(before), f"the steps of Anna's file ({path})")
            for sid in ("C.3.S.2", "C.3.S.3"):
                expect(after[sid], before[sid], f"{sid}, at or after the bad line")
            changed = [sid for sid in before if after[sid] != before[sid]]
            expect(changed, ["C.1.S.5", "C.3.S.1"], f"steps with a new visit: {text}")
            for sid in changed:
                old_fields, new_fields = before[sid].split(), after[sid].split()
                check(int(new_fields[1]) >= 1 and int(new_fields[4]) > 1700000600,
                      f"{sid}: a visit of this run {after[sid]!r}")
                # The visit before it moves down one place.
                expect(new_fields[5:8], old_fields[2:5], f"{sid}: the history")
            check("I S:S R:A D:0 K:\n" in text and "S O:D D:7\n" in text, f"the settings lines: {text!r}")

    # The last line cut, as after a crash.
    cut_progress = PROGRESS[:-len("  0 0 0  0 0 0\n")]

    def contents_counts(run, dump):
        d = run.dump(dump)
        expect(d["errors"], [], f"{dump}: script errors")
        expect(d["dialog"]["caption"], "Contents", f"{dump}: the login's contents")
        return [r["columns"][0].split() for r in d["dialog"]["lists"]["150"] if r.get("columns")]

    def cut_file_written_back(kit):
        # A run with the lesson missing leaves the damaged file as it is:
        # no save could write its readable lines back.
        run = Run(kit, "progress-cut-no-lesson", "wait\ndump start.json\nquit\n",
                  anna_with(kit, no_lesson, cut_progress))
        expect(run.dump("start.json")["errors"], [], "script errors")
        expect(run.code, 0, "exit code")
        for path in progress_files(kit):
            expect(path.read_bytes().decode(), cut_progress, f"Anna's file after a run without the lesson ({path})")
        check(not list((kit.c_drive / "users").glob("*/Documents/BRIDGE-ZEX/DATA/Anna.BAD")), "a file set aside")

        # With the lesson back, Anna opens the contents from the login and
        # closes them: no step runs, and the damaged file is set aside.
        script = "login contents\nwait\ndump contents.json\nshot contents.bmp\nkey escape\nwait\nquit\n"
        run = Run(kit, "progress-cut", script, anna_with(kit, lambda folder: None, cut_progress))
        expect(run.code, 0, "exit code")
        check(contents_counts(run, "contents.json")[0][:2] == ["5", "3"], "section A: 5 steps, 3 seen")
        # The program's Documents folder is the one where the file was set aside.
        bads = list((kit.c_drive / "users").glob("*/Documents/BRIDGE-ZEX/DATA/Anna.BAD"))
        expect(len(bads), 1, "damaged files kept aside")
        expect(bads[0].read_bytes().decode(), cut_progress, "the damaged file kept aside")
        path = bads[0].with_suffix(".USR")
        check(path.exists(), "no progress file after the run")
        written = path.read_bytes().decode()
        # Every readable line back as it was; the cut one's step, B1, as new.
        expect(sorted(step_lines(written)), sorted(step_lines(PROGRESS)), "the steps written back")
        for sid, line in step_lines(PROGRESS).items():
            if sid != "C.2.S.1":
                expect(step_lines(written)[sid], line, f"{sid} after the run")
        expect(step_lines(written)["C.2.S.1"].split()[1], "0", "B1, whose line was cut")

        # The next start counts the visited steps of the readable lines.
        run = Run(kit, "progress-cut-next", script, anna_with(kit, lambda folder: None, written))
        check(contents_counts(run, "contents.json")[0][:2] == ["5", "3"], "the next start: section A, 3 seen")

    return [
        ("an unreadable lesson: one error a command, and the progress file kept", unreadable),
        ("a lesson with a broken section: two visits saved, every old line kept", broken_lesson_keeps_progress),
        ("a progress file cut short: kept while the lesson is missing, its readable lines written back", cut_file_written_back),
    ]
