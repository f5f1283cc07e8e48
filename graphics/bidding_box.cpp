// The bidding box's dialog, its call buttons and typed-call field, and the
// card buttons and typed-card field; what they decide is in bidbox_logic.
// The language header comes before <windows.h>, whose language macros share
// its constants' names.
#include "core/language.h"

#include "graphics/bidding_box.h"

#include <cstdio>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "graphics/graphics_services.h"
#include "shell/dialog_texts.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

// Turns clicks and typed text into one submitted call, and paints the call and card buttons. The
// typed-call field holds the current choice: a button click writes its call there, and CmOk reads
// it back, has it checked and posts it to the parent window. PrepareForCall has to run before a
// call is asked for, since it sets prepared_seat and points_phase, on which the prompt, the
// meaning of the buttons and the check rest. The card buttons share the drawing steps of the call
// buttons, but take no part in submitting.
TBiddingDlg* bidding_box = nullptr;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255), LIGHT_GREY = RGB(192, 192, 192), GREY = RGB(128, 128, 128),
                   BLACK = RGB(0, 0, 0);
// The call buttons take the ids 101 to 135, so the three lower buttons follow directly at 136.
constexpr int ID_PASS = 136, ID_DOUBLE = 137, ID_REDOUBLE = 138, ID_TYPED_CALL = 139, ID_PROMPT = 140,
              ID_OK = 144, ID_HELP = 147;

// The pen and brush of a button face for the life of the object.
class face_tools {
 public:
  face_tools(HDC dc, COLORREF pen_colour) : dc_(dc) {
    pen_ = CreatePen(PS_SOLID, 1, pen_colour);
    brush_ = CreateSolidBrush(LIGHT_GREY);
    old_pen_ = SelectObject(dc, pen_);
    old_brush_ = SelectObject(dc, brush_);
  }
  // The old objects go back into the device context first, because DeleteObject fails on a pen or
  // brush that is still selected, and its handle would leak.
  ~face_tools() {
    SelectObject(dc_, old_pen_);
    SelectObject(dc_, old_brush_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }
  face_tools(const face_tools&) = delete;
  face_tools& operator=(const face_tools&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ old_pen_, old_brush_;
};

// A polyline of one colour; the last point is not drawn.
void edge(HDC dc, COLORREF colour, std::initializer_list<POINT> points) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  // The list needs at least one point, since the first is read without a test. LineTo leaves out
  // its end pixel: {l, b}, {l, t}, {r - 1, t} colours the left side from b up to t + 1, then the
  // top from l to r - 2.
  const POINT* p = points.begin();
  MoveToEx(dc, p->x, p->y, nullptr);
  for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void text_at(HDC dc, int x, int y, const char* text, int length) { TextOutA(dc, x, y, text, length); }

int average_char_width() { return g_screen.char_width; }

// The owner-draw state after a whole-item draw: disabled wins, a pressed
// button stays pressed until released.
int state_for_entire(const DRAWITEMSTRUCT& item, int state) {
  // A stored 2 does not last: when the item is next drawn enabled, it falls through to 0, while a
  // stored 1 survives.
  if (item.itemState & ODS_DISABLED) return 2;
  return state == 1 ? 1 : 0;
}

void show_warning(int text_nr) { message_box(3, MB_OK, text_nr, nullptr, nullptr); }

// The owner-draw steps that the call and card buttons share: the whole item
// in the state it keeps, a selection pressed or released.
template <class Button>
void draw_entire(Button& b, const DRAWITEMSTRUCT& item) {
  // The qualified name runs the base version. A plain b.ODADrawEntire would go back to the
  // override that called this template and recurse without end.
  b.TButton::ODADrawEntire(item);
  b.draw_state = state_for_entire(item, b.draw_state);
  b.DrawButton(item.hDC, item.rcItem, b.draw_state);
}

template <class Button>
void draw_select(Button& b, const DRAWITEMSTRUCT& item) {
  b.TButton::ODASelect(item);
  // The old state plays no part here: the selected bit alone gives 1 or 0, and draw_entire later
  // carries on from the value stored.
  b.draw_state = (item.itemState & ODS_SELECTED) ? 1 : 0;
  b.DrawButton(item.hDC, item.rcItem, b.draw_state);
}

}  // namespace

// ---- call buttons -----------------------------------------------------------

TBidButton::TBidButton(TWindow* parent, int id, int call_code) : TButton(parent, id), call(call_code) {}

void TBidButton::ODADrawEntire(const DRAWITEMSTRUCT& item) { draw_entire(*this, item); }

void TBidButton::ODASelect(const DRAWITEMSTRUCT& item) { draw_select(*this, item); }

// Paints the face first, because Rectangle would cover a label already drawn, then the label and
// last the edges. The text and background colours are put back, so the caller's device context
// keeps its own.
void TBidButton::DrawButton(HDC dc, const RECT& rect, int state) const {
  {
    // The inner block ends the life of the tools, so the context has its old pen and brush again
    // before the label is drawn.
    face_tools tools(dc, WHITE);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  const bool pressed = state == 1, disabled = state == 2;
  int x = rect.left + (pressed ? 5 : 4);
  const int y = rect.top + (pressed ? 2 : 1);
  const COLORREF old_bk = SetBkColor(dc, LIGHT_GREY);
  const COLORREF old_text = SetTextColor(dc, disabled ? GREY : BLACK);
  const int a = average_char_width();
  const int d = a > 9 ? 3 : 2;
  const int g = effective_bidbox_size(get_bidbox_size(), g_screen.screen_mode) == 'L' ? 1 : 0;
  char text[8];
  // The strain sits in the low four bits and the level above them: 0x32 is 50, and 50 >> 4 = 3 and
  // 50 & 15 = 2 mean level 3 in strain 2. Point codes are sorted out first, and a strain above
  // NOTRUMP leaves the face without a label.
  const int level = call >> 4, strain = call & 15;
  if (is_points_call_code(call)) {
    const int n = std::snprintf(text, sizeof text, "%2d", call_code_to_points(call));
    text_at(dc, x + g + 1, y + d, text, n);
  } else if (strain == NOTRUMP) {
    const int n = std::snprintf(text, sizeof text, "%d", level);
    text_at(dc, x, y + d, text, n);
    if (!disabled) {
      COLORREF notrump;
      GetColorRef(&notrump, 23);
      SetTextColor(dc, notrump);
    }
    text_at(dc, x + g + a, y + d, strain_abbrev(NOTRUMP), 2);
  } else if (strain < NOTRUMP) {
    // In the large box the level moves half a character to the right. As x itself changes, the
    // suit symbol moves along with it.
    if (g) x += a / 2;
    const int n = std::snprintf(text, sizeof text, "%d", level);
    text_at(dc, x + 1, y + d, text, n);
    DrawSuitSymbol(dc, strain, x + g + a, y + d - 1, 0, 0, disabled, 0, false);
  }
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_bk);
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // Grey at the left and top makes the face look sunk, grey at the right and bottom makes it look
  // raised. The label of a pressed button has already moved one pixel right and down to match.
  if (pressed) {
    edge(dc, GREY, {{l, b}, {l, t}, {r - 1, t}});
    edge(dc, WHITE, {{l + 1, b - 1}, {r - 1, b - 1}});
  } else {
    edge(dc, GREY, {{r - 1, t + 1}, {r - 1, b - 1}, {l, b - 1}});
    edge(dc, WHITE, {{l + 1, t}, {r - 1, t}});
  }
}

// ---- typed-call field -------------------------------------------------------

bool TBidTextValidator::Lookup(const char* text) { return bid_text_lookup(text, typed_call_is_points()); }

void TBidTextValidator::Error() { show_warning(65); }

TBidText::TBidText(TWindow* parent, int id) : TEdit(parent, id) { SetValidator(new TBidTextValidator); }

void TBidText::SetupWindow() {
  TEdit::SetupWindow();
  LimitText(BID_TEXT_LIMIT);
}

// The phase is asked for at each reading, so the same text can name points at one time and a call
// at another. The buffer of 24 holds the 19 characters that LimitText allows and the end.
int TBidText::GetCall() const {
  char text[24];
  GetText(text, sizeof text);
  return bid_text_call(text, typed_call_is_points());
}

// Compares calls, not texts, so another spelling of the same call counts as already there. The
// click handlers take a result of 1 as the sign that this call was chosen before, which makes the
// click a second one.
int TBidText::SetCall(int call) {
  if (call == NO_CALL) return 0;
  if (GetCall() == call) return 1;
  SetText(call_words(call));
  return 0;
}

// ---- the box ----------------------------------------------------------------

const TResponseTable& TBiddingDlg::Table() {
  using C = TBiddingDlg;
  // Windows sends IDOK for the Enter key, so Enter and the box's own OK button reach the same
  // handler. The 35 call buttons have no entries because DialogFunction handles their whole range
  // of ids.
  static const TResponseTable table{"TBiddingDlg", &TDialog::Table(),
                                    {ev_command<&C::CmOk>(ID_OK), ev_command<&C::CmOk>(IDOK),
                                     ev_command<&C::CmCancel>(IDCANCEL), ev_command<&C::CmHelp>(ID_HELP),
                                     ev_command<&C::CmPass>(ID_PASS), ev_command<&C::CmDouble>(ID_DOUBLE),
                                     ev_command<&C::CmRedouble>(ID_REDOUBLE)}};
  return table;
}

// points_phase can copy mini because mini is declared before it in the class, and members are
// initialised in that order. In Mini the buttons therefore start with point codes, until
// PrepareForCall looks at the bidder's round.
TBiddingDlg::TBiddingDlg(TWindow* parent)
    : TDialog(parent, bidbox_template(get_bidbox_size(), g_screen.screen_mode)),
      mini(get_gmode() == GM_MINI),
      points_phase(mini),
      parent_window_(parent) {
  for (int i = 0; i < BIDBOX_BUTTONS; ++i)
    buttons[i] = new TBidButton(this, BIDBOX_FIRST_BUTTON + i, bid_button_call(i, points_phase));
  typed_call = new TBidText(this, ID_TYPED_CALL);
  prompt = new TStatic(this, ID_PROMPT);
}

// The slot never names a deleted box.
TBiddingDlg::~TBiddingDlg() {
  if (bidding_box == this) bidding_box = nullptr;
}

// The order counts: the base setup comes before the texts and PlaceBox, which need the window, and
// restore_window_pos comes last so that a remembered place wins over the default one.
void TBiddingDlg::SetupWindow() {
  TDialog::SetupWindow();
  SetCaption(get_text(327));
  const int texts[][2] = {{ID_PASS, 329}, {ID_DOUBLE, 330}, {ID_REDOUBLE, 331}};
  for (const auto& t : texts) SetDlgItemTextA(GetHandle(), t[0], get_text(t[1]));
  SetDlgItemTextA(GetHandle(), ID_OK, get_word(149));
  PlaceBox();
  PrepareForCall(true);
  restore_window_pos(this, 0);
}

void TBiddingDlg::PlaceBox() {
  bidbox_place_input in{};
  for (int s = 0; s < 4; ++s) in.seat_kind[s] = get_seat_kind(s);
  in.screen_south = get_screen_south();
  in.position_letter = get_bidbox_pos();
  in.expl_position = g_screen.expl_position;
  for (int k = 0; k < 4; ++k) {
    in.table_rect[k] = g_layout.table_rect[k];
    in.client_rect[k] = g_layout.client_rect[k];
    in.window_rect[k] = g_layout.window_rect[k];
  }
  in.frame_x = GetSystemMetrics(SM_CXFRAME);
  in.caption_y = GetSystemMetrics(SM_CYCAPTION);
  // The box is measured after its creation, since its size depends on the template chosen. The
  // zero width and height given to SetWindowPos below are ignored because of SWP_NOSIZE.
  RECT r;
  GetWindowRect(GetHandle(), &r);
  in.box_w = r.right - r.left;
  in.box_h = r.bottom - r.top;
  const bidbox_place p = place_bidding_box(in);
  SetWindowPos(GetHandle(), nullptr, p.x, p.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Fits the prompt and buttons to the current bidder. enable_all matters only outside Mini, because
// both Mini branches return before it is used. The game form itself was read when the box was
// built, so a change of form needs a new box.
void TBiddingDlg::PrepareForCall(bool enable_all) {
  prepared_seat = get_bidder();
  points_phase = mini && get_bid_round(prepared_seat) < 2;
  char text[BIDBOX_PROMPT_SIZE];
  bidbox_prompt(text, sizeof text, prepared_seat, mini, points_phase);
  prompt->SetText(text);
  HWND h = GetHandle();
  if (mini) {
    // The call buttons cover 1 to 35 points, so the lower three supply 0, 36 and 37. No hand holds
    // more than 37: four aces, four kings, four queens and a jack make 16 + 12 + 8 + 1.
    if (points_phase) {
      SetDlgItemTextA(h, ID_PASS, "0");
      SetDlgItemTextA(h, ID_DOUBLE, "36");
      SetDlgItemTextA(h, ID_REDOUBLE, "37");
      return;
    }
    for (int i = 0; i < BIDBOX_BUTTONS; ++i) {
      // The codes were points until now. Without the new code and the InvalidateRect below, a
      // button would go on showing its points.
      buttons[i]->call = bid_button_call(i, false);
      if (HWND b = buttons[i]->GetHandle()) {
        InvalidateRect(b, nullptr, TRUE);
        ShowWindow(b, is_mini_contract_button(i) ? SW_SHOW : SW_HIDE);
      }
    }
    for (int id : {ID_PASS, ID_DOUBLE, ID_REDOUBLE})
      if (HWND b = GetItem(id)) ShowWindow(b, SW_HIDE);
    return;
  }
  const int lower[][2] = {{ID_PASS, CALL_PASS}, {ID_DOUBLE, CALL_DOUBLE}, {ID_REDOUBLE, CALL_REDOUBLE}};
  for (const auto& l : lower) EnableItem(l[0], bidbox_call_enabled(prepared_seat, l[1], enable_all));
  for (int i = 0; i < BIDBOX_BUTTONS; ++i)
    buttons[i]->EnableWindow(bidbox_call_enabled(prepared_seat, bid_button_call(i, false), enable_all));
}

// Readies a box that is already built for another call. A call left in the field would make the
// first click on the same button count as a second one, so the text is emptied. The window is
// raised without being moved or resized.
void TBiddingDlg::OpenForCall() {
  PrepareForCall(true);
  typed_call->SetText("");
  if (GetHandle()) SetWindowPos(GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TBiddingDlg::CmOk() {
  // A text the field cannot take is refused before anything is read.
  if (!typed_call->IsValid(true)) {
    if (HWND f = typed_call->GetHandle()) SetFocus(f);
    return;
  }
  // Connects the decisions of submit_typed_call to this window. The object lives only until CmOk
  // returns, so its pointer to the box is not kept longer.
  struct window_actions : bidbox_actions {
    explicit window_actions(TBiddingDlg* box) : box_(box) {}
    void show_error(int text_nr) override { show_warning(text_nr); }
    void focus_field() override {
      if (HWND f = box_->typed_call->GetHandle()) SetFocus(f);
    }
    void post_call(int call) override {
      HWND parent = box_->parent_window_ ? box_->parent_window_->GetHandle() : nullptr;
      // Posted, not sent: the call waits in the message queue, and the parent's handler does not
      // run inside CmOk.
      if (parent) PostMessageA(parent, WM_COMMAND, CM_BIDOK, static_cast<LPARAM>(call));
    }
    void offer_quiz_calls_only() override { box_->PrepareForCall(false); }
    TBiddingDlg* box_;
  } actions(this);
  submit_typed_call(GetTypedCall(), prepared_seat, actions);
}

void TBiddingDlg::CmHelp() {
  set_help_owner(GetHandle());
  show_help(mini ? (points_phase ? "bidbox-m-p" : "bidbox-m-s") : "bidbox");
}

// Writes the call into the field before asking whether the click submits, because CmOk reads the
// field and not the button. In the point phase the call argument is ignored: Double writes the
// code for 36 points.
void TBiddingDlg::ClickLowerButton(int call, int points, int kind) {
  const int code = points_phase ? points_to_call_code(points) : call;
  const bool had = SetTypedCall(code) == 1;
  if (click_submits(kind, had, get_preference_flags())) CmOk();
}

void TBiddingDlg::CmPass() { ClickLowerButton(CALL_PASS, 0, CLICK_PASS); }
void TBiddingDlg::CmDouble() { ClickLowerButton(CALL_DOUBLE, 36, CLICK_DOUBLE); }
// Redouble passes the same click kind as Double, so one rule decides for both when a click
// submits.
void TBiddingDlg::CmRedouble() { ClickLowerButton(CALL_REDOUBLE, 37, CLICK_DOUBLE); }

// The code is worked out from the index and points_phase. If the click does not submit yet, the
// focus moves to the field, so the user can confirm or change the call from the keyboard.
void TBiddingDlg::ClickCallButton(int index) {
  const int code = bid_button_call(index, points_phase);
  const bool had = SetTypedCall(code) == 1;
  if (click_submits(CLICK_CALL, had, get_preference_flags())) {
    CmOk();
    return;
  }
  if (HWND f = typed_call->GetHandle()) SetFocus(f);
}

INT_PTR TBiddingDlg::DialogFunction(UINT msg, WPARAM wp, LPARAM lp) {
  // The place survives the box for the next one.
  if (msg == WM_DESTROY) remember_window_pos(this, 0);
  const INT_PTR result = TDialog::DialogFunction(msg, wp, lp);
  if (msg == WM_COMMAND) {
    // An owner-drawn button reports the second press of a quick pair as BN_DOUBLECLICKED, so a
    // test for BN_CLICKED alone would miss it. Ids 101 to 135 become the indexes 0 to 34.
    const int id = LOWORD(wp), code = HIWORD(wp);
    // A double click is a second click: it submits.
    if (id >= BIDBOX_FIRST_BUTTON && id < BIDBOX_FIRST_BUTTON + BIDBOX_BUTTONS &&
        (code == BN_CLICKED || code == BN_DOUBLECLICKED)) {
      ClickCallButton(id - BIDBOX_FIRST_BUTTON);
      return TRUE;
    }
  }
  return result;
}

// The window can be closed only after AllowClose(true). CmCancel is empty, so the Esc key does not
// get round this.
void TBiddingDlg::EvClose() {
  if (allow_close) Destroy();
}

// ---- card buttons and the typed-card field -----------------------------------

TCardButton::TCardButton(TWindow* parent, int id, int card_code) : TButton(parent, id), card(card_code) {}

void TCardButton::SetupWindow() {
  TButton::SetupWindow();
  created = true;
}

void TCardButton::ODADrawEntire(const DRAWITEMSTRUCT& item) { draw_entire(*this, item); }

void TCardButton::ODASelect(const DRAWITEMSTRUCT& item) { draw_select(*this, item); }

void TCardButton::DrawButton(HDC dc, const RECT& rect, int state) const {
  // A button without a card gets a flat grey face. Returning here also keeps NO_CARD from being
  // split into a rank and a suit below.
  if (card == NO_CARD) {
    face_tools tools(dc, LIGHT_GREY);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    return;
  }
  {
    face_tools tools(dc, WHITE);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  const bool pressed = state == 1, disabled = state == 2;
  const COLORREF old_bk = SetBkColor(dc, LIGHT_GREY);
  const COLORREF old_text = SetTextColor(dc, disabled ? GREY : BLACK);
  // A card is rank * 4 + suit, with rank 0 for the two. Card 34 gives rank 8 and suit 2 and shows
  // "10"; card 49 gives rank 12 and suit 1 and shows a letter.
  const int rank = card / 4, suit = card % 4;
  const bool ten = rank == 8;
  char text[8];
  int n;
  if (rank >= 9) {
    text[0] = rank_letter(rank);
    text[1] = '\0';
    n = 1;
  } else {
    n = std::snprintf(text, sizeof text, "%d", rank + 2);
  }
  const int p = pressed ? 1 : 0;
  const int x = rect.left + 6 + p, y = rect.top + 2 + p;
  const int a = average_char_width();
  // The ten needs two characters, so it starts 3 pixels further left and its suit symbol stands 2
  // pixels further right.
  text_at(dc, ten ? x - 3 : x, y + 3, text, n);
  DrawSuitSymbol(dc, suit, x + a + (ten ? 6 : 4), y + 2, 0, 0, disabled, 0, false);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_bk);
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  if (pressed) edge(dc, GREY, {{l, b}, {l, t}, {r - 1, t}});
  else edge(dc, GREY, {{r - 1, t + 1}, {r - 1, b - 1}, {l, b - 1}});
}

void TCardTextValidator::Error() { show_warning(82); }

TCardText::TCardText(TWindow* parent, int id) : TEdit(parent, id) { SetValidator(new TCardTextValidator); }

void TCardText::SetupWindow() {
  TEdit::SetupWindow();
  LimitText(CARD_TEXT_LIMIT);
}

int TCardText::GetCard() const {
  char text[CARD_TEXT_LIMIT + 1];
  GetText(text, sizeof text);
  return card_text_card(text);
}

// Unlike SetCall, this treats NO_CARD as a value to write: a field that names a card is emptied by
// it.
int TCardText::SetCard(int card) {
  if (GetCard() == card) return 1;
  SetText(card == NO_CARD ? "" : card_text(card));
  return 0;
}
