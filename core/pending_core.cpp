// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cstdio>

#include "core/bidsys.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "core/scoring.h"
#include "core/stringstore.h"
#include "core/types.h"

// Player messages and deal flow: no seat has a player yet; each message is
// traced, seat by seat, on the Debug channel.
void send_player_msg_all(int msg, const char*) {
  for (int seat = 0; seat < 4; ++seat) monitor_print(CH_DEBUG, "pending: player_msg %d to %d\n", msg, seat);
}

// Scoring: the method in force at start (teams); no rubber is kept, so no
// deal is ever marked scored.
int get_scoring_method() { return SCORING_TEAMS; }
int rubber_vulnerability() { return 0; }
void clear_deal_scored() {}

// Language tables (English only).
const char* card_text(int card) {
  static char text[3];
  text[0] = (card & 0xC3) < 4 ? "cdhs"[card & 3] : '?';
  text[1] = (card >= 0 && card <= 55) ? "23456789TJQKAY??"[card >> 2] : '?';
  text[2] = '\0';
  return text;
}
char seat_letter(int seat) { return is_seat(seat) ? "NESW"[seat] : '?'; }
const char* seat_name(int seat) {
  static const char* names[] = {"North", "East", "South", "West"};
  return is_seat(seat) ? names[seat] : "????";
}
const char* strain_name(int strain) {
  static const char* names[] = {"Club", "Diamond", "Heart", "Spade", "Notrump", "Double", "Redouble", "Pass"};
  return (strain >= 0 && strain <= 7) ? names[strain] : "?????";
}
const char* get_word(int row) {
  static const char* captions[] = {"Info", "Action", "Question", "Warning", "Error", "Breakdown"};
  return (row >= 216 && row <= 221) ? captions[row - 216] : "Missing!";
}

// String store.
const char* get_text(int id) {
  if (id == 74) return "cannot open the file %s";
  static char text[32];
  std::snprintf(text, sizeof text, "text %d Missing!", id);
  return text;
}

// Game log.
bool write_game_log(const char*) { return false; }
bool is_logging_enabled() { return true; }

// Lesson play conditions.
bool check_play_cond(const play_cond*, int) { return false; }
int match_play_pattern(const card_pattern*, int, int) { return 0; }

// Bidding systems.
void init_conv_list() {}
