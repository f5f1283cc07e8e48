// The play window's boxes: see play_window_boxes.h.
#include "shell/play_window_boxes.h"

#include <windows.h>

#include <vector>

#include "core/types.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "shell/play_window.h"
#include "shell/popup_menu.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"


namespace {

// The items live beside the menu because popup_menu keeps only a pointer to them: the vector has
// to last as long as the menu does.
struct box_menu {
  std::vector<popup_item> items;
  popup_menu menu;
};

// Attr gets the place even when no window exists yet, as the size and position to create it with;
// an existing window moves only on move_now. Left 10 and right 110 give a width of 100.
// SWP_NOREDRAW leaves the repaint to the caller.
void move_window(TWindow* w, const box_rect& r, bool move_now) {
  if (!w) return;
  w->Attr.X = r.left, w->Attr.Y = r.top, w->Attr.W = r.right - r.left, w->Attr.H = r.bottom - r.top;
  if (move_now && w->GetHandle())
    SetWindowPos(w->GetHandle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void invalidate(TWindow* w) {
  if (w && w->GetHandle()) InvalidateRect(w->GetHandle(), nullptr, TRUE);
}

}  // namespace

play_box_set::play_box_set(TPlayWindow* owner) : owner_(owner) {
  // The order of the play window's children: game, dealer, contract, result.
  game_ = new TGameBox(owner, this);
  dealer_ = new TDealerBox(owner, this);
  contract_ = new TContractBox(owner, this);
  result_ = new TResultBox(owner, this);
  // box(kind) uses the kind as an index here, so this order fixes the numbers: 0 game, 1 dealer, 2
  // contract, 3 result.
  boxes_ = {game_, dealer_, contract_, result_};
  // The index is a screen position, not a seat; the last argument marks an inner box, as
  // make_inner_box shows.
  for (int p = 0; p < 4; ++p) names_[p] = new TPlayerBox(owner, this, p, false, false);
}

// The loop variables are references, so the array slots themselves become null. The inner boxes
// are left alone: their hand windows own them.
play_box_set::~play_box_set() {
  for (TPlayerBox*& b : names_) delete b, b = nullptr;
  for (TBox*& b : boxes_) delete b, b = nullptr;
}

// The contract box also copies what it shows to contract_shown, so that has to follow its own
// update. A kind outside 0 to 3 finds no box and is ignored.
void play_box_set::UpdateContents(int kind) {
  if (kind == BOX_CONTRACT) {
    contract_->UpdateContents();
    contract_shown = contract_->shown();
  } else if (TBox* b = box(kind)) {
    b->UpdateContents();
  }
}

void play_box_set::ResultClear() { result_->Clear(); }
void play_box_set::CountTricks(int limit) { result_->CountTricks(limit); }
void play_box_set::ShowTrickCount(int a, int b, int c) { result_->ShowTrickCount(a, b, c); }
void play_box_set::UpdateScore() { result_->UpdateScore(); }
void play_box_set::SetDifficulty(int bidding_level, int play_level) {
  dealer_->SetDifficulty(bidding_level, play_level);
}
void play_box_set::SetNote(const char* text) { dealer_->SetNote(text); }

// Searches PositionOfSeat backwards, asking afresh each time, so the answer follows a change of
// the seats' places.
int play_box_set::SeatAtPosition(int position) {
  for (int s = 0; s < 4; ++s)
    if (owner_->PositionOfSeat(s) == position) return s;
  return NO_SEAT;
}

box_step_facts play_box_set::step_facts() {
  box_step_facts f;
  f.step_order = get_step_order();
  f.play_explanations = have_any_play_explanations();
  f.wo_chapter = get_dealid_wo_chapter();
  f.trump_only = is_display_trump_only();
  f.no_contract_display = is_no_contract_display();
  f.default_names = is_display_default_names();
  f.goal_achieved = have_goal_already_achieved();
  f.goal_missed = have_goal_already_missed();
  const set_contract_record& c = get_set_contract();
  f.set_contract = c.set != 0;
  // These are copied even when no contract is set, so a reader has to test set_contract before
  // using them.
  f.set_call = c.call, f.set_doubling = c.doubling, f.set_declarer = c.declarer;
  f.top_tricks = get_top_tricks();
  f.hand_count = get_cards_item_hand_count();
  return f;
}

void play_box_set::draw_rich_text(HDC dc, int x, int y, const char* text) {
  set_rich_text_target(0, 0, 0, nullptr);
  ::draw_rich_text(dc, x, y, text, true, nullptr);
}

// The caller owns the result and gives it back to destroy_box_menu. A box without entries gets
// null, which tracking and destroying both accept.
void* play_box_set::create_box_menu(int kind) {
  const box_menu_entry* entries = nullptr;
  const int count = box_popup_items(kind, &entries);
  if (count == 0) return nullptr;
  auto* m = new box_menu;
  for (int i = 0; i < count; ++i)
    m->items.push_back(popup_item{entries[i].command, entries[i].text_nr,
                                 entries[i].command == BOX_CM_PREFERENCES ? entries[i].page : -1});
  build_popup_menu(&m->menu, nullptr, 0);
  // The vector must be complete before its data pointer is handed over: a later push_back could
  // move the items away from under the menu.
  init_popup_menu(&m->menu, m->items.data(), count);
  return m;
}

void play_box_set::track_box_menu(void* menu, HWND window, int x, int y) {
  if (menu) track_popup_menu(&static_cast<box_menu*>(menu)->menu, window, x, y, 0);
}

void play_box_set::destroy_box_menu(void* menu) {
  auto* m = static_cast<box_menu*>(menu);
  if (!m) return;
  destroy_popup_menu(&m->menu);
  delete m;
}

void play_box_set::make_inner_box(TWindow* hand, int seat, bool turned) {
  if (seat != NORTH && seat != SOUTH) return;
  // The box's position is the seat's on the unturned table; the flip turns
  // it by half.
  auto* box = new TPlayerBox(hand, this, seat == NORTH ? 0 : 2, turned, true);
  if (!g_layout.arc_hands) box->Attr.Style &= ~WS_VISIBLE;
  // Only a borrowed pointer, which forget_inner_box has to clear before the hand window goes.
  inner_[seat] = box;
}

void play_box_set::place(bool move_now) {
  for (TBox* b : boxes_) move_window(b, b->ComputeRect(), move_now);
  for (int p = 0; p < 4; ++p) {
    const int32_t* r = g_layout.name_rects[p];
    move_window(names_[p], box_rect{r[0], r[1], r[2], r[3]}, move_now);
  }
  for (int s : {NORTH, SOUTH}) {
    TPlayerBox* box = inner_[s];
    if (!box) continue;
    move_window(box, box->ComputeRect(), move_now);
    // The layout may have changed between arc and straight hands since the box was made, so
    // visibility is set again; SW_SHOWNA shows it without activating it.
    if (box->GetHandle()) ShowWindow(box->GetHandle(), g_layout.arc_hands ? SW_SHOWNA : SW_HIDE);
  }
}

void play_box_set::redraw_changed() {
  for (TBox* b : boxes_)
    if (b) b->RedrawIfChanged();
  for (TPlayerBox* n : names_)
    if (n) n->RedrawIfChanged();
  for (TPlayerBox* n : inner_)
    if (n) n->RedrawIfChanged();
}

// The next seat wraps round, so seat 3 repaints 3 and 0. Outer boxes are found by screen position,
// inner ones by seat.
void play_box_set::redraw_names(int seat) {
  for (int s : {seat, (seat + 1) % 4}) {
    invalidate(name_box(owner_->PositionOfSeat(s)));
    invalidate(inner_box(s));
  }
}
