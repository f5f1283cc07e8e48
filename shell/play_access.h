// The one play window as the engine and the other windows reach it: the
// process-wide pointer, a small interface of the window and its children
// (the play window implements it; tests use a fake), and the plain access
// functions and services that do nothing while no play window exists.
#pragma once

#include <cstdint>

struct screen_point {
  int32_t x, y;
};

// The table centre.
class play_table_api {
 public:
  virtual ~play_table_api() = default;
  virtual void ClearCentreText() = 0;
  virtual void UpdateCentreText() = 0;
  virtual void ClearTrick() = 0;
  virtual screen_point GetPlayedCardScreenPos(int seat) = 0;

  int review_mode = 0;  // 1 a deal, 2 a lesson
  int review_trick = 0;
  bool review_at_start = false;
};

// A hand window.
class play_hand_api {
 public:
  virtual ~play_hand_api() = default;
  virtual void ArrangeSuits(bool repaint) = 0;
  virtual void SetCardSelected(int card, int mark) = 0;
};

enum info_box_kind { BOX_GAME = 0, BOX_DEALER = 1, BOX_CONTRACT = 2, BOX_RESULT = 3 };

// The four information boxes.
class play_boxes_api {
 public:
  virtual ~play_boxes_api() = default;
  virtual void UpdateContents(int kind) = 0;
  virtual void ResultClear() = 0;
  virtual void CountTricks(int limit) = 0;
  virtual void ShowTrickCount(int a, int b, int c) = 0;
  virtual void UpdateScore() = 0;
  virtual void SetDifficulty(int bidding_level, int play_level) = 0;
  virtual void SetNote(const char* text) = 0;

  bool contract_shown = false;  // the contract box's shown flag
};

// The control line.
class play_control_line_api {
 public:
  virtual ~play_control_line_api() = default;
  virtual void MakeControlLine(const char* caller) = 0;
};

inline constexpr uint8_t NO_MARK = 255;

// The play window. A child that does not exist yet is null.
class play_window_api {
 public:
  virtual ~play_window_api() = default;
  virtual void* window_handle() = 0;
  virtual play_table_api* table() = 0;
  virtual play_boxes_api* boxes() = 0;
  virtual play_control_line_api* control_line() = 0;
  virtual play_hand_api* player(int seat) = 0;

  virtual int InitPlayerPos() = 0;
  virtual void RelayoutHands(int force) = 0;
  virtual void UpdateNSLayout() = 0;
  virtual int RedrawSeatTab(int seat) = 0;
  virtual void RedrawSeatTabs() = 0;
  virtual void CardClick(int a, int b) = 0;
  virtual void ReviewBack() = 0;
  virtual void ShowReviewTrick(int trick, bool animate) = 0;
  virtual void ShowReviewHands(int trick) = 0;
  virtual void EndReview() = 0;
  virtual void Invalidate(bool erase) = 0;
  virtual void AnimateCardMove(screen_point from, screen_point to, int card) = 0;

  // The user's card leaving the hand asks for its flight to the table.
  bool animation_request = false;
  screen_point animation_start{};
  uint8_t solution_seat = NO_MARK, solution_card = NO_MARK;
  uint8_t typed_suit = NO_MARK, typed_rank_state = 15;
};

// Written by the play window's constructor, cleared by its destructor.
extern play_window_api* play_window;

play_window_api* get_play_window_api();
void* get_play_window_handle();
play_table_api* get_table();
play_control_line_api* get_control_line();
play_hand_api* get_player_window(int seat);
void invalidate_play_window(bool erase);

// ---- services: each does nothing (or returns null, 0 or its argument)
// while no play window exists. The redraw of all seat tabs is the core's
// bridge function redraw_seat_tabs, which reaches the play window through
// the window sink.
int init_player_positions();
void relayout_hands(int force);
void update_ns_layout();
int redraw_seat_tab(int seat);
void redraw_all_hands();
void clear_play_window_info();
void clear_result_and_centre();
play_boxes_api* set_dealer_box_levels(int bidding_level, int play_level);
play_boxes_api* set_dealer_box_text(const char* text);
void redraw_contract_box();
play_boxes_api* redraw_contract_box_if_dirty();
play_boxes_api* update_result_box(int trick_limit);
play_boxes_api* show_result_box_score(int a, int b, int c);
void update_result_text();
void redraw_info_boxes();
void redraw_dealer_box();
void animate_played_card(int seat, int card);
void clear_trick_and_continue();
void show_solution_card(int seat, int card);
void clear_solution_card();
void click_card_for_seat(int a, int b);
void review_start(int mode);
void review_next();
void review_back();
void review_first();
void review_end();
