// The static text and picture controls drawn into a white memory canvas:
// colours and places of pixels, never glyph shapes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/monitor.h"
#include "graphics/static_controls.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/memory_canvas.h"
#include "tests/support/temp_dir.h"

namespace {

// The shared canvas with what the control tests read of it.
struct control_canvas : memory_canvas {
  using memory_canvas::memory_canvas;
  // The lowest row holding a pixel that is not white; -1 for none.
  int lowest_ink() const {
    // Rows are searched from the bottom up, so the first pixel of any other colour settles the
    // answer.
    for (int y = height - 1; y >= 0; --y)
      for (int x = 0; x < width; ++x)
        if (at(x, y) != RGB(255, 255, 255)) return y;
    return -1;
  }
  // The control's id and window handle stay zero here. That is enough for a direct DrawItem call;
  // a test that goes through the parent's message must fill them in.
  DRAWITEMSTRUCT item(int right, int bottom) const {
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_STATIC;
    d.itemAction = ODA_DRAWENTIRE;
    d.hDC = dc;
    d.rcItem = {0, 0, right, bottom};
    return d;
  }
};

// A 24-bit picture of one colour; the information header can be made to
// claim colours or rows that the file does not hold.
std::string solid_bmp(int width, int height, COLORREF colour, uint32_t claimed_colours = 0, int cut_bytes = 0) {
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and become (15 + 3)
  // / 4 * 4 = 16, while 20 pixels take 60 and need no padding.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  // The two headers take 14 + 40 = 54 bytes. Filling with zeros also sets the fields not written
  // below, among them the compression field, where zero means plain pixels.
  std::string file(54 + row * static_cast<size_t>(height), '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    // Bytes are written lowest first, as the bitmap format stores its numbers, whatever the
    // alignment of the offset.
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * i));
  };
  file[0] = 'B', file[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  put32(46, claimed_colours);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Pixels are stored as blue, green, red. The order of the rows does not matter, since they
      // all have one colour.
      char* p = &file[54 + row * static_cast<size_t>(y) + 3 * static_cast<size_t>(x)];
      p[0] = static_cast<char>(GetBValue(colour)), p[1] = static_cast<char>(GetGValue(colour));
      p[2] = static_cast<char>(GetRValue(colour));
    }
  // The headers are already written, so they still claim the full height while the last bytes of
  // the pixel data are gone.
  file.resize(file.size() - static_cast<size_t>(cut_bytes));
  return file;
}

class StaticControls : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    holder = new TWindow(nullptr, "holder");
    holder->Attr.Style = WS_POPUP;
    holder->Attr.X = holder->Attr.Y = 0;
    holder->Attr.W = 300, holder->Attr.H = 100;
    ASSERT_TRUE(holder->Create());
  }
  void TearDown() override {
    delete holder;
    EngineTest::TearDown();
  }
  // The controls are created with the holder as their parent, and the tests do not delete them.
  // Each must be created before its window handle or style is read.
  TMStatic* text(const char* text, int kind) {
    auto* s = new TMStatic(holder, 1121, text, 0, 0, 200, 40, kind);
    EXPECT_TRUE(s->Create());
    return s;
  }
  TWindow* holder = nullptr;
  temp_dir dir;
  // This must stay below dir: members are initialised in the order they are declared, and this one
  // reads dir.path(). It is also destroyed first, while the folder object still exists.
  current_folder here{dir.path()};
};

TEST_F(StaticControls, TextFollowsItsColourEscapeAndLeavesBlack) {
  TMStatic* s = text("\\cRred", 8);
  EXPECT_EQ(GetWindowLongPtrA(s->GetHandle(), GWL_STYLE) & SS_TYPEMASK, SS_OWNERDRAW);
  control_canvas canvas(200, 40);
  // Blue is set beforehand to show that the control does not take over the context's text colour:
  // no blue pixel may appear, and the colour left behind is black, not the blue it found.
  SetTextColor(canvas.dc, RGB(0, 0, 255));
  s->DrawItem(canvas.item(200, 40));
  EXPECT_GT(canvas.count(RGB(192, 0, 0)), 10);
  EXPECT_EQ(canvas.count(RGB(0, 0, 255)), 0);
  EXPECT_EQ(GetTextColor(canvas.dc), 0u);
}

TEST_F(StaticControls, KindTwoFiftyFiveDrawsInTheContextsFont) {
  control_canvas canvas(200, 60);
  // A negative height asks for characters 40 pixels high, not for a cell of that height.
  HFONT big = CreateFontA(-40, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ before = SelectObject(canvas.dc, big);
  text("Wg", 255)->DrawItem(canvas.item(200, 60));
  EXPECT_GT(canvas.lowest_ink(), 30) << "a 40-pixel font reaches far below the system font";
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), big);

  // The same text and the same font in the context, but with kind 8: the control must draw in a
  // smaller font of its own, so the ink ends above row 30.
  control_canvas small(200, 60);
  SelectObject(small.dc, big);
  text("Wg", 8)->DrawItem(small.item(200, 60));
  EXPECT_LT(small.lowest_ink(), 30);
  EXPECT_EQ(GetCurrentObject(small.dc, OBJ_FONT), big) << "the caller's font comes back";
  SelectObject(canvas.dc, before);
  DeleteObject(big);
}

TEST_F(StaticControls, AnAttachedStaticBecomesOwnerDrawnAndItsParentRoutesTheDrawing) {
  HWND item = CreateWindowExA(0, "STATIC", "\\cRx", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 50, 20,
                              holder->GetHandle(), reinterpret_cast<HMENU>(121), GetModuleHandleA(nullptr), nullptr);
  // The plain static above must exist first. This constructor takes no text or place, and Create
  // takes over the window with the same id instead of making a new one.
  auto* s = new TMStatic(holder, 121, 10);
  ASSERT_TRUE(s->Create());
  EXPECT_EQ(s->GetHandle(), item);
  EXPECT_EQ(GetWindowLongPtrA(item, GWL_STYLE) & SS_TYPEMASK, SS_OWNERDRAW);

  control_canvas canvas(50, 20);
  DRAWITEMSTRUCT d = canvas.item(50, 20);
  d.CtlID = 121;
  d.hwndItem = item;
  // The message goes to the parent, not to the control, so red pixels on the canvas prove that the
  // parent passed the drawing on.
  EXPECT_EQ(SendMessageA(holder->GetHandle(), WM_DRAWITEM, 121, reinterpret_cast<LPARAM>(&d)), TRUE);
  EXPECT_GT(canvas.count(RGB(192, 0, 0)), 0);
}

TEST_F(StaticControls, LogoIsCentredUnlessWiderThanItsControl) {
  dir.write("LIB/BITMAPS/BROAD.BMP", solid_bmp(120, 10, RGB(0, 0, 200)));
  dir.write("LIB/BITMAPS/NARROW.BMP", solid_bmp(60, 10, RGB(0, 200, 0)));
  // Both logos are locals, so they are destroyed at the end of the test body, before TearDown
  // deletes their parent.
  TLogo wide(holder, 19, "BROAD");
  TLogo narrow(holder, 19, "NARROW");
  control_canvas canvas(130, 30);
  // The picture is 120 wide and the control 100, so it starts at the left edge and runs past the
  // control to column 119. The canvas is 130 wide to leave room to see that.
  wide.DrawItem(canvas.item(100, 10));
  EXPECT_EQ(canvas.at(0, 5), RGB(0, 0, 200));
  EXPECT_EQ(canvas.at(119, 5), RGB(0, 0, 200));
  EXPECT_EQ(canvas.at(120, 5), RGB(255, 255, 255));

  control_canvas centred(100, 30);
  // Centring gives x = (100 - 60) / 2 = 20, so the picture covers columns 20 to 79, and rows 10 to
  // 19.
  narrow.DrawItem(centred.item(100, 30));
  EXPECT_EQ(centred.at(19, 15), RGB(255, 255, 255));
  EXPECT_EQ(centred.at(20, 15), RGB(0, 200, 0));
  EXPECT_EQ(centred.at(79, 15), RGB(0, 200, 0));
  EXPECT_EQ(centred.at(80, 15), RGB(255, 255, 255));
  EXPECT_EQ(centred.at(50, 9), RGB(255, 255, 255));  // y = (30 - 10) / 2
  EXPECT_EQ(centred.at(50, 10), RGB(0, 200, 0));
  EXPECT_EQ(centred.at(50, 20), RGB(255, 255, 255));
}

TEST_F(StaticControls, MissingOrUnsoundPicturesDrawNothing) {
  // The debug channel is switched on first so that the message about the missing file reaches the
  // test's sink.
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  TLogo missing(holder, 19, "EPRAISE");
  EXPECT_EQ(missing.GetColourCount(), -9);
  EXPECT_TRUE(sink.monitor_has("- cannot open LIB\\BITMAPS\\EPRAISE.BMP\n")) << sink.monitor_text;
  TLogo outside(holder, 19, "..\\..\\secret.bmp");
  EXPECT_EQ(outside.GetColourCount(), -9);

  // The first file claims 300 colours; the second lacks 10 of its 10 * 60 = 600 pixel bytes.
  dir.write("LIB/BITMAPS/COLOURS.BMP", solid_bmp(20, 10, RGB(200, 0, 0), 300));
  dir.write("LIB/BITMAPS/SHORT.BMP", solid_bmp(20, 10, RGB(200, 0, 0), 0, 10));
  TLogo colours(holder, 19, "COLOURS");
  TLogo short_rows(holder, 19, "SHORT");
  control_canvas canvas(40, 20);
  for (TLogo* logo : {&missing, &outside, &colours, &short_rows}) logo->DrawItem(canvas.item(40, 20));
  EXPECT_EQ(canvas.count(RGB(255, 255, 255)), 40 * 20);
}

}  // namespace
