// The user's road from a card on the screen to the engine: what a click on a
// hand, a drag towards the table or a typed key does (select a card, play
// it, refuse it or let the computer play on), and card_click, which hands a
// played card to the lesson's card quiz or to the engine. The decisions are
// portable; what they ask of the windows goes through selection_port.
#pragma once

#include <cstdint>

// Key codes as the play window receives them (the system's virtual keys:
// letters and digits are their upper-case characters).
inline constexpr unsigned KEY_TAB = 0x09, KEY_RETURN = 0x0D, KEY_SHIFT = 0x10, KEY_CONTROL = 0x11,
                          KEY_LEFT = 0x25, KEY_RIGHT = 0x27;

// The bit a hand window adds to its seat in a hand click.
inline constexpr int HAND_CLICK_SEAT_FLAG = 0x1000;

// What the decisions ask of the play window, its hands, its control line
// and the main window client.
class selection_port {
 public:
  virtual ~selection_port() = default;
  // The seat's hand window as it is shown.
  virtual int hand_count_suit(int seat, int suit) = 0;
  virtual bool hand_holds_card(int seat, int card) = 0;
  virtual void hand_mark_card(int seat, int card, bool marked) = 0;
  // Hit-tests the point in the seat's hand; a hit announces the card to the
  // play window (as a card choice) and answers true.
  virtual bool hand_hit_test(int seat, int x, int y) = 0;
  // The table's trick is cleared.
  virtual void clear_table_trick() = 0;
  // The main window client: command 281 posted, automatic play, the play
  // after a card, the lesson timer.
  virtual void post_next_card() = 0;
  virtual bool auto_play_running() = 0;
  virtual void stop_auto_play() = 0;
  virtual void follow_play(int seat) = 0;
  virtual void start_step_timer(int ms) = 0;
  // The play window posts a card choice to itself.
  virtual void post_card_selected(int card, int seat) = 0;
  // The control line.
  virtual void make_control_line(const char* tag, int flag) = 0;
  virtual void focus_next_button() = 0;
  virtual void focus_previous_button() = 0;
  virtual void press_focused_button(bool down) = 0;
  // True when a button's caption underlines the letter (its command went).
  virtual bool press_hot_key(char letter) = 0;
  // The warning about the user's card: true when the card is kept back.
  virtual bool play_warning(int seat, int card) = 0;
  virtual void follow_suit_message() = 0;
  virtual void beep() = 0;
};

// The play window's selection fields. The typed suit and rank are the play
// window's own (the solution mark resets them too), held by reference.
struct card_selection {
  card_selection(uint8_t& suit, uint8_t& rank) : typed_suit(suit), typed_rank(rank) {}
  uint8_t& typed_suit;  // 255 none waiting
  uint8_t& typed_rank;  // 15 none
  int selected_card = 255;
  int selected_seat = 255;
  int wrong_suit_count = 0;
  bool key_down = false, shift_down = false, ctrl_down = false;
};

// Plays the card for the seat through the lesson's card quiz or the engine;
// true when the card was taken.
bool card_click(selection_port& port, int seat, int card);

// The responses of the play window to its hands and keys.
void card_selected(selection_port& port, card_selection& sel, int card, int seat);
// seat: the hand's seat with HAND_CLICK_SEAT_FLAG, or none; (x, y) the
// click point in that hand.
void hand_click(selection_port& port, card_selection& sel, int seat, int x, int y);
void repeat_select(selection_port& port, card_selection& sel, int seat);
// True when the key was handled; false sends it on to default processing.
bool typed_card_key(selection_port& port, card_selection& sel, unsigned key);
bool typed_key_up(selection_port& port, card_selection& sel, unsigned key);
