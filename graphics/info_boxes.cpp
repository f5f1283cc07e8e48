// The information boxes' and seat name boxes' windows: they gather the deal
// and step facts, ask graphics/info_box_plan for what goes where and draw
// it. Every pen and brush a paint makes is freed before the paint ends.
// The engine's language header comes before <windows.h>, whose LANG_*
// macros would otherwise rename its constants.
#include "core/language.h"

#include "graphics/info_boxes.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "graphics/palette.h"
#include "shell/screen_metrics.h"

namespace {

// Role number given both to GetRoleIconSize, for laying out the contract box, and to DrawRoleIcon,
// so the space planned and the icon drawn belong together.
constexpr int ROLE_INFO = 12;
constexpr size_t NAME_TEXT_MAX = 87;

// The width depends on the font selected in dc, so the caller selects its font first. The plan
// functions get this wrapped in a lambda and so can measure text without holding a device context.
int measure(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void text_out(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Runs the paint on a memory context the size of the window's client area,
// so that what a paint would draw now is known without drawing on the screen.
template <class F>
void paint_off_screen(HWND window, F paint) {
  RECT client{};
  GetClientRect(window, &client);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap is made from the screen's context because a fresh memory context holds only a
  // one-pixel monochrome bitmap. A client side of 0 is raised to 1, so that an empty window still
  // gets a real bitmap to paint on.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
  HGDIOBJ old = SelectObject(memory, bitmap);
  paint(memory, client);
  // GDI will not properly free a bitmap that is still selected, so the old one goes back before
  // the delete.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
}

// Order counts as well as content: the lists are compared index by index, so the same texts drawn
// in another order are taken as a change.
bool same_texts(const std::vector<box_text>& a, const std::vector<box_text>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].text != b[i].text) return false;
  return true;
}

// A rounded rectangle with no outline in a colour-table colour.
void paint_band(HDC dc, const box_rect& r, int colour) {
  HBRUSH brush = MakeColorBrush(colour);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ old_brush = SelectObject(dc, brush);
  RoundRect(dc, r.left, r.top, r.right, r.bottom, 6, 6);
  // Both old objects go back before the brush is deleted, as a brush must not be deleted while a
  // context holds it. The pen is a stock object and needs no delete.
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
}

// ---- glyphs of the symbol face --------------------------------------------------

wchar_t unicode_of(unsigned char glyph) {
  switch (glyph) {
    case GLYPH_DOT: return 0x25CF;
    case GLYPH_RIGHT: return 0x2192;
    case GLYPH_DOWN: return 0x2193;
    case GLYPH_LEFT: return 0x2190;
    case GLYPH_UP: return 0x2191;
    default: return 0;
  }
}

// GDI silently puts another face in place of one that is not installed, so a font handle proves
// nothing. Asking the context for the face really in use, and comparing without regard to case,
// shows whether the wanted one was found.
bool selected_face_is(HDC dc, const char* face) {
  char name[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof name, name);
  return _stricmp(name, face) == 0;
}

// The flag makes GDI write 0xFFFF for a character the selected font lacks. The index starts at
// that same value, and a failed call does not return 1, so a failure also counts as no glyph.
bool has_glyph_w(HDC dc, wchar_t c) {
  WORD index = 0xFFFF;
  return GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
}

bool has_glyph_a(HDC dc, unsigned char c) {
  const char ch = static_cast<char>(c);
  WORD index = 0xFFFF;
  return GetGlyphIndicesA(dc, &ch, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 && index != 0xFFFF;
}

// A face with all five Unicode forms at a height, made once per height;
// null when the system has none.
HFONT unicode_glyph_font(HDC dc, LONG height) {
  static HFONT font = nullptr;
  static LONG font_height = 0;
  static bool searched = false;
  // A search that found nothing is remembered too: searched is then true with a null font, and the
  // same height gives null again without trying all the faces on every paint.
  if (searched && font_height == height) return font;
  if (font) DeleteObject(font);
  font = nullptr;
  searched = true, font_height = height;
  static constexpr const char* faces[] = {"Segoe UI Symbol", "Arial Unicode MS", "DejaVu Sans", "Lucida Sans Unicode",
                                          "Arial", "Tahoma"};
  for (const char* face : faces) {
    HFONT candidate = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    if (!candidate) continue;
    HGDIOBJ old = SelectObject(dc, candidate);
    // One face must supply all five forms, so that the dot and the arrows match in style. The face
    // name is checked first, since a substitute font could have the glyphs under another name.
    bool all = selected_face_is(dc, face);
    for (unsigned char g : {GLYPH_DOT, GLYPH_RIGHT, GLYPH_DOWN, GLYPH_LEFT, GLYPH_UP})
      all = all && has_glyph_w(dc, unicode_of(g));
    // The candidate is taken out of dc before it is either kept or deleted, so the context never
    // holds a deleted font.
    SelectObject(dc, old);
    if (all) {
      font = candidate;
      break;
    }
    DeleteObject(candidate);
  }
  return font;
}

// The glyph as a filled circle or triangle in a square of side s.
int draw_glyph_shape(HDC dc, unsigned char glyph, int x, int y, int s) {
  const COLORREF colour = GetTextColor(dc);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
  // The shape keeps a quarter of the side free at each edge. With s = 18, a is 4, b is 14 and m is
  // 9, so a right arrow has the corners (4, 4), (14, 9) and (4, 14) relative to x and y.
  const int a = s / 4, b = s - s / 4, m = s / 2;
  if (glyph == GLYPH_DOT) {
    Ellipse(dc, x + a, y + a, x + b, y + b);
  } else {
    POINT p[3];
    switch (glyph) {
      case GLYPH_RIGHT: p[0] = {x + a, y + a}, p[1] = {x + b, y + m}, p[2] = {x + a, y + b}; break;
      case GLYPH_LEFT: p[0] = {x + b, y + a}, p[1] = {x + a, y + m}, p[2] = {x + b, y + b}; break;
      case GLYPH_DOWN: p[0] = {x + a, y + a}, p[1] = {x + b, y + a}, p[2] = {x + m, y + b}; break;
      default: p[0] = {x + a, y + b}, p[1] = {x + b, y + b}, p[2] = {x + m, y + a}; break;
    }
    Polygon(dc, p, 3);
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
  return s;
}

}  // namespace

int DrawSymbolGlyph(HDC dc, unsigned char glyph, int x, int y) {
  // The font comes from GetFont and is not deleted here. Its LOGFONT gives the face name that was
  // asked for, to compare with the face in use, and the height that a substitute must match.
  HFONT symbol = GetFont(27);
  HGDIOBJ old = SelectObject(dc, symbol);
  int width = 0;
  LOGFONTA lf{};
  GetObjectA(symbol, sizeof lf, &lf);
  // Other characters (a blank among them) are the face's own.
  if (!unicode_of(glyph) || (selected_face_is(dc, lf.lfFaceName) && has_glyph_a(dc, glyph))) {
    const char c = static_cast<char>(glyph);
    TextOutA(dc, x, y, &c, 1);
    SIZE size{};
    GetTextExtentPoint32A(dc, &c, 1, &size);
    width = size.cx;
  } else if (HFONT font = unicode_glyph_font(dc, lf.lfHeight); font && unicode_of(glyph)) {
    // This replaces the symbol font in dc, but old still holds the caller's font, so the one
    // SelectObject at the end undoes both selections.
    SelectObject(dc, font);
    const wchar_t c = unicode_of(glyph);
    TextOutW(dc, x, y, &c, 1);
    SIZE size{};
    GetTextExtentPoint32W(dc, &c, 1, &size);
    width = size.cx;
  } else {
    // The symbol font is still selected here, so its line height becomes the side of the drawn
    // shape; the screen's character height stands in when the metrics give no positive height.
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    width = draw_glyph_shape(dc, glyph, x, y, tm.tmHeight > 0 ? tm.tmHeight : g_screen.char_height);
  }
  SelectObject(dc, old);
  return width;
}

// ---- the box base -----------------------------------------------------------------

TBox::TBox(TWindow* parent, info_box_host* host, int kind) : TWindow(parent, nullptr), host_(host), kind_(kind) {
  menu_ = host_ ? host_->create_box_menu(kind) : nullptr;
  const box_rect r = ComputeRect();
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;
  Attr.Style = WS_CHILD | WS_VISIBLE;
  box_line_positions(g_layout.box_line_unit, g_screen.char_height, g_layout.box_text_indent, line_);
}

TBox::~TBox() {
  if (host_ && menu_) host_->destroy_box_menu(menu_);
}

box_rect TBox::ComputeRect() const { return box_rect_of_kind(g_layout.box_rects, kind_); }

// Sets up what DrawContents relies on: alignment, transparent background, black text and the
// program palette. The record in last_drawn is emptied first because draw_texts only appends, and
// old entries would otherwise pile up from paint to paint.
void TBox::Paint(HDC dc, bool erase, const RECT& rect) {
  TWindow::Paint(dc, erase, rect);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  last_drawn.clear();
  SelectProgramPalette(dc);
  DrawContents(dc);
  RestoreDefaultPalette(dc);
}

// Runs the real Paint on a bitmap and compares its record with that of the last paint. A hidden or
// not yet created window is skipped.
void TBox::RedrawIfChanged() {
  if (!handle_ || !IsWindowVisible(handle_)) return;
  const std::vector<box_text> shown = last_drawn;
  const int32_t zone = zone_;
  paint_off_screen(handle_, [this](HDC dc, const RECT& client) { Paint(dc, false, client); });
  const bool same = same_texts(shown, last_drawn) && zone == zone_;
  // The trial paint has overwritten last_drawn and zone_, but the screen still shows the old
  // contents. Both are put back so that they go on describing what the user sees and clicks until
  // the real paint comes.
  last_drawn = shown;
  zone_ = zone;
  if (!same) changed();
}

// Texts are recorded in drawing order, and RedrawIfChanged sees a change only through this record
// and zone_. Without a host, rich texts are drawn as plain ones but recorded just the same.
void TBox::draw_texts(HDC dc, const std::vector<box_text>& texts) {
  for (const box_text& t : texts) {
    if (t.rich && host_)
      host_->draw_rich_text(dc, t.x, t.y, t.text.c_str());
    else
      text_out(dc, t.x, t.y, t.text);
    last_drawn.push_back(t);
  }
}

int TBox::text_width(HDC dc, const std::string& text) const { return measure(dc, text); }

LRESULT TBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      RECT r;
      GetClientRect(handle_, &r);
      SelectProgramPalette(dc);
      // The corners outside the rounded box show the play window's colour.
      PaintPaletteBackground(dc, r, BOX_BG_PLAYW);
      paint_band(dc, box_rect{r.left, r.top, r.right, r.bottom}, BOX_BG);
      RestoreDefaultPalette(dc);
      // A nonzero result tells Windows that the background is done. The texts are drawn
      // transparently, so it is this erase that removes the old ones.
      return 1;
    }
    case WM_LBUTTONUP:
      // The zone is the one the last paint left, so a click is judged by what is on show. The
      // coordinate is cast to short because mouse positions are signed. The command is posted, not
      // sent, so the parent handles it after this message has returned.
      if (box_click_posts(kind_, zone_, static_cast<short>(LOWORD(lp))) && parent_ && parent_->GetHandle())
        PostMessageA(parent_->GetHandle(), WM_COMMAND, BOX_CM_RECORDWINDOW, 0);
      return 0;
    case WM_RBUTTONUP:
      if (host_ && menu_) host_->track_box_menu(menu_, handle_, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      return 0;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

// ---- the game box -------------------------------------------------------------------

void TGameBox::UpdateContents() {
  // The lines are built from the deal and stored here; a paint does not read the titles again. New
  // titles therefore show only after another call, while the game state and the step facts are
  // read afresh by each paint.
  const box_step_facts step = host_ ? host_->step_facts() : box_step_facts{};
  lines_ = build_game_lines(get_deal_title(), get_deal_subtitle(), step.wo_chapter);
  changed();
}

void TGameBox::DrawContents(HDC dc) {
  SelectTextFont(dc, 0, 255);
  const box_step_facts step = host_ ? host_->step_facts() : box_step_facts{};
  game_facts f;
  f.gstat = get_gstat();
  f.step_order = step.step_order;
  f.play_explanations = step.play_explanations;
  f.wo_chapter = step.wo_chapter;
  // A title wider than the box goes on in a row of its own, within the
  // same margin on the right as on the left.
  RECT client{};
  GetClientRect(handle_, &client);
  // The left margin is taken off twice, once for each side: a client width of 200 with lines
  // starting at x = 8 leaves 184 for a title.
  const int limit = client.right - 2 * line_[0].x;
  draw_texts(dc, game_box_texts(lines_, f, line_, limit, [dc](const std::string& s) { return measure(dc, s); }));
}

std::vector<std::string> TGameBox::built_texts() const { return {lines_.line[0], lines_.line[1], lines_.line[2]}; }

// ---- the dealer box -------------------------------------------------------------------

TDealerBox::TDealerBox(TWindow* parent, info_box_host* host) : TBox(parent, host, 1) {
  // Read once: a language changed later keeps the box as it was built.
  facts_.scoring_line = dealer_scoring_line(get_ui_language());
}

void TDealerBox::UpdateContents() {
  // With no game on, the deal getters are not asked and fixed values take their place, so that
  // nothing of an earlier deal stays in the box. The levels and the note are left as they are.
  if (get_gstat() == GS_NOTHING) {
    facts_.dealer = facts_.vulnerability = 255;
    facts_.scoring = 9;
  } else {
    facts_.dealer = get_dealer();
    facts_.vulnerability = get_vulnerability();
    facts_.scoring = get_scoring_method();
  }
  changed();
}

void TDealerBox::SetDifficulty(int bidding_level, int play_level) {
  facts_.bid_level = bidding_level;
  facts_.play_level = play_level;
  changed();
}

void TDealerBox::SetNote(const char* text) {
  // Keeps at most 63 bytes, so a note of 70 loses its last 7; strnlen also stops the read there if
  // no terminator has come by then. Null clears the note.
  facts_.note = text ? std::string(text, strnlen(text, 63)) : std::string();
  changed();
}

int TDealerBox::level() const { return shown_level(get_gstat(), facts_.bid_level, facts_.play_level); }

void TDealerBox::DrawContents(HDC dc) {
  SelectTextFont(dc, 0, 255);
  // Works on a copy, so the values read for this paint do not end up in the stored facts. The
  // scoring line inside the copy still comes from the language at construction, while f.language
  // is the present one.
  dealer_facts f = facts_;
  f.gstat = get_gstat(), f.gmode = get_gmode(), f.language = get_ui_language();
  f.cw = g_screen.char_width, f.g = g_screen.char_height, f.u = g_layout.box_line_unit;
  f.L0 = g_layout.box_rects[0][0], f.R0 = g_layout.box_rects[0][2];
  dealer_plan p = dealer_box_plan(f, line_);
  std::vector<box_text> note;
  // When there is a note band, the plan's last text is the note. It is held back and drawn after
  // its band, which would otherwise be painted over it. The level band goes beneath the other
  // texts for the same reason.
  if (p.note_band.colour >= 0 && !p.texts.empty()) {
    note.push_back(p.texts.back());
    p.texts.pop_back();
  }
  if (p.level_band.colour >= 0) paint_band(dc, p.level_band.rect, p.level_band.colour);
  draw_texts(dc, p.texts);
  if (p.note_band.colour >= 0) paint_band(dc, p.note_band.rect, p.note_band.colour);
  draw_texts(dc, note);
}

std::vector<std::string> TDealerBox::built_texts() const {
  return {std::to_string(facts_.dealer), std::to_string(facts_.vulnerability), std::to_string(facts_.scoring),
          std::to_string(facts_.bid_level), std::to_string(facts_.play_level), facts_.note};
}

// ---- the contract box -----------------------------------------------------------------

void TContractBox::UpdateContents() {
  // Until this first call or set_shown the box counts as not shown. The contract itself is not
  // stored but read from the game state by each paint.
  shown_ = true;
  changed();
}

void TContractBox::DrawContents(HDC dc) {
  SelectTextFont(dc, 0, 255);
  const box_step_facts step = host_ ? host_->step_facts() : box_step_facts{};
  contract_facts f;
  f.shown = shown_;
  f.trump_only = step.trump_only, f.no_contract_display = step.no_contract_display;
  f.gstat = get_gstat();
  f.declarer = get_declarer();
  // Level and strain are packed into one number, the level above the low four bits: level 3 with
  // strain 2 gives 3 * 16 + 2 = 50. The strain must stay below 16 or it would run into the level.
  f.call = get_contract_level() * 16 + get_contract_strain();
  f.doubling = get_contract_doubled();
  f.step_set = step.set_contract;
  f.step_call = step.set_call, f.step_doubling = step.set_doubling, f.step_declarer = step.set_declarer;
  f.language = get_ui_language();
  RECT client{};
  GetClientRect(handle_, &client);
  f.client_w = client.right;
  SIZE icon{20, 20};
  GetRoleIconSize(&icon, ROLE_INFO);
  f.icon_w = icon.cx, f.icon_h = icon.cy;
  const contract_plan p = contract_box_plan(f, line_, [dc](const std::string& s) { return measure(dc, s); });
  // Stored for the mouse handler and compared by RedrawIfChanged, so it must be set on every
  // paint, before the early return below.
  zone_ = p.zone;
  draw_texts(dc, p.texts);
  if (p.blue_back) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, blue);
    RoundRect(dc, p.blue.left, p.blue.top, p.blue.right, p.blue.bottom, 2, 2);
    SelectObject(dc, old);
    DeleteObject(blue);
  }
  if (p.icon) DrawRoleIcon(dc, ROLE_INFO, p.icon_at.x, p.icon_at.y);
  // A negative call means there is none to draw; the doubling mark goes with it, since its place
  // depends on the width of the drawn call.
  if (p.call < 0) return;
  const int call_width = DrawCall(dc, p.call, p.call_at.x, p.call_at.y, 0, 0, 'B');
  if (!p.doubled.empty()) {
    // The mark is set flush right against a point that moves with the call's width. With
    // doubled_end.x = 60, a call 30 wide and a mark 12 wide, it starts at 78 and ends at 90. It
    // goes through draw_texts so that it is recorded as well.
    const box_text doubled{p.doubled_end.x + call_width - measure(dc, p.doubled), p.doubled_end.y, p.doubled};
    draw_texts(dc, {doubled});
  }
}

// ---- the result box -------------------------------------------------------------------

namespace {

// Gathers the facts afresh for each update, so the result rules work on the present game state.
// The two goal texts of the step are not filled in here; CountTricks adds them itself.
result_facts current_result_facts() {
  result_facts f;
  f.declarer = get_declarer();
  f.scoring = get_scoring_method();
  f.gstat = get_gstat();
  f.language = get_ui_language();
  f.trick_nr = get_trick_nr();
  // The seat is checked first, so is_vulnerable is not asked about a declarer that is no seat.
  f.declarer_vulnerable = is_seat(f.declarer) && is_vulnerable(f.declarer);
  f.declarer_tricks = get_declarer_tricks();
  f.contract_tricks = get_contract_tricks();
  return f;
}

// Hands the scoring functions to the result rules as callables, so that those rules need no direct
// tie to the scoring core. The lambdas capture nothing and hold no state of their own.
score_source core_scores() {
  score_source s;
  s.score_deal = [](bool vulnerable, int tricks, bool no_record) { return score_deal(vulnerable, tricks, no_record); };
  s.rubber_total = [](int side) { return rubber_total(side); };
  s.rubber_game_points = [](int side) { return rubber_game_points(side); };
  return s;
}

}  // namespace

TResultBox::TResultBox(TWindow* parent, info_box_host* host) : TBox(parent, host, 3) {
  // Read once: a preference changed later keeps the box as it was built.
  const uint32_t flags = get_preference_flags2();
  state_.team_flag = result_team_flag((flags & PREF2_SHOW_TEAM_TRICKS) != 0, get_ui_language());
  state_.ns_flag = (flags & PREF2_SHOW_NS_SCORE) != 0;
}

void TResultBox::CountTricks(int n) {
  result_facts f = current_result_facts();
  // Without a declarer there are no sides to count tricks for; the state stays as it was and no
  // repaint is asked for.
  if (!is_seat(f.declarer)) return;
  const box_step_facts step = host_ ? host_->step_facts() : box_step_facts{};
  f.goal_achieved = step.goal_achieved, f.goal_missed = step.goal_missed;
  if (result_count_tricks(&state_, f, count_declarer_tricks(n), count_defender_tricks(n))) changed();
}

void TResultBox::ShowTrickCount(int a, int e, int c) {
  // Like the other updates of this box, it changes state_ through a plan function and repaints
  // only when that function reports a change, which spares needless flicker.
  if (result_show_trick_count(&state_, current_result_facts(), a, e, c, core_scores())) changed();
}

void TResultBox::UpdateScore() {
  if (result_update_score(&state_, current_result_facts(), core_scores())) changed();
}

void TResultBox::Clear() {
  if (result_clear(&state_)) changed();
}

void TResultBox::DrawContents(HDC dc) {
  SelectTextFont(dc, 0, 255);
  const box_step_facts step = host_ ? host_->step_facts() : box_step_facts{};
  result_draw_facts f;
  f.gstat = get_gstat(), f.trick_nr = get_trick_nr(), f.top_tricks = step.top_tricks;
  f.hand_count = step.hand_count, f.scoring = get_scoring_method(), f.language = get_ui_language();
  f.cw = g_screen.char_width;
  // The texts come from the stored state together with facts read now, so the trick number or the
  // step's hand count can alter the drawing without an update call. RedrawIfChanged exists to
  // catch such changes.
  draw_texts(dc, result_box_texts(state_, f, line_));
}

std::vector<std::string> TResultBox::built_texts() const {
  return {state_.tricks, state_.l2_label, state_.l2_value, state_.l3_label, state_.l3_value, std::to_string(state_.goal)};
}

// ---- the seat name boxes ----------------------------------------------------------------

TPlayerBox::TPlayerBox(TWindow* parent, info_box_host* owner, int position, bool flip, bool inner)
    : TWindow(parent, nullptr), position_(position), flip_(flip ? 1 : 0), inner_(inner ? 1 : 0), owner_(owner) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
  box_rect r{};
  // Only an inner box at an even position computes its place from the parent; the others take
  // theirs from the layout table. A position outside 0 to 3 that reaches neither branch leaves an
  // empty rectangle.
  if (inner && position % 2 == 0) {
    r = ComputeRect();
  } else if (position >= 0 && position < 4) {
    const int32_t* n = g_layout.name_rects[position];
    r = box_rect{n[0], n[1], n[2], n[3]};
  }
  Attr.X = r.left, Attr.Y = r.top, Attr.W = r.right - r.left, Attr.H = r.bottom - r.top;
}

box_rect TPlayerBox::ComputeRect() const {
  int parent_w = 0, parent_h = 0;
  // The constructor calls this too, perhaps before the parent has a window. The parent's planned
  // size in Attr is then used in place of its client area.
  if (parent_ && parent_->GetHandle()) {
    RECT c{};
    GetClientRect(parent_->GetHandle(), &c);
    parent_w = c.right, parent_h = c.bottom;
  } else if (parent_) {
    parent_w = parent_->Attr.W, parent_h = parent_->Attr.H;
  }
  // A position out of range falls back to entry 0, which keeps the table access within bounds.
  // Only the width is taken from that entry.
  const int p = position_ >= 0 && position_ < 4 ? position_ : 0;
  const int32_t* n = g_layout.name_rects[p];
  const inner_box_metrics m{n[2] - n[0], parent_w, parent_h, hand_card_metrics.role_icon_height, g_layout.name_line_step,
                            g_layout.name_lower_margin, g_screen.char_width, g_layout.large_screen != 0};
  return inner_name_box_rect(m, position_, flip_ != 0);
}

void TPlayerBox::SetNameColours(HDC dc, int seat, bool declarer) {
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetBkMode(dc, TRANSPARENT);
  const int colour = name_colour(get_seat_kind(seat), declarer);
  // A negative colour number means none is prescribed: the text colour already set in dc stays.
  // Alignment and background mode have been set by then in either case.
  if (colour < 0) return;
  COLORREF c = 0;
  GetColorRef(&c, colour);
  SetTextColor(dc, c);
}

int TPlayerBox::BuildNameText(std::string* text, int seat) const {
  name_facts f;
  f.seat = seat, f.seat_kind = get_seat_kind(seat), f.gstat = get_gstat();
  f.arc = g_layout.arc_hands != 0, f.large = g_layout.large_screen != 0;
  f.declarer = get_declarer(), f.dummy = get_dummy();
  f.default_names = owner_ && owner_->step_facts().default_names;
  f.custom_name = has_custom_player_name(seat);
  // The player's name is fetched only when the seat has a custom one, and a null name becomes an
  // empty text.
  if (f.custom_name) {
    const char* name = get_player_name(seat, false);
    f.player_name = name ? name : "";
  }
  const int icon = build_name_text(f, text);
  // The cut comes after the text is built, so the limit holds for the whole text with whatever the
  // plan added to the name. The role icon does not depend on the cut.
  if (text->size() > NAME_TEXT_MAX) text->resize(NAME_TEXT_MAX);
  return icon;
}

bool TPlayerBox::drawn_state::same_as(const drawn_state& o) const {
  const auto same_point = [](const box_point& a, const box_point& b) { return a.x == b.x && a.y == b.y; };
  return seat == o.seat && form == o.form && icon == o.icon && text == o.text && glyph == o.glyph &&
         same_point(text_at, o.text_at) && same_point(glyph_at, o.glyph_at) && same_point(icon_at, o.icon_at);
}

void TPlayerBox::RedrawIfChanged() {
  if (!handle_ || !IsWindowVisible(handle_)) return;
  // The trial paint overwrites last and row_order_, so both are saved and then put back: they must
  // describe the box on the screen until it is really repainted.
  const drawn_state shown = last;
  const int32_t order = row_order_;
  paint_off_screen(handle_, [this](HDC dc, const RECT& client) { Paint(dc, false, client); });
  const bool same = shown.same_as(last);
  last = shown;
  row_order_ = order;
  if (!same) InvalidateRect(handle_, nullptr, TRUE);
}

LRESULT TPlayerBox::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(handle_, &r);
    PaintPaletteBackground(reinterpret_cast<HDC>(wp), r, BOX_BG_PLAYW);
    return 1;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

// Works out the seat, then the form, and draws either the arc label alone or the name with arrows
// or a frame. Each branch also notes in last what it drew and where, which is what RedrawIfChanged
// compares.
void TPlayerBox::Paint(HDC dc, bool erase, const RECT& rect) {
  RECT client{};
  GetClientRect(handle_, &client);
  name_metrics m;
  m.W = client.right, m.cw = g_screen.char_width, m.fh = g_screen.char_height;
  m.indent = g_layout.box_text_indent, m.u = g_layout.box_line_unit, m.line_step = g_layout.name_line_step;
  m.R = hand_card_metrics.role_icon_height, m.large = g_layout.large_screen != 0;
  const bool arc = g_layout.arc_hands != 0;
  int seats[4];
  for (int k = 0; k < 4; ++k) seats[k] = owner_ ? owner_->SeatAtPosition(k) : k;
  int seat = position_ >= 0 && position_ < 4 ? seats[position_] : 255;
  // A flipped box in the arc layout at an even position names the seat across the table: seat 0
  // becomes 2, and seat 3 becomes (3 + 2) % 4 = 1.
  if (position_ % 2 == 0 && flip_ && arc && is_seat(seat)) seat = (seat + 2) % 4;
  // Before the opening lead no declarer is taken into account. 255 is no seat, so dummy then
  // becomes 255 as well, and no seat at the table matches it.
  const int declarer = get_gstat() >= GS_OPENING_LEAD ? get_declarer() : 255;
  const int dummy = is_seat(declarer) ? (declarer + 2) % 4 : 255;
  row_order_ = 1;
  TWindow::Paint(dc, erase, rect);
  SelectTextFont(dc, 0, 255);
  SelectProgramPalette(dc);
  const drawn_state before = last;
  // A paint of part of the box (a card moved across it) while its contents
  // changed would join the new text to the old one: the whole box follows.
  struct whole_box_check {
    TPlayerBox* box;
    const drawn_state& before;
    const RECT& painted;
    // Runs at both returns of Paint, once last is complete. It reads before through a reference,
    // so before must be declared ahead of check to outlive it. The trial paint of RedrawIfChanged
    // passes the full client area and therefore causes no invalidation here.
    ~whole_box_check() {
      const bool same = before.same_as(box->last);
      RECT client{};
      GetClientRect(box->GetHandle(), &client);
      const bool whole = painted.left <= 0 && painted.top <= 0 && painted.right >= client.right &&
                         painted.bottom >= client.bottom;
      if (!same && !whole) InvalidateRect(box->GetHandle(), nullptr, TRUE);
    }
  } check{this, before, rect};
  // Starting from the defaults means that a part not drawn this time, such as a missing label,
  // compares as absent and not as the value of the paint before.
  last = drawn_state{};
  last.seat = seat;
  const auto width = [dc](const std::string& s) { return measure(dc, s); };
  const name_form form = name_box_form(arc, m.large, seat, position_, inner_ != 0);
  last.form = form;
  if (form == NAME_ARC_LABEL) {
    const arc_label_plan p = arc_label(m, position_, declarer, seats, width);
    if (!p.label.empty()) {
      SetNameColours(dc, seat, true);
      row_order_ = p.row_order;
      text_out(dc, p.label_at.x, p.label_at.y, p.label);
      DrawSymbolGlyph(dc, p.glyph, p.glyph_at.x, p.glyph_at.y);
      last.text = p.label, last.glyph = p.glyph, last.text_at = p.label_at, last.glyph_at = p.glyph_at;
    }
    RestoreDefaultPalette(dc);
    return;
  }
  SetNameColours(dc, seat, false);
  std::string text;
  int icon = is_seat(seat) ? BuildNameText(&text, seat) : 255;
  // The dummy's icon is the one numbered directly after that given by BuildNameText. 255 is left
  // alone, as it means no icon.
  if (seat == dummy && icon != 255) ++icon;
  SIZE icon_size{20, 20};
  GetHandRoleIconSize(&icon_size, icon);
  // Three character widths are kept free for the surroundings of the name: a box 120 wide with
  // characters of 8 leaves 96. The cut text is measured again below because the plans place
  // everything by its final width.
  text = cut_to_width(text, m.W - 3 * m.cw, width);
  const int tw = measure(dc, text);
  name_box_plan p;
  if (form == NAME_ARROWS) {
    p = arrow_name_plan(m, position_, tw);
    row_order_ = p.row_order;
    DrawSymbolGlyph(dc, p.glyph, p.glyph_at.x, p.glyph_at.y);
  } else {
    p = framed_name_plan(m, position_, tw, icon_size.cx);
    HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(dc));
    // The empty brush leaves the inside of the frame unfilled, so the background from the erase
    // shows through. The pen takes the text colour set for the seat, so frame and name match.
    HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, p.frame_rect.left, p.frame_rect.top, p.frame_rect.right, p.frame_rect.bottom, 6, 6);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
  }
  // DrawSymbolGlyph has put the text font back by now, so the name is drawn in the font it was
  // measured in.
  text_out(dc, p.text_at.x, p.text_at.y, text);
  if (icon != 255) DrawHandRoleIcon(dc, icon, p.icon_at.x, p.icon_at.y);
  last.icon = icon, last.text = text, last.glyph = p.glyph;
  last.text_at = p.text_at, last.glyph_at = p.glyph_at, last.icon_at = p.icon_at;
  RestoreDefaultPalette(dc);
}
