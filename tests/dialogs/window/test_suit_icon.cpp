// The suit icon's picture: the grey frame, the white highlight, the light
// face, the symbol in the suit's colour, and a DC left as it was found.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/types.h"
#include "dialogs/suit_icon.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"

namespace {

using SuitIcon = EngineTest;

constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128), kFace = RGB(192, 192, 192),
                   kRed = RGB(192, 0, 0);

TEST_F(SuitIcon, FrameHighlightFaceAndTheSuitsColour) {
  const RECT item = {0, 0, 24, 20};
  for (int suit : {HEARTS, SPADES}) {
    memory_canvas canvas(24, 20, RGB(0, 0, 255));
    paint_suit_icon(canvas.dc, item, suit);
    EXPECT_EQ(canvas.at(0, 10), kWhite);
    EXPECT_EQ(canvas.at(10, 0), kWhite);
    EXPECT_EQ(canvas.at(23, 2), kGrey);
    EXPECT_EQ(canvas.at(2, 19), kGrey);
    EXPECT_EQ(canvas.at(2, 10), kFace);
    if (suit == HEARTS) EXPECT_GT(canvas.count(kRed), 0) << "hearts";
    else EXPECT_EQ(canvas.count(kRed), 0) << "spades";
    EXPECT_EQ(canvas.count(RGB(0, 0, 255)), 0) << "the whole item is painted";
  }
}

TEST_F(SuitIcon, TheDCKeepsItsObjectsAndNothingLeaks) {
  memory_canvas canvas(24, 20);
  const RECT item = {0, 0, 24, 20};
  HGDIOBJ pen = GetCurrentObject(canvas.dc, OBJ_PEN), brush = GetCurrentObject(canvas.dc, OBJ_BRUSH),
          font = GetCurrentObject(canvas.dc, OBJ_FONT);
  paint_suit_icon(canvas.dc, item, DIAMONDS);  // the fonts are made once, on first use
  // Windows counts the objects; wine answers the same figure throughout.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 100; ++i) paint_suit_icon(canvas.dc, item, i % 4);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), font);
}

}  // namespace
