// The walk over a step's print texts: the order of diagrams, texts,
// headings and overview tables, the entry flags and the long-block cut.
#include <string>
#include <vector>

#include "core/language.h"
#include "dialogs/print_texts.h"
#include "tests/support/engine_fixture.h"

namespace {

class PrintTexts : public EngineTest {
 protected:
  // "k/s:text" per block, the whole walk.
  std::vector<std::string> walk() {
    std::vector<std::string> out;
    print_block b{};
    for (int n = 0; n < 200;) {
      const int asked = n;
      if (!next_print_block(t, &b, &n)) {
        EXPECT_EQ(n, asked + 1);
        break;
      }
      out.push_back(std::to_string(b.kind) + "/" + std::to_string(b.style) + ":" +
                    (b.kind == PB_OVERVIEW ? std::string(b.item->key)
                     : b.kind == PB_HEADING ? (b.text == print_heading(0) ? "auction" : "play")
                                            : b.text.substr(0, 12)));
    }
    return out;
  }
  print_text_lists t{};
  overview_item ov{"ov1", nullptr, nullptr, nullptr};
};

TEST_F(PrintTexts, GeneralEntryGivesDiagramTextThenOverview) {
  t.lists[0].positions[0] = "diagram";
  t.lists[0].texts[0] = "general";
  t.lists[0].tricks[0] = "tricks";
  t.overviews[0] = {&ov, 4, 0};
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/1:diagram", "0/0:general\ntric", "2/0:ov1"}));
  t.lists[0].flags[0] = PF_NO_TEXT;
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/1:diagram", "2/0:ov1"}));
  t.lists[0].flags[0] = PF_NO_DIAGRAM | PF_NO_TRICKS;
  EXPECT_EQ(walk(), (std::vector<std::string>{"0/0:general", "2/0:ov1"}));
}

TEST_F(PrintTexts, HeadingsOnlyWithSubstantialAuctionAndAPlayText) {
  struct row {
    const char* bid0;
    const char* bid1;
    const char* play0;
    int play_flags;
    std::vector<std::string> blocks;
  };
  const std::string auction = "1/0:auction", play = "1/0:play";
  const row rows[] = {
      {"short", nullptr, "p", 0, {auction, "0/0:short", play, "0/0:p"}},
      {"abcd", nullptr, "p", 0, {"0/0:p"}},  // not substantial: the auction list is left out
      {"ab", "cd", "p", 0, {auction, "0/0:ab", "0/0:cd", play, "0/0:p"}},
      {"short", nullptr, nullptr, 0, {"0/0:short"}},
      {"short", nullptr, "p", PF_NO_HEADING, {auction, "0/0:short", "0/0:p"}},
  };
  for (const row& r : rows) {
    t = print_text_lists{};
    t.lists[1].texts[0] = r.bid0;
    t.lists[1].texts[1] = r.bid1;
    t.lists[2].texts[0] = r.play0;
    t.lists[2].flags[0] = static_cast<uint16_t>(r.play_flags);
    EXPECT_EQ(walk(), r.blocks) << r.bid0;
  }
}

TEST_F(PrintTexts, HeadingsFollowTheLanguage) {
  set_ui_language(1);
  EXPECT_STREQ(print_heading(0), "\n\\fb    Erkl\xe4rung zur Reizung\\fn\n\n\n\n");
  set_ui_language(2);
  EXPECT_STREQ(print_heading(0), "\n\\fb    Explication des ench\xe8res\\fn\n\n\n\n");
  set_ui_language(3);
  EXPECT_STREQ(print_heading(1), "\n\\fb    Explanation of the play\\fn\n\n\n\n");
  set_ui_language(0);
}

TEST_F(PrintTexts, MarkedStyleAndTheLongBlockCut) {
  t.lists[0].texts[0] = "a\\rb\\rc\\r";
  t.lists[0].texts[1] = "a\\rb\\r";
  const std::string long_text(5000, 'x');
  t.lists[0].texts[2] = long_text.c_str();
  print_block b{};
  int n = 0;
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.style, PB_MARKED);
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.style, PB_PLAIN);
  ASSERT_TRUE(next_print_block(t, &b, &n));
  EXPECT_EQ(b.text.size(), static_cast<size_t>(PRINT_BLOCK_CHARS));
  EXPECT_FALSE(next_print_block(t, &b, &n));
  EXPECT_EQ(n, 4);
}

TEST_F(PrintTexts, EmptyRecordGivesNoBlock) {
  print_block b{};
  int n = 0;
  EXPECT_FALSE(next_print_block(t, &b, &n));
  EXPECT_EQ(n, 1);
}

}  // namespace
