// What opens a document, by the editor setting.
#include <string>

#include <gtest/gtest.h>

#include "shell/doc_launch.h"

namespace {

struct row {
  const char* path;
  const char* setting;
  launch_kind kind;
  const char* command;
};

TEST(DocLaunch, TextFilesBySetting) {
  for (const row& r : {
           // Notepad: the path as it stands, one quoted argument; '&' starts nothing.
           row{"logs/a b&mkdir x.txt", "N", launch_kind::program, "notepad.exe \"logs\\a b&mkdir x.txt\""},
           row{"logs/a.txt", "", launch_kind::program, "notepad.exe \"logs\\a.txt\""},
           // The registered program and editors get the full path.
           row{"logs/a b&mkdir x.txt", "D", launch_kind::associated, "C:\\Games\\V\\logs\\a b&mkdir x.txt"},
           row{"C:/notes.txt", "D", launch_kind::associated, "C:\\notes.txt"},
           row{"\\notes.txt", "C:\\Tools\\ed.exe", launch_kind::program, "C:\\Tools\\ed.exe \"\\notes.txt\""},
           row{"a.txt", "Nano", launch_kind::program, "Nano \"C:\\Games\\V\\a.txt\""},
           // No file name holds a quotation mark: nothing starts.
           row{"a\" & del x.txt", "N", launch_kind::none, ""},
           row{"", "N", launch_kind::none, ""},
       }) {
    const doc_launch d = plan_text_file(r.path, r.setting, "C:\\Games\\V");
    EXPECT_EQ(d.kind, r.kind) << r.path << " " << r.setting;
    EXPECT_STREQ(d.command, r.command) << r.path << " " << r.setting;
  }
}

TEST(DocLaunch, DocumentsBySetting) {
  for (const row& r : {
           row{"HELP/intro.doc", "W", launch_kind::program, "write.exe \"HELP\\intro.doc\""},
           row{"HELP/intro.doc", "D", launch_kind::associated, "HELP\\intro.doc"},
           row{"HELP/intro.doc", nullptr, launch_kind::associated, "HELP\\intro.doc"},
           // A program whose name begins with W is that program.
           row{"HELP/intro.doc", "Writer.exe", launch_kind::program, "Writer.exe \"HELP\\intro.doc\""},
       }) {
    const doc_launch d = plan_doc_file(r.path, r.setting);
    EXPECT_EQ(d.kind, r.kind) << r.setting;
    EXPECT_STREQ(d.command, r.command) << (r.setting ? r.setting : "none");
  }
}

TEST(DocLaunch, RegisteredTypesOpenThePathUnchanged) {
  EXPECT_EQ(plan_registered_file("MANUAL/VE/index.htm").kind, launch_kind::associated);
  EXPECT_STREQ(plan_registered_file("MANUAL/VE/index.htm").path, "MANUAL/VE/index.htm");
  EXPECT_EQ(plan_registered_file(nullptr).kind, launch_kind::none);
  const std::string long_path(400, 'a');
  EXPECT_EQ(plan_registered_file(long_path.c_str()).kind, launch_kind::none);
  EXPECT_EQ(plan_text_file(long_path.c_str(), "D", "C:\\V").kind, launch_kind::none);
}

}  // namespace
