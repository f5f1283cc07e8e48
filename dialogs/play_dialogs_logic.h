// The logic of the claim dialog and the play warning, free of windows: the
// claim's lists, which claim buttons are offered, how a chosen number is
// read and what each claim button does to the play; whether a card deserves
// a warning and the warning's two lines. The engine is reached through one
// replaceable set of calls so that tests can give its answers.
#pragma once

#include <string>
#include <vector>

// ---- the engine's judgements ---------------------------------------------------

// The calls that reach the card-play engine; a null member keeps the engine's
// own. set_play_engine_calls(nullptr) restores all three.
struct play_engine_calls {
  char (*player_msg)(int seat, int msg, const char* text) = nullptr;
  bool (*claim_ok)(int seat, int tricks, int claimer) = nullptr;
  bool (*card_warn)(int seat, int card, int* best, int* shortfall, int* mark) = nullptr;
};
void set_play_engine_calls(const play_engine_calls* calls);

// ---- the claim dialog (template 83) ------------------------------------------
inline constexpr int CLAIM_DIALOG_ID = 83;
inline constexpr int CLAIM_TOTAL_LIST = 201;      // the declaring side's total, "%02d"
inline constexpr int CLAIM_REMAINING_LIST = 202;  // its share of the remaining tricks, "%2d"
inline constexpr int CLAIM_TESTED = 206;
inline constexpr int CLAIM_UNTESTED = 207;
inline constexpr int CLAIM_REJECTED_TEXT = 246;
inline constexpr const char* CLAIM_HELP_KEY = "claim-concede";

// The declaring side's tricks so far, as the dialog takes them when it is
// made: those of the completed trick included once the last card completed it.
int claim_tricks_won();

struct claim_view {
  int tricks_left = 0;
  bool tested_enabled = false;
  std::vector<std::string> total, remaining;  // in the order of insertion
};
// The tested claim is offered once the lesson step's claim value k (0: none)
// of tricks is complete, from six tricks on without one; never in the
// Tournament form.
bool claim_tested_enabled(int completed_tricks, int allow_claim, int gmode);
// The lists from the tricks left down to 0, and button 206's state, from
// the play state now. Row k of both lists is the same claim (the declaring
// side's total and its share of the remaining tricks), so the dialog shows
// a choice in either list in the other as well: the lists need no blank
// row for "no number", and every row is a real claim.
claim_view claim_setup(int tricks_won);
claim_view claim_lists(int tricks_won, int tricks_left);

// The number of the remaining tricks chosen in the lists (the total list
// first), each text as the list shows it. False when neither holds a whole
// number that gives 0 to tricks_left remaining tricks.
bool claim_read_number(const char* total, const char* remaining, int tricks_won, int tricks_left, int* number);

// Button 207: the goal check stays on only for an East-West declaring side
// that takes every remaining trick; otherwise it is switched off.
bool claim_keeps_goal_check(int declarer, int number, int tricks_left);
void claim_untested(int number);
// Button 206, before the engine is asked: the turn moves past the card last
// played (a completed trick's winner leads). The seat whose turn it is.
int claim_test_seat();
// Button 206: the seat's engine evaluates the claim (player message 42 "C"),
// then the claim is checked against its expectation with no claimant named.
bool claim_tested(int seat, int number);

// ---- the play warning (template 67) ------------------------------------------
inline constexpr int PLAY_WARN_DIALOG_ID = 67;
inline constexpr int PLAY_WARN_LINE1 = 121, PLAY_WARN_LINE2 = 122;
inline constexpr int PLAY_WARN_TAKE_BACK = 910;
inline constexpr int PLAY_WARN_HINT = 911;
inline constexpr int PLAY_WARN_POS_SLOT = 5;
inline constexpr int HINT_COMMAND = 501;
inline constexpr const char* PLAY_WARN_HELP_KEY = "playwarn-show";
inline constexpr int PLAY_WARN_LINE_SIZE = 128;  // 127 characters and the zero

struct play_warning {
  char line1[PLAY_WARN_LINE_SIZE] = {};
  char line2[PLAY_WARN_LINE_SIZE] = {};
};
// Whether the Human seat's card is to be warned about, with the two lines
// when it is: what the card shows (bit 0x100 and a mark) before what it
// costs (bit 0x200 and a shortfall of at least 0.01 trick).
bool play_warning_due(int seat, int card, play_warning& out);

// What the dialog's end code means: the card is taken back (all but Ok),
// and 911 asks for the hint as well.
struct play_warning_outcome {
  bool taken_back;
  bool hint;
};
play_warning_outcome play_warning_result(int result);
