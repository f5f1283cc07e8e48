// The GDI side of the markup renderer: the process-wide renderer state, the
// painter that draws runs, symbols, boxes and the information icon into a
// device context, and the boxes of the box code.
#include <windows.h>

#include <algorithm>

#include "classlib/gdi.h"
#include "classlib/module.h"
#include "dialogs/dialog_services.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "graphics/info_boxes.h"
#include "shell/markup.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"
#include "shell/window_pos.h"

namespace {

// Draws and measures marked-up text. The markup functions split it into pieces and hand them to a
// painter: gdi_painter puts them on a device context, measuring_painter only notes how far right
// they would reach. Fonts, colours and the choice counter live in one process-wide state, which
// set_rich_text_target fills before drawing and which carries on from line to line, so lines have
// to be drawn in order. The functions that count or list rows run through the same layout and then
// put that state and the device context back.
markup_state g_state;
// The state holds only a flag that a choice window exists; the window itself is kept here for
// gdi_painter.
TMultiTextWindow* g_choice_window = nullptr;

COLORREF fill_colour(char selector) {
  // White is set beforehand, so a selector without a case of its own gives a white fill.
  COLORREF c = RGB(255, 255, 255);
  switch (selector) {
    case 'h': case 'H': GetColorRef(&c, COLOR_TAB_HEADING); break;
    case '1': GetColorRef(&c, COLOR_TAB_ELEM_1); break;
    case '2': GetColorRef(&c, COLOR_TAB_ELEM_2); break;
    case 'b': case 'B': c = RGB(0, 0, 255); break;
    default: break;
  }
  return c;
}

class gdi_painter : public markup_painter {
 public:
  explicit gdi_painter(HDC dc) : dc_(dc), page_(text_code_page(ui_is_polish())) {}

  int draw_run(int x, int y, const char* chars, int length) override {
    if (kind_ == SYMBOL_KIND) {
      // The symbol face may lack the glyph: each is drawn by its own helper.
      int width = 0;
      // Each glyph starts where the widths before it end: with widths 10 and 12 the second is
      // drawn at x + 10, and 22 is returned.
      for (int i = 0; i < length; ++i) width += DrawSymbolGlyph(dc_, static_cast<unsigned char>(chars[i]), x + width, y);
      return width;
    }
    text_out_in_code_page(dc_, x, y, chars, length, page_);
    return text_extent_in_code_page(dc_, chars, length, page_).cx;
  }
  void select_font(int kind, int current_kind) override {
    // A kind out of range changes neither the font nor kind_, so the runs that follow go on as
    // before.
    if (kind < 0 || kind >= MARKUP_NO_KIND) return;
    SelectTextFont(dc_, kind, current_kind);
    // Remembered because draw_run chooses between single symbol glyphs and code page text by it.
    kind_ = kind;
  }
  void set_colour(int code, int current_code) override { SetTextColorForType(dc_, code, current_code); }
  int draw_symbol(int value, int x, int y, int current_kind, int current_code) override {
    return DrawSuitSymbol(dc_, value, x, y, current_kind, current_code, false, 0, false);
  }
  void draw_box(int left, int top, int width, int height, int outline, char fill) override {
    draw_text_box(dc_, left, top, width, height, outline, fill);
  }
  void draw_icon(int x, int y) override {
    // Preset in case no icon size is delivered.
    SIZE size{20, 20};
    GetRoleIconSize(&size, ROLE_ICON_INFO);
    // The blue box has to come first, since the icon is drawn on top of it.
    draw_text_box(dc_, x, y, size.cx, size.cy, 0, 'b');
    DrawRoleIcon(dc_, ROLE_ICON_INFO, x, y);
  }
  // Without a choice window no button is placed, but the width of a missing one is still returned,
  // so the text after it keeps its distance.
  int place_choice(int index, int x, int y) override {
    return g_choice_window ? g_choice_window->PlaceChoiceButton(index, x, y) : MISSING_BUTTON_WIDTH;
  }

 private:
  static constexpr int SYMBOL_KIND = 27;
  HDC dc_;
  UINT page_;
  int kind_ = -1;
};

// Lays a line out without drawing it: the right edge of what it would draw.
class measuring_painter : public markup_painter {
 public:
  explicit measuring_painter(HDC dc) : dc_(dc), page_(text_code_page(ui_is_polish())) {}
  int draw_run(int x, int, const char* chars, int length) override {
    return reach(x, text_extent_in_code_page(dc_, chars, length, page_).cx);
  }
  void select_font(int kind, int current_kind) override {
    // The font is really selected, because text extents depend on it. The row functions therefore
    // save the device context before measuring and restore it afterwards.
    if (kind >= 0 && kind < MARKUP_NO_KIND) SelectTextFont(dc_, kind, current_kind);
  }
  void set_colour(int, int) override {}
  int draw_symbol(int value, int x, int y, int current_kind, int current_code) override {
    // The last argument is true here and false in gdi_painter: the symbol's width is wanted
    // without the symbol being drawn.
    return reach(x, DrawSuitSymbol(dc_, value, x, y, current_kind, current_code, false, 0, true));
  }
  void draw_box(int left, int, int width, int, int, char) override { reach(left, width); }
  void draw_icon(int x, int) override {
    SIZE size{20, 20};
    GetRoleIconSize(&size, ROLE_ICON_INFO);
    reach(x, size.cx);
  }
  // Counts a fixed width and leaves the real button alone, so measuring does not move it.
  int place_choice(int, int x, int) override { return reach(x, MISSING_BUTTON_WIDTH); }
  int right() const { return right_; }

 private:
  // Keeps the furthest right edge, not the latest: a piece of 50 at 0 followed by one of 10 at 30
  // leaves it at 50. The width is passed back so that callers can return it as the advance.
  int reach(int x, int width) {
    right_ = std::max(right_, x + width);
    return width;
  }
  HDC dc_;
  UINT page_;
  int right_ = 0;
};

}  // namespace

void set_rich_text_target(int normal_font, int current_font, int colour, TMultiTextWindow* window) {
  g_state.default_font = normal_font;
  g_state.current_font = current_font;
  g_state.current_colour = colour;
  g_state.choice_window = window != nullptr;
  // Numbering of the choices starts again with each new target.
  g_state.choice_counter = 0;
  g_choice_window = window;
}

namespace {

markup_metrics screen_markup_metrics() {
  markup_metrics m;
  m.u = g_screen.char_width;
  m.size_class = g_screen.width_class;
  m.line_height = get_text_line_height();
  m.printing = is_printing();
  return m;
}

// The characters of the row that starts at `text` in a column ending at
// `right`; the measuring leaves the device context as it was.
int rich_text_row(HDC dc, int x, const char* text, bool markup, int right) {
  // A right edge of zero or less means no column to fit; -1 is then handed on in place of a row
  // length.
  if (right <= 0 || !text) return -1;
  const int saved = SaveDC(dc);
  measuring_painter measurer(dc);
  const int n = markup_row(measurer, g_state, screen_markup_metrics(), x, text, markup, right);
  RestoreDC(dc, saved);
  return n;
}

}  // namespace

int draw_rich_text(HDC dc, int x, int y, const char* text, bool markup, int* line_tenths, int right) {
  gdi_painter painter(dc);
  // The row is measured before markup_line starts, so both begin from the same fonts and colours
  // in g_state.
  return markup_line(painter, g_state, screen_markup_metrics(), x, y, text, markup, line_tenths,
                     rich_text_row(dc, x, text, markup, right));
}

// For a caller that already knows the row's length, for example from rich_text_row_lengths;
// nothing is measured again.
int draw_rich_text_row(HDC dc, int x, int y, const char* text, bool markup, int* line_tenths, int row_length) {
  gdi_painter painter(dc);
  return markup_line(painter, g_state, screen_markup_metrics(), x, y, text, markup, line_tenths, row_length);
}

int count_rich_text_rows(HDC dc, int x, const char* text, bool markup, int right) {
  int rows = 0;
  if (!text) return rows;
  const markup_state kept = g_state;
  const int saved = SaveDC(dc);
  // The rows are laid out as drawn, so that fonts and colours carry from
  // row to row; nothing is drawn and the renderer's state is put back.
  measuring_painter measurer(dc);
  for (const char* p = text; *p; ++rows) {
    const int n = markup_line(measurer, g_state, screen_markup_metrics(), x, 0, p, markup, nullptr,
                              rich_text_row(dc, x, p, markup, right));
    // A result of zero or less would leave p where it is and the loop without an end.
    if (n <= 0) break;
    p += n;
  }
  RestoreDC(dc, saved);
  g_state = kept;
  return rows;
}

// Covers the text up to its first line break, where count_rich_text_rows goes on to the end of the
// text. Each entry is the number of characters its row takes up, markup included, so the entries
// add up to the offset reached.
std::vector<int> rich_text_row_lengths(HDC dc, int x, const char* text, bool markup, int right) {
  std::vector<int> rows;
  if (!text || !*text) return rows;
  const markup_state kept = g_state;
  const int saved = SaveDC(dc);
  measuring_painter measurer(dc);
  for (const char* p = text; *p;) {
    const int n = markup_line(measurer, g_state, screen_markup_metrics(), x, 0, p, markup, nullptr,
                              rich_text_row(dc, x, p, markup, right));
    if (n <= 0) break;
    rows.push_back(n);
    p += n;
    // n is at least 1 here, so p[-1] is the last character of the row just added. A row made of
    // two letters and a line feed ends the list with 3.
    if (p[-1] == '\n' || p[-1] == '\r') break;
  }
  RestoreDC(dc, saved);
  g_state = kept;
  return rows;
}

rich_text_fonts get_rich_text_fonts() { return {g_state.default_font, g_state.current_font, g_state.current_colour}; }

// Takes up the fonts kept by get_rich_text_fonts, without a choice window and with the choice
// counter at zero.
void resume_rich_text(HDC dc, const rich_text_fonts& fonts) {
  set_rich_text_target(fonts.default_font, fonts.current_font, fonts.colour, nullptr);
  // Setting the state does not touch the device context, so font and colour are selected there
  // too; values out of range are left out.
  if (fonts.current_font >= 0 && fonts.current_font < MARKUP_NO_KIND) SelectTextFont(dc, fonts.current_font, true);
  if (fonts.colour >= 0 && fonts.colour < MARKUP_NO_KIND) SetTextColorForType(dc, fonts.colour, true);
}

// The box's own pen is taken out again, so that no pen is left behind per
// box; the stock hollow brush stays selected for the caller.
void draw_text_box(HDC dc, int left, int top, int width, int height, int outline, char fill) {
  const COLORREF colour = fill_colour(fill);
  // Without an outline the pen takes the fill's colour, so the border merges with the box.
  HPEN pen = CreatePen(PS_SOLID, 1, outline != 0 ? RGB(0, 0, 0) : colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  SelectObject(dc, brush);
  // Rectangle leaves out the right and bottom edges: left 10 and width 20 cover the columns 10 to
  // 29.
  Rectangle(dc, left, top, left + width, top + height);
  // Takes the box's brush out of the device context, since a selected brush must not be deleted.
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

int measure_rich_text(HDC dc, const char* text) {
  if (!text) return 0;
  measuring_painter painter(dc);
  markup_state state = g_state;  // the drawing's own state stays as it is
  state.choice_window = false;
  markup_metrics m;
  m.u = g_screen.char_width;
  m.size_class = g_screen.width_class;
  m.line_height = get_text_line_height();
  m.printing = is_printing();
  // Laid out from x = 0, so the right edge reached is the width itself.
  markup_line(painter, state, m, 0, 0, text, true, nullptr);
  return painter.right();
}
