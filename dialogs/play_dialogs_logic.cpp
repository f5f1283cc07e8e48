// The claim dialog's and the play warning's decisions, away from their
// windows (dialogs/play_dialogs_window.cpp shows them).
#include "dialogs/play_dialogs_logic.h"

#include <cstdio>
#include <cstring>

#include "core/auction.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/language.h"
#include "core/stringstore.h"
#include "core/textformat.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/card_meanings.h"
#include "lessons/lesson_set_run.h"
#include "playengine/engine.h"

namespace {

play_engine_calls g_calls;

char engine_player_msg(int seat, int msg, const char* text) {
  return g_calls.player_msg ? g_calls.player_msg(seat, msg, text) : adv_player_msg(seat, msg, text);
}
bool engine_claim_ok(int seat, int tricks, int claimer) {
  return g_calls.claim_ok ? g_calls.claim_ok(seat, tricks, claimer) : is_claim_ok(seat, tricks, claimer);
}
bool engine_card_warn(int seat, int card, int* best, int* shortfall, int* mark) {
  return g_calls.card_warn ? g_calls.card_warn(seat, card, best, shortfall, mark)
                           : is_user_card_warn(seat, card, best, shortfall, mark);
}

// Without a claim value in the lesson step, the tested claim waits for six
// complete tricks.
inline constexpr int DEFAULT_CLAIM_LIMIT = 5;
inline constexpr int CLAIM_TEXT_MAX = 7;  // characters of a list's text read

// A list's text as a number: blanks, then digits only. False for an empty
// text, one of blanks only or anything else.
bool read_list_number(const char* text, int* value) {
  if (!text || !*text) return false;
  const size_t length = strnlen(text, CLAIM_TEXT_MAX);
  size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  if (i == length) return false;
  int v = 0;
  for (; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = 10 * v + (text[i] - '0');
  }
  *value = v;
  return true;
}

}  // namespace

void set_play_engine_calls(const play_engine_calls* calls) { g_calls = calls ? *calls : play_engine_calls{}; }

// ---- the claim ---------------------------------------------------------------

int claim_tricks_won() { return is_trick_complete() ? get_declarer_tricks() : get_declarer_tricks_before(); }

bool claim_tested_enabled(int completed_tricks, int allow_claim, int gmode) {
  const int limit = allow_claim != 0 ? allow_claim - 1 : DEFAULT_CLAIM_LIMIT;
  return gmode != GM_TOURNAMENT && limit < completed_tricks;
}

claim_view claim_lists(int tricks_won, int tricks_left) {
  claim_view v;
  v.tricks_left = tricks_left;
  char text[16];
  for (int k = tricks_left; k >= 0; --k) {
    std::snprintf(text, sizeof text, "%02d", tricks_won + k);
    v.total.emplace_back(text);
    std::snprintf(text, sizeof text, "%2d", k);
    v.remaining.emplace_back(text);
  }
  return v;
}

claim_view claim_setup(int tricks_won) {
  claim_view v = claim_lists(tricks_won, get_tricks_left());
  // A trick counts once its last card is in, even before the next leader
  // is shown: the fourth hand still to play does not complete it.
  const int completed = get_trick_nr() + (is_trick_complete() ? 1 : 0);
  v.tested_enabled = claim_tested_enabled(completed, get_allow_claim(), get_gmode());
  return v;
}

bool claim_read_number(const char* total, const char* remaining, int tricks_won, int tricks_left, int* number) {
  int value = 0;
  int n = -1;
  if (read_list_number(total, &value)) n = value - tricks_won;
  else if (read_list_number(remaining, &value)) n = value;
  // A number outside the remaining tricks is refused like no choice.
  if (n < 0 || n > tricks_left) return false;
  *number = n;
  return true;
}

bool claim_keeps_goal_check(int declarer, int number, int tricks_left) {
  return side_of(declarer) == side_of(EAST) && number == tricks_left;
}

void claim_untested(int number) {
  if (!claim_keeps_goal_check(get_declarer(), number, get_tricks_left())) switch_goal_check(false);
}

int claim_test_seat() {
  advance_play(true);
  return get_current_player();
}

bool claim_tested(int seat, int number) {
  engine_player_msg(seat, 42, "C");
  return engine_claim_ok(seat, number, NO_SEAT);
}

// ---- the play warning ---------------------------------------------------------

bool play_warning_due(int seat, int card, play_warning& out) {
  out = play_warning{};
  if (get_seat_kind(seat) != SK_HUMAN) return false;
  const uint32_t flags = get_preference_flags2();
  if (!(flags & (PREF2_WARN_WRONG_DEFENSE | PREF2_WARN_WEAK_CARD | PREF2_WARN_WRONG_SIGNAL))) return false;
  int best = 0, d = 0, m = 0;
  if (!engine_card_warn(seat, card, &best, &d, &m)) return false;

  char card_markup[8];
  std::snprintf(card_markup, sizeof card_markup, "\\s%c%c", strain_abbrev(card_suit(card))[0],
                rank_letter(card_rank(card)));
  if ((flags & PREF2_WARN_WRONG_DEFENSE) && m != 0) {
    const char* meaning = card_meaning_text(m);
    const char* verb = get_word(63);
    if (get_ui_language() == 2 && meaning && std::strncmp(meaning, "pas", 3) == 0) verb = "n'est";
    format_text_args(out.line1, sizeof out.line1, get_text(245), {VELMORA_PRODUCT_NAME, card_markup});
    std::snprintf(out.line2, sizeof out.line2, "%s %s %s.", get_word(22), verb, meaning ? meaning : "");
    return true;
  }
  if ((flags & PREF2_WARN_WEAK_CARD) && d >= 1) {
    format_text_args(out.line1, sizeof out.line1, get_text(243), {VELMORA_PRODUCT_NAME, card_markup});
    // Tenths rounded from the whole shortfall, so 0.95 reads 1.0, not 0.10.
    const int tenths = (d + 5) / 10;
    format_text_args(out.line2, sizeof out.line2, get_text(244), {tenths / 10, tenths % 10});
    return true;
  }
  return false;
}

play_warning_outcome play_warning_result(int result) {
  return {result != 1, result == 911};
}
