// The printed deal page's layout: header, hands in each form, the auction
// with the contract and the record of the tricks, over a fixed-pitch
// measurer of 8 units a character.
#include <string>
#include <vector>

#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/types.h"
#include "dialogs/print_page.h"
#include "tests/dialogs/fixed_pitch.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// The tests below use 72 and 96 as a picture's step sideways and its height: North's picture
// starts at 53 + 72 = 125, and what follows South's picture starts at 530 + 96 + 38 = 664. North's
// name is centred with the half of 200, West's with the half of 140.
const print_hand_extents EXTENTS = {72, 96, {200, 0, 210, 0}, {0, 150, 0, 140}};

class PrintPage : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    set_dealer(NORTH);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    // The hands go clockwise from North, with the suits of a hand in the order spades, hearts,
    // diamonds, clubs, so North's last field is his single club, the 9. The card rows expected
    // below are read off this string and change with it.
    driver_deal_hands("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
    set_deal_title("Board 7", 0);
  }
  std::vector<print_item> lay_out(int form, int options, int hands = 4) {
    std::vector<print_item> items;
    lay_out_print_page(form, options, hands, EXTENTS, m, &items);
    return items;
  }
  // The first item of the kind at (x, y); null when there is none.
  static const print_item* at(const std::vector<print_item>& items, int x, int y, int kind = PI_TEXT) {
    // The pointer returned goes into the caller's vector, so it must not be kept once that vector
    // is assigned again or destroyed.
    for (const print_item& i : items)
      if (i.kind == kind && i.x == x && i.y == y) return &i;
    return nullptr;
  }
  static std::string text_at(const std::vector<print_item>& items, int x, int y) {
    // A missing item comes out as a text that differs from the expected one, so the comparison
    // fails with a readable message instead of dereferencing null.
    const print_item* i = at(items, x, y);
    return i ? i->text : "<none>";
  }
  fixed_pitch m;
};

TEST_F(PrintPage, HeaderAndTextHandsAtTheirPlaces) {
  set_vulnerability(1);
  const auto items = lay_out(PRINT_PLAIN_TEXT, 0);
  EXPECT_EQ(text_at(items, 53, 60), "Play:   Board 7");
  EXPECT_EQ(text_at(items, 53, 79), "Dealer       :   North");
  EXPECT_EQ(text_at(items, 53, 98), "Vuln         :   N/S  ");
  struct row {
    int x, y;
    const char* name;
    const char* spades;
    const char* clubs;
  };
  const row rows[] = {{265, 150, "North", "S : A 6 4 3 2 ", "C : 9 "},
                      {477, 278, "East", "S : K Q T 5 ", "C : Q 8 7 2 "},
                      {265, 406, "South", "S : 8 ", "C : K T 6 5 "},
                      {53, 278, "West", "S : J 9 7 ", "C : A J 4 3 "}};
  for (const row& r : rows) {
    EXPECT_EQ(text_at(items, r.x, r.y), r.name);
    EXPECT_EQ(text_at(items, r.x, r.y + 19), "-------------");
    EXPECT_EQ(text_at(items, r.x, r.y + 38), r.spades) << r.name;
    EXPECT_EQ(text_at(items, r.x, r.y + 95), r.clubs) << r.name;
  }
  // South's six lines from 406 end at 520; two more lines of space give 558, where the tests of
  // the auction and the tricks begin.
  EXPECT_EQ(print_layout.block_top, 558);
  EXPECT_EQ(print_layout.next_y, 558);
  for (const print_item& i : items) EXPECT_NE(i.kind, PI_SYMBOL);
}

TEST_F(PrintPage, SymbolsFormDrawsEachCardAsSymbolAndRank) {
  const auto items = lay_out(PRINT_TEXT_SYMBOLS, 0);
  // South's diamonds Q9842 from (265, 406 + 4 lines); a symbol, its rank right of it, 26 apart.
  const int y = 406 + 4 * 19;
  ASSERT_NE(at(items, 265, y, PI_SYMBOL), nullptr);
  EXPECT_EQ(at(items, 265, y, PI_SYMBOL)->value, DIAMONDS);
  // The symbol takes 10, so the Q stands at 265 + 10 = 275. Its two characters take 16, the next
  // symbol goes to 291, and the 9 to 301.
  EXPECT_EQ(text_at(items, 275, y), "Q ");
  EXPECT_EQ(text_at(items, 301, y), "9 ");
}

TEST_F(PrintPage, PictureHandsAndTheOneHandStep) {
  auto items = lay_out(PRINT_PICTURES, 0);
  EXPECT_EQ(print_layout.east_x, 283);
  ASSERT_NE(at(items, 72 + 53, 150, PI_HAND), nullptr);
  EXPECT_EQ(at(items, 283, 268, PI_HAND)->value, EAST);
  EXPECT_EQ(at(items, 125, 530, PI_HAND)->value, SOUTH);
  EXPECT_EQ(at(items, 53, 268, PI_HAND)->value, WEST);
  // North's name centred over its row: 125 + 100 - 40 + 36.
  EXPECT_EQ(text_at(items, 221, 131), "North");
  // The full width of the name, 4 * 8 = 32, comes off the middle of West's 140. The name stands
  // one line above the picture: 268 - 19 = 249.
  EXPECT_EQ(text_at(items, 53 + 70 - 32, 249), "West");
  EXPECT_EQ(print_layout.block_top, 664);

  // With one hand asked for, South moves up to North's place, so what follows starts at 150 + 96 +
  // 38 = 284 instead of 664.
  items = lay_out(PRINT_PICTURES, 0, 1);
  int hands = 0;
  for (const print_item& i : items) hands += i.kind == PI_HAND;
  EXPECT_EQ(hands, 1);
  EXPECT_EQ(at(items, 125, 150, PI_HAND)->value, SOUTH);
  EXPECT_EQ(print_layout.block_top, 284);

  items = lay_out(PRINT_PLAIN_TEXT, 0, 1);
  EXPECT_EQ(text_at(items, 265, 150), "South");
  EXPECT_EQ(text_at(items, 265, 188), "S : 8 ");
  // South's usual place must stay empty in the one-hand form. Six text lines from 150 and two
  // lines of space make the 302 below.
  EXPECT_EQ(at(items, 265, 406), nullptr);
  EXPECT_EQ(print_layout.block_top, 302);
}

TEST_F(PrintPage, StepWithoutHandsPrintsOnlyTheTitle) {
  const auto items = lay_out(PRINT_PICTURES, 0, 0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(text_at(items, 53, 60), "Play:   Board 7");
  // The title still moves the writing position by two lines, 60 + 38, while block_top keeps 0
  // because no hand was laid out.
  EXPECT_EQ(print_layout.next_y, 98);
  EXPECT_EQ(print_layout.block_top, 0);
}

TEST_F(PrintPage, AuctionAndContract) {
  ASSERT_TRUE(driver_bid("1H P 2H P P P"));
  const int T = 558, x1 = 53 + 13 * BW;
  auto items = lay_out(PRINT_TEXT_SYMBOLS, PRINT_AUCTION);
  EXPECT_EQ(text_at(items, 53, T), "Bids       :");
  const char* seats[] = {" N", " E", " S", " W"};
  // A seat's column is 4 characters wide. North is the dealer, so the first call goes into the
  // first column and the fifth comes back to it one line lower.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(text_at(items, x1 + i * 4 * BW, T), seats[i]);
  EXPECT_EQ(text_at(items, x1, T + 19), "---------------");
  // With symbols a bid is two items, the level and then the suit one character to its right; the
  // plain form further down gives the single text "1h ".
  EXPECT_EQ(text_at(items, x1, T + 38), "1");
  EXPECT_EQ(at(items, x1 + BW, T + 38, PI_SYMBOL)->value, HEARTS);
  EXPECT_EQ(text_at(items, x1 + 4 * BW, T + 38), " p ");
  EXPECT_EQ(text_at(items, x1, T + 57), " p ");  // the fifth call
  // Six calls need two rows, at T + 38 and T + 57, so the closing rule comes at T + 76 and the
  // contract at T + 95.
  EXPECT_EQ(text_at(items, x1, T + 76), "===============");
  EXPECT_EQ(text_at(items, 53, T + 95), "Contract   : ");
  EXPECT_EQ(text_at(items, x1, T + 95), "2");
  EXPECT_EQ(at(items, x1 + BW, T + 95, PI_SYMBOL)->value, HEARTS);
  EXPECT_EQ(print_layout.second_column_x, 53 + 32 * BW);
  EXPECT_EQ(print_layout.next_y, T + 95 + 38);

  items = lay_out(PRINT_PLAIN_TEXT, PRINT_AUCTION);
  EXPECT_EQ(text_at(items, x1, T + 38), "1h ");
  for (const print_item& i : items) EXPECT_NE(i.kind, PI_SYMBOL);

  set_gmode(GM_MINI);
  items = lay_out(PRINT_PLAIN_TEXT, PRINT_AUCTION);
  // Four calls on one line: the rule follows at once.
  EXPECT_EQ(text_at(items, x1, T + 57), "===============");
  set_gmode(GM_PLAY);
}

TEST_F(PrintPage, PlayRecordBesideTheAuctionOrAtTheMargin) {
  ASSERT_TRUE(driver_bid("1H P 2H P P P"));
  driver_play_out();
  const int T = 558, x0 = 53 + 32 * BW, x2 = x0 + 13 * BW;
  auto items = lay_out(PRINT_PLAIN_TEXT, PRINT_AUCTION | PRINT_TRICKS);
  EXPECT_EQ(text_at(items, x0, T), "Tricks    : ");
  // North plays the hearts he bid first, so East leads. The text is 9 characters long, and the
  // first card is looked for right after it, at x2 + 9 * BW.
  EXPECT_EQ(text_at(items, x2, T), " 1  E    ");
  for (int n = 1; n < 13; ++n) ASSERT_NE(at(items, x2, T + n * 19), nullptr) << n;
  // The first trick's four cards, 6 blanks apart, from where the line's text ends.
  for (int k = 0; k < 4; ++k) ASSERT_NE(at(items, x2 + 9 * BW + k * 6 * BW, T), nullptr) << k;
  // The thirteenth trick is at T + 12 * 19 = T + 228. One line is left free, so the result stands
  // at T + 14 * 19 = T + 266.
  EXPECT_EQ(text_at(items, x0, T + 266), "Result    :  ");
  EXPECT_EQ(print_layout.next_y, T + 266 + 38);

  items = lay_out(PRINT_PLAIN_TEXT, PRINT_TRICKS);
  // Without PRINT_AUCTION nothing takes up the left half, so the record starts at the margin, 53,
  // and not at the second column.
  EXPECT_EQ(text_at(items, 53, T), "Tricks    : ");
}

TEST_F(PrintPage, UnplayedTricksPrintEmptyCells) {
  ASSERT_TRUE(driver_bid("1H P 2H P P P"));
  const int T = 558, x2 = 53 + 13 * BW;
  const auto items = lay_out(PRINT_TEXT_SYMBOLS, PRINT_TRICKS);
  const int last = T + 12 * 19;
  EXPECT_EQ(text_at(items, x2 + 9 * BW, last), "  :  ");
  // Four cells of 6 characters, starting 9 characters in, end at 9 + 24 = 33, and the mark stands
  // there.
  EXPECT_EQ(text_at(items, x2 + 33 * BW, last), "+");
}

}  // namespace
