// The play window as the main client sees it: one window inside the
// play-window frame, made by create_play_window. Until its children exist
// it is an empty window that answers the play-window interface with no
// children.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "classlib/window.h"
#include "shell/card_selection.h"
#include "shell/hand_window.h"
#include "shell/play_access.h"
#include "shell/play_window_boxes.h"
#include "shell/table_geometry.h"
#include "shell/trick_review.h"

class TTable;
class TPlayWindow;

// What the card selection and the trick review ask of the play window, its
// hands, table, boxes and control line, and of the main window client.
class play_window_port : public selection_port, public review_port, public play_control_line_api {
 public:
  explicit play_window_port(TPlayWindow* window) : window_(window) {}
  int hand_count_suit(int seat, int suit) override;
  bool hand_holds_card(int seat, int card) override;
  void hand_mark_card(int seat, int card, bool marked) override;
  bool hand_hit_test(int seat, int x, int y) override;
  void clear_table_trick() override;
  void post_next_card() override;
  bool auto_play_running() override;
  void stop_auto_play() override;
  void follow_play(int seat) override;
  void start_step_timer(int ms) override;
  void post_card_selected(int card, int seat) override;
  void make_control_line(const char* tag, int flag) override;
  void focus_next_button() override;
  void focus_previous_button() override;
  void press_focused_button(bool down) override;
  bool press_hot_key(char letter) override;
  bool play_warning(int seat, int card) override;
  void follow_suit_message() override;
  void beep() override;
  play_table_api& review_table() override;
  void table_refresh() override;
  void table_refresh_after_trick() override;
  void table_set_turn_marker(int seat) override;
  void table_set_played_card(int seat, int card, bool winning) override;
  void table_end_review_redraw() override;
  void count_tricks(int n) override;
  void update_score() override;
  // The play window's control line as the plain-function interface sees it.
  void MakeControlLine(const char* caller) override;

 private:
  TPlayWindow* window_;
};

class TPlayWindow : public TWindow, public play_window_api {
 public:
  explicit TPlayWindow(int view);
  ~TPlayWindow() override;
  // The play window is never closed by the user.
  bool CanClose() override;

  void* window_handle() override;
  play_table_api* table() override;
  TTable* table_window() const { return table_; }
  play_boxes_api* boxes() override { return box_set_.get(); }
  play_box_set* box_set() const { return box_set_.get(); }
  play_control_line_api* control_line() override { return &port_; }
  play_hand_api* player(int seat) override { return hand(seat); }
  TPlayer* hand(int seat) const { return is_seat(seat) ? hand_window_[seat] : nullptr; }
  void Invalidate(bool erase) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;

  // The table position of the seat's hand; 255 for 255.
  int PositionOfSeat(int seat) const;
  void ComputeWindowSize();
  void ApplyTrumpFirstOrder();
  void SwitchNSHands(bool force);
  bool ns_switched() const { return ns_switched_; }
  // The play window's marks beside the table.
  void draw_marks();
  void draw_seat_marker(int seat);
  void draw_vulnerability_bars();
  // What the marks drawn last were, for the test harness.
  std::optional<vulnerability_bars> last_bars;
  int arrows_drawn = 0;

  int InitPlayerPos() override;
  void RelayoutHands(int force) override;
  void UpdateNSLayout() override;
  int RedrawSeatTab(int seat) override;
  void RedrawSeatTabs() override;
  // Plays the card for the seat as if the user had clicked it.
  void CardClick(int seat, int card) override;
  void ReviewBack() override;
  void ShowReviewTrick(int trick, bool animate) override;
  void ShowReviewHands(int trick) override;
  void EndReview() override;
  void AnimateCardMove(screen_point from, screen_point to, int card) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void init_players(bool swap);
  // Replaces the seat's hand window by a new one at the position; its
  // window is made when the play window's exists.
  void place_hand(int seat, int position, bool create);
  void EvCardSelected(int card, int seat);
  void EvHandClick(int seat, LPARAM point);
  void EvRepeatSelect(int seat);
  // Each answers false for a key that goes on to default processing.
  bool typed_card_entry(UINT key, UINT repeat, UINT flags);
  bool EvKeyUp(UINT key);

  // Moves the table, the information boxes and the name boxes to their
  // places in the layout.
  void place_table_windows(bool move_now);

  // The table centre.
  TTable* table_ = nullptr;
  // The information boxes and the name boxes.
  std::unique_ptr<play_box_set> box_set_;
  std::array<TPlayer*, 4> hand_window_{};
  bool ns_switched_ = false;
  play_window_port port_{this};
  card_selection selection_{typed_suit, typed_rank_state};

 public:
  // The card selection, for the test harness.
  const card_selection& selection() const { return selection_; }
};

// Replaces the play window (the old object is deleted) with a new one for
// the view; its frame creates it.
void create_play_window(int view);
TPlayWindow* get_play_window();

// Window-sink entries that reach the hand windows.
void play_window_set_suit_cards(int seat, int suit, const struct suit_entry* entries, bool redraw);
void play_window_note_card_position(int seat, int card);

// Derives the play layout of g_layout from the screen metrics, the hand
// card set, the card style and the system metrics, and traces it.
void compute_play_layout();
