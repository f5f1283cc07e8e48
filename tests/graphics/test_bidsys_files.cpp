// The bidding-system dialog's rows, and copying and deleting system files.
#include <string>

#include "graphics/bidsys_files.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

// Runs the dialog's file functions against a scratch installation that holds one bidding system.
// Listing turns the system files into rows, the name field is turned into a file name and checked,
// and copy and delete then act on the files. The tests look at the files themselves as well as the
// returned results, so a refused action must also leave the folder unchanged.
class BidsysFiles : public EngineTest {
 protected:
  fixture_installation inst;
  // Paths for reading start at the scratch root and need "inst/", while writing starts inside the
  // installation.
  static std::string rce(const std::string& name) { return "inst/CONFIG/BIDSYS/" + name + ".RCE"; }
  bool exists(const std::string& name) const { return inst.root().exists(rce(name)); }
  std::string read(const std::string& name) const { return inst.root().read_text(rce(name)); }
  void write(const std::string& name, const std::string& text) const {
    inst.write("CONFIG/BIDSYS/" + name + ".RCE", text);
  }
};

// A row is name, tab, description. The search compares the whole name without regard to case, so
// the prefix "VELMORA" finds nothing.
TEST_F(BidsysFiles, RowsNameTheSystemsAndTheirDescriptions) {
  const std::vector<std::string> rows = list_system_rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "VELMORA-BASIC\tVelmora basic: five-card majors, strong notrump");
  EXPECT_EQ(row_name(rows[0]), "VELMORA-BASIC");
  EXPECT_EQ(row_name("no tab"), "no tab");
  EXPECT_EQ(find_system_row(rows, "velmora-basic"), 0);
  EXPECT_EQ(find_system_row(rows, "VELMORA"), -1);
  EXPECT_EQ(find_system_row({}, "VELMORA-BASIC"), -1);
}

TEST_F(BidsysFiles, TheNameFieldGivesAFileName) {
  EXPECT_EQ(copy_name_from_field("a b"), "a_b");
  // Names are cut to 29 characters.
  EXPECT_EQ(copy_name_from_field(std::string(35, 'x')), std::string(29, 'x'));
  EXPECT_EQ(copy_name_from_field(""), "");
  for (const char* name : {"..\\evil", "a/b", "c:x", "..", "a*", "what?", ""}) EXPECT_FALSE(is_allowed_copy_name(name)) << name;
  EXPECT_TRUE(is_allowed_copy_name("my_system"));
}

// Each description line, whatever its language tag, becomes the new English one, so two lines give
// two equal lines. Double quotes turn into single ones, as they would end the quoted text early.
// The 300-character line must come through uncut.
TEST_F(BidsysFiles, CopyRewritesEveryDescriptionLine) {
  write("TWO", ".description = \"Old\"\n.description.deu = \"Alt\"\nConventions\nY Stayman\n" + std::string(300, 'z') +
                   "\n");
  EXPECT_EQ(copy_bidding_system("TWO", "my_system", "Mine \"best\""), copy_result::copied);
  EXPECT_EQ(read("my_system"), ".description.eng = \"Mine 'best'\"\n.description.eng = \"Mine 'best'\"\n"
                               "Conventions\nY Stayman\n" + std::string(300, 'z') + "\n");
  // By name, without regard to case.
  const std::vector<std::string> rows = list_system_rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "my_system\tMine 'best'");
  EXPECT_EQ(row_name(rows[1]), "TWO");
  EXPECT_EQ(row_name(rows[2]), "VELMORA-BASIC");
}

TEST_F(BidsysFiles, CopiesThatMayNotBeMadeWriteNothing) {
  const std::string before = read("VELMORA-BASIC");
  for (const char* name : {"..\\evil", "a/b", "c:x"})
    EXPECT_EQ(copy_bidding_system("VELMORA-BASIC", name, "x"), copy_result::refused_name) << name;
  EXPECT_FALSE(inst.root().exists("inst/CONFIG/evil.RCE"));
  // Source and target are the same file here, so opening the target before the check would empty
  // the source.
  EXPECT_EQ(copy_bidding_system("VELMORA-BASIC", "VELMORA-BASIC", "x"), copy_result::exists);
  EXPECT_EQ(read("VELMORA-BASIC"), before);
  EXPECT_EQ(copy_bidding_system("MISSING", "new", "x"), copy_result::failed);
  EXPECT_FALSE(exists("new"));
  EXPECT_EQ(list_system_rows().size(), 1u);
}

TEST_F(BidsysFiles, DeleteRemovesOnlyPlainNames) {
  write("old", "Conventions\n");
  EXPECT_FALSE(delete_bidding_system("..\\CONFIG\\BIDSYS\\old"));
  EXPECT_TRUE(exists("old"));
  EXPECT_TRUE(delete_bidding_system("old"));
  EXPECT_FALSE(exists("old"));
  EXPECT_FALSE(delete_bidding_system("old"));
}

}  // namespace
