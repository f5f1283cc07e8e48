// The call and card buttons drawn into a memory bitmap: faces, edges, the
// notrump colour and the places of rank and suit.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/types.h"
#include "graphics/bidding_box.h"
#include "shell/screen_metrics.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"

namespace {

// Pixels are compared with these values exactly: light grey is the face, white and grey the lit
// and shaded edges, dark blue the notrump abbreviation, and grey also the digit of a disabled
// button.
constexpr COLORREF WHITE = RGB(255, 255, 255), LIGHT_GREY = RGB(192, 192, 192), GREY = RGB(128, 128, 128),
                   DARK_BLUE = RGB(0, 0, 128);

// A 24-bit bitmap of one button, 40 by 24.
class ButtonDrawing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base set-up, so nothing done there can replace it. The notrump test counts on
    // it: 4 + 8 puts the abbreviation at column 12.
    g_screen.char_width = 8;
  }

  COLORREF at(int x, int y) const { return canvas.at(x, y); }
  // The first column from the left holding a pixel that passes the test; W
  // when none does.
  int first_column(const std::function<bool(COLORREF)>& test) const {
    // Columns form the outer loop, so the first hit is the leftmost whatever its row. A result of
    // W fails the "less than" checks, which thus also prove the colour is there.
    for (int x = 0; x < W; ++x)
      for (int y = 0; y < H; ++y)
        if (test(at(x, y))) return x;
    return W;
  }
  int count(COLORREF colour) const { return canvas.count(colour); }

  static constexpr int W = 40, H = 24;
  const RECT rect = {0, 0, W, H};
  memory_canvas canvas{W, H, RGB(0, 0, 0)};
  HDC dc = canvas.dc;
};

TEST_F(ButtonDrawing, NotrumpIsBlueFromItsPlaceUnlessDisabled) {
  TBidButton button(nullptr, 135, 20);
  button.DrawButton(dc, rect, 0);
  const int blue = first_column([](COLORREF c) { return c == DARK_BLUE; });
  EXPECT_GE(blue, 12) << "the abbreviation starts at 4 + the average width";
  EXPECT_LT(blue, 20);
  EXPECT_LT(first_column([](COLORREF c) { return c == RGB(0, 0, 0); }), 12) << "the black level digit";
  // The disabled draw goes over the first one on the same bitmap, so the zero counts also show
  // that the old blue and black are covered.
  button.DrawButton(dc, rect, 2);
  EXPECT_EQ(count(DARK_BLUE), 0);
  EXPECT_EQ(count(RGB(0, 0, 0)), 0);
  EXPECT_LT(first_column([](COLORREF c) { return c == GREY; }), 12) << "a grey level digit";
}

// The edge samples lie on the outermost pixels, column 39 = W - 1 and row 23 = H - 1, but away
// from the corners, where two edges meet. Pressing swaps top and bottom: white over grey becomes
// grey over white.
TEST_F(ButtonDrawing, EdgesAreRaisedOrPressed) {
  TBidButton button(nullptr, 107, 16);
  button.DrawButton(dc, rect, 0);
  EXPECT_EQ(at(39, 5), GREY);
  EXPECT_EQ(at(5, 23), GREY);
  EXPECT_EQ(at(5, 0), WHITE);
  button.DrawButton(dc, rect, 1);
  EXPECT_EQ(at(0, 5), GREY);
  EXPECT_EQ(at(5, 0), GREY);
  EXPECT_EQ(at(5, 23), WHITE);
  EXPECT_EQ(at(20, 20), LIGHT_GREY);
}

TEST_F(ButtonDrawing, AnEmptyCardButtonIsAPlainGreyFace) {
  TCardButton button(nullptr, 300, NO_CARD);
  button.DrawButton(dc, rect, 0);
  EXPECT_EQ(count(LIGHT_GREY), W * H);
}

TEST_F(ButtonDrawing, TheTensSuitStandsTwoPixelsFurtherRight) {
  auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100; };
  TCardButton ace(nullptr, 300, make_card(RANK_ACE, HEARTS));
  ace.DrawButton(dc, rect, 0);
  const int ace_red = first_column(red);
  // With no red at all ace_red would be W, and the offsets below would point past the bitmap.
  ASSERT_LT(ace_red, W);
  TCardButton ten(nullptr, 301, make_card(8, HEARTS));
  ten.DrawButton(dc, rect, 0);
  EXPECT_EQ(first_column(red), ace_red + 2);
  // Pressed, everything moves one pixel right and down.
  ace.DrawButton(dc, rect, 1);
  EXPECT_EQ(first_column(red), ace_red + 1);
  EXPECT_EQ(at(0, 5), GREY);
}

// The owner-draw calls of both button kinds: a selection presses or releases,
// a whole-item draw keeps a pressed button pressed, and disabled wins. Each
// call paints the button as DrawButton does in the state it keeps.
TEST_F(ButtonDrawing, OwnerDrawCallsKeepTheStateAndPaintIt) {
  struct step {
    bool select;
    UINT item_state;
    int kept;
  };
  // The order matters, as each step starts from the state the last one left. The second carries no
  // flag and stays at 1; the fifth carries none either but falls from 2 to 0, so a disabled state
  // does not outlast the next plain draw.
  const step steps[] = {{true, ODS_SELECTED, 1}, {false, 0, 1}, {true, 0, 0},
                        {false, ODS_DISABLED, 2}, {false, 0, 0}, {false, ODS_DISABLED | ODS_SELECTED, 2}};
  auto pixels = [&] {
    std::vector<COLORREF> p;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) p.push_back(at(x, y));
    return p;
  };
  auto run = [&](auto& button) {
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = rect;
    for (const step& s : steps) {
      SCOPED_TRACE(testing::Message() << "select " << s.select << ", item state " << s.item_state);
      item.itemState = s.item_state;
      if (s.select) button.ODASelect(item);
      else button.ODADrawEntire(item);
      EXPECT_EQ(button.draw_state, s.kept);
      // Copied before DrawButton paints over the same bitmap.
      const std::vector<COLORREF> drawn = pixels();
      button.DrawButton(dc, rect, s.kept);
      EXPECT_EQ(drawn, pixels());
    }
  };
  TBidButton bid(nullptr, 107, 16);
  run(bid);
  TCardButton card(nullptr, 300, make_card(RANK_ACE, HEARTS));
  run(card);
}

}  // namespace

namespace {

// An edit control of id 139 in a plain parent window, as a dialog holds one.
class TypedFields : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent.Attr.Style = WS_POPUP;
    ASSERT_TRUE(parent.Create());
    // For a child window the menu argument carries the control id. The fields in the tests are
    // made with the same id, so what they write can be read back through this handle.
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 200, 20, parent.GetHandle(),
                           reinterpret_cast<HMENU>(139), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
  }
  std::string text() const {
    char t[64];
    GetWindowTextA(edit, t, sizeof t);
    return t;
  }
  void type(const char* t) { SetWindowTextA(edit, t); }

  TWindow parent;
  HWND edit = nullptr;
};

// SetCall returns 1 when the text already names the call, ignoring case, and then leaves it alone;
// otherwise it writes the full name and returns 0. NO_CALL also returns 0 but keeps the text. Call
// numbers are level * 16 + strain: 18 = 16 + 2 is one heart, 34 = 32 + 2 two hearts.
TEST_F(TypedFields, SetCallKeepsATextThatAlreadyNamesTheCall) {
  auto* field = new TBidText(&parent, 139);
  ASSERT_TRUE(field->Create());
  type("1 Heart");
  EXPECT_EQ(field->SetCall(NO_CALL), 0);
  EXPECT_EQ(text(), "1 Heart");
  type("1 heart");
  EXPECT_EQ(field->SetCall(18), 1);
  EXPECT_EQ(text(), "1 heart") << "left as typed";
  type("");
  EXPECT_EQ(field->SetCall(18), 0);
  EXPECT_EQ(text(), "1 Heart");
  EXPECT_EQ(field->SetCall(34), 0);
  EXPECT_EQ(text(), "2 Hearts");
  EXPECT_EQ(field->GetCall(), 34);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), BID_TEXT_LIMIT);
}

TEST_F(TypedFields, ARejectedCallTextShowsTheWarning) {
  auto* field = new TBidText(&parent, 139);
  ASSERT_TRUE(field->Create());
  type("1NT");
  EXPECT_TRUE(field->IsValid(true));
  type("xx");
  EXPECT_FALSE(field->IsValid(true));
  // Exactly one recorded call means that the valid "1NT" raised no box; the check also guards the
  // index below.
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].rfind("message_box 3 ", 0), 0u) << sink.calls[0];
}

// SetCard returns 1 if the field already shows the card in either case, so "SA" stays, while an
// empty field gets "sA". Unlike SetCall with NO_CALL, NO_CARD empties the field, and a second
// NO_CARD finds nothing to change.
TEST_F(TypedFields, SetCardWritesTheCardOrNothing) {
  auto* field = new TCardText(&parent, 139);
  ASSERT_TRUE(field->Create());
  type("SA");
  EXPECT_EQ(field->SetCard(51), 1);
  EXPECT_EQ(text(), "SA");
  type("");
  EXPECT_EQ(field->SetCard(51), 0);
  EXPECT_EQ(text(), "sA");
  EXPECT_EQ(field->SetCard(NO_CARD), 0);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(field->SetCard(NO_CARD), 1);
  type("sY");
  EXPECT_EQ(field->GetCard(), NO_CARD);
  EXPECT_FALSE(field->IsValid(true));
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), CARD_TEXT_LIMIT);
}

}  // namespace
