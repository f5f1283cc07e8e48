// The main menu's entries: the conditions on installed files, the language,
// the settings and the document table; and the document table itself.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "shell/main_menu_items.h"
#include "shell/shell_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

// The commands of a popup, separators as 0 and a nested popup as -1.
std::vector<int> ids(const menu_item& popup) {
  // Only the popup's own level is listed; the commands of a nested popup take a second call on
  // that item.
  std::vector<int> v;
  for (const menu_item& m : popup.items)
    v.push_back(m.kind == menu_item::SEPARATOR ? 0 : (m.kind == menu_item::POPUP ? -1 : m.command));
  return v;
}

// Looks at the direct entries of each popup, not inside nested ones, so 1551 would not be found.
// The result points into `bar` and is valid only while that vector lives unchanged.
const menu_item* find(const std::vector<menu_item>& bar, int command) {
  for (const menu_item& p : bar)
    for (const menu_item& m : p.items)
      if (m.kind == menu_item::COMMAND && m.command == command) return &m;
  return nullptr;
}

// Strings are loaded before each test because the menu texts, and one of the file names looked
// for, come from the string store.
class MainMenu : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    load_strings();
  }
  fixture_installation inst;
};

// Three files add three commands: 1003 and 1004 join the first group, and 1009 arrives with a
// separator of its own, so its absence leaves no doubled separator.
TEST_F(MainMenu, FilePopupWithAndWithoutTheOptionalPrograms) {
  std::vector<menu_item> bar = build_main_menu_items();
  ASSERT_EQ(bar.size(), 6u);
  EXPECT_EQ(bar[0].text, "&File ");
  EXPECT_EQ(ids(bar[0]), (std::vector<int>{1002, 0, 1005, 1021, 0, 1013, 0, 24310}));
  // The tab and "Alt+F4" make up the last 7 characters; the text before them is left unchecked.
  EXPECT_EQ(bar[0].items.back().text.substr(bar[0].items.back().text.size() - 7), "\tAlt+F4");

  inst.write("LUMISET.EXE", "x");
  inst.write("DEMO.EXE", "x");
  inst.write(std::string(get_text(242)) + ".txt", "x");
  // The items are a snapshot of the installation, so the new files show only after another build.
  bar = build_main_menu_items();
  EXPECT_EQ(ids(bar[0]), (std::vector<int>{1002, 1003, 1004, 0, 1005, 1021, 0, 1009, 0, 1013, 0, 24310}));
}

TEST_F(MainMenu, FixedPopupsAndTheirKeys) {
  const std::vector<menu_item> bar = build_main_menu_items();
  EXPECT_EQ(ids(bar[2]), (std::vector<int>{1401, 1403, 0, 1103, 0, 1301, 1307}));
  EXPECT_EQ(ids(bar[4]), (std::vector<int>{24364, 0, -1, 0, 24365}));
  EXPECT_EQ(ids(bar[4].items[2]), (std::vector<int>{1551, 1553}));
  EXPECT_NE(find(bar, 1401)->text.find("\tF2"), std::string::npos);
  EXPECT_NE(find(bar, 1101)->text.find("...\tF9"), std::string::npos);
  EXPECT_NE(find(bar, 1211)->text.find("..."), std::string::npos);
  for (const menu_item& p : bar) EXPECT_EQ(p.text.back(), ' ') << p.text;
  // No conventions list in a bare installation: no bidding-system entry.
  EXPECT_EQ(find(bar, 1219), nullptr);
}

// Document 1 gets command 2031, its number plus 2030. In English the separator follows the
// documents; in French it precedes them.
TEST_F(MainMenu, FrenchDropsScoringAndExplanationAndMovesTheDocumentSeparator) {
  ASSERT_TRUE(set_bidhelp_item(1, "Doc one", "doc1.pdf"));
  std::vector<menu_item> bar = build_main_menu_items();
  EXPECT_NE(find(bar, 1223), nullptr);
  EXPECT_NE(find(bar, 1603), nullptr);
  EXPECT_EQ(ids(bar[5]), (std::vector<int>{2005, 2031, 0, 2001}));
  EXPECT_EQ(bar[5].items[1].text, "Doc one");

  set_ui_language(LANG_FRENCH);
  bar = build_main_menu_items();
  EXPECT_EQ(bar[0].text, "&Fichier ");
  EXPECT_EQ(find(bar, 1223), nullptr);
  EXPECT_EQ(find(bar, 1603), nullptr);
  EXPECT_EQ(ids(bar[5]), (std::vector<int>{2005, 0, 2031, 2001}));
}

// Document 3 has no menu text and yields no entry, although setting it succeeds. Document 16
// becomes 2030 + 16 = 2046, and the product information follows as 2051. No separator is expected
// here, unlike in the test where document 1 is set.
TEST_F(MainMenu, DocumentsWithoutMenuTextAndTheProductInformation) {
  ASSERT_TRUE(set_bidhelp_item(3, nullptr, "three.htm"));  // a file but no menu text
  ASSERT_TRUE(set_bidhelp_item(16, "Last", "last.htm"));
  ASSERT_TRUE(set_product_info("About the product", "product.htm"));
  const std::vector<menu_item> bar = build_main_menu_items();
  EXPECT_EQ(ids(bar[5]), (std::vector<int>{2005, 2046, 2051, 2001}));
}

// The setting has three outcomes: 0 shows the entry unchecked, 1 shows it checked, and 9 removes
// it.
TEST_F(MainMenu, ExplanationEntryFollowsTheSetting) {
  struct row {
    int value;
    bool present, checked;
  };
  for (const row& r : {row{0, true, false}, row{1, true, true}, row{9, false, false}}) {
    set_open_explanation(r.value, 'U');
    const std::vector<menu_item> bar = build_main_menu_items();
    const menu_item* m = find(bar, CM_OPENEXPLANATION);
    ASSERT_EQ(m != nullptr, r.present) << r.value;
    // In the row for 9 the entry is rightly absent, so there is no check mark to read.
    if (m) {
      EXPECT_EQ(m->checked, r.checked) << r.value;
    }
  }
}

TEST_F(MainMenu, BiddingSystemAndEvaluationFollowTheInstallation) {
  inst.use_startup_log();
  const char* argv[] = {"velmora"};
  ASSERT_EQ(start_up(1, argv), 0);  // the shipped conventions list
  EXPECT_NE(find(build_main_menu_items(), 1219), nullptr);
  // Either suffix removes the entry even though the conventions list is still loaded.
  for (const char* suffix : {"FPX", "FMX"}) {
    set_product_suffix(suffix);
    const std::vector<menu_item> bar = build_main_menu_items();
    EXPECT_EQ(find(bar, 1219), nullptr) << suffix;
  }
  // The value goes through the configuration line reader, as a line of a file would, and only "2"
  // brings up entry 285. The suffix is still "FMX" from the loop above.
  for (auto [value, present] : {std::pair{"2", true}, {"0", false}, {"1", false}}) {
    config_line line;
    ASSERT_TRUE(split_config_line((std::string("train.eval_button = ") + value).c_str(), &line));
    ASSERT_TRUE(
        interpret_config_key(line.keys[0], line.keys[1], line.keys[2], line.keys[3], line.value, line.value2));
    const std::vector<menu_item> bar = build_main_menu_items();
    EXPECT_EQ(find(bar, 285) != nullptr, present) << value;
  }
  // The fixture does not start the engine itself, so the test that did also shuts it down.
  shut_down();
}

// Documents are numbered 1 to 16, so 0 and 17 are the nearest refused values for both setting and
// reading. Number 1 is in range but still empty after the reset, and reading it fails as well.
TEST(DocumentTable, EntriesOutsideTheRangeOrTooLongAreRefused) {
  reset_shell_settings_for_test();
  document_entry doc;
  EXPECT_FALSE(set_bidhelp_item(0, "t", "f"));
  EXPECT_FALSE(set_bidhelp_item(17, "t", "f"));
  EXPECT_FALSE(get_bidhelp_item(0, &doc));
  EXPECT_FALSE(get_bidhelp_item(17, &doc));
  EXPECT_FALSE(get_bidhelp_item(1, &doc));
  EXPECT_FALSE(get_product_info(&doc));

  // A name of exactly DOCUMENT_FILE_SIZE characters leaves no room for the terminating zero. It is
  // refused whole and the entry stays empty; one character less is accepted and read back
  // complete.
  const std::string long_name(DOCUMENT_FILE_SIZE, 'a');
  EXPECT_FALSE(set_bidhelp_item(2, "t", long_name.c_str()));
  EXPECT_FALSE(get_bidhelp_item(2, &doc));
  EXPECT_TRUE(set_bidhelp_item(2, "t", long_name.substr(1).c_str()));
  EXPECT_TRUE(get_bidhelp_item(2, &doc));
  EXPECT_EQ(std::string(doc.file), long_name.substr(1));

  // The file is copied even when the menu text is missing.
  ASSERT_TRUE(set_bidhelp_item(5, nullptr, "five.pdf"));
  // The answer is false for want of a menu text, yet `doc` has been filled, so a caller must go by
  // the result and not by the file name.
  EXPECT_FALSE(get_bidhelp_item(5, &doc));
  EXPECT_STREQ(doc.file, "five.pdf");
  // A long menu text is cut to its field.
  const std::string long_text(300, 'm');
  ASSERT_TRUE(set_product_info(long_text.c_str(), "p.htm"));
  ASSERT_TRUE(get_product_info(&doc));
  // One place of the field is kept for the terminating zero. Unlike a file name, an overlong text
  // is shortened and the entry accepted.
  EXPECT_EQ(std::string(doc.menu_text), long_text.substr(0, DOCUMENT_TEXT_SIZE - 1));
}

}  // namespace
