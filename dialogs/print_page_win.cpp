// The printed page drawn onto a device context from its portable layout,
// and the print job.
#include "dialogs/print_page_win.h"

#include <functional>
#include <string>
#include <vector>

#include "core/timing.h"
#include "dialogs/print_page.h"
#include "graphics/card_metrics.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_step_run.h"
#include "platform/platform.h"
#include "shell/hand_window.h"
#include "shell/play_access.h"
#include "shell/text_window.h"

namespace {

// Takes a print job from the choice of printer to the finished sheets. run_printing leads the job
// through choose, begin, the caller's drawing and finish; for the deal page the drawing is
// print_page, which first lays out every item and then draws the list. Measuring and drawing use
// the same device context, so the widths match the printer. The selected font and the rich text
// target are shared state that many calls change, which is why they are set again at several
// points.
constexpr int PRINT_FONT = 21;
win_print_port* g_test_port = nullptr;

class dc_measurer : public print_measurer {
 public:
  // Only scratch_ is owned and deleted here; dc belongs to the caller and must outlive the
  // measurer. The mapping is copied once, so dc needs its page mapping before this runs.
  explicit dc_measurer(HDC dc) : dc_(dc), scratch_(CreateCompatibleDC(dc)) {
    // The scratch copy takes the page's mapping, so heights come out in logical units.
    SetMapMode(scratch_, MM_ISOTROPIC);
    SIZE w{}, v{};
    GetWindowExtEx(dc, &w);
    GetViewportExtEx(dc, &v);
    SetWindowExtEx(scratch_, w.cx, w.cy, nullptr);
    SetViewportExtEx(scratch_, v.cx, v.cy, nullptr);
  }
  ~dc_measurer() override { DeleteDC(scratch_); }
  dc_measurer(const dc_measurer&) = delete;
  dc_measurer& operator=(const dc_measurer&) = delete;

  int text_width(const char* t) override {
    SIZE s{};
    GetTextExtentPoint32A(dc_, t, lstrlenA(t), &s);
    return s.cx;
  }
  int symbol_width(int suit) override {
    const int w = DrawSuitSymbol(dc_, suit, 0, 0, PRINT_FONT, 0, false, 0, true);
    // text_width measures in whatever font is selected, so the printing font is put back after the
    // symbol call.
    SelectTextFont(dc_, PRINT_FONT, true);
    return w;
  }
  int blank_height(int font_kind) override {
    // The font stays selected afterwards, and a text_width that follows would measure in it.
    SelectTextFont(dc_, font_kind, true);
    SIZE s{};
    GetTextExtentPoint32A(dc_, " ", 1, &s);
    return s.cy;
  }
  int line_tenths(const std::string& line, int font_kind) override {
    set_rich_text_target(font_kind, font_kind, 0, nullptr);
    // Ten tenths is one plain line, the height reported unless the renderer changes it. Drawing
    // goes to the scratch context, so no ink reaches the sheet.
    int tenths = 10;
    draw_rich_text(scratch_, 0, 0, line.c_str(), true, &tenths);
    return tenths;
  }
  std::vector<std::string> line_rows(const std::string& line, int font_kind, int x, int right) override {
    // Measured on the page's own device context, in the line's font.
    const int saved = SaveDC(dc_);
    SelectTextFont(dc_, font_kind, true);
    set_rich_text_target(font_kind, font_kind, 0, nullptr);
    std::vector<std::string> rows;
    // The lengths are consecutive pieces of the line: 12 and 9 give the characters from 0 to 11
    // and from 12 to 20.
    size_t at = 0;
    for (const int n : rich_text_row_lengths(dc_, x, line.c_str(), true, right)) {
      rows.push_back(line.substr(at, static_cast<size_t>(n)));
      at += static_cast<size_t>(n);
    }
    RestoreDC(dc_, saved);
    // Callers get at least one row, even when the renderer reports no lengths.
    if (rows.empty()) rows.push_back(line);
    return rows;
  }

 private:
  HDC dc_;
  HDC scratch_;
};

// Gives null when the seat's window is missing or is of another class, so callers test the result.
TPlayer* hand_window(int seat) { return dynamic_cast<TPlayer*>(get_player_window(seat)); }

print_hand_extents hand_extents() {
  // Both arrays start at zero, and a seat without a hand window keeps zero widths.
  print_hand_extents e{fixed_card_metrics.width, fixed_card_metrics.height, {}, {}};
  for (int seat = 0; seat < 4; ++seat)
    if (TPlayer* p = hand_window(seat)) {
      e.row_width[seat] = p->GetRowExtent(true);
      e.widest_suit[seat] = p->GetWidestSuitExtent(true);
    }
  return e;
}

void draw_frame(HDC dc, const print_item& i) {
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // The hollow brush leaves the inside untouched, so a frame does not cover items drawn before it.
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, i.x, i.y, i.x2, i.y2);
  // The old objects go back first, because GDI does not delete a pen that is still selected.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

void draw_box(HDC dc, const print_item& i) {
  COLORREF colour = 0;
  GetColorRef(&colour, i.value);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetBkMode(dc, TRANSPARENT);
  // The solid brush covers what lies beneath, so text inside a box has to come later in the item
  // list.
  Rectangle(dc, i.x, i.y, i.x2, i.y2);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

// False when a new sheet could not be started (the job has reported it).
bool draw_items(print_job& job, HDC dc, const std::vector<print_item>& items) {
  // The fonts and colour each line item left, for the next row of its line.
  std::vector<rich_text_fonts> fonts_after(items.size(), rich_text_fonts{PRINT_FONT, PRINT_FONT, 0});
  for (size_t k = 0; k < items.size(); ++k) {
    const print_item& i = items[k];
    switch (i.kind) {
      case PI_TEXT:
        SelectTextFont(dc, PRINT_FONT, true);
        SetTextColorForType(dc, 0, true);
        TextOutA(dc, i.x, i.y, i.text.c_str(), static_cast<int>(i.text.size()));
        break;
      case PI_SYMBOL:
        DrawSuitSymbol(dc, i.value, i.x, i.y, PRINT_FONT, 0, false, 0, false);
        SelectTextFont(dc, PRINT_FONT, true);
        break;
      case PI_HAND:
        if (TPlayer* p = hand_window(i.value)) p->PaintSuits(dc, POINT{i.x, i.y});
        break;
      case PI_LINE: {
        // Fonts are known only for items already drawn, so a row may resume just from an earlier
        // one; otherwise it starts as a new line.
        if (i.row_of >= 0 && static_cast<size_t>(i.row_of) < k) {
          resume_rich_text(dc, fonts_after[static_cast<size_t>(i.row_of)]);
        } else {
          // A line starts in its own font, the one its rows were measured in.
          resume_rich_text(dc, rich_text_fonts{i.value, i.value, 0});
        }
        SetBkMode(dc, TRANSPARENT);
        // The row's codes read on into the rest of its line, as on screen.
        const std::string line = i.text + i.rest;
        int tenths = 10;
        // The last argument limits the drawing to this row: a row of 40 characters with a rest of
        // 25 passes 65 characters and the limit 40.
        draw_rich_text_row(dc, i.x, i.y, line.c_str(), true, &tenths, static_cast<int>(i.text.size()));
        fonts_after[k] = get_rich_text_fonts();
        break;
      }
      case PI_FRAME: draw_frame(dc, i); break;
      case PI_BOX: draw_box(dc, i); break;
      case PI_SHEET: {
        // A y one past the page end makes the job start a new sheet. The y it hands back is not
        // used, since the items after this one carry their own positions.
        int y = print_page_end() + 1;
        if (!job.new_page_if_full(&y)) return false;
        break;
      }
      default: break;
    }
  }
  return true;
}

}  // namespace

void print_page(print_job& job, HDC dc, int form, int options) {
  SelectTextFont(dc, PRINT_FONT, true);
  SetTextColorForType(dc, 0, true);
  // Without the hand windows the pictures cannot be painted: text with symbols.
  if (form == PRINT_PICTURES && (!hand_window(NORTH) || !hand_window(EAST))) form = PRINT_TEXT_SYMBOLS;
  dc_measurer m(dc);
  std::vector<print_item> items;
  lay_out_print_page(form, options, get_cards_item_hand_count(), hand_extents(), m, &items);
  if (options & PRINT_EXPLANATIONS) {
    SelectTextFont(dc, PRINT_FONT, true);
    // This follows the page layout, which leaves in next_y the place where the explanations begin.
    lay_out_print_texts(get_print_texts(), m, &items);
  }
  // The result can be dropped, because a failed sheet is also recorded in the job and run_printing
  // asks for it before finish.
  draw_items(job, dc, items);
  // Line items leave the target in their own fonts; this returns it to the printing font.
  set_rich_text_target(PRINT_FONT, PRINT_FONT, 0, nullptr);
}

void set_print_port_for_test(win_print_port* port) { g_test_port = port; }

void run_printing(HWND owner, const std::function<void(print_job&, HDC)>& draw) {
  // Declared before the job so that it is destroyed after it: the job's destructor still calls the
  // port.
  win_print_port system_port;
  win_print_port& port = g_test_port ? *g_test_port : system_port;
  print_job job(port);
  if (!job.choose(owner)) return;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (job.begin(windows_family, plat_getenv("PAGEZOOM"))) {
    draw(job, port.dc());
    // A failed job has already aborted its document and released the printer.
    if (!job.failed()) job.finish();
  }
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void run_print_job(HWND owner, int form, int options) {
  // Capturing by reference works because run_printing calls the function before it returns.
  run_printing(owner, [&](print_job& job, HDC dc) { print_page(job, dc, form, options); });
}
