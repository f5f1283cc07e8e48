// Document names of the help folder and the bidding-system change.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/help.h"
#include "shell/documents.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

class Documents : public EngineTest {
 protected:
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

TEST_F(Documents, AKnownExtensionIsTakenAsItStands) {
  const document_target t = resolve_document("Guide.Htm");
  EXPECT_EQ(t.kind, DOC_HTM);
  EXPECT_EQ(t.path, "MANUAL\\VENG\\Guide.Htm");
  EXPECT_EQ(document_full_path("C:\\Velmora", t.path), "C:\\Velmora\\MANUAL\\VENG\\Guide.Htm");
  // Shell characters are part of the name, nothing more.
  EXPECT_EQ(resolve_document("x&mkdir injected|y").path, "MANUAL\\VENG\\x&mkdir injected|y.htm");
}

TEST_F(Documents, NamesReachingOtherFoldersAreRefused) {
  for (const char* name : {"..\\..\\Windows\\notepad.exe", "a/b.htm", "C:x.pdf", ""})
    EXPECT_TRUE(resolve_document(name).refused) << name;
  EXPECT_TRUE(resolve_document(nullptr).refused);
}

TEST(BiddingSystemChange, OnlyAChangeBeforeTheEndRestartsTheStep) {
  EXPECT_FALSE(bidding_change_restarts_step(false, 5));
  EXPECT_FALSE(bidding_change_restarts_step(true, 8));
  EXPECT_TRUE(bidding_change_restarts_step(true, 7));
  EXPECT_TRUE(bidding_change_restarts_step(true, 5));
}

}  // namespace
