// Scoring of deals and the score sheet: the score of a finished deal by the
// method in force, the rubber sheet with its entries above and below the
// line, its games, vulnerability and rubber bonus, and the results of teams
// and pairs deals by deal title (two plays of a deal at most). Scores are
// not turned into imps or matchpoints.
#pragma once

#include <cstdint>

inline constexpr int SCORING_RUBBER = 0, SCORING_TEAMS = 1, SCORING_PAIRS = 2;
inline constexpr int SCORING_UNCHANGED = 9;  // the "not found" value of the scoring letters

// ---- the rubber sheet ---------------------------------------------------
inline constexpr int RUBBER_ABOVE = 18;   // entries above the line per side
inline constexpr int RUBBER_BELOW = 14;   // entries below the line per side
inline constexpr int RUBBER_GAMES = 3;
inline constexpr int RUBBER_DEALS = 18;   // deal records

struct score_entry {
  int32_t points;
  const char* text;  // lives in the text ring (store_expl_text)
};

// The entry counts after a deal (above side 0, above side 1, below side 0,
// below side 1) and the game each side won with it.
struct deal_record {
  int16_t counts[4];
  uint8_t game_flags[2];
};

struct rubber_table {
  score_entry above[2][RUBBER_ABOVE];
  score_entry below[2][RUBBER_BELOW];
  int16_t merged[RUBBER_GAMES];            // the game counts as one row on the sheet
  int16_t game_start[2][RUBBER_GAMES];     // first entry below the line of each game
  uint8_t game_flags[2];                   // the side has a game (is vulnerable)
  uint8_t rubber_over;
  deal_record deals[RUBBER_DEALS];
  int32_t deal_count;
  int32_t totals[2];                       // sum of each side's entries
};

// ---- the results of teams and pairs deals ------------------------------
inline constexpr int MATCH_DEALS = 64;
inline constexpr int MATCH_RESULTS = 128;

struct match_result {
  char summary[24];  // "%d %d %d %d %d": declarer, strain, level, doubling, tricks
  int16_t score_ns;  // the score from North-South's view
  int16_t sequence;  // 1, 2, ... in the order stored; 0 an empty slot
  uint8_t lead;      // the opening lead card + 1; 0 none
};

struct match_deal {
  const char* title;  // lives in the text ring
  match_result results[2];
};

struct match_table {
  match_deal deals[MATCH_DEALS];
  int32_t deal_count;
  int32_t result_count;
};

// ---- the text ring of the sheet's entries ------------------------------
inline constexpr int EXPL_BUFFERS = 50;
inline constexpr int EXPL_BUFFER_SIZE = 32000;

// The score of the current deal for the declaring side (negative when
// defeated). In game state 7 or 8 without no-record the deal is entered in
// the rubber sheet or the match table once; later calls return the same
// score. Otherwise the score is a preview that changes nothing. In rubber
// the vulnerability comes from the sheet, not from the argument.
int score_deal(bool vulnerable, int tricks, bool no_record);
// Letters: 'I' first configuration pass (also the configured method), 'U'
// second pass, 'P' dialog and lessons. SCORING_UNCHANGED and the method in
// force change nothing; rubber is refused in the Mini form. A new method
// empties the sheet. Returns false when the method was refused.
bool set_scoring_method(int method, char letter);
int get_scoring_method();
int get_configured_scoring_method();

// The side's points below the line in the current game; 0 without a sheet,
// before the first deal and after the rubber.
int rubber_game_points(int side);
// The side's total on the sheet; 0 before the first deal.
int rubber_total(int side);
// The margins of the finished rubbers won by the side.
int rubber_running_total(int side);
// 1 when North-South have a game, + 2 when East-West have one; 0 without a
// sheet, before the first deal and after the rubber.
int rubber_vulnerability();

// Forgets that the current deal was scored.
void clear_deal_scored();
bool get_score_for_ew();
void set_score_for_ew(bool flag);

// Copies the text into the ring of text buffers and returns the copy. A
// text stays where it is as long as an entry of the sheet or the match
// table points to it. Null for a text that cannot fit into one buffer.
const char* store_expl_text(const char* text);

// Enters the outcome of a deal for the side, whose points below the line
// in the current game are now `points`: from 100 a game, and with the
// side's second game the rubber bonus and the end of the rubber.
void record_rubber_game(deal_record* record, int side, int points);
// Keeps the sheet within its rows: merges the rows of finished games and
// sums the oldest entries above the line into one.
void fit_rubber_sheet();
// The rows of the part below the line: per game (the larger entry count of
// the two sides, a merged game 1) and the first row of each game. Returns
// the rows in all, at least 4.
int rubber_sheet_rows(int rows_per_game[RUBBER_GAMES], int first_row[RUBBER_GAMES]);

// The sheet and the match table for the windows and printing; null before
// their first use.
const rubber_table* get_rubber_table();
const match_table* get_match_table();

void reset_scoring_for_test();
