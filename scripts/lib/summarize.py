"""Sums the results of every test run under a folder: GoogleTest XML files
and <suite>.count files ("passed failed"). Prints "N passed, N failed" and
exits non-zero when anything failed or nothing ran."""
import pathlib
import sys
import xml.etree.ElementTree as ET

root = pathlib.Path(sys.argv[1])
passed = failed = 0
for xml in sorted(root.rglob("*.xml")):
    try:
        suites = ET.parse(xml).getroot()
    except ET.ParseError:
        print(f"unreadable results: {xml}")
        failed += 1
        continue
    for case in suites.iter("testcase"):
        if case.get("status", "run") != "run" or case.get("result") == "skipped":
            continue
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
            print(f"FAILED {xml.stem}: {case.get('classname')}.{case.get('name')}")
        else:
            passed += 1
for count in sorted(root.rglob("*.count")):
    p, f = (int(x) for x in count.read_text().split()[:2])
    passed += p
    failed += f
    if f:
        print(f"FAILED {count.stem}: {f}")
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed or passed == 0 else 0)
