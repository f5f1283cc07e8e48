"""Scenarios of a lesson that cannot be read, as a user meets it: a known
user with progress starts velmora on an empty or missing lesson script, asks
for the next deal and the contents, and ends the program. Run by the shell
suite (tests/e2e/shell/run) with its Run, check and expect."""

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

    return [
        ("an unreadable lesson: one error a command, and the progress file kept", unreadable),
    ]
