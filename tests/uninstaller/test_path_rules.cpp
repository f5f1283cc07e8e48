// The path rules as tables of accepted and refused paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uninstaller/path_rules.h"

namespace {

// Runs tables of Windows paths through the uninstaller's path rules and compares the answers with
// the expected ones. The rules are tried as text functions: the tests create no file or folder,
// and short names go through a small resolver defined here. The first two tests fix the normal
// form of a path and the at-or-below comparison; the later ones show the same behaviour inside the
// verdicts on installation folders, entries, links and file names. kSystem is constant input for
// several tests, so a change to it can move verdicts in more than one table. The tests change no
// common state and need no order.
TEST(PathRules, NormalizesFullPathsAndRefusesTheRest) {
  struct Case {
    const char* path;
    const char* normal;  // nullptr: refused
  } cases[] = {
      {"C:\\Games\\Velmora", "C:\\Games\\Velmora"},
      {"c:/games//velmora/", "C:\\games\\velmora"},
      {"C:\\Games\\.\\Velmora\\data\\..", "C:\\Games\\Velmora"},
      {"C:\\Games\\Velmora. \\data.", "C:\\Games\\Velmora\\data"},  // Windows drops trailing dots and blanks
      {"C:\\", "C:\\"},
      {"C:\\Games\\..", "C:\\"},
      {"C:\\..", nullptr},
      {"C:\\Games\\..\\..\\Windows", nullptr},
      {"C:\\Games\\...", nullptr},
      {"C:", nullptr},
      {"C:Games", nullptr},  // relative to the current folder of drive C
      {"\\Games\\Velmora", nullptr},
      {"Games\\Velmora", nullptr},
      {"", nullptr},
      {"\\\\server\\share\\Velmora", nullptr},
      {"\\\\?\\C:\\Windows", nullptr},
      {"C:\\Games\\Vel*", nullptr},
      {"C:\\Games\\Velmora:stream", nullptr},
      {"C:\\Games\\\"Velmora\"", nullptr},
      {" C:\\Games", nullptr},
  };
  // A ".." may climb to the drive root but not past it: "C:\Games\.." becomes "C:\", while "C:\.."
  // is refused rather than held at the root.
  for (const Case& k : cases) {
    std::string out;
    bool ok = NormalizeWindowsPath(k.path, out);
    EXPECT_EQ(ok, k.normal != nullptr) << k.path;
    // The second condition keeps a wrongly accepted path from being compared with a null string;
    // the check before has already reported it.
    if (ok && k.normal) {
      EXPECT_EQ(out, k.normal) << k.path;
    }
  }
}

TEST(PathRules, AtOrBelowComparesWholeNamesWithoutCase) {
  EXPECT_TRUE(IsAtOrBelow("C:\\Games\\Velmora", "c:\\games\\VELMORA"));
  EXPECT_TRUE(IsAtOrBelow("C:\\Games\\Velmora\\data", "C:\\Games\\Velmora"));
  // The root "C:\" ends in its own separator, so a comparison that expects one more after the
  // folder's name would miss this case.
  EXPECT_TRUE(IsAtOrBelow("C:\\Games", "C:\\"));
  // The shorter path is a plain text prefix here, but the next character is "X" and not a
  // separator, so the names differ.
  EXPECT_FALSE(IsAtOrBelow("C:\\Games\\VelmoraX", "C:\\Games\\Velmora"));
  EXPECT_FALSE(IsAtOrBelow("C:\\Games", "C:\\Games\\Velmora"));
  EXPECT_FALSE(IsAtOrBelow("D:\\Games\\Velmora", "C:\\Games\\Velmora"));
  EXPECT_TRUE(IsSamePath("C:\\Programme\\J\xD6RG", "C:\\programme\\j\xF6rg"));  // code page 1252 letters fold
}

// The protected folders for the verdicts. The last item is no full path, and the expected verdicts
// hold with it in the list. The item on drive D makes its parent "D:\Data" protected as well.
const std::vector<std::string> kSystem = {
    "C:\\Windows",           "C:\\Windows\\system32",       "C:\\Program Files",
    "C:\\Program Files (x86)", "C:\\Users\\anna",            "C:\\Users\\anna\\Documents",
    "C:\\Users\\anna\\Desktop", "D:\\Data\\Anna\\Documents", "not a path",
};

TEST(PathRules, InstallationFolder) {
  struct Case {
    const char* dir;
    PathVerdict verdict;
  } cases[] = {
      {"C:\\Games\\Velmora", kPathOk},
      {"C:\\Program Files\\Velmora", kPathOk},
      {"C:\\Users\\anna\\AppData\\Local\\Velmora", kPathOk},
      {"C:\\Users\\anna\\Documents\\Velmora", kPathOk},
      {"D:\\Velmora", kPathOk},
      {"C:\\", kPathDriveRoot},
      {"d:/", kPathDriveRoot},
      {"C:\\Games\\..", kPathDriveRoot},
      {"Velmora", kPathNotFull},
      {"..\\Velmora", kPathNotFull},
      {"C:Velmora", kPathNotFull},
      {"C:\\windows", kPathSystemFolder},
      {"C:\\WINDOWS\\System32", kPathSystemFolder},
      {"C:\\Program Files", kPathSystemFolder},
      {"C:\\Program Files (x86)\\", kPathSystemFolder},
      {"C:\\Users", kPathSystemFolder},  // the parent of a profile
      {"C:\\Users\\anna", kPathSystemFolder},
      {"C:\\Users\\anna\\Desktop", kPathSystemFolder},
      {"C:\\Users\\anna\\Documents\\..", kPathSystemFolder},
      {"D:\\Data", kPathSystemFolder},
      {"C:\\Games\\Velmora\\..\\..\\Windows", kPathSystemFolder},
  };
  // A folder is refused when it is a protected folder or lies above one, since removing it would
  // take the protected one along. Being below is no reason by itself: "C:\Program Files\Velmora"
  // passes, "C:\Program Files" does not. The verdict is on the normal form, so "C:\Games\.."
  // counts as a drive root.
  for (const Case& k : cases) EXPECT_EQ(CheckInstallDir(k.dir, kSystem), k.verdict) << k.dir;
}

TEST(PathRules, DirectoryEntriesStayInTheInstallationFolder) {
  struct Case {
    const char* path;
    PathVerdict verdict;
  } cases[] = {
      {"C:\\Games\\Velmora", kPathOk},
      {"C:\\Games\\Velmora\\", kPathOk},
      {"c:\\games\\velmora\\DATA", kPathOk},
      {"C:\\Games\\Velmora\\data\\..\\lib", kPathOk},
      {"C:\\Games\\Velmora\\data\\..", kPathOk},
      {"C:\\Games\\Velmora\\..", kPathOutsideInstallDir},
      {"C:\\Games\\Velmora\\..\\Sentinel", kPathOutsideInstallDir},
      {"C:\\Games\\VelmoraX", kPathOutsideInstallDir},
      {"C:\\Games", kPathOutsideInstallDir},
      {"D:\\Games\\Velmora", kPathOutsideInstallDir},
      {"data", kPathNotFull},
      {"\\Games\\Velmora", kPathNotFull},
      {"", kPathNotFull},
      {"C:\\Games\\Velmora\\*", kPathNotFull},
  };
  // The installation folder itself is a valid entry. A ".." is resolved before the comparison, so
  // "data\..\lib" stays inside and "..\Sentinel" falls outside. A wildcard gets the same verdict
  // as a relative path.
  for (const Case& k : cases) EXPECT_EQ(CheckDirEntry(k.path, "C:\\Games\\Velmora"), k.verdict) << k.path;
}

// The first list holds start menu folders, where a link may also lie in a subfolder; the second
// holds desktops, where it must lie directly in the folder.
const LinkFolders kLinkFolders = {
    {"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs",
     "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
    {"C:\\Users\\anna\\Desktop", "C:\\Users\\Public\\Desktop"},
};

TEST(PathRules, LinkAndFolderEntries) {
  struct Case {
    const char* path;
    PathVerdict verdict;
  } links[] = {
      {"C:\\Users\\Public\\Desktop\\Velmora.lnk", kPathOk},
      {"c:/users/ANNA/desktop/Velmora home page.URL", kPathOk},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora\\Velmora.PIF", kPathOk},
      {"C:\\Users\\anna\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\V.lnk.", kPathOk},
      {"C:\\Users\\Public\\Desktop\\Velmora.exe", kPathNotLinkFile},
      {"C:\\Users\\Public\\Desktop\\lnk", kPathNotLinkFile},
      {"C:\\Users\\Public\\Desktop\\V.lnk\\..\\velmora.exe", kPathNotLinkFile},
      {"Velmora.lnk", kPathNotFull},
      // Links anywhere else, however they are written, stay.
      {"C:\\Games\\Other\\other.lnk", kPathNotLinkFolder},
      {"C:\\windows\\x.lnk", kPathNotLinkFolder},
      {"C:\\Games\\Velmora\\..\\Other\\other.url", kPathNotLinkFolder},
      {"C:\\Users\\Public\\Desktop\\Velmora\\V.lnk", kPathNotLinkFolder},  // only directly on a desktop
      {"C:\\Users\\Public\\Desktop\\..\\Documents\\V.lnk", kPathNotLinkFolder},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\..\\x.lnk", kPathNotLinkFolder},
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs.lnk", kPathNotLinkFolder},
  };
  // The ending is taken from the normal form without regard to case: "V.lnk." passes because the
  // last dot is dropped, and "V.lnk\..\velmora.exe" is judged as velmora.exe. "Programs.lnk" lies
  // beside the Programs folder, not in it.
  for (const Case& k : links) EXPECT_EQ(CheckLinkEntry(k.path, kLinkFolders, kSystem), k.verdict) << k.path;

  // A start menu that the system puts in a protected folder, or in a drive
  // root, lends no link its protection.
  const LinkFolders odd = {{"C:\\Users\\anna", "D:\\"}, {"D:\\"}};
  EXPECT_EQ(CheckLinkEntry("C:\\Users\\anna\\V.lnk", odd, kSystem), kPathNotLinkFolder);
  // The drive root stands in both lists, so this case covers the start menu rule and the desktop
  // rule together.
  EXPECT_EQ(CheckLinkEntry("D:\\V.lnk", odd, kSystem), kPathNotLinkFolder);
  EXPECT_EQ(CheckLinkEntry("D:\\Games\\V.lnk", odd, kSystem), kPathNotLinkFolder);

  Case folders[] = {
      {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora", kPathOk},
      {"C:\\Users\\anna\\Desktop\\Velmora", kPathOk},
      {"C:\\Users\\anna\\Desktop", kPathSystemFolder},
      {"C:\\Users", kPathSystemFolder},
      {"C:\\", kPathDriveRoot},
      {"Velmora", kPathNotFull},
  };
  // This check gets no link folders: what counts is that the folder is neither a protected one,
  // nor above one, nor a drive root.
  for (const Case& k : folders) EXPECT_EQ(CheckFolderEntry(k.path, kSystem), k.verdict) << k.path;
}

// A short name that stands for a protected folder is refused once resolved.
std::string resolve_short_names(const std::string& path) {
  // A rfind that starts at position 0 can match only there, which makes it a prefix test. The
  // prefix has 11 characters, so substr(11) keeps the rest of the path; the next prefix has 10.
  if (path.rfind("C:\\PROGRA~1", 0) == 0) return "C:\\Program Files" + path.substr(11);
  if (path.rfind("C:\\GAMES~1", 0) == 0) return "C:\\Games" + path.substr(10);
  return path;
}

TEST(PathRules, ShortNamesAreResolvedBeforeTheCheck) {
  // Without a resolver the text alone does not show that this is a protected folder, so the same
  // path passes here and is refused in the next check.
  EXPECT_EQ(CheckInstallDir("C:\\PROGRA~1", kSystem), kPathOk);
  EXPECT_EQ(CheckInstallDir("C:\\PROGRA~1", kSystem, resolve_short_names), kPathSystemFolder);
  EXPECT_EQ(CheckDirEntry("C:\\GAMES~1\\Velmora\\data", "C:\\Games\\Velmora", resolve_short_names), kPathOk);
  // The installation folder is resolved too, not just the entry; otherwise the two spellings of
  // one folder would not match.
  EXPECT_EQ(CheckDirEntry("C:\\Games\\Velmora", "C:\\GAMES~1\\Velmora", resolve_short_names), kPathOk);
}

TEST(PathRules, PlainFileNames) {
  for (const char* ok : {"sorvane.exe", "UNINST ALL.EXE", "s"}) EXPECT_TRUE(IsPlainFileName(ok)) << ok;
  // Anything that could lead to another folder, drive or group of files is refused, and so are
  // names of nothing but dots or blanks.
  for (const char* bad : {"", ".", "..", "...", " ", "..\\sorvane.exe", "a/b.exe", "C:s.exe", "s*.exe", "s?.exe"})
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(PathRules, ConfigurationFileInTheInstallationFolder) {
  EXPECT_TRUE(IsConfigInInstallDir("C:\\Games\\Velmora\\UNINST.CFG", "C:\\Games\\Velmora"));
  EXPECT_TRUE(IsConfigInInstallDir("c:\\games\\velmora\\uninst.cfg", "C:\\Games\\Velmora\\"));
  EXPECT_FALSE(IsConfigInInstallDir("C:\\Games\\UNINST.CFG", "C:\\Games\\Velmora"));
  // The file must lie directly in the folder; a subfolder is not enough, unlike for directory
  // entries.
  EXPECT_FALSE(IsConfigInInstallDir("C:\\Games\\Velmora\\data\\UNINST.CFG", "C:\\Games\\Velmora"));
  EXPECT_FALSE(IsConfigInInstallDir("C:\\Temp\\UNINST.CFG", "C:\\Games\\Velmora"));
  EXPECT_FALSE(IsConfigInInstallDir("UNINST.CFG", "C:\\Games\\Velmora"));
}

TEST(PathRules, PrivateFolders) {
  const char* temp = "C:\\Users\\anna\\AppData\\Local\\Temp";
  EXPECT_TRUE(IsPrivateFolder("C:\\Users\\anna\\AppData\\Local\\Temp\\sorvane-0001-2-0", temp));
  // The name must go on after "sorvane-"; the bare prefix is refused, and so is a matching name
  // one level deeper.
  EXPECT_FALSE(IsPrivateFolder("C:\\Users\\anna\\AppData\\Local\\Temp\\sorvane-", temp));
  EXPECT_FALSE(IsPrivateFolder("C:\\Users\\anna\\AppData\\Local\\Temp\\other", temp));
  EXPECT_FALSE(IsPrivateFolder("C:\\Users\\anna\\AppData\\Local\\Temp\\x\\sorvane-1", temp));
  EXPECT_FALSE(IsPrivateFolder("C:\\Games\\Velmora", temp));
}

}  // namespace
