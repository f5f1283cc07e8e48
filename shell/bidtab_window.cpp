// The bidding-table window and its owner-drawn list of rows.
#include "shell/bidtab_window.h"

#include <algorithm>
#include <cstring>

#include "classlib/application.h"
#include "core/monitor.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_model.h"
#include "shell/bidtab_plan.h"
#include "shell/mdi_client.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

// Shows one overview at a time in a window with an optional heading panel above an owner-drawn
// list. open_bidtab_window closes the old window, builds the new one from the computed layout and
// creates it; SetupWindow then fills the list and EvSize places the children. The list stores
// pointers to the overview's rows, not copies, so the overview must outlive the window. This
// pointer names the current window and is null when there is none.
TBidTabWindow* bidtab_window = nullptr;

namespace {

constexpr int LIST_ID = 981;
constexpr int BIDTAB_ICON = 3;
constexpr int TAB_HEADING = 59, TAB_ELEM_1 = 60, TAB_ELEM_2 = 61;
constexpr int FORMATTED_LINE_MAX = 127;  // what DrawFormattedText takes

COLORREF table_colour(int index) {
  COLORREF c;
  GetColorRef(&c, index);
  return c;
}

// Draws each line of text, one line height apart; a line longer than the
// formatted drawing takes is cut.
void draw_lines(HDC dc, const char* text, int alignment, int left, int right, int top, int line_height) {
  int k = 0;
  // An empty line still takes up one line height, while a line feed at the very end of the text
  // draws nothing more.
  for (const char* line = text; *line; ++k) {
    const char* end = std::strchr(line, '\n');
    const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    char buffer[FORMATTED_LINE_MAX + 1];
    // The cut leaves room for the terminator: a line of 200 characters is drawn as its first 127.
    const size_t n = std::min<size_t>(length, FORMATTED_LINE_MAX);
    std::memcpy(buffer, line, n);
    buffer[n] = '\0';
    DrawFormattedText(dc, alignment, buffer, 255, 255, left, right, top + 2 + k * line_height);
    if (!end) break;
    line = end + 1;
  }
}

}  // namespace

// ---- TBidTabList --------------------------------------------------------------

TBidTabList::TBidTabList(TWindow* parent, int id, int x, int y, int width, int height, int columns)
    : TListBox(parent, id), line_height(get_text_line_height()),
      left_columns(bidtab_left_columns(columns, g_screen.screen_mode, g_screen.char_width)) {
  // The list has no LBS_HASSTRINGS, so the pointer passed with LB_ADDSTRING is kept as the item's
  // data. The variable style makes Windows ask for each row's height, and LBS_NOINTEGRALHEIGHT
  // keeps the list at exactly the size it is given.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE |
               LBS_NOINTEGRALHEIGHT;
  Attr.X = x, Attr.Y = y, Attr.W = width, Attr.H = height;
}

HWND TBidTabList::PerformCreate() { return CreateOwnClass("LISTBOX"); }

void TBidTabList::MeasureItem(MEASUREITEMSTRUCT& item) {
  // A row without data keeps the height already in the structure. Only the right text decides the
  // height, as in the window's layout.
  if (!item.itemData) return;
  item.itemHeight = static_cast<UINT>(bidtab_row_height(bidtab_right_text(reinterpret_cast<const void*>(item.itemData)),
                                                        line_height));
}

void TBidTabList::DrawItem(const DRAWITEMSTRUCT& item) {
  // Windows sends item -1 when an empty list has to show its focus; there is no row to draw then.
  if (item.itemID == static_cast<UINT>(-1) || !item.itemData) return;
  const void* row = reinterpret_cast<const void*>(item.itemData);
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  // The left column ends at a fixed pixel position: 8 columns of 10 pixels put the dividing line
  // at 80.
  const int xs = left_columns * g_screen.char_width;
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(table_colour(item.itemID % 2 ? TAB_ELEM_2 : TAB_ELEM_1));
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  // The second rectangle covers the left part of the first, and its right edge becomes the line
  // between the columns.
  Rectangle(dc, r.left, r.top, xs, r.bottom);
  SelectTextFont(dc, bidtab_font_kind(g_screen.screen_cx, g_screen.screen_mode, g_screen.char_width), 255);
  SetBkMode(dc, TRANSPARENT);
  SetTextColorForType(dc, 0, 255);
  const char* left = bidtab_left_text(row);
  const char* right = bidtab_right_text(row);
  if (*left) draw_lines(dc, left, 0, r.left + 4, xs, r.top, line_height);
  if (*right) draw_lines(dc, right, 1, xs + 4, r.right, r.top, line_height);
  // The saved state must return before the brush is deleted, because a GDI object cannot be
  // deleted properly while it is selected in a device context.
  RestoreDC(dc, saved);
  DeleteObject(brush);
}

// ---- TBidTabWindow --------------------------------------------------------------

const TResponseTable& TBidTabWindow::Table() {
  static const TResponseTable table{"TBidTabWindow", &TWindow::Table(),
                                    {ev_message<&TBidTabWindow::EvSize>(WM_SIZE)}};
  return table;
}

TBidTabWindow::TBidTabWindow(const overview_item* overview) : TWindow(nullptr), item(overview) {
  bidtab_layout_input in = {};
  in.screen_mode = g_screen.screen_mode;
  in.char_width = g_screen.char_width, in.char_height = g_screen.char_height;
  in.button_height = g_layout.button_height;
  in.play_left = g_layout.window_rect[0], in.play_top = g_layout.window_rect[1];
  in.table_left = g_layout.table_rect[0], in.table_bottom = g_layout.table_rect[3];
  in.frame_x = GetSystemMetrics(SM_CXFRAME), in.frame_y = GetSystemMetrics(SM_CYFRAME);
  in.line_height = get_text_line_height();
  // The rectangle goes into Attr here because it must be known before Create makes the window.
  const bidtab_layout g = bidtab_window_layout(in, *item);
  monitor_print(CH_DEBUG, " -- BidTab - X %d Y %d W %d H %d, heading %d\n", g.x, g.y, g.width, g.height,
                g.heading_units);
  Attr.X = g.x, Attr.Y = g.y, Attr.W = g.width, Attr.H = g.height;
  heading_height = g.heading_height;
  // The layout gives a height above 0 only for a heading with text, so the pointers followed here
  // are not null.
  if (heading_height > 0) {
    heading_window = new TMultiTextWindow(this, TW_PANEL, false, false, item->heading->text);
    heading_window->SetBackground(table_colour(TAB_HEADING));
  }
  // The 30 by 30 size is provisional; EvSize gives the list its real place.
  list = new TBidTabList(this, LIST_ID, 0, 0, 30, 30, g.left_columns);
}

TBidTabWindow::~TBidTabWindow() {
  // The heading window and the list are child objects: the window tree
  // deletes them.
  if (bidtab_window == this) bidtab_window = nullptr;
}

void TBidTabWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (!list || !list->GetHandle()) return;
  for (const overview_elem* e = item->first; e; e = e->next)
    SendMessageA(list->GetHandle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
  list->SetSelIndex(-1);
  RECT client{};
  GetClientRect(GetHandle(), &client);
  // The children have their handles now, so they are laid out once directly, without waiting for
  // the user to resize the window.
  EvSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

LRESULT TBidTabWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The list's rows are measured as they are added, before the list object
  // has its window handle.
  if (msg == WM_MEASUREITEM && wp == LIST_ID && list) {
    list->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
    return TRUE;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

LRESULT TBidTabWindow::EvSize(WPARAM type, LPARAM size) {
  const LRESULT result = DefaultProcessing(WM_SIZE, type, size);
  const int cx = LOWORD(size), cy = HIWORD(size);
  // With m 4, g 6, a heading of 20 and a client area of 300 by 400, the heading panel takes y 6 to
  // 32 and the list y 32 to 394, which leaves g free at the bottom.
  const int m = g_layout.box_text_indent, g = g_layout.box_line_unit, hh = heading_height;
  if (heading_window && heading_window->GetHandle())
    SetWindowPos(heading_window->GetHandle(), nullptr, m + 1, g, cx - 2 * m - 3, hh + g, SWP_NOZORDER | SWP_NOACTIVATE);
  if (list && list->GetHandle()) {
    SetWindowPos(list->GetHandle(), nullptr, m, hh + 2 * g, cx - 2 * m, cy - hh - 3 * g, SWP_NOZORDER | SWP_NOACTIVATE);
    // A new width moves each row's right border, so the whole list is redrawn.
    InvalidateRect(list->GetHandle(), nullptr, TRUE);
  }
  return result;
}

void open_bidtab_window(const overview_item* item) {
  // The old window goes first, even for a null item, which therefore simply closes it.
  close_bidtab_window();
  if (!item) return;
  auto* w = new TBidTabWindow(item);
  bidtab_window = w;
  // Style and caption are set before Create, which builds the window from them.
  w->Attr.Style = WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  w->SetCaption(item->title ? item->title : "");
  if (!w->Create()) {
    // The destructor also sets bidtab_window back to null, so no pointer to the failed window
    // remains.
    delete w;
    return;
  }
  if (HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(BIDTAB_ICON)))
    SendMessageA(w->GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

void close_bidtab_window() {
  TBidTabWindow* w = bidtab_window;
  if (!w) return;
  // The pointer is cleared before Destroy, so a second call during the destruction finds no window
  // and returns.
  bidtab_window = nullptr;
  w->Destroy();
  if (TApplication* app = TApplication::Current()) {
    app->Condemn(w);
  } else {
    // Without an application object there is nothing to hand the window to, so it is deleted at
    // once.
    delete w;
  }
}
