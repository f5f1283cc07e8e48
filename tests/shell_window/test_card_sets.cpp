// The card sets: the build's generated libraries and role icons, loading
// the sets of a screen mode, the painted back, the role icons and the stops
// for a missing or broken library.

// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "classlib/module.h"
#include "core/config.h"
#include "core/monitor.h"
#include "core/types.h"
#include "graphics/card_sets.h"
#include "graphics/color_table.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"
#include "shell/screen_metrics.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fixture.h"

namespace {

// The structure starts zeroed, so a handle that GetObject can't read gives 0 by 0 and fails the
// size checks instead of returning stray values.
SIZE size_of(HBITMAP bitmap) {
  BITMAP b = {};
  GetObjectA(bitmap, sizeof(b), &b);
  return {b.bmWidth, b.bmHeight};
}

TEST(GeneratedCardSets, EveryLibraryHoldsFiftyTwoPicturesOfItsSizeInTheDefaultOrder) {
  const struct {
    const char* base;
    int w, h;
  } sizes[] = {{"C-54A", 54, 72},  {"C-60A", 60, 80},  {"C-60B", 60, 80},    {"C-72A", 72, 96},
               {"C-72B", 72, 96},  {"C-84B", 84, 112}, {"C-119B", 119, 159}, {"C-141B", 141, 188}};
  // Six languages by eight sizes make 48 libraries, each checked picture by picture.
  for (int language = 0; language < 6; ++language) {
    set_ui_language(language);
    for (const auto& s : sizes) {
      // The name is base, dash and language letter, as in "C-84B-E". LoadCardSets looks for the
      // same names under LIB/32.
      const std::string name = std::string(s.base) + "-" + language_letter(language);
      TResourceLibrary library;
      ASSERT_TRUE(library.Load((build_installation() + "/LIB/32/" + name + ".dll").c_str())) << name;
      for (int id = 1; id <= 52; ++id) {
        // The pictures are numbered resources from 1 to 52; number 53 must be absent, so the
        // library holds no extra one in that place.
        HBITMAP b = LoadBitmapA(library.GetHandle(), MAKEINTRESOURCEA(id));
        ASSERT_NE(b, nullptr) << name << " " << id;
        EXPECT_EQ(size_of(b).cx, s.w) << name << " " << id;
        EXPECT_EQ(size_of(b).cy, s.h) << name << " " << id;
        // A bitmap from LoadBitmap belongs to the caller, and this loop would otherwise pile up
        // 2496 of them.
        DeleteObject(b);
      }
      EXPECT_EQ(LoadBitmapA(library.GetHandle(), MAKEINTRESOURCEA(53)), nullptr);
      char order[60] = "";
      // LoadString returns the length of the text, so 7 shows that the order string is there and
      // complete; a missing one would give 0.
      ASSERT_EQ(LoadStringA(library.GetHandle(), 1, order, sizeof(order)), 7) << name;
      int blocks[4];
      // blocks is indexed by suit and tells which place the suit takes in the library. The same
      // places are expected for all languages, whatever the string itself says.
      card_suit_blocks(order, blocks);
      EXPECT_EQ(blocks[HEARTS], 0) << name << " " << order;
      EXPECT_EQ(blocks[CLUBS], 1) << name << " " << order;
      EXPECT_EQ(blocks[DIAMONDS], 2) << name << " " << order;
      EXPECT_EQ(blocks[SPADES], 3) << name << " " << order;
    }
  }
  // The language is global, so it is set back to 0 for the tests that follow.
  set_ui_language(0);
}

TEST(GeneratedCardSets, RoleIconsComeInThreeSizes) {
  for (int side : {20, 24, 28})
    for (const char* name : ROLE_ICON_NAMES) {
      const std::string path = build_installation() + "/LIB/BITMAPS/ROLE-" + std::to_string(side) + "/" + name + ".BMP";
      // With both sizes 0 and no default-size flag the picture keeps the size it has in the file,
      // so the checks below measure the file and not a scaled copy.
      HBITMAP b = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
      ASSERT_NE(b, nullptr) << path;
      EXPECT_EQ(size_of(b).cx, side);
      EXPECT_EQ(size_of(b).cy, side);
      int black = 0;
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, b);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) black += (GetPixel(dc, x, y) & 0xFFFFFF) == 0;
      SelectObject(dc, old);
      DeleteDC(dc);
      // Icons are drawn by OR, where black leaves the target as it is, so the ground has to be
      // black. For side 20 more than 400 / 3 = 133 pixels must be.
      EXPECT_GT(black, side * side / 3) << "a black ground: " << path;
      DeleteObject(b);
    }
}

// SetUp only prepares the metrics and the style. Each test copies the libraries it wants into the
// temporary folder and then loads, so that files can be left out or broken on purpose.
class CardSets : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_screen.screen_mode = 3;
    g_screen.screen_cx = 1280, g_screen.screen_cy = 1024;
    g_screen.expl_position = 2;
    g_screen.char_height = 16;
    set_cards_pref('B');
  }
  void TearDown() override {
    FreeCardSets();
    reset_screen_metrics_for_test();
    EngineTest::TearDown();
  }
  temp_dir dir;
  current_folder here{dir.path()};
};

TEST_F(CardSets, TheDefaultInstallationLoadsItsThreeSets) {
  // The last argument brings the role icons along; the tests that pass false load without them.
  copy_card_sets(dir.path(), {"C-84B-E", "C-72B-E"}, true);
  LoadCardSets();
  ASSERT_NE(hand_card_set, nullptr);
  ASSERT_NE(small_card_set, nullptr);
  ASSERT_NE(fixed_card_set, nullptr);
  EXPECT_EQ(hand_card_metrics.max_width, 96);
  EXPECT_EQ(hand_card_metrics.max_height, 128);
  EXPECT_EQ(hand_card_metrics.width, 84);
  EXPECT_EQ(hand_card_metrics.height, 112);
  EXPECT_EQ(hand_card_metrics.rise, 33);
  EXPECT_EQ(hand_card_metrics.role_icon_height, 28);
  // The small and the fixed set have the same measures here, both being 72 by 96.
  for (const card_metrics* m : {&small_card_metrics, &fixed_card_metrics}) {
    EXPECT_EQ(m->max_width, 81);
    EXPECT_EQ(m->width, 72);
    EXPECT_EQ(m->height, 96);
  }
  // The print sizes follow from the 72 by 96 cards: 72 / 3 = 24 and 96 / 2 = 48.
  EXPECT_EQ(print_metrics.third_width, 24);
  EXPECT_EQ(print_metrics.half_height, 48);
  EXPECT_EQ(size_of(hand_card_set->pictures[make_card(RANK_ACE, SPADES)]).cx, 84);

  // A face: white ground in a black outline (a printed card has no drawn
  // frame), the ace of hearts in red (192, 0, 0) somewhere.
  HBITMAP ace = hand_card_set->pictures[make_card(RANK_ACE, HEARTS)];
  // Column 83 is the last of 84: the outline is one pixel wide, and one step in from the corner
  // the ground is already white.
  EXPECT_EQ(bitmap_pixel(ace, 83, 0), RGB(0, 0, 0));
  EXPECT_EQ(bitmap_pixel(ace, 82, 1), RGB(255, 255, 255));
  EXPECT_EQ(bitmap_pixel(ace, 42, 62), RGB(192, 0, 0)) << "the large heart in the middle";

  SIZE s;
  // The hand and the smaller icons are two separate sets, 28 and 20 pixels wide for this screen.
  GetHandRoleIconSize(&s, 12);
  EXPECT_EQ(s.cx, 28);
  GetRoleIconSize(&s, 13);
  EXPECT_EQ(s.cx, 20);
  EXPECT_EQ(s.cy, 20);

  // A second load keeps the fixed set, whatever the language.
  CardSet* fixed = fixed_card_set;
  set_cards_pref('A');
  copy_card_sets(dir.path(), {"C-72A-E"}, false);
  LoadCardSets();
  // Comparing pointers shows that the set object itself stayed, so a pointer to the fixed set
  // taken before a reload can still be used.
  EXPECT_EQ(fixed_card_set, fixed);
}

TEST_F(CardSets, MissingIconsAreEmptyPicturesAndStyleCSizesTheIndexFonts) {
  copy_card_sets(dir.path(), {"C-84B-E", "C-72A-E"}, false);
  set_cards_pref('C');
  LoadCardSets();
  SIZE s;
  GetHandRoleIconSize(&s, 0);
  // Without an icon file the picture is still 16 by 20, so the role icon height has a usable
  // value, 20, instead of zero.
  EXPECT_EQ(s.cx, 16);
  EXPECT_EQ(s.cy, 20);
  EXPECT_EQ(hand_card_metrics.role_icon_height, 20);
  // Style C shrinks the hand cards, 84 * 2 / 3 = 56, while the fixed set keeps its full 72.
  EXPECT_EQ(hand_card_metrics.width, 56);  // two thirds of 84
  EXPECT_EQ(fixed_card_metrics.width, 72);

  font_inputs in;
  read_card_index_heights(&in);
  EXPECT_EQ(in.small_suit, 25);  // size index 2, explanation position 2
  // A negative font height asks Windows for the height of the characters rather than of the whole
  // cell, so the 25 read above comes back as -25.
  EXPECT_EQ(describe_font(20, in).height, -25);
  EXPECT_EQ(describe_font(13, in).height, -23);
}

TEST_F(CardSets, RoleIconsAreOredOntoTheTarget) {
  copy_card_sets(dir.path(), {"C-84B-E", "C-72B-E"}, true);
  LoadCardSets();
  // With OR a black icon pixel leaves navy, 0 | 128 = 128, and a white one gives white. A plain
  // copy would turn the ground black and fail the first check.
  memory_canvas canvas(40, 40, RGB(0, 0, 128));
  HDC dc = canvas.dc;
  DrawRoleIcon(dc, 12, 5, 5);  // "i" of the smaller set: its black ground leaves the navy
  DrawRoleIcon(dc, 13, 5, 5);
  EXPECT_EQ(GetPixel(dc, 5, 5) & 0xFFFFFF, RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 5 + 14, 5 + 17) & 0xFFFFFF, RGB(255, 255, 255)) << "the bar of the i";
  // The smaller icons are 20 wide, so drawn at 5 they end at 24 and this point must keep the
  // ground.
  EXPECT_EQ(GetPixel(dc, 30, 30) & 0xFFFFFF, RGB(0, 0, 128));
}

TEST_F(CardSets, TheBackIsADiagonalPatternInAFrame) {
  copy_card_sets(dir.path(), {"C-84B-E", "C-72B-E"}, true);
  LoadCardSets();
  HBITMAP back = small_card_set->BkCard;
  EXPECT_EQ(bitmap_pixel(back, 0, 0), RGB(0, 0, 0));
  // From the left edge inwards the frame is one black column, two grey ones and one black; the
  // pattern lies inside it.
  EXPECT_EQ(bitmap_pixel(back, 1, 48), RGB(192, 192, 192));
  EXPECT_EQ(bitmap_pixel(back, 2, 48), RGB(192, 192, 192));
  EXPECT_EQ(bitmap_pixel(back, 3, 48), RGB(0, 0, 0));
  for (int y = 20; y < 28; ++y)
    for (int x = 20; x < 28; ++x)
      EXPECT_EQ(bitmap_pixel(back, x, y), (((x - y) % 4 + 4) % 4 == 1) ? RGB(0, 0, 0) : RGB(128, 48, 48)) << x << "," << y;

  dir.write("CONFIG/COLOR/navy.COL", "BKCARD_COLOR1 0,0,128\nBKCARD_COLOR2 255,255,0\n");
  ASSERT_TRUE(read_color_scheme("navy"));
  // Reading the scheme changes only the colour table; the bitmap keeps its old pixels until
  // RebuildCardBacks paints it again.
  EXPECT_EQ(bitmap_pixel(back, 20, 20), RGB(128, 48, 48)) << "a back follows the colours only when rebuilt";
  RebuildCardBacks();
  // The handle was taken before the rebuild and must show the new colours, so the back is
  // repainted in the same bitmap.
  EXPECT_EQ(bitmap_pixel(back, 20, 20), RGB(0, 0, 128));
  EXPECT_EQ(bitmap_pixel(back, 21, 20), RGB(255, 255, 0));
  EXPECT_EQ(bitmap_pixel(fixed_card_set->BkCard, 20, 20), RGB(128, 48, 48)) << "the fixed set keeps its back";

  uint8_t pattern[8] = {};
  HBRUSH brush = MakePatternBrush(pattern);
  // A pattern without any set bit must still give a brush, which the caller has to delete.
  EXPECT_NE(brush, nullptr);
  DeleteObject(brush);
}

TEST_F(CardSets, AMissingOrBrokenLibraryStopsTheProgram) {
  copy_card_sets(dir.path(), {"C-72B-E"}, false);
  // The two failures have their own exit codes: 8 when the file is not there and 7 when it is
  // there but can't be loaded.
  EXPECT_FATAL_EXIT(LoadCardSets(), 8);
  // This is an ASSERT because the next check reads element 0 of the list.
  ASSERT_EQ(sink.count("message_box 5"), 1);
  EXPECT_NE(sink.with_prefix("message_box 5")[0].find("File missing: .\\LIB\\32\\C-84B-E.dll"), std::string::npos)
      << sink.with_prefix("message_box 5")[0];
  EXPECT_TRUE(sink.monitor_has("fatal error: File missing: .\\LIB\\32\\C-84B-E.dll - stop")) << sink.monitor_text;

  // Without clearing, messages from the first stop would still be there when the second is
  // checked.
  sink.clear();
  dir.write("LIB/32/C-84B-E.dll", "not a library\n");
  EXPECT_FATAL_EXIT(LoadCardSets(), 7);
  EXPECT_TRUE(sink.monitor_has("Card dll .\\LIB\\32\\C-84B-E.dll not loaded\n")) << sink.monitor_text;
  // A stopped load must leave no half-made hand set behind.
  EXPECT_EQ(hand_card_set, nullptr);
}

}  // namespace
