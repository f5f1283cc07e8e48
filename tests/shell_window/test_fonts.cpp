// The fonts by kind: created once, kinds out of range as kind 0, and the
// description reaching the font object.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "graphics/graphics_services.h"
#include "tests/support/engine_fixture.h"

namespace {

class Fonts : public EngineTest {};

TEST_F(Fonts, KindsAreCachedAndOutOfRangeIsKindZero) {
  HFONT zero = GetFont(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(GetFont(0), zero);
  EXPECT_EQ(GetFont(28), zero);
  EXPECT_EQ(GetFont(-1), zero);
  HFONT a = GetFont(22), b = GetFont(23);
  EXPECT_NE(a, b) << "two objects of one description";

  LOGFONTA lf = {};
  ASSERT_EQ(GetObjectA(GetFont(10), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, 700);
  ASSERT_EQ(GetObjectA(GetFont(24), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
}

}  // namespace
