// Document names of the help folder and the bidding-system change.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/help.h"
#include "core/language.h"
#include "shell/documents.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

// Fixture for resolving names against a temporary installation folder. The answer depends on the
// files present at the time of the call, so a test puts its files first.
class Documents : public EngineTest {
 protected:
  // The temporary stream closes at the end of its statement, so the file is on disk before the
  // next lookup. Repeated calls are fine: create_directories accepts a folder that exists.
  void put(const char* name) {
    std::filesystem::create_directories(inst.install() + "/MANUAL/VENG");
    std::ofstream(inst.install() + "/MANUAL/VENG/" + name) << "x";
  }
  fixture_installation inst{false};
};

TEST_F(Documents, AHelpKeyOpensNothing) {
  for (const char* name : {"Notes.key", "Notes.KEY", "Notes.Key"}) {
    const document_target t = resolve_document(name);
    EXPECT_TRUE(t.help_key) << name;
    EXPECT_EQ(t.key, "Notes");
    EXPECT_TRUE(t.path.empty());
  }
}

// With no file there the kind is DOC_NONE, yet the path still names the .htm. Once both files
// exist the .doc wins over the .pdf.
TEST_F(Documents, MissingExtensionsAreTriedInTurn) {
  document_target t = resolve_document("install");
  EXPECT_EQ(t.kind, DOC_NONE);
  EXPECT_EQ(t.path, "MANUAL\\VENG\\install.htm");
  put("install.pdf");
  t = resolve_document("install");
  EXPECT_EQ(t.kind, DOC_PDF);
  EXPECT_EQ(t.path, "MANUAL\\VENG\\install.pdf");
  put("install.doc");
  EXPECT_EQ(resolve_document("install").kind, DOC_DOC);
}

// No file is put here: the kind comes from the extension, whose case is ignored for the match but
// kept in the path.
TEST_F(Documents, AKnownExtensionIsTakenAsItStands) {
  const document_target t = resolve_document("Guide.Htm");
  EXPECT_EQ(t.kind, DOC_HTM);
  EXPECT_EQ(t.path, "MANUAL\\VENG\\Guide.Htm");
  EXPECT_EQ(document_full_path("C:\\Velmora", t.path), "C:\\Velmora\\MANUAL\\VENG\\Guide.Htm");
  // Shell characters are part of the name, nothing more.
  EXPECT_EQ(resolve_document("x&mkdir injected").path, "MANUAL\\VENG\\x&mkdir injected.htm");
}

TEST_F(Documents, ADocumentTheLanguageLacksOpensInEnglish) {
  put("menu-ref.htm");
  put("install.pdf");
  set_ui_language(LANG_GERMAN);
  const document_target named = resolve_document("menu-ref.htm");
  EXPECT_EQ(named.kind, DOC_HTM);
  EXPECT_EQ(named.path, "MANUAL\\VENG\\menu-ref.htm");
  const document_target tried = resolve_document("install");
  EXPECT_EQ(tried.kind, DOC_PDF);
  EXPECT_EQ(tried.path, "MANUAL\\VENG\\install.pdf");
  // Neither folder has this one, so the German .htm path stays and nothing is logged. That keeps
  // the count below at 2, one for each name found in English.
  EXPECT_EQ(resolve_document("operation").path, "MANUAL\\VDEU\\operation.htm");
  EXPECT_EQ(sink.monitor_count("the English"), 2) << sink.monitor_text;
  EXPECT_TRUE(sink.monitor_has("no file MANUAL\\VDEU\\install.pdf, the English MANUAL\\VENG\\install.pdf is read\n"))
      << sink.monitor_text;
  // Puts English back so that the German choice does not outlast the test.
  set_ui_language(LANG_ENGLISH);
  // A name too long for a path is refused rather than cut.
  EXPECT_TRUE(resolve_document(std::string(300, 'n').c_str()).refused);
}

// A file that is there but that no program opens is told apart from one
// that cannot be opened.
TEST(DocumentFailure, NoRegisteredProgramHasAMessageOfItsOwn) {
  struct row {
    long result;
    int text;
  } rows[] = {{31, DOC_NO_PROGRAM_TEXT}, {27, DOC_NO_PROGRAM_TEXT}, {2, DOC_CANNOT_OPEN_TEXT},
              {3, DOC_CANNOT_OPEN_TEXT}, {5, DOC_CANNOT_OPEN_TEXT}, {0, DOC_CANNOT_OPEN_TEXT},
              {32, DOC_CANNOT_OPEN_TEXT}};
  // 32 takes the general text although 31 does not, so the no-program results are matched singly,
  // not as a range.
  for (const row& r : rows) EXPECT_EQ(document_failure_text(r.result), r.text) << r.result;
}

TEST_F(Documents, NamesReachingOtherFoldersAreRefused) {
  // Separators, a bar, a drive colon and the empty name are refused, even where no dots climb out
  // of the folder.
  for (const char* name : {"..\\..\\Windows\\notepad.exe", "a/b.htm", "a|b.htm", "C:x.pdf", ""})
    EXPECT_TRUE(resolve_document(name).refused) << name;
  EXPECT_TRUE(resolve_document(nullptr).refused);
}

}  // namespace
