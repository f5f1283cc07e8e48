// The rename list of wininit.ini for Windows 95, 98 and Me.
#include <gtest/gtest.h>

#include "src/update/wininit.h"
#include "tests/support/temp_dir.h"

namespace {

// The file is written in text mode: CR LF on Windows.
std::string lines_of(const temp_dir& dir, const char* name) {
  std::string text = dir.read(name), out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

TEST(WinInitTest, AddsTheSectionLineOnlyWhenMissing) {
  temp_dir dir;
  dir.write("new.ini", "");
  ASSERT_EQ(AppendWinInitRename(dir.file("new.ini").c_str(), "C:\\V\\a.dll", "C:\\V\\a.dll.new"), 0);
  EXPECT_EQ(lines_of(dir, "new.ini"), "\n[rename]\nC:\\V\\a.dll=C:\\V\\a.dll.new\n");

  dir.write("has.ini", "[Rename]\nNUL=C:\\old.tmp\n");
  ASSERT_EQ(AppendWinInitRename(dir.file("has.ini").c_str(), "C:\\V\\b", "C:\\V\\b.new"), 0);
  EXPECT_EQ(lines_of(dir, "has.ini"), "[Rename]\nNUL=C:\\old.tmp\n\nC:\\V\\b=C:\\V\\b.new\n");

  ASSERT_EQ(AppendWinInitRename(dir.file("missing.ini").c_str(), "t", "s"), 0);
  EXPECT_EQ(lines_of(dir, "missing.ini"), "\n[rename]\nt=s\n");
  EXPECT_EQ(AppendWinInitRename(dir.file("no/such/folder.ini").c_str(), "t", "s"), -1);
}

}  // namespace
