// The two judgements that read the analysis the check and claim modes of
// the card choice leave behind: whether the user's card deserves a warning,
// and whether a claim agrees with the engine's expectation.
#include <cstring>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/language.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/card_meanings.h"
#include "playengine/engine.h"

namespace {

inline constexpr int WEAK_CARD_SHORTFALL = 60;  // hundredths of a trick
inline constexpr int LATE_TRICK = 5;            // warnings soften after this trick
// How far the expectation may lie from a claim, in hundredths of a trick.
inline constexpr int DECLARING_TOLERANCE = 15;
inline constexpr int DEFENDING_TOLERANCE = 35;

bool declares(int seat) { return side_of(seat) == side_of(get_declarer()); }

bool decide_card_warning(const user_play_info& u, int seat, int card, int* shortfall, int* mark,
                         const char** reason) {
  int place = -1;
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (u.candidates[i] == card) {
      place = i;
      break;
    }
  if (place < 0) {
    *reason = "NF";
    return false;
  }
  *shortfall = u.shortfall[place];
  *mark = u.mark[place];
  const int ok = u.ok[place];
  const uint32_t flags = get_preference_flags2();
  *reason = "OK";

  if ((flags & PREF2_WARN_WEAK_CARD) && *shortfall >= WEAK_CARD_SHORTFALL) {
    *mark = 0;
    return true;
  }
  bool warn = false;
  if ((flags & PREF2_WARN_WRONG_DEFENSE) && *mark < -1) {
    warn = true;
  } else if (ok == 2 && (flags & PREF2_WARN_WRONG_SIGNAL)) {
    // A wrong signal is worth a word only when a card of the suit that
    // does no worse was there to give instead.
    for (int i = 0; i < MAX_CANDIDATES && !warn; ++i) {
      const int other = u.candidates[i];
      warn = i != place && is_card(other) && card_suit(other) == card_suit(card) &&
             u.shortfall[i] <= *shortfall;
    }
  }
  if (!warn) return false;

  const int suit = card_suit(card);
  if (*mark != 0 && u.trick > LATE_TRICK && count_suit_cards(seat, suit, false) < dealt_suit_length(seat, suit)) {
    *reason = "LATE2";
    return false;
  }
  return true;
}

}  // namespace

bool is_user_card_warn(int seat, int card, int* best, int* shortfall, int* mark) {
  int b = 0, s = 0, m = 0;
  bool answer = false;
  const char* reason = check_upi(seat);
  if (!reason) {
    const user_play_info& u = *get_upi();
    answer = decide_card_warning(u, seat, card, &s, &m, &reason);
    // A card that was not analysed hands back nothing, best included.
    if (std::strcmp(reason, "NF") != 0) b = u.best;
  }
  if (best) *best = b;
  if (shortfall) *shortfall = s;
  if (mark) *mark = m;
  monitor_print(CH_PLAY_CHECK, "<-- is_user_card_warn %c %s = %d (%s) diff %d mark %s\n", seat_letter_en(seat),
                card_text(card), answer ? 1 : 0, reason, s, card_meaning_text(m));
  return answer;
}

bool is_claim_ok(int seat, int tricks, int claimer) {
  const user_play_info* u = get_upi();
  if (!u) {
    monitor_print(CH_DEBUG, "--= rc %d (%s) [c %d e %d]\n", 0, "N", 0, 0);
    return false;
  }
  monitor_print(CH_DEBUG, "--> is_claim_ok pl %c for %d (by %c) - p %c tr %d\n", seat_letter_en(seat), tricks,
                seat_letter_en(claimer), seat_letter_en(u->seat), u->trick);
  // The trick copies are left out on purpose: a claim may be tested on an
  // analysis made earlier in the same trick.
  const char* reason = u->seat != seat                                                 ? "P"
                       : u->trick != get_trick_nr()                                    ? "T"
                       : u->cheating != static_cast<uint8_t>(seat_engine_cheats(seat)) ? "CH"
                                                                                       : nullptr;
  if (reason) {
    monitor_print(CH_DEBUG, "--= rc %d (%s) [c %d e %d]\n", 0, reason, 0, 0);
    return false;
  }
  const bool declaring = declares(seat);
  if (!declaring) tricks = get_tricks_left() - tricks;
  const int c = 100 * tricks;
  const int e = u->best;
  const int tolerance = declaring ? DECLARING_TOLERANCE : DEFENDING_TOLERANCE;
  bool ok;
  if (!is_seat(claimer)) {
    ok = c - tolerance <= e && e <= c + tolerance;
  } else {
    // A named claimer's side only has to be no worse off than it says.
    const bool claimer_declares = declares(claimer);
    const bool upper = claimer_declares != declaring;  // the claim favours the other side of the seat
    ok = upper ? e <= c + tolerance : e >= c - tolerance;
  }
  monitor_print(CH_DEBUG, "--= rc %d (%s) [c %d e %d]\n", ok ? 1 : 0, "F", c, e);
  return ok;
}
