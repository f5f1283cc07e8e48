// The font kinds' descriptions by language, system and screen.
#include <string>

#include <gtest/gtest.h>

#include "graphics/font_table.h"

namespace {

// Checks describe_font(), which turns a font kind and a font_inputs record of language, system and
// screen into a description, and reduce_font_kind(), which bounds the kind. The tests start from
// default inputs, change single fields and compare the result, so a case depends only on the
// fields it sets.
TEST(FontTable, OrdinaryTextByLanguage) {
  font_inputs in;
  font_description d = describe_font(0, in);
  EXPECT_EQ(std::string(d.face), "System");
  EXPECT_EQ(d.height, 0);
  EXPECT_EQ(d.weight, 400);
  EXPECT_EQ(d.charset, 1);
  in.ui_language = POLISH_LANGUAGE;
  in.narrow = true;
  d = describe_font(0, in);
  EXPECT_EQ(std::string(d.face), "Arial");
  EXPECT_EQ(d.weight, 700);
  // 238 is the Windows character set for Eastern Europe. Ordinary text needs it for Polish
  // letters, but kinds 2 and 26 keep their own set.
  EXPECT_EQ(d.charset, 238);
  EXPECT_EQ(d.height, -15);
  in.narrow = false;
  EXPECT_EQ(describe_font(0, in).height, -17);
  EXPECT_EQ(describe_font(12, in).charset, 238);
  EXPECT_EQ(describe_font(2, in).charset, 2) << "symbols keep the symbol set";
  EXPECT_EQ(describe_font(26, in).charset, 1);
}

TEST(FontTable, HeightsFollowTheScreen) {
  // On Windows a negative height is that of the characters, a positive one that of the whole cell,
  // and 0 the default size. The first two rows differ only in the system family, which moves kind
  // 2 from 0 to -19.
  struct row {
    int kind;
    int family;
    bool narrow, tall;
    int xl, mode, size_class;
    int height;
  } rows[] = {
      {2, 3, false, true, 0, 0, 0, 0},    {2, 5, false, true, 0, 0, 0, -19},
      {2, 5, true, false, 0, 0, 0, -15},  {27, 5, true, true, 0, 0, 0, -17},
      {4, 3, true, false, 2, 0, 0, -17},  {3, 5, true, false, 6, 0, 0, -21},
      {3, 5, false, false, 0, 0, 0, -17}, {7, 5, false, false, 0, 3, 1, -13},
      {7, 5, false, false, 0, 0, 0, -9},  {7, 5, false, false, 0, 2, 0, -11},
      {9, 5, false, false, 0, 0, 0, -11}, {9, 5, false, false, 0, 1, 0, -13},
      {8, 5, true, false, 0, 0, 0, -11},  {12, 5, false, false, 0, 0, 0, -13},
      {21, 5, false, false, 6, 0, 0, 16}, {23, 5, false, false, 0, 0, 0, 15},
  };
  for (const row& r : rows) {
    font_inputs in;
    in.windows_family = r.family;
    in.narrow = r.narrow;
    in.tall = r.tall;
    in.xl = r.xl;
    in.screen_mode = r.mode;
    in.font_size_class = r.size_class;
    EXPECT_EQ(describe_font(r.kind, in).height, r.height) << "kind " << r.kind;
  }
}

TEST(FontTable, CardIndicesAndOutOfRangeKinds) {
  font_inputs in;
  // Card metrics are passed in as positive sizes and come out negated: 21 becomes -21.
  in.small_suit = 21;
  in.hand_strip_rank = 12;
  font_description d = describe_font(20, in);
  EXPECT_EQ(std::string(d.face), "Symbol");
  EXPECT_EQ(d.height, -21);
  EXPECT_EQ(describe_font(13, in).height, -12);
  EXPECT_EQ(describe_font(14, in).height, 0) << "a metric of 0: the default size";
  d = describe_font(24, in);
  EXPECT_TRUE(d.fixed_pitch && d.italic);
  EXPECT_EQ(std::string(d.face), "");
  EXPECT_EQ(d.width, 8);
  // Kinds outside 0 to 27 fall back to kind 0, ordinary text.
  for (int kind : {28, -1, 1000}) EXPECT_EQ(reduce_font_kind(kind), 0) << kind;
  EXPECT_EQ(reduce_font_kind(27), 27);
}

}  // namespace
