// The card-entry dialog's logic, free of windows: the cards offered to an
// Extern seat, the places of their buttons, the dialog's place beside the
// table, the check and the play of the entered card, and the records of the
// four seats' dialogs with their deferred deletion. The window class
// (card_entry_window.cpp) derives from card_entry_dialog and supplies the
// window actions.
#pragma once

#include <array>
#include <vector>

class TWindow;

inline constexpr int CARD_ENTRY_FIRST_ID = 218, CARD_ENTRY_LAST_ID = 245;
inline constexpr int CARD_ENTRY_PLACES = CARD_ENTRY_LAST_ID - CARD_ENTRY_FIRST_ID + 1;  // 28
inline constexpr int CARD_ENTRY_FIELD = 317;
inline constexpr int CARD_ENTRY_NS_TEMPLATE = 135, CARD_ENTRY_EW_TEMPLATE = 136;
inline constexpr int CARD_ENTRY_CAPTION_SIZE = 40;  // with the terminating zero
inline constexpr int CARD_ENTRY_PLAY_COMMAND = 281;
inline constexpr int CARD_ENTRY_CAPTION_TEXT = 61, CARD_NOT_HELD_TEXT = 80, NO_CARD_ENTERED_TEXT = 82,
                     CARD_REFUSED_TEXT = 84;

inline int card_entry_template(int seat) { return CARD_ENTRY_NS_TEMPLATE + (seat & 1); }

// The seat's state letters of one suit (trick limit 13), by rank, as the
// play shows them to the user: 'H' held, 'P' played into the trick or
// possibly held, others not offered.
using suit_letters = std::array<int, 13>;
std::array<suit_letters, 4> entry_card_letters(int seat);

// The cards offered to the seat, by card code: held ('H') or possible ('P').
using card_marks = std::array<bool, 52>;
card_marks mark_entry_cards(int seat);

// The control id (218-245) of each present card's button, 0 for the others.
// More than 28 present cards get no buttons (false). When the row rules
// would give two cards one place, or a place outside 218-245, the buttons
// are packed from 218 instead (spades, hearts, diamonds, clubs, each from
// the ace down).
using card_ids = std::array<int, 52>;
bool card_entry_layout(const card_marks& present, bool east_west, card_ids* ids);

// The dialog's caption: text 61 filled with the seat's name, cut to 39
// characters.
void card_entry_caption(int seat, char* out, int size);

struct card_entry_point {
  int x, y;
  bool operator==(const card_entry_point&) const = default;
};
// Where the play window and the table stand: the window's screen left and
// top, its client width, the table centre (left, top, right, bottom) in
// client coordinates and the system frame width and caption height.
struct card_entry_place_input {
  int window_left, window_top;
  int client_width;
  int table_rect[4];
  int frame_x, caption_y;
};
// The screen position of the seat's dialog of the given size beside the
// table; negative coordinates become 0.
card_entry_point place_card_entry(const card_entry_place_input& in, int seat, int width, int height);

enum class card_verdict {
  accepted,
  no_card,          // message 82
  not_held,         // message 80 with the card's text
  must_follow,      // the follow-suit message
};
// Judges the entered card for the seat: a code above 51 reads as no card;
// in the Tournament form only play_card decides.
card_verdict check_entered_card(int seat, int card);

class card_entry_dialog;

// The four seats' dialogs. A closed dialog waits in its seat's slot (its
// pending flag set) until a pass finds no card play in progress; a slot
// that a new dialog needed while the old one could not go yet hands the
// old one to the retired list, deleted at the next pass.
struct card_entry_records {
  card_entry_dialog* dialogs[4] = {};
  int busy = 0;
  bool delete_pending[4] = {};
  std::vector<card_entry_dialog*> retired;
};
card_entry_records& card_enter_records();

// Counts a card play of a dialog for as long as it lives.
class card_entry_busy_guard {
 public:
  card_entry_busy_guard() { ++card_enter_records().busy; }
  ~card_entry_busy_guard() { --card_enter_records().busy; }
  card_entry_busy_guard(const card_entry_busy_guard&) = delete;
  card_entry_busy_guard& operator=(const card_entry_busy_guard&) = delete;
};

// One seat's dialog as its logic sees it; the window class supplies the
// actions. The constructor marks and lays out the present cards; the
// destructor empties its seat's slot while the slot holds it.
class card_entry_dialog {
 public:
  explicit card_entry_dialog(int seat);
  virtual ~card_entry_dialog();
  card_entry_dialog(const card_entry_dialog&) = delete;
  card_entry_dialog& operator=(const card_entry_dialog&) = delete;

  int seat() const { return seat_; }
  bool played() const { return played_; }
  bool no_buttons() const { return no_buttons_; }
  // The control id of the card's button, 0 when it has none.
  int button_id(int card) const { return card >= 0 && card < 52 ? ids_[card] : 0; }
  // The card of the button with that control id, 255 when none.
  int FindCardButton(int id) const;

  // A command reached the dialog's default processing; true when the
  // dialog answers it itself (a card button), else the default answer
  // stands.
  bool CardCommand(int id);
  void PlayEnteredCard();
  // 255: every present card's button enabled, the others disabled; a card:
  // its button disabled. Either way the field empties and the dialog may
  // play again.
  void RefreshButtons(int card);

 protected:
  // ---- window actions -----------------------------------------------------
  virtual int read_card() = 0;  // the field's card, 255 when empty or none
  // Puts the card into the field; true when the field already named it.
  virtual bool set_field_card(int card) = 0;
  virtual void clear_field() = 0;
  virtual void enable_button(int id, bool on) = 0;
  virtual void post_play_command() = 0;  // command 281 to the main client
  virtual void clear_table_trick();
  virtual void show_follow_suit();
  // Ok's close of a dialog without buttons: the can-close test, then its
  // window destroyed with 1. True when it closed.
  virtual bool close_window_ok() = 0;
  virtual void follow_play() = 0;  // the main client's DoFollowPlay(seat, true)
  virtual TWindow* message_owner() { return nullptr; }

 private:
  int seat_;
  bool played_ = false;
  bool no_buttons_ = false;
  card_ids ids_{};
};

// What the records do on an opening and a closing; make builds a seat's
// dialog and creates its window, close_window destroys a window with 2.
// Both keep the object's deletion for a pass without a card play.
void card_entry_open(int seat, card_entry_dialog* (*make)(int seat, void* context), void* context);
void card_entry_close_all(void (*close_window)(card_entry_dialog* dialog));
// Marks the seat's dialog as closed (Cancel, or after a card without buttons).
void card_entry_mark_closed(int seat);
// Deletes what waits for deletion, when no card play is in progress.
void card_entry_delete_pass();
// Deletes every dialog at once, as a test ends.
void reset_card_entry_for_test();
