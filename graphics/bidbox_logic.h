// What the bidding box, its call buttons and the typed-call and typed-card
// fields decide, apart from any window: the button codes, the template, the
// box's default place, the prompt, the reading and checking of typed calls
// and cards, and what a submitted call leads to.
#pragma once

#include <cstddef>

inline constexpr int BIDBOX_BUTTONS = 35;
inline constexpr int BIDBOX_FIRST_BUTTON = 101;  // control id of button 0
inline constexpr int BIDBOX_PROMPT_SIZE = 60;    // 59 characters and the end
inline constexpr int BID_TEXT_LIMIT = 19;        // characters of the typed-call field
inline constexpr int CARD_TEXT_LIMIT = 31;       // characters of the typed-card field

// Button i (0-34): column i / 7 is the strain, row i % 7 counts from the
// top (level 7 - row). In the point phase the buttons hold 1-35 points,
// rising left to right and bottom to top.
int bid_button_call(int index, bool points_phase);
// The ten buttons that stay visible in game form Mini's contract phase.
bool is_mini_contract_button(int index);

// The dialog template (2 small, 3 large) and the size the buttons draw for
// ('S' or 'L'), from the configured size letter and the screen mode.
int bidbox_template(char size_letter, int screen_mode);
char effective_bidbox_size(char size_letter, int screen_mode);

struct bidbox_place_input {
  int seat_kind[4];          // by seat
  int screen_south;          // the seat drawn at the bottom
  char position_letter;      // 'W' or 'E'
  int expl_position;         // 1 beside the table, 2 or 3 a column
  int table_rect[4], client_rect[4], window_rect[4];  // left, top, right, bottom
  int frame_x, caption_y;    // SM_CXFRAME, SM_CYCAPTION
  int box_w, box_h;
};
struct bidbox_place {
  bool right;  // the strip right of the table centre
  int x, y;
};
// The box's default place, in the coordinates of the play window's parent.
bidbox_place place_bidding_box(const bidbox_place_input& in);

// "South's bid :" in the UI language, cut to the prompt's size.
void bidbox_prompt(char* out, size_t size, int seat, bool mini, bool points_phase);

// Whether the typed call belongs to a point announcement: game form Mini
// and the bidder's first call.
bool typed_call_is_points();

// Pass ("P", "-" or the word), double ("X" or the word) or redouble (the
// word), compared in capitals; type 5, 6 or 7.
bool matches_call_word(const char* text, int call_type);
// The typed-call field's check and reading. The reading gives 255 for a
// text that names no call (also for an empty point announcement).
bool bid_text_lookup(const char* text, bool points_phase);
int bid_text_call(const char* text, bool points_phase);

// The typed-card field's reading (suit and rank letters in either order,
// "10" for the ten; 255 for no card) and its check (a card, or nothing).
int card_text_card(const char* text);
bool card_text_lookup(const char* text);

// Whether a click on a button submits at once, before the second click:
// kind 0 a call button, 1 Pass, 2 Double or Redbl.
inline constexpr int CLICK_CALL = 0, CLICK_PASS = 1, CLICK_DOUBLE = 2;
bool click_submits(int kind, bool field_had_call, unsigned preference_flags);

// Whether the box offers the call to the seat now.
bool bidbox_call_enabled(int seat, int call, bool enable_all);

// What a submitted call does, through the box's window and the lessons.
// The defaults of the lesson queries ask the lesson runner.
class bidbox_actions {
 public:
  virtual ~bidbox_actions() = default;
  virtual void show_error(int text_nr) = 0;   // message box kind 3
  virtual void focus_field() = 0;
  virtual void post_call(int call) = 0;       // command 253 to the parent
  virtual void offer_quiz_calls_only() = 0;   // PrepareForCall(false)
  virtual bool in_lesson_step();
  virtual bool train_bid_rejected(int call, int* score);
};
void submit_typed_call(int call, int prepared_seat, bidbox_actions& box);
