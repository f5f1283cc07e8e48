// The table centre window: paints the background, the auction diagram, the
// centre text box, the trick's cards and the turn arrows, and draws a new
// call, comment, card or marker at once on its own device context.
// The engine's language header comes before <windows.h>, whose LANG_*
// macros would otherwise rename its constants.
#include "core/language.h"

#include "shell/table_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "graphics/card_drawing.h"
#include "graphics/card_metrics.h"
#include "graphics/graphics_services.h"
#include "graphics/palette.h"
#include "lessons/lesson_game_flow.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_step_run.h"
#include "shell/hand_window.h"
#include "shell/play_window.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

namespace {

// Draws the table centre and holds the state a repaint needs: the turn marker, the trick's cards,
// the centre text with its call or card, and the flags that hide parts. Some updates change that
// state and invalidate the window, so that Paint rebuilds the picture; others also draw at once
// through a short-lived table_dc. Positions come from the plan functions, fed by input() and by
// geometry_, which is worked out at construction, at setup and on each resize. State is stored
// even while there is no window handle, so the first paint shows it.
constexpr int BG_PLAYW = 1, BG_TABLE = 2, BG_TABLE_BID = 5, VULN_RED = 26, SELINE_COLOR = 48;
constexpr int COMPUTER = 2;
constexpr int NO_KIND = 255;

// A stop box kept by a bid notification, erased by the next call shown.
bool g_pending_stop_erase = false;

COLORREF colour(int index) {
  COLORREF c = 0;
  GetColorRef(&c, index);
  return c;
}

// A client device context with the program palette, given back on leaving.
class table_dc {
 public:
  // GetDC can fail, so the object may hold no context; callers test get() before drawing.
  explicit table_dc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    if (dc_) SelectProgramPalette(dc_);
  }
  // The palette goes back first, because the context may not be used after ReleaseDC.
  ~table_dc() {
    if (!dc_) return;
    RestoreDefaultPalette(dc_);
    ReleaseDC(hwnd_, dc_);
  }
  // A copy would release the same context a second time.
  table_dc(const table_dc&) = delete;
  table_dc& operator=(const table_dc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

void rounded(HDC dc, const tc_rect& r, int corner) { RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner); }

int text_width(HDC dc, const char* text, int length) {
  SIZE size{0, 0};
  // An empty text skips the measurement and keeps the zero width set above.
  if (length > 0) GetTextExtentPoint32A(dc, text, length, &size);
  return size.cx;
}

// The width DrawCall gives a call, measured on a memory device context with
// the same font so that nothing shows on the table.
int call_width(HDC dc, int call, char style) {
  // Yields 0 when no memory context can be made, so the caller's box then gets no room for the
  // call.
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return 0;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ old_bitmap = bitmap ? SelectObject(memory, bitmap) : nullptr;
  // A new memory context starts with the system font; borrowing the font of dc makes the measured
  // width match the later drawing.
  HGDIOBJ old_font = SelectObject(memory, GetCurrentObject(dc, OBJ_FONT));
  const int width = DrawCall(memory, call, 0, 0, 0, 0, style);
  SelectObject(memory, old_font);
  // A bitmap still selected into a context cannot be deleted, so the old one is put back first.
  if (old_bitmap) SelectObject(memory, old_bitmap);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  return width;
}

int current_bid_delay_play_delay() {
  int delay = 0;
  get_delay(&delay);
  return delay;
}

}  // namespace

TTable::TTable(TPlayWindow* parent) : TWindow(parent), play_(parent) {
  monitor_print(CH_DEBUG, "--> TTable\n");
  Attr.Style = WS_CHILD | WS_VISIBLE;
  const int32_t* r = g_layout.table_rect;
  // Filled before ComputeGeometry runs, because input() takes the size from Attr as long as there
  // is no handle.
  Attr.X = r[0], Attr.Y = r[1], Attr.W = r[2] - r[0], Attr.H = r[3] - r[1];
  ComputeGeometry();
  monitor_print(CH_DEBUG, "<-- TTable\n");
}

table_input TTable::input() const {
  table_input in;
  in.width = Attr.W, in.height = Attr.H;
  // With a handle the client rectangle replaces the Attr size, so the geometry follows the window
  // as it really is.
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    in.width = r.right, in.height = r.bottom;
  }
  in.max_width = hand_card_metrics.max_width, in.max_height = hand_card_metrics.max_height;
  in.card_width = hand_card_metrics.width, in.card_height = hand_card_metrics.height;
  in.margin_x = g_layout.table_gap_x, in.margin_y = g_layout.row_gap_y;
  in.screen_mode = g_screen.screen_mode;
  in.char_width = g_screen.char_width, in.char_height = g_screen.char_height;
  in.tall = g_screen.tall_text != 0, in.extra_line = g_screen.font_step;
  in.box_indent = g_layout.box_text_indent, in.box_line_unit = g_layout.box_line_unit;
  return in;
}

void TTable::ComputeGeometry() { geometry_ = compute_table_geometry(input()); }

void TTable::SetupWindow() {
  TWindow::SetupWindow();
  // Repeats the constructor's calculation, which had only the planned size to work from.
  ComputeGeometry();
}

LRESULT TTable::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      EvEraseBkgnd(reinterpret_cast<HDC>(wp));
      // A nonzero answer tells Windows that the background is done, so it does not erase again
      // with the class brush.
      return 1;
    case WM_SIZE:
      // The new places must be known before the next paint, since Paint reads geometry_ and does
      // not recompute it.
      ComputeGeometry();
      break;
    case WM_LBUTTONUP:
      // Seat 255: the play window plays on without looking for a hand.
      if (parent_ && parent_->GetHandle()) SendMessageA(parent_->GetHandle(), PWM_HANDCLICK, 255, 0);
      return 0;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

void TTable::EvEraseBkgnd(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  // The corners outside the rounded table show the play window's colour,
  // not whatever the screen held there.
  PaintPaletteBackground(dc, r, BG_PLAYW);
  SelectProgramPalette(dc);
  HPEN pen = CreatePen(PS_SOLID, 1, colour(SELINE_COLOR));
  HBRUSH brush = CreateSolidBrush(colour(BG_TABLE));
  HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
  // The corner ellipse grows with the card set: a nominal card height of 96 gives 16 pixels.
  const int corner = hand_card_metrics.max_height / 6;
  RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
  // Pen and brush must be out of the context before they are deleted.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
  RestoreDefaultPalette(dc);
}

void TTable::Paint(HDC dc, bool, const RECT&) {
  // DrawBidCell appends an entry for each cell it draws; without this, every repaint would add the
  // whole auction again.
  cells_.clear();
  SelectTextFont(dc, 0, NO_KIND);
  if (marker_ != 255) DrawTurnMarker(dc, marker_, false);
  SelectProgramPalette(dc);
  SetBkColor(dc, RGB(255, 255, 255));
  const int g = get_gstat();
  // The diagram shows in states 3 and 4, in state 8 during a review that stands before the first
  // trick, and in state 5 when the cards item has exactly one hand.
  if (g == 3 || g == 4 || (g == 8 && review_mode != 0 && review_trick < 0) ||
      (g == 5 && get_cards_item_hand_count() == 1))
    DrawBids(dc);
  // No wipe is asked for here, as the background has been erased before painting.
  draw_table_centre(dc, false);
  RestoreDefaultPalette(dc);
  if (g > 5)
    for (int seat = 0; seat < 4; ++seat) DrawPlayedCard(dc, seat);
}

// ---- played cards -----------------------------------------------------------

void TTable::DrawPlayedCard(HDC dc, int seat) {
  const int card = cards_.card[seat];
  if (card == 255) return;
  SetBkColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  const int position = play_ ? play_->PositionOfSeat(seat) : seat;
  // The mask keeps the index inside the four places whatever position comes back.
  const tc_point at = geometry_.card_places[position & 3];
  SelectCardColors(dc, make_shown_card(card, cards_.mark[seat]), at.x, at.y, CARD_KIND_SINGLE, true);
}

void TTable::repaint_card_place(int seat) {
  if (!handle_) return;
  const int position = play_ ? play_->PositionOfSeat(seat) : seat;
  const tc_point at = geometry_.card_places[position & 3];
  // The rectangle uses the drawn card size, not the nominal one. Invalidating it with erase lets
  // the table colour replace a card that was taken away.
  RECT r{at.x, at.y, at.x + hand_card_metrics.width, at.y + hand_card_metrics.height};
  InvalidateRect(handle_, &r, TRUE);
}

void TTable::SetPlayedCard(int seat, int card, int mark) {
  // The stored cards change before anything is invalidated, because the paint forced below reads
  // them. The list is empty for a seat above 3, and then nothing is repainted.
  const std::vector<int> repaint = set_played_card(&cards_, seat, card, mark);
  for (int s : repaint) repaint_card_place(s);
  // One UpdateWindow after all places are marked paints them together and before returning, so the
  // card is visible at once.
  if (handle_ && !repaint.empty()) UpdateWindow(handle_);
}

// Leaves the screen alone; the old cards stay visible until something repaints them. ClearTrick is
// the variant that repaints immediately.
void TTable::ResetTrickCards() { cards_ = played_cards{}; }

void TTable::ClearTrick() {
  cards_ = played_cards{};
  if (!handle_) return;
  InvalidateRect(handle_, nullptr, TRUE);
  UpdateWindow(handle_);
}

screen_point TTable::GetPlayedCardScreenPos(int seat) {
  POINT p{0, 0};
  // For a seat outside 0-3 the point stays at the client origin, so the answer is the table's top
  // left corner. Without a handle the client coordinates come back unconverted.
  if (seat >= 0 && seat <= 3) {
    const int position = play_ ? play_->PositionOfSeat(seat) : seat;
    p = {geometry_.card_places[position & 3].x, geometry_.card_places[position & 3].y};
  }
  if (handle_) ClientToScreen(handle_, &p);
  return {p.x, p.y};
}

void TTable::Refresh() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TTable::RefreshAfterTrick() { Refresh(); }

void TTable::RefreshAfterReview() {
  const int g = get_gstat();
  // Refresh only queues a repaint, so the arrows are wiped directly to vanish at once.
  if ((g == 7 || g == 8) && marker_ != 255 && handle_) {
    table_dc dc(handle_);
    if (dc.get()) DrawTurnMarker(dc.get(), marker_, true);
  }
  // Forgotten before the repaint is handled, or Paint would draw the arrows again.
  if (g == 7 || g == 8) marker_ = 255;
  Refresh();
}

// ---- turn marker -------------------------------------------------------------

void TTable::SetTurnMarker(int seat, bool erase) {
  // 255 is tested first because masking it gives 3, which would look up the kind of a real seat.
  const bool shown = seat != 255 && marker_visible(get_seat_kind(seat & 3), get_gstat());
  const marker_move m = plan_turn_marker(marker_, seat, erase, shown);
  if (handle_ && (m.erase_old || m.draw_seat != 255)) {
    table_dc dc(handle_);
    if (dc.get()) {
      // The wipe uses marker_, which still names the old seat here, and comes before the new
      // arrows so that it cannot damage them.
      if (m.erase_old) DrawTurnMarker(dc.get(), marker_, true);
      if (m.draw_seat != 255) DrawTurnMarker(dc.get(), m.draw_seat, false);
    }
  }
  marker_ = m.marker;
}

void TTable::DrawTurnMarker(HDC dc, int seat, bool erase) {
  if (seat < 0 || seat > 3) {
    monitor_print(CH_SYSERR, "invalid player number %d\n", seat);
    return;
  }
  const int position = play_ ? play_->PositionOfSeat(seat) & 3 : seat;
  RECT c;
  GetClientRect(handle_, &c);
  const auto corners = turn_arrow_corners({c.left, c.top, c.right, c.bottom}, hand_card_metrics.max_width,
                                          hand_card_metrics.max_height, position);
  if (erase) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour(BG_TABLE));
    HBRUSH brush = CreateSolidBrush(colour(BG_TABLE));
    HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
    // Rectangle leaves out its right and bottom coordinates, so each wipe covers 14 by 14 pixels
    // from the arrow's corner.
    for (const tc_point& at : corners) Rectangle(dc, at.x, at.y, at.x + 14, at.y + 14);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
    return;
  }
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(WHITE_PEN));
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const auto& shape = turn_arrow_shape(position);
  for (const tc_point& at : corners) {
    POINT points[9];
    // The shape holds offsets, so one outline serves both corners: an offset of 5 at a corner x of
    // 100 lands on 105.
    for (int i = 0; i < 9; ++i) points[i] = {at.x + shape[i].x, at.y + shape[i].y};
    Polygon(dc, points, 9);
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
}

// ---- auction diagram ---------------------------------------------------------

int TTable::column_preference() const {
  const uint32_t flags = get_preference_flags();
  // If both preferences are set, West wins. The result is the code that column_offset and
  // first_column_seat expect.
  if (flags & PREF_BIDDING_START_WEST) return 1;
  if (flags & PREF_BIDDING_START_SOUTH) return 2;
  return 0;
}

void TTable::DrawAuctionHeader(HDC dc) {
  if (auction_hidden_ || get_gmode() == GM_MINI || gridless_) return;
  const table_geometry_values& g = geometry_;
  const int s = g_screen.screen_mode, cw = g_screen.char_width, v = g.column_step(), r = g.row_height;
  SelectTextFont(dc, 3, NO_KIND);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetBkColor(dc, colour(BG_TABLE_BID));
  HBRUSH fill = CreateSolidBrush(colour(BG_TABLE_BID));
  HGDIOBJ old_brush = SelectObject(dc, fill);
  int seat = first_column_seat(get_dealer(), column_preference());
  for (int c = 0; c < 4; ++c) {
    // Each box is narrower than its column by the screen mode, which leaves the gap between
    // headings: a step of 60 in mode 3 gives a box 57 wide.
    const tc_rect box{g.column_left[c], g.header_top, g.column_left[c] + v - s, g.header_top + r};
    // Needed on every pass, since the previous one ended with the hollow brush selected.
    SelectObject(dc, fill);
    rounded(dc, box, 6);
    const char letter[3] = {seat_letter(seat), ' ', 0};
    // The text is the letter and a blank, about two characters wide, so stepping back one
    // character width from the middle of the column centres it.
    TextOutA(dc, g.column_left[c] + v / 2 - cw, g.header_top + 2, letter, 2);
    // With a hollow brush the second pass renews only the outline and leaves the letter visible.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    rounded(dc, box, 6);
    seat = next_seat(seat);
  }
  HPEN line = CreatePen(PS_SOLID, 1, colour(BG_TABLE_BID));
  SelectObject(dc, line);
  MoveToEx(dc, g.column_left[0] + 1, g.separator_y, nullptr);
  LineTo(dc, g.column_left[3] + v - 1 - s, g.separator_y);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(line);
  DeleteObject(fill);
  // Returns to the font in which the calls below the heading are drawn.
  SelectTextFont(dc, 0, NO_KIND);
}

void TTable::DrawBidCell(HDC dc, int index, int mode, bool empty) {
  if (auction_hidden_) return;
  const table_input in = input();
  const bool mini = get_gmode() == GM_MINI;
  cell_input c;
  // The last call index decides how far the grid has scrolled, so a cell's place depends on the
  // whole auction and not on its own index alone.
  c.index = index, c.mode = mode, c.last = get_last_call_index();
  c.offset = column_offset(get_dealer(), column_preference());
  c.gridless = mini || gridless_;
  c.call_seat = mini ? mini_cell_seat(get_dealer(), index, get_declarer()) : get_call_seat(index);
  const cell_place place = place_cell(geometry_, in, c);
  // A cell that place_cell leaves out is not recorded in cells_ either.
  if (!place.drawn) return;
  SelectTextFont(dc, 0, NO_KIND);
  const bool highlighted = is_highlighted_bid(index);
  const char mark =
      c.gridless ? ' '
                 : cell_mark(empty, call_has_alert(index), call_has_alert_n(index), call_has_stop(index),
                             call_has_stop_n(index));
  // Later tests override earlier ones: a highlighted call is white, but a stop box stays red and
  // an erased one takes the table colour.
  COLORREF fill_colour = highlighted ? RGB(255, 255, 255) : colour(BG_TABLE_BID);
  if (mode == CELL_STOP) fill_colour = colour(VULN_RED);
  if (mode == CELL_STOP_ERASE) fill_colour = colour(BG_TABLE);
  HBRUSH fill = CreateSolidBrush(fill_colour);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ old_brush = SelectObject(dc, fill);
  // The null pen leaves the right and bottom edge; the frame below covers it.
  rounded(dc, place.rect, 6);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  // Text is drawn with a background of its own, which has to match the fill or it would show as a
  // patch in the cell.
  SetBkColor(dc, fill_colour);
  if (mode == CELL_CALL) {
    // An empty cell may have an index one past the last call, so no call is looked up for it.
    const int call = empty ? NO_CALL : get_call(index);
    DrawCall(dc, call, place.text.x, place.text.y, 0, 0, mark);
    SetBkColor(dc, colour(BG_TABLE_BID));
  } else if (mode == CELL_STOP) {
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, place.text.x, place.text.y, "stop", 4);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  HPEN erase_pen = nullptr;
  // Erasing keeps the solid brush and frames in the table colour, so the box's black outline
  // disappears too. In the other modes the brush turns hollow, or the frame pass would paint over
  // the text.
  if (mode == CELL_STOP_ERASE) {
    erase_pen = CreatePen(PS_SOLID, 1, colour(BG_TABLE));
    SelectObject(dc, erase_pen);
  } else {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }
  rounded(dc, place.rect, 6);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  if (erase_pen) DeleteObject(erase_pen);
  DeleteObject(fill);
  // Cells drawn directly by ShowAuction are added as well, so an index can appear several times
  // until the next Paint clears the list.
  cells_.push_back({index, mode, place.rect, mark});
}

void TTable::DrawBids(HDC dc) {
  // A last index of -1, before any call, gives a count of 0.
  const int count = get_last_call_index() + 1;
  const int declarer = get_declarer();
  monitor_print(CH_DEBUG, "- DrawBids: max_bn %d\n", count);
  if (auction_hidden_) return;
  DrawAuctionHeader(dc);
  // The word for a given contract appears only when there is a declarer but no call at all.
  if (declarer == 255 || count > 0) {
    for (int i = 0; i < count; ++i) DrawBidCell(dc, i, CELL_CALL, false);
    // In state 3 a seat not played by the computer gets an empty cell where its call will go, at
    // the index just past the last call.
    if (get_gstat() == 3 && get_gmode() != GM_MINI && get_seat_kind(get_bidder() & 3) != COMPUTER)
      DrawBidCell(dc, count, CELL_CALL, true);
    return;
  }
  // A contract given without an auction.
  char text[64];
  // The copy is cut to fit the buffer if the word is long, and the length is taken from what was
  // stored.
  std::snprintf(text, sizeof text, " %s ", get_word(35));
  const int length = static_cast<int>(std::strlen(text));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  TextOutA(dc, given_contract_x(geometry_, text_width(dc, text, length)),
           geometry_.header_top + 2 * g_screen.char_height, text, length);
}

void TTable::ShowAuction(int index) {
  auction_input a;
  a.index = index, a.last = get_last_call_index();
  a.offset = column_offset(get_dealer(), column_preference());
  a.rows = geometry_.rows;
  a.gstat = get_gstat();
  a.show_stop = (get_preference_flags() & PREF_SHOW_STOP) != 0;
  // Index -1 stands for the moment before the first call and must not be looked up.
  a.jump_bid = index >= 0 && is_jump_bid(index);
  a.bid_delay = bid_delay_, a.play_delay = current_bid_delay_play_delay();
  a.solved_mode = get_solved_mode();
  a.notification = bid_notification_;
  a.pending_erase = g_pending_stop_erase;
  a.mini = get_gmode() == GM_MINI;
  a.auction_over = is_auction_over();
  const int bidder = get_bidder() & 3;
  a.bidder_computer = get_seat_kind(bidder) == COMPUTER;
  a.next_computer = get_seat_kind(next_seat(bidder)) == COMPUTER;
  // The plan settles which steps are needed and in what order before anything is drawn; the loop
  // below only carries them out.
  const auction_plan plan = plan_show_auction(a);
  // Stored before the handle check, so the stop box state moves on even without a window. The
  // notification flag below counts for one call only.
  g_pending_stop_erase = plan.pending_erase;
  bid_notification_ = false;
  if (!handle_) return;
  table_dc dc(handle_);
  if (!dc.get()) return;
  // The order matters: the waits run between the drawing steps and so set the pace at which the
  // stop box and the call appear.
  for (const auction_action& step : plan.actions) {
    switch (step.kind) {
      case AA_ERASE_STOP: DrawBidCell(dc.get(), step.value, CELL_STOP_ERASE, false); break;
      case AA_HEADER: DrawAuctionHeader(dc.get()); break;
      // This only queues the repaint; the steps that follow still draw directly.
      case AA_REPAINT: InvalidateRect(handle_, nullptr, TRUE); break;
      case AA_STOP: DrawBidCell(dc.get(), step.value, CELL_STOP, false); break;
      case AA_CALL: DrawBidCell(dc.get(), step.value, CELL_CALL, false); break;
      case AA_WAIT_MS: wait_ms(step.value); break;
      case AA_WAIT_DELAY: wait_delay(step.value); break;
      case AA_EMPTY: DrawBidCell(dc.get(), step.value, CELL_CALL, true); break;
    }
  }
}

void TTable::ShowAlertedCall(int index) {
  // A call with neither an alert nor a stop has nothing to add to what is already shown, so it is
  // skipped.
  if (call_has_alert(index) || call_has_stop(index)) ShowAuction(index);
}

void TTable::SetBidDelay(int value) {
  // A value outside 0-200 is ignored rather than clamped, and the previous delay stays.
  if (value >= 0 && value <= 200) bid_delay_ = value;
}

// ---- centre texts -------------------------------------------------------------

void TTable::UpdateCentreText() {
  centre_input in;
  in.gstat = get_gstat();
  in.trick_nr = get_trick_nr();
  in.declarer = get_declarer();
  in.word37 = word37_;
  in.lead_word = get_word(34);
  in.play_word = get_word_colon(word37_ ? 37 : 36);
  // These facts are gathered only in play or after it, with a trick number and a declarer known;
  // otherwise the fields keep their empty defaults.
  if ((in.gstat == 7 || in.gstat == 8) && in.trick_nr != -1 && in.declarer != 255) {
    in.contract_text = get_contract_text(4, nullptr);
    in.goal_reached = goal_human_reached(false, false);
    // The result text and the lesson's play text are fetched only once the goal is reached.
    if (in.goal_reached) {
      in.repeat_query = is_repeat_query(nullptr, nullptr);
      in.goal_exact = goal_human_reached(true, false);
      const lesson_text* playtext = get_playtext();
      in.playtext = playtext ? playtext->text : nullptr;
      char result[CENTRE_TEXT_SIZE];
      in.result_text = make_result_text(result, sizeof result, true);
    }
  }
  const centre_composition c = compose_centre_text(in);
  // Nothing composed means that the text now shown stays, along with its call or card and the word
  // 37 flag.
  if (!c.composed) return;
  // The flag is spent on the first text that uses it, so later texts go back to word 36.
  if (c.word37_used) word37_ = false;
  centre_text_ = c.text;
  // The new text has no call or card of its own; without this the last comment's symbol would be
  // drawn in front of it.
  comment_call_ = comment_card_ = 255;
  Refresh();
}

void TTable::show_comment(int call, int card, const char* text) {
  comment_call_ = call, comment_card_ = card;
  centre_text_.assign(text ? text : "");
  // Keeps at most 1023 characters, one fewer than the size, as for a terminated buffer.
  if (centre_text_.size() > CENTRE_TEXT_SIZE - 1) centre_text_.resize(CENTRE_TEXT_SIZE - 1);
  // The repaint is only queued, so the box is also drawn directly below to show the comment at
  // once. The later paint draws the same stored text again.
  Refresh();
  if (!handle_) return;
  table_dc dc(handle_);
  if (dc.get()) draw_table_centre(dc.get(), true);
}

// At most one of call and card is set; 255 marks the one that is not used.
void TTable::ShowBidComment(int call, const char* text) { show_comment(call, 255, text); }
void TTable::ShowCardComment(int card, const char* text) { show_comment(255, card, text); }

void TTable::ClearCentreText() {
  // With no text there is no box on the table, so the repaint is saved.
  if (centre_text_.empty()) return;
  comment_call_ = comment_card_ = 255;
  centre_text_.clear();
  Refresh();
}

void TTable::ShowCentre(bool word37) {
  // Sets flags only. The box appears with the next repaint, and the word with the next
  // UpdateCentreText.
  centre_hidden_ = false;
  word37_ = word37;
}

void TTable::ShowPlayCentre(bool shown) {
  if (!shown) {
    SetAuctionHidden(false);
    HideCentre();
    review_mode = 1;
    return;
  }
  // Must be read before review_mode is reset below, or it would always come out false.
  const bool finished = review_mode == 1 && get_gstat() == 8 && !showplay_running();
  review_mode = 0;
  review_trick = 0;
  ShowCentre(finished);
}

void TTable::draw_table_centre(HDC dc, bool comment_mode) {
  if (centre_text_.empty() || centre_hidden_) return;
  const int g = get_gstat();
  // States 1 to 6 use the one-line box. States 7 and 8 use the larger one, but not during a
  // review; in other states nothing is drawn.
  if (g >= 1 && g <= 6) draw_one_line_box(dc, comment_mode);
  else if ((g == 7 || g == 8) && review_mode == 0) draw_multi_line_box(dc);
}

void TTable::draw_one_line_box(HDC dc, bool comment_mode) {
  const table_input in = input();
  const int tall = in.tall ? 1 : 0, cw = in.char_width, px = in.box_indent;
  const one_line_box place = place_one_line_box(
      geometry_, in.screen_mode, column_offset(get_dealer(), column_preference()), get_last_call_index());
  box_top_ = place.top, box_line_height_ = place.line_height, box_lines_ = 1;
  const int top = place.top, bottom = place.top + place.line_height + tall;
  // The previous comment may have been wider than this one, so a direct draw first clears the
  // whole strip. It stops short of both sides to spare the table's outline.
  if (comment_mode) {
    HBRUSH wipe = CreateSolidBrush(colour(BG_TABLE));
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN)), old_brush = SelectObject(dc, wipe);
    rounded(dc, {1, top, in.width - 2, bottom}, 6);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(wipe);
  }
  SelectTextFont(dc, 0, NO_KIND);
  const char* text = centre_text_.c_str();
  // The plain text is measured in font 0, while the content below is measured in font kind 2, in
  // which it is drawn. The box width takes both into account.
  const int tw = text_width(dc, text, static_cast<int>(centre_text_.size()));
  const int escapes = static_cast<int>(std::count(centre_text_.begin(), centre_text_.end(), '\\'));
  // What is drawn: the call or card in front, then the text in font kind 2.
  int content = 0;
  if (comment_call_ != 255) content += call_width(dc, comment_call_, ' ');
  // Must stay equal to the advance made when the card is drawn further down.
  if (comment_card_ != 255) content += 4 * cw;
  SelectTextFont(dc, 2, 0);
  content += measure_rich_text(dc, text);
  SelectTextFont(dc, 0, 2);
  const int bw = one_line_box_width(tw, escapes, content, px, cw);
  // Centred with whole-number halves: a client width of 600 and a box of 201 give 200 to 401.
  const int x0 = in.width / 2 - bw / 2, x1 = x0 + bw;
  centre_box_ = {x0, top, x1, bottom};
  // Stays 0 when neither a call nor a card stands in front of the text.
  symbol_x_ = 0;
  HBRUSH fill = CreateSolidBrush(colour(BG_TABLE_BID));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN)), old_brush = SelectObject(dc, fill);
  rounded(dc, centre_box_, 6);
  SetBkColor(dc, colour(BG_TABLE_BID));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  // A quarter of the spare height goes above the text: a line height of 24 and characters of 16
  // start it 2 pixels below the top.
  const int y0 = top + (place.line_height - in.char_height) / 4;
  int x = x0;
  if (comment_call_ != 255) {
    symbol_x_ = x0 + 2;
    // DrawCall answers the width it used, which moves the start of the text past the call.
    x += DrawCall(dc, comment_call_, x0 + 2, y0 + tall, 0, 0, ' ');
  }
  if (comment_card_ != 255) {
    char card[16];
    // The backslash sequence is markup for draw_rich_text, which turns the strain letter into its
    // suit symbol.
    std::snprintf(card, sizeof card, " \\s%c %c ", strain_abbrev(card_suit(comment_card_))[0],
                  rank_letter(card_rank(comment_card_)));
    symbol_x_ = x;
    set_rich_text_target(0, 0, 0, nullptr);
    draw_rich_text(dc, x, y0 + tall, card, true, nullptr);
    x += 4 * cw;
  }
  SelectTextFont(dc, 2, 0);
  set_rich_text_target(2, 2, 0, nullptr);
  draw_rich_text(dc, x, y0 - (tall ? 0 : 1), text, true, nullptr);
  SelectTextFont(dc, 0, 2);
  // The text is drawn over the filled box, so the outline is renewed afterwards with a hollow
  // brush that leaves the text alone.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  rounded(dc, centre_box_, 6);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(fill);
}

void TTable::draw_multi_line_box(HDC dc) {
  const table_input in = input();
  const centre_lines cut = cut_centre_lines(centre_text_);
  std::vector<int> widths;
  for (const std::string& line : cut.lines)
    widths.push_back(text_width(dc, line.c_str(), static_cast<int>(line.size())));
  int prefix = 0;
  // Only the part before the form feed counts; its extent tells where the contract call begins.
  if (cut.symbol_line >= 0) prefix = text_width(dc, cut.lines[cut.symbol_line].c_str(), cut.symbol_column);
  const multi_line_box box = place_multi_line_box(geometry_, in, cut, widths, prefix);
  box_top_ = box.top, box_line_height_ = geometry_.row_height, box_lines_ = static_cast<int>(cut.lines.size());
  centre_box_ = box.rect;
  symbol_x_ = cut.symbol_line >= 0 ? box.symbol_x : 0;
  HBRUSH fill = CreateSolidBrush(colour(BG_TABLE_BID));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN)), old_brush = SelectObject(dc, fill);
  // The box goes first because its fill would cover the text.
  rounded(dc, box.rect, 6);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(fill);
  SetBkColor(dc, colour(BG_TABLE_BID));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  for (size_t j = 0; j < cut.lines.size(); ++j) {
    const std::string& line = cut.lines[j];
    const tc_point at = box.line_at[j];
    if (static_cast<int>(j) != cut.symbol_line) {
      TextOutA(dc, at.x, at.y, line.c_str(), static_cast<int>(line.size()));
      continue;
    }
    // The symbol line is drawn in three parts: the text before the form feed, the contract call,
    // and the remaining text.
    TextOutA(dc, at.x, at.y, line.c_str(), cut.symbol_column);
    // A call is coded as level times 16 plus strain: level 4 with strain 2 gives 66.
    const int call = get_contract_level() * 16 + get_contract_strain();
    const int width = DrawCall(dc, call, box.symbol_x, at.y, 0, 0, 'B');
    // Steps over the form feed, which cut_centre_lines left in the line as a blank. If it was the
    // last character, nothing follows the call.
    const int rest = cut.symbol_column + 1;
    if (rest < static_cast<int>(line.size()))
      TextOutA(dc, box.symbol_x + width, at.y, line.c_str() + rest, static_cast<int>(line.size()) - rest);
  }
}
