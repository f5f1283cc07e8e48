// The logic of the evaluation selection, hand evaluation, training bidding
// conventions and monitor configuration dialogs, free of windows: which
// buttons set-up enables and checks, what Ok reads, every text that the
// hand evaluation fills from a knowledge record, and the monitor fields'
// texts and readings. The window classes (eval_dialogs_window.cpp) only
// move states and texts in and out of their controls.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "core/types.h"
#include "knowledge/play_know.h"

// ---- evaluation selection (template 29) -------------------------------------
inline constexpr int EVAL_DIALOG_ID = 29;
inline constexpr int EVAL_OK_MARKED = 251;
inline constexpr int EVAL_OPTIONS[3] = {255, 256, 257};
inline constexpr int EVAL_NO_OPTIONS = 255;

// The grid button of the pair: 201 + 100 * viewer + viewed.
inline constexpr int eval_pair_button(int viewer, int viewed) { return 201 + 100 * viewer + viewed; }
const char* eval_help_key(int options_kind);

// Set-up: the diagonal when the own hand is not allowed, the rows of the
// excluded viewers and the columns of the excluded viewed seats are
// disabled (entries of 255 or outside 0-3 are empty). True when 251 shows.
bool eval_select_setup(bool own_hand_allowed, const int excluded_viewers[4], const int excluded_viewed[4],
                       control_states& c);
struct eval_choice {
  int viewer = NO_SEAT;
  int viewed = NO_SEAT;
  int option = 0;
};
// Ok: the first checked pair in row order; with options the last checked
// of 255-257.
eval_choice eval_select_ok(const control_states& c, int options_kind);
// Every button that Ok reads.
std::vector<int> eval_select_buttons();

// ---- hand evaluation (template 12) ------------------------------------------
inline constexpr int HAND_EVAL_DIALOG_ID = 12;
inline constexpr int HAND_EVAL_CAPTION_TEXT = 10;
inline constexpr int HAND_EVAL_CAPTION_SIZE = 80;  // with its terminating zero
inline constexpr int HAND_EVAL_NAME_SIZE = 16;
// The suit icon controls in the dialog's suit order, and their suits.
inline constexpr int SUIT_ICON_IDS[4] = {200, 300, 400, 500};
inline constexpr int SUIT_ICON_SUITS[4] = {3, 2, 1, 0};
// The offset of a suit's controls: 0 spades, 100 hearts, 200 diamonds,
// 300 clubs.
inline constexpr int hand_eval_suit_offset(int suit) { return 100 * (3 - suit); }

// What the hand evaluation needs of the deal besides the record.
struct hand_eval_deal {
  char status[52];  // get_card_status of each card code rank * 4 + suit
  int owner[52];    // card_owner
  int dummy;
  int defending_side;
};
hand_eval_deal hand_eval_deal_current();

// A value in tenths as "12.3"; the sign comes once, so -15 is "-1.5".
std::string tenths_display(int value);
using control_texts = std::vector<std::pair<int, std::string>>;
// Every text the dialog writes, in the order it writes them; controls not
// listed keep the template's texts.
control_texts hand_eval_texts(const play_know& record, const hand_eval_deal& deal, int viewer, int viewed);
// The caption from the format of text 10: the trick counted from 1 and the
// two seat names, each cut to 15 characters; the whole cut to 79.
std::string hand_eval_caption(const char* format, int trick_nr, int viewer, int viewed);

// ---- training bidding conventions (template 130) ----------------------------
inline constexpr int BID_CONV_DIALOG_ID = 130;
inline constexpr int BID_CONV_BOXES[4] = {111, 112, 113, 114};
struct bid_conv_view {
  std::string name[4];  // "" hides the box
  control_states c;     // the marks, and Ok disabled during an auction
};
bid_conv_view bid_conv_setup(int gstat);
// Ok: stores the marks of the named conventions.
void bid_conv_ok(const control_states& c);

// ---- monitor configuration (template 47 of the program) ---------------------
inline constexpr int MONITOR_DIALOG_ID = 47;
inline constexpr int MONITOR_NOTICE = 49, MONITOR_NOTICE_TEXT = 345;
inline constexpr int MONITOR_ALL_SEATS = 90, MONITOR_DEAL = 99;
inline constexpr int MONITOR_FIELD_READ = 16;  // at most 15 characters
struct monitor_row {
  const char* label;
  int channel;
  int base;  // + 1 amount, + 2 Screen, + 3 Log, + 4 Error
};
inline constexpr monitor_row MONITOR_ROWS[8] = {
    {"PlayCheck", 9, 150}, {"PlayGener", 8, 250}, {"PlayBase", 7, 350}, {"PlayKnow", 6, 450},
    {"T-Play", 4, 550},    {"T-Scan", 5, 650},    {"BidKnow", 3, 750},  {"Debug", 0, 950}};

// "07" for 7, "" for -1 (all deals).
std::string monitor_deal_text(int deal);
// -1 unless the text begins with a digit, else its leading number (held
// below 2^31).
int read_monitor_deal(const char* text);
// The leading number, 0 when none, held to -32768..32767.
int read_monitor_amount(const char* text);

struct monitor_view {
  control_texts texts;  // the amounts and the deal
  control_states c;     // the seat button and the switches
};
monitor_view monitor_setup();
// Ok: the seat from 91-94 (255 when none), the deal and every row; each
// channel keeps its Wait switch. texts holds 99 and the amount fields.
void monitor_ok(const control_states& c, const control_texts& texts);
// Every check box and radio button that Ok reads, and every field.
std::vector<int> monitor_buttons();
std::vector<int> monitor_fields();
