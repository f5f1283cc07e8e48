// Card drawing into a memory device context: strips and whole cards, the
// tint and frame of a state, backs, the style 'C' index and printed cards.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/config.h"
#include "core/types.h"
#include "graphics/card_drawing.h"
#include "graphics/card_sets.h"
#include "shell/screen_metrics.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"

namespace {

// The whole target is filled with this colour before each test, so a pixel that still has it was
// not drawn on.
constexpr COLORREF UNTOUCHED = RGB(1, 2, 3);

class CardDrawing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.screen_mode = 3;
    g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.expl_position = 2;
    g_screen.char_height = 16;
    // The steps give the strip widths the tests expect, three pixels more each: 45 + 3 = 48 for a
    // north-south hand and 38 + 3 = 41 for an east-west one.
    g_layout.ns_card_step = 45;
    g_layout.ew_card_step = 38;
    set_cards_pref('B');
    set_preference_flags(0);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 200;
    // A negative height makes the bitmap top-down, with row 0 as the first in memory.
    info.bmiHeader.biHeight = -200;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel colours are kept exactly, so the tests can compare with RGB values
    // without rounding.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old_target = SelectObject(dc, target);
    HBRUSH ground = CreateSolidBrush(UNTOUCHED);
    const RECT all = {0, 0, 200, 200};
    FillRect(dc, &all, ground);
    DeleteObject(ground);
  }
  void TearDown() override {
    // A bitmap can't be deleted while it is selected into a context, so the old one goes back
    // first, then the context and the bitmap are deleted.
    SelectObject(dc, old_target);
    DeleteDC(dc);
    DeleteObject(target);
    FreeCardSets();
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  // Each test calls this itself instead of SetUp, because the card style has to be chosen before
  // the sets are loaded. A failed ASSERT here leaves only this function, not the calling test.
  void load(std::initializer_list<const char*> names) {
    copy_card_sets(dir.path(), names, false);
    LoadCardSets();
    ASSERT_NE(hand_card_set, nullptr);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }

  temp_dir dir;
  current_folder here{dir.path()};
  HBITMAP target = nullptr;
  HDC dc = nullptr;
  HGDIOBJ old_target = nullptr;
};

TEST_F(CardDrawing, AHandStripIsThreeWiderThanTheStepAndFramed) {
  load({"C-84B-E", "C-72B-E"});
  const int king = make_card(RANK_KING, SPADES);
  // The strip begins at x = 10 and is 48 wide, so it covers columns 10 to 57. The card is 112
  // high, so rows 10 to 121 are drawn.
  SelectCardColors(dc, make_shown_card(king, 0), 10, 10, CARD_KIND_NS_HAND, false);
  EXPECT_EQ(at(10, 60), RGB(0, 0, 0)) << "left frame";
  EXPECT_EQ(at(57, 60), RGB(0, 0, 0)) << "right frame of the 48-wide strip";
  EXPECT_EQ(at(58, 60), UNTOUCHED);
  // Canvas point (30, 60) less the origin (10, 10) is picture point (20, 50). The other
  // comparisons with a picture subtract the origin in the same way.
  EXPECT_EQ(at(30, 60), bitmap_pixel(hand_card_set->pictures[king], 20, 50));
  EXPECT_EQ(at(30, 121), RGB(0, 0, 0)) << "bottom frame";
  EXPECT_EQ(at(30, 122), UNTOUCHED);

  // The next card of the row covers the strip's last 3 pixels, frame included.
  SelectCardColors(dc, make_shown_card(make_card(RANK_QUEEN, HEARTS), 0), 55, 10, CARD_KIND_NS_HAND, true);
  // The second card starts one step further, at 10 + 45 = 55. Drawn as the last of its row it
  // keeps its full width, columns 55 to 138.
  EXPECT_EQ(at(55, 60), RGB(255, 0, 0)) << "a heart's frame is plain red";
  EXPECT_EQ(at(138, 60), RGB(255, 0, 0)) << "the last card is whole: 84 wide";
  EXPECT_EQ(at(139, 60), UNTOUCHED);
}

TEST_F(CardDrawing, NoCardDrawsNothing) {
  load({"C-84B-E", "C-72B-E"});
  // The values must be refused by both drawing calls, also when bits above the low sixteen are
  // set. The target isn't cleared between rounds, as no round may leave a mark.
  for (uint32_t shown : {255u, 52u, 0xFFFFu, 0x2FFFFu}) {
    SelectCardColors(dc, shown, 10, 10, CARD_KIND_SINGLE, false);
    SelectSmallCardColors(dc, shown, 10, 10, CARD_KIND_SINGLE, false);
    // Every seventh pixel each way is enough to find a card: 29 * 29 = 841 points instead of
    // 40,000 for each value.
    for (int x = 0; x < 200; x += 7)
      for (int y = 0; y < 200; y += 7) ASSERT_EQ(at(x, y), UNTOUCHED) << shown;
  }
}

TEST_F(CardDrawing, TheTintChecksWhiteAreasAndRestoresTheContext) {
  load({"C-84B-E", "C-72B-E"});
  set_preference_flags(PREF_ENHANCE_COLOR);
  // These odd values differ from what a new context holds, so the checks at the end fail if
  // drawing resets the context to defaults instead of putting back what it found.
  SetTextColor(dc, RGB(9, 8, 7));
  SetBkColor(dc, RGB(6, 5, 4));
  SetBkMode(dc, TRANSPARENT);
  const int ace = make_card(RANK_ACE, CLUBS);
  SelectCardColors(dc, make_shown_card(ace, CARD_MARK_WINNING), 10, 10, CARD_KIND_SINGLE, false);
  // A white area of the picture (its right edge) now alternates white and the winning colour.
  ASSERT_EQ(bitmap_pixel(hand_card_set->pictures[ace], 80, 40), RGB(255, 255, 255));
  const COLORREF a = at(90, 50), b = at(91, 50);
  // Which of the two neighbours gets the tint depends on where the checker pattern starts, so both
  // phases are accepted. The diagonal neighbour must then equal the first pixel, which tells a
  // checker from vertical stripes.
  EXPECT_TRUE((a == RGB(224, 224, 0) && b == RGB(255, 255, 255)) || (a == RGB(255, 255, 255) && b == RGB(224, 224, 0)))
      << std::hex << a << " " << b;
  EXPECT_EQ(at(91, 51), a);
  EXPECT_EQ(GetTextColor(dc), RGB(9, 8, 7));
  EXPECT_EQ(GetBkColor(dc), RGB(6, 5, 4));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
}

TEST_F(CardDrawing, ABackStripHasNoFrameOfItsOwn) {
  load({"C-84B-E", "C-72B-E"});
  DrawHiddenCard(dc, 10, 10, CARD_KIND_EW_HAND, false);
  int colour1 = 0;
  // Column 50 is the last of the 41 that start at 10. The pattern mixes two colours, so not all of
  // the 60 rows can match; more than half is asked for.
  for (int y = 30; y < 90; ++y) colour1 += at(50, y) == RGB(128, 48, 48);
  EXPECT_GT(colour1, 30) << "column 50, the strip's 41st, holds the back's pattern";
  EXPECT_EQ(at(51, 60), UNTOUCHED);
  EXPECT_EQ(at(10, 60), bitmap_pixel(hand_card_set->BkCard, 0, 50)) << "the back's own outline, no drawn frame";
}

TEST_F(CardDrawing, StyleCPaintsTheIndexOnHandAndSmallerSetsOnly) {
  // The style has to be set before load, since it decides which libraries are needed (C-72A-E
  // here) and how large the hand cards become.
  set_cards_pref('C');
  load({"C-84B-E", "C-72A-E"});
  const int ten = make_card(RANK_TEN, HEARTS);
  SelectCardColors(dc, make_shown_card(ten, 0), 0, 0, CARD_KIND_SINGLE, false);
  const int w = hand_card_metrics.width, h = hand_card_metrics.height;
  EXPECT_EQ(at(w / 2, h / 2), RGB(255, 255, 255)) << "the index replaces the picture";
  int red = 0;
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) red += at(x, y) == RGB(192, 0, 0);
  EXPECT_GT(red, 20) << "a red \"10\" and heart at the top left";
  EXPECT_EQ(at(0, h / 2), RGB(255, 0, 0)) << "framed";

  // The fixed set keeps its pictures: drawn as a plain single card it is its picture.
  const int queen = make_card(RANK_QUEEN, SPADES);
  HBITMAP before = fixed_card_set->pictures[queen];
  SelectFixedCardColors(dc, make_shown_card(queen, 0), 100, 0, CARD_KIND_SINGLE, false);
  // The two outer pixels on each side are skipped because the drawn frame may cover the picture
  // there; inside, every fifth pixel is compared.
  for (int y = 2; y < fixed_card_metrics.height - 2; y += 5)
    for (int x = 2; x < fixed_card_metrics.width - 2; x += 5)
      ASSERT_EQ(at(100 + x, y), bitmap_pixel(before, x, y)) << x << "," << y;
}

TEST_F(CardDrawing, APrintedStripIsTheWholePictureWithoutFrame) {
  load({"C-84B-E", "C-72B-E"});
  const int jack = make_card(RANK_JACK, DIAMONDS);
  HBITMAP picture = hand_card_set->pictures[jack];
  const RECT strip = {0, 0, 48, 112};
  // The call passes a 48-wide strip and red colours, yet neither may show: all 84 columns have to
  // match the picture and the corner keeps the picture's own pixel.
  DrawCardImage(hand_card_set, dc, jack, 10, 10, CARD_KIND_NS_HAND, strip, picture, RGB(255, 0, 0) | 0x02000000,
                RGB(255, 0, 0), true);
  for (int x = 0; x < 84; ++x) ASSERT_EQ(at(10 + x, 60), bitmap_pixel(picture, x, 50)) << x;
  EXPECT_EQ(at(10, 10), bitmap_pixel(picture, 0, 0)) << "no frame";
  // 10 + 84 = 94 is the first column past the card.
  EXPECT_EQ(at(94, 60), UNTOUCHED);
}

}  // namespace
