"""Scenarios of the bidding-system dialog and the convention editor, run by
the shell suite (tests/e2e/shell/run) with its Run, check and expect."""

BIDSYS = ("CONFIG", "BIDSYS")
BASIC = "VELMORA-BASIC"
BASIC_ROW = BASIC + "\tVelmora basic: five-card majors, strong notrump"
WS_GROUP = 0x20000
BS_TYPEMASK = 0xF
BS_CHECKBOX, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_AUTORADIOBUTTON = 2, 3, 4, 9


def system_file(run, name):
    return run.dir.joinpath(*BIDSYS, name + ".RCE")


def read_system(run, name):
    """The file's text with its lines ended by LF."""
    return system_file(run, name).read_bytes().decode("latin-1").replace("\r\n", "\n")


def controls(d):
    return {c["id"]: c for c in d["dialog"]["controls"]}


def buttons(d):
    """The buttons by id: a frame's title can have a button's id."""
    return {c["id"]: c for c in d["dialog"]["controls"] if c["class"].lower() == "button"}


def scenarios(Run, check, expect):
    def list_and_close(kit):
        run = Run(kit, "bidsys-list", "wait\nbidsys\ndump list.json\nshot list.bmp\nbutton 1\nwait\ndump closed.json\n"
                                      "cmd 1219\nwait\ndump menu.json\nbutton 1\nwait\nquit\n")
        d = run.dump("list.json")
        expect(d["errors"], [], "script errors")
        c = controls(d)
        expect((c[101]["rows"], c[101]["selection"]), (1, 0), "systems list")
        expect(c[101]["items"], [BASIC_ROW], "systems list rows")
        expect((c[102]["items"], c[102]["visible"]), ([BASIC_ROW], True), "in-use list")
        expect(c[1]["text"], "Close", "Ok button text")
        for hidden in (121, 122, 123, 124):
            check(not c[hidden]["visible"], f"{hidden} shown")
        d = run.dump("closed.json")
        expect(d["dialog"], None, "dialog after Ok")
        expect(d["boxes"], [], "boxes")
        d = run.dump("menu.json")
        expect(d["errors"], [], "script errors")
        expect(d["dialog"]["template"], 4, "the menu's bidding-system command")
        expect(run.code, 0, "exit code")

    def edit_and_view(kit):
        script = ("wait\nbidsys\nbutton 107\nwait\nbutton 2007\nwait\ndump view.json\nbutton 1\nwait\n"
                  "button 109\nwait\ndump edit.json\nshot edit.bmp\npage 2\nwait\ndump page2.json\n"
                  "page 0\nwait\nbutton 2007\nwait\ndump clicked.json\nbutton 1\nwait\ndump edited.json\n"
                  "button 1\nwait\nquit\n")
        run = Run(kit, "bidsys-edit", script)
        d = run.dump("edit.json")
        expect(d["errors"], [], "script errors")
        sheet = d["dialog"]
        check(sheet.get("sheet"), f"no sheet: {sheet}")
        expect(sheet["pages"], ["Openings and responses", "Slam bidding", "Competition"], "pages")
        expect(sheet["caption"], "Bidding system " + BASIC, "sheet caption")
        expect(sheet["template"], 133, "page template")
        page = buttons(d)
        expect(sorted(page), list(range(2001, 2009)), "buttons of page 0")
        expect([i for i, b in page.items() if b["checked"]], list(range(2001, 2007)), "checked buttons")
        check(all(b["style"] & BS_TYPEMASK == BS_AUTOCHECKBOX for b in page.values()), "edit check boxes not automatic")
        captions = {c["id"]: c["text"] for c in sheet["controls"] if c["id"] > 3000}
        expect(captions[3006], "Weak two bids", "caption of 2006")
        expect(run.dump("page2.json")["dialog"]["page"], 2, "page after page 2")
        expect(buttons(run.dump("clicked.json"))[2007]["checked"], True, "2007 after its click")
        expected = ('.description = "Velmora basic: five-card majors, strong notrump"\n'
                    '.description.eng = "Velmora basic: five-card majors, strong notrump"\nConventions\n'
                    "Y Five-Card-Majors\nY Strong-Notrump\nY Stayman\nY Jacoby-Transfers\nY Strong-Two-Clubs\n"
                    "Y Weak-Twos\nY Inverted-Minors\nY Blackwood-RKC\nY Double-For-Takeout\nY Negative-Double\n\n")
        expect(read_system(run, BASIC), expected, "edited file")
        d = run.dump("edited.json")
        check(not d["dialog"].get("sheet"), "sheet still open after Ok")
        expect(d["boxes"], [], "boxes")
        d = run.dump("view.json")
        view = buttons(d)
        expect(view[2007]["checked"], False, "2007 clicked in view mode")
        expect([i for i, b in view.items() if b["checked"]], list(range(2001, 2007)), "checked in view mode")
        check(all(b["style"] & BS_TYPEMASK == BS_CHECKBOX for b in view.values()), "view check boxes automatic")
        expect(run.code, 0, "exit code")

    def radio_group(kit):
        def setup(folder):
            layout = folder / "MANUAL" / "VENG" / "BID-CNV.HLZ"
            layout.write_text('@P OPEN 0 "Openings"\n@R OPEN 10 10 300 100 "Notrump"\n'
                              '.Strong-Notrump "Strong" OPEN 20 30 R1\n .help\n'
                              '.Weak-Notrump "Weak" OPEN 20 50 R1\n.Stayman "Stayman" OPEN 20 120 C\n')
        script = ("wait\nbidsys\nbutton 109\nwait\ndump before.json\nbutton 2001\nwait\ndump after.json\n"
                  "button 1\nwait\nbutton 1\nwait\nquit\n")
        run = Run(kit, "bidsys-radio", script, setup)
        before = buttons(run.dump("before.json"))
        expect(before[2001]["checked"], True, "strong notrump at the start")
        expect([bool(before[i]["style"] & WS_GROUP) for i in (2001, 2002, 2003)], [True, False, True], "group starts")
        expect(before[1001]["text"], "", "frame")
        titles = [c for c in run.dump("before.json")["dialog"]["controls"] if c["id"] == 2001 and c not in before.values()]
        expect([t["text"] for t in titles], ["\\cBNotrump\\cN"], "frame title")
        after = buttons(run.dump("after.json"))
        expect((after[2001]["checked"], after[2002]["checked"]), (False, False), "the group after a second click")
        text = read_system(run, BASIC)
        check("Strong-Notrump" not in text and "Y Stayman" in text, f"file after the edit: {text!r}")

    def copy_and_delete(kit):
        script = ("wait\nbidsys\nbutton 108\nwait\ntext 101 my system\ntext 111 Mine\nbutton 1\nwait\n"
                  "dump copied.json\nbutton 108\nwait\ntext 101 ..\\evil\ntext 111 x\nbutton 1\nwait\n"
                  "dump refused.json\nbutton 110\nwait\ndump in-use.json\nbutton 108\nwait\ntext 101 zz gone\n"
                  "button 1\nwait\nselect 101 2\nwait\nmsgbox yes\nbutton 110\nwait\ndump deleted.json\n"
                  "button 1\nwait\nquit\n")
        run = Run(kit, "bidsys-copy", script)
        d = run.dump("copied.json")
        expect(d["errors"], [], "script errors")
        expect(read_system(run, "my_system"), '.description.eng = "Mine"\n.description.eng = "Mine"\n'
                                               + read_system(run, BASIC).split("\n", 2)[2], "copy")
        expect(controls(d)[101]["items"], ["my_system\tMine", BASIC_ROW], "rows after the copy")
        d = run.dump("refused.json")
        expect(len(d["boxes"]), 1, "boxes after the refused name")
        check("evil" in d["boxes"][0]["text"], f"box text {d['boxes'][0]['text']!r}")
        check(not any(p.name.lower().startswith("evil") for p in run.dir.rglob("*")), "a file named evil")
        d = run.dump("in-use.json")
        expect(d["boxes"][-1]["text"], "A bidding system in use cannot be deleted.", "delete in use")
        check(system_file(run, BASIC).exists(), "the system in use was deleted")
        d = run.dump("deleted.json")
        check(not system_file(run, "zz_gone").exists(), "zz_gone not deleted")
        expect(controls(d)[101]["rows"], 2, "rows after the delete")

    def unconfirmed_ok(kit):
        def setup(folder):
            system_file_path = folder.joinpath(*BIDSYS, "OTHER.RCE")
            system_file_path.write_text('.description = "Other"\nConventions\nY Stayman\n')
        script = ("wait\nbidsys\nselect 101 0\nwait\nmsgbox no\nbutton 1\nwait\ndump kept.json\nmsgbox yes\n"
                  "button 1\nwait\ndump closed.json\nbidsys\nwait\ndump again.json\nbutton 104\nwait\n"
                  "button 1\nwait\ndump taken.json\nquit\n")
        run = Run(kit, "bidsys-ok", script, setup)
        d = run.dump("kept.json")
        expect(d["errors"], [], "script errors")
        check(d["dialog"] is not None, "dialog closed after No")
        check(d["boxes"][-1]["text"].startswith("You have chosen another bidding system"), "text 166")
        c = controls(d)
        expect(c[102]["rows"], 1, "in-use list")
        d = run.dump("closed.json")
        expect(d["dialog"], None, "dialog after Yes")
        c = controls(run.dump("again.json"))
        expect((c[101]["selection"], c[102]["items"]), (1, [BASIC_ROW]), "North-South after Yes")
        d = run.dump("taken.json")
        expect(d["dialog"], None, "dialog after taking a system and Ok")
        expect(len(d["boxes"]), 2, "boxes after taking a system (the two questions before)")

    def during_bidding(kit):
        def setup(folder):
            folder.joinpath(*BIDSYS, "OTHER.RCE").write_text('.description = "Other"\nConventions\n')
        run = Run(kit, "bidsys-bidding", "wait\ndeal 1000\nwait\nbidsys\nselect 101 0\nwait\ndump bidding.json\n"
                                         "button 1\nwait\ndump closed.json\nquit\n", setup)
        d = run.dump("bidding.json")
        expect(d["errors"], [], "script errors")
        expect(controls(d)[106]["enabled"], False, "both sides during the auction")
        d = run.dump("closed.json")
        expect((d["dialog"], d["boxes"]), (None, []), "Ok during the auction")

    def first_start(kit):
        def setup(folder):
            folder.joinpath(*BIDSYS, "OTHER.RCE").write_text('.description = "Other"\nConventions\n')
        run = Run(kit, "bidsys-first", "wait\nbidsys first\ndump first.json\nselect 101 0\nwait\nbutton 1\nwait\n"
                                       "dump closed.json\nbidsys\ndump again.json\nbutton 1\nwait\nquit\n", setup)
        d = run.dump("first.json")
        expect(d["errors"], [], "script errors")
        c = controls(d)
        for hidden in (102, 106, 107, 111, 9):
            check(not c[hidden]["visible"], f"{hidden} shown")
        for shown in (101, 104, 108, 109, 110, 121, 122, 123, 124):
            check(c[shown]["visible"], f"{shown} hidden")
        expect(c[1]["text"], "OK", "Ok button text")
        d = run.dump("closed.json")
        expect((d["dialog"], d["boxes"]), (None, []), "Ok takes the selected system")
        expect(controls(run.dump("again.json"))[102]["items"], ["OTHER\tOther"], "North-South after the first start")

    return [
        ("bidding systems: the list, Ok closes", list_and_close),
        ("bidding systems: edit writes the file, view writes nothing", edit_and_view),
        ("bidding systems: a radio group clicked twice is empty", radio_group),
        ("bidding systems: copy, a refused name, delete", copy_and_delete),
        ("bidding systems: Ok after another row asks first", unconfirmed_ok),
        ("bidding systems: during the auction", during_bidding),
        ("bidding systems: the first-start form takes the system for both sides", first_start),
    ]
