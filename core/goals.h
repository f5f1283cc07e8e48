// Goals of the human side and result texts: the over- or undertricks that
// the human side aims at in the play, whether the play has reached them,
// the contract-and-result text in its forms and the sentence that praises
// the human side in the user-interface language.
//
// The goal functions take North-South as the human side when South is a
// Human seat, East-West otherwise. The result sentence speaks to each side
// that has a Human seat.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int NO_GOAL = 255;

// The contract and tricks of a deal other than the current one.
struct deal_result_record {
  int32_t declarer;  // 255 none
  int32_t strain;
  int32_t level;
  int32_t doubling;  // 1, 2, 4
  int32_t tricks;    // declarer's tricks
};

// The goal: declarer's tricks minus level minus 6 that the human side aims
// at (0 make, -1 defeat, -2 defeat by two); NO_GOAL when none is set.
void set_goal_human(int goal);
int get_goal_human();
// The goal from the contract: 0 when the human side declares; when it
// defends, -2 for a doubled contract and -1 otherwise.
void init_goal_human();

// The goal check: switched off when a card is taken back, so that the deal
// no longer counts as solved; with ignore-undo set it stays as it is.
void set_ignore_undo(bool flag);
bool switch_goal_check(bool on);  // returns the previous state

// The tricks the human side must win for its goal; 255 without goal or
// declarer.
int get_goal_tricks_human();
// With the exact flag: declarer's over- or undertricks equal the goal;
// otherwise they reach it (at least for a declaring human side, at most for
// a defending one). False while the goal check is off unless forced, and
// without a goal or a declarer.
bool goal_human_reached(bool exact, bool force);
// Declarer's over- or undertricks r compared with n: true when r = n and
// equal, r < n and less, or r > n and more is set. False while the goal
// check is off.
bool match_contract_result(int n, bool equal, bool less, bool more);

// The result sentence of the current deal for each side with a Human seat,
// written into buffer (size bytes, cut to fit). With the marker the
// contract is the single character 12, at whose place the table centre
// draws it. Empty without a declarer. Returns buffer.
char* make_result_text(char* buffer, size_t size, bool marker);

// The contract and its result as text, for the record or (null) the
// current deal. Forms: 0 empty; 1 contract, doubling and declarer; 2 the
// same with the result; 3, 4 and 6 a sentence (6 with line breaks); 5 the
// short form with the seat letter. The text lives in a static buffer until
// the next call.
const char* get_contract_text(int form, const deal_result_record* record);

void reset_goals_for_test();
