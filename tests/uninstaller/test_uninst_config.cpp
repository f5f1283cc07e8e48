// The UNINST.CFG reader: value positions, entry kinds, language, required
// keys, the installation-folder placeholder and the size limits.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "uninstaller/uninst_config.h"
#include "uninstaller/uninst_texts.h"

namespace {

// Writes small UNINST.CFG files, reads them with the real reader and checks the resulting
// configuration, its refusals and the later check against the path rules. The configuration is one
// shared object: reading fills it, ReplaceInstallDirPrefix edits its entries, and FindMissingKey
// and CheckUninstallConfig judge it. The fixture therefore resets it around each test, and a test
// that reads several files resets it between them. The order for a full check is reset, read,
// replace the placeholder, check.
class UninstConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetUninstallConfig(); }
  void TearDown() override { ResetUninstallConfig(); }

  // Expects 1 even for contents that are refused: the return value says that the file could be
  // read, while a refusal stands in the refused field. The result refers to the shared
  // configuration, so later resets and reads show through it.
  const UninstallConfig& read(const std::string& content) {
    dir.write("UNINST.CFG", content);
    EXPECT_EQ(ReadUninstallConfig(dir.file("UNINST.CFG").c_str()), 1);
    return GetUninstallConfig();
  }

  temp_dir dir;
};

TEST_F(UninstConfigTest, ReadsSettingsAndEntriesAtTheirPositions) {
  const UninstallConfig& c = read(
      "# made by the installer\n"
      "\n"
      "PROG Velmora Bridge \n"
      "INSTALLDIR C:\\Games\\Velmora\n"
      "UNINSTEXE sorvane.exe\n"
      "LINK D C:\\Users\\Public\\Desktop\\Velmora.lnk\n"
      "FOLDER C:\\ProgramData\\Start Menu\\Velmora\n"
      "DIR R %INSTALLDIR\n"
      "DIR P %INSTALLDIR\\data\n"
      "DIR X C:\\other\n"
      "prog lower case is ignored\n"
      "PROGRAM is no key\n");
  EXPECT_EQ(c.prog, "Velmora Bridge ");  // blanks are part of the value
  EXPECT_EQ(c.install_dir, "C:\\Games\\Velmora");
  EXPECT_EQ(c.uninst_exe, "sorvane.exe");
  // Links, folders and directories share one list in file order. The two lines with a wrong key
  // add nothing and do not refuse the file.
  ASSERT_EQ(c.entries.size(), 5u);
  EXPECT_EQ(c.entries[0].kind, kLinkEntry);
  EXPECT_EQ(c.entries[0].path, "C:\\Users\\Public\\Desktop\\Velmora.lnk");
  EXPECT_EQ(c.entries[1].kind, kFolderEntry);
  EXPECT_EQ(c.entries[1].path, "C:\\ProgramData\\Start Menu\\Velmora");
  EXPECT_EQ(c.entries[2].kind, kDirWithSubfolders);
  // The reader leaves the placeholder as it is; replacing it is a separate step.
  EXPECT_EQ(c.entries[2].path, "%INSTALLDIR");
  EXPECT_EQ(c.entries[3].kind, kDirWithoutSubfolders);
  EXPECT_EQ(c.entries[4].kind, kDirWithoutSubfolders);  // any flag but R
  EXPECT_EQ(c.title, "Uninstall - Velmora Bridge ");
  EXPECT_EQ(c.refused, "");
  EXPECT_EQ(FindMissingKey(), nullptr);
}

TEST_F(UninstConfigTest, LineEndings) {
  // CR LF lines lose both characters; the last line keeps all of its own.
  const UninstallConfig& c = read(
      "PROG Velmora\r\n"
      "INSTALLDIR C:\\Games\\Velmora\r\n"
      "\r\n"
      "UNINSTEXE sorvane.exe");
  EXPECT_EQ(c.prog, "Velmora");
  EXPECT_EQ(c.install_dir, "C:\\Games\\Velmora");
  // Dropping the last character of every line blindly would give "sorvane.ex" here.
  EXPECT_EQ(c.uninst_exe, "sorvane.exe");
  EXPECT_EQ(c.refused, "");
}

// A second PROG could name another program's uninstall key, a second
// INSTALLDIR another folder: the file is refused at the second line.
TEST_F(UninstConfigTest, RepeatedSettingsRefuseTheFile) {
  const std::string head = "PROG Velmora\nINSTALLDIR C:\\Games\\Velmora\nUNINSTEXE sorvane.exe\n";
  struct Case {
    const char* line;
    const char* refused;
  } cases[] = {
      {"PROG OtherApp\n", "PROG OtherApp"},
      {"INSTALLDIR C:\\Games\\Sentinel\n", "INSTALLDIR C:\\Games\\Sentinel"},
      {"UNINSTEXE sorvane.exe\n", "UNINSTEXE sorvane.exe"},
      {"LANG deu\nLANG fra\n", ""},  // the language may be given twice
  };
  for (const Case& k : cases) {
    // Without the reset the settings of the previous case would still be there, and the head
    // itself would count as the repetition.
    ResetUninstallConfig();
    // A repeated value is refused even when it equals the first, as the UNINSTEXE case shows.
    EXPECT_EQ(read(head + k.line).refused, k.refused) << k.line;
  }
}

TEST_F(UninstConfigTest, LanguageFromTheFirstThreeLettersExactCase) {
  struct Case {
    const char* value;
    int language;
  } cases[] = {{"deutsch", 1}, {"deu", 1}, {"DEU", 0}, {"fra", 2}, {"italiano", 3},
               {"dansk", 4},   {"pol", 5}, {"eng", 0}, {"de", 0},   {"", 0}};
  // "deutsch" and "deu" agree in the three letters that count. "DEU" and the too short "de" match
  // nothing and give 0, English.
  for (const Case& k : cases) EXPECT_EQ(GetLanguageIndex(k.value), k.language) << k.value;

  read("LANG deutsch\nPROG Velmora\n");
  EXPECT_EQ(GetMessageLanguage(), 1);
  // The LANG line also selects the wording of the title: "Deinstall - " in place of "Uninstall -
  // ".
  EXPECT_EQ(GetUninstallConfig().title, "Deinstall - Velmora");
}

TEST_F(UninstConfigTest, MissingKeysInOrder) {
  struct Case {
    const char* content;
    const char* missing;
  } cases[] = {
      {"", "INSTALLDIR"},
      {"PROG P\nUNINSTEXE u.exe\nINSTALLDIR C:\\\n", "INSTALLDIR"},  // a drive root counts as missing
      {"INSTALLDIR C:\\x\n", "UNINSTEXE"},
      {"INSTALLDIR C:\\x\nUNINSTEXE u.exe\n", "PROG"},
      {"INSTALLDIR C:\\x\nUNINSTEXE u.exe\nPROG P\n", nullptr},
  };
  // The order of the answers is INSTALLDIR, UNINSTEXE, PROG, whatever the order in the file. With
  // INSTALLDIR alone two keys are missing, and UNINSTEXE is named.
  for (const Case& k : cases) {
    ResetUninstallConfig();
    read(k.content);
    const char* missing = FindMissingKey();
    if (k.missing)
      EXPECT_STREQ(missing, k.missing) << k.content;
    else
      EXPECT_EQ(missing, nullptr) << k.content;
  }
}

TEST_F(UninstConfigTest, ReplacesTheExactPlaceholderOnly) {
  read("DIR R %INSTALLDIR\\data\n"
       "DIR R %installdir\\data\n"
       "LINK D %INSTALLDIR\\Velmora.lnk\n"
       "FOLDER C:\\x\\%INSTALLDIR\n");
  // The placeholder counts only at the start of a path and in exact case, so the second and the
  // fourth entry stay unchanged.
  EXPECT_EQ(ReplaceInstallDirPrefix("C:\\Games\\Velmora"), 1);
  const UninstallConfig& c = GetUninstallConfig();
  EXPECT_EQ(c.entries[0].path, "C:\\Games\\Velmora\\data");
  EXPECT_EQ(c.entries[1].path, "%installdir\\data");
  EXPECT_EQ(c.entries[2].path, "C:\\Games\\Velmora\\Velmora.lnk");
  EXPECT_EQ(c.entries[3].path, "C:\\x\\%INSTALLDIR");
}

TEST_F(UninstConfigTest, EntriesBeyondTheThousandthAreIgnored) {
  std::string content;
  // Counting from 1 makes the number in a path equal to its position, so the last path shows that
  // the newest entry is dropped, not the oldest.
  for (int i = 1; i <= 1001; ++i) content += "DIR R C:\\x\\" + std::to_string(i) + "\n";
  const UninstallConfig& c = read(content);
  ASSERT_EQ(c.entries.size(), 1000u);
  EXPECT_EQ(c.entries.back().path, "C:\\x\\1000");
}

TEST_F(UninstConfigTest, ValuesThatDoNotFitRefuseTheFile) {
  struct Case {
    std::string content;
    std::string refused_begins;
  } cases[] = {
      {"PROG " + std::string(79, 'p') + "\n", ""},
      {"PROG " + std::string(80, 'p') + "\n", "PROG ppp"},
      {"INSTALLDIR C:\\" + std::string(124, 'd') + "\n", ""},
      {"INSTALLDIR C:\\" + std::string(125, 'd') + "\n", "INSTALLDIR C:\\ddd"},
      {"UNINSTEXE " + std::string(63, 'u') + "\n", ""},
      {"UNINSTEXE " + std::string(64, 'u') + "\n", "UNINSTEXE uuu"},
      // A line of 255 characters is whole; a longer one would be cut and is refused.
      {"DIR R C:\\" + std::string(246, 'x') + "\r\n", ""},
      {"DIR R C:\\" + std::string(247, 'x') + "\n", "DIR R C:\\xxx"},
      {"# " + std::string(400, 'c') + "\n", ""},
  };
  // Each limit is tried with the longest value that fits and with one character more: 79 for PROG,
  // 127 for INSTALLDIR ("C:\" and 124), 63 for UNINSTEXE. For a line, "DIR R C:\" has 9
  // characters, and 246 more make 255; the CR LF is not counted. An overlong comment line does not
  // refuse the file.
  for (const Case& k : cases) {
    ResetUninstallConfig();
    const UninstallConfig& c = read(k.content);
    if (k.refused_begins.empty())
      EXPECT_EQ(c.refused, "") << k.content.substr(0, 20);
    else
      EXPECT_EQ(c.refused.compare(0, k.refused_begins.size(), k.refused_begins), 0) << c.refused;
  }
  // The refusal is kept even when a later line is fine.
  ResetUninstallConfig();
  EXPECT_NE(read("PROG " + std::string(90, 'p') + "\nPROG Velmora\n").refused, "");
}

TEST_F(UninstConfigTest, ReplacementPastTheLineLimitRefusesTheFile) {
  read("DIR R %INSTALLDIR\\" + std::string(230, 'x') + "\n");
  // The limit applies to the path without its "DIR R ": 24 characters of folder, a backslash and
  // 230 more make 255. One more letter in the folder gives 256, and the replacement returns 0.
  EXPECT_EQ(ReplaceInstallDirPrefix("C:\\" + std::string(21, 'i')), 1);  // 255 characters
  ResetUninstallConfig();
  read("DIR R %INSTALLDIR\\" + std::string(230, 'x') + "\n");
  EXPECT_EQ(ReplaceInstallDirPrefix("C:\\" + std::string(22, 'i')), 0);
  // The refusal names the entry as the file had it, with the placeholder; 18 is the length of the
  // text compared.
  EXPECT_EQ(GetUninstallConfig().refused.compare(0, 18, "DIR R %INSTALLDIR\\"), 0);
}

TEST_F(UninstConfigTest, UnreadableFile) {
  EXPECT_EQ(ReadUninstallConfig(dir.file("no-such.cfg").c_str()), 0);
}

// The whole check of a file against the path rules.
TEST_F(UninstConfigTest, CheckNamesTheFirstRefusedEntry) {
  // "C:\Users" is not listed, but it lies above a listed folder and is refused for that reason.
  const std::vector<std::string> system = {"C:\\Windows", "C:\\Users\\anna\\Documents"};
  const LinkFolders links = {{"C:\\Start\\Programs"}, {"C:\\Users\\anna\\Desktop"}};
  const std::string head = "PROG Velmora\nUNINSTEXE sorvane.exe\nINSTALLDIR C:\\Games\\Velmora\n";
  struct Case {
    std::string body;
    std::string refused;
  } cases[] = {
      {"DIR R %INSTALLDIR\nDIR P %INSTALLDIR\\data\nLINK D C:\\Users\\anna\\Desktop\\V.lnk\n"
       "LINK S C:\\Start\\Programs\\Velmora\\V.lnk\nFOLDER C:\\Start\\Programs\\Velmora\n",
       ""},
      {"DIR R data\n", "DIR R data"},
      {"DIR R %INSTALLDIR\\..\\Sentinel\n", "DIR R C:\\Games\\Velmora\\..\\Sentinel"},
      {"DIR R C:\\Games\\VelmoraX\n", "DIR R C:\\Games\\VelmoraX"},
      {"LINK D C:\\Users\\anna\\Desktop\\velmora.exe\n", "LINK C:\\Users\\anna\\Desktop\\velmora.exe"},
      {"LINK D C:\\Games\\Other\\other.lnk\n", "LINK C:\\Games\\Other\\other.lnk"},
      {"FOLDER C:\\Users\n", "FOLDER C:\\Users"},
      {"FOLDER C:\\\n", "FOLDER C:\\"},
  };
  for (const Case& k : cases) {
    ResetUninstallConfig();
    read(head + k.body);
    // This must come before the check: an entry that still begins with %INSTALLDIR is no full path
    // and would be refused.
    ReplaceInstallDirPrefix(GetUninstallConfig().install_dir);
    EXPECT_EQ(CheckUninstallConfig(system, links), k.refused.empty() ? 1 : 0) << k.body;
    // A refused directory is named with its flag letter ("DIR R ..."), a refused link without it
    // ("LINK C:\..."). Paths appear after the replacement but not normalized, so "..\Sentinel" is
    // still visible.
    EXPECT_EQ(GetUninstallConfig().refused, k.refused);
  }

  struct Setting {
    std::string lines;
    std::string refused;
  } settings[] = {
      {"PROG Velmora\nUNINSTEXE ..\\sorvane.exe\nINSTALLDIR C:\\Games\\Velmora\n", "UNINSTEXE ..\\sorvane.exe"},
      {"PROG Velmora\\..\nUNINSTEXE s.exe\nINSTALLDIR C:\\Games\\Velmora\n", "PROG Velmora\\.."},
      {"PROG Velmora\nUNINSTEXE s.exe\nINSTALLDIR C:\\windows\n", "INSTALLDIR C:\\windows"},
      {"PROG Velmora\nUNINSTEXE s.exe\nINSTALLDIR Games\\Velmora\n", "INSTALLDIR Games\\Velmora"},
  };
  // The settings are checked as well as the entries. The reader takes these values without
  // complaint; it is the check that refuses a file name with a path, a program name with a
  // backslash, and a protected or relative folder.
  for (const Setting& k : settings) {
    ResetUninstallConfig();
    read(k.lines);
    EXPECT_EQ(CheckUninstallConfig(system, links), 0) << k.lines;
    EXPECT_EQ(GetUninstallConfig().refused, k.refused);
  }
}

}  // namespace
