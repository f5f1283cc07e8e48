#include "core/dealing.h"

#include "core/bridge.h"
#include "core/cards.h"
#include "core/dealflow.h"
#include "core/dealrecord.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"

namespace {

// The generator: seeded with the time in seconds mod 30000, so that two
// deals made within the same second are the same deal.
constexpr uint32_t SEED_PERIOD = 30000;
constexpr uint32_t SEED_FACTOR = 22695477;

struct dealing_state {
  deal_card_entry cards[52];
  uint32_t seed = 0;
  int scan_seat = NO_SEAT;  // the hand line's seat and suit, kept from line to line
  int scan_suit = NO_SEAT;
};

dealing_state g_deal;

int next_random() {
  g_deal.seed = g_deal.seed * SEED_FACTOR + 1;
  return static_cast<int>((g_deal.seed >> 16) & 0x7FFF);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\0' || c == '\r' || c == '\n'; }
bool is_suit_code(int suit) { return suit >= CLUBS && suit <= SPADES; }
// Reports the card of the rank letter in the suit. A letter of no card of
// the deck (rank 15 for no rank, rank 13 for the unknown card 'Y') is
// reported all the same, so that the reader refuses it rather than play a
// short hand; a suit still unknown gives no card: nothing is reported.
void report_card(deal_card_report report, int mark_or_seat, int suit, char letter) {
  const int card = suit + rank_from_letter(letter) * 4;
  if (is_suit_code(suit) && rank_from_letter(letter) > RANK_ACE) {
    report(mark_or_seat, card);
    return;
  }
  if (!is_suit_code(suit) || !is_card(card)) {
    monitor_print(CH_DEBUG, "-- deal line: no card for '%c' (suit %d)\n", letter, suit);
    return;
  }
  report(mark_or_seat, card);
}

// The rest of the tokenizer's current line.
const char* rest_of_line() {
  int mode = TM_REST;
  return get_next_token(nullptr, nullptr, &mode);
}

bool tournament() { return get_gmode() == GM_TOURNAMENT; }

}  // namespace

void place_known_cards() {
  monitor_print(CH_DEBUG, "--> place_known_cards\n");
  reset_card_records(true, NO_SEAT);
  for (int card = 0; card < 52; ++card) {
    const int owner = card_owner(card);
    if (is_seat(owner)) give_card(owner, card, false);
  }
  // Outside the Tournament form the open hands are still to be dealt: a
  // short hand is reported after dealing (deal_unknown_cards), not here.
  for (int seat = 0; seat < 4; ++seat) {
    if (tournament() && get_seat_kind(seat) == SK_EXTERN) continue;
    check_seat_hand(seat, tournament());
  }
  if (tournament()) deal_unknown_cards();
  monitor_print(CH_DEBUG, "<-- place_known_cards\n");
}

void deal_unknown_cards() {
  monitor_print(CH_DEBUG, "--> deal_unknown_cards\n");
  if (tournament()) {
    for (int card = 0; card < 52; ++card) {
      if (get_card_record(card)->state != 'D') continue;
      for (int seat = 0; seat < 4; ++seat)
        if (get_seat_kind(seat) == SK_EXTERN) mark_card_possible(seat, card);
      mark_card_possible(NO_SEAT, card);
    }
    monitor_print(CH_DEBUG, "<-- deal_unknown_cards\n");
    return;
  }

  bool fixed[4] = {false, false, false, false};
  int untaken = 0;
  for (int card = 0; card < 52; ++card) {
    const int owner = card_owner(card);
    const bool taken = is_seat(owner);
    g_deal.cards[card] = {static_cast<int16_t>(card), static_cast<int16_t>(taken)};
    if (taken) fixed[owner] = true;
    else ++untaken;
  }
  int open_seats = 0;
  for (bool f : fixed)
    if (!f) ++open_seats;
  if (open_seats == 0) {
    for (int s = 0; s < 4; ++s) check_seat_hand(s, true);
    monitor_print(CH_DEBUG, "<-- deal_unknown_cards (all hands fixed)\n");
    return;
  }

  const int64_t now = time_now();
  g_deal.seed = static_cast<uint32_t>(((now % SEED_PERIOD) + SEED_PERIOD) % SEED_PERIOD);

  // Fixed hands that hold more than their 13 cards leave fewer cards than
  // the open hands need: only the cards there are get dealt, and the hand
  // check below reports the short hands.
  int count = 13 * open_seats;
  if (count > untaken) count = untaken;
  int seat = get_dealer() & 3;
  for (int i = 0; i < count; ++i) {
    do seat = next_seat(seat);
    while (fixed[seat]);
    int d = next_random() % (count - i);
    for (deal_card_entry& e : g_deal.cards) {
      if (e.taken) continue;
      if (d-- > 0) continue;
      e.taken = 1;
      give_card(seat, e.card, true);
      break;
    }
  }
  for (int s = 0; s < 4; ++s) check_seat_hand(s, true);
  monitor_print(CH_DEBUG, "<-- deal_unknown_cards\n");
}

void scan_suit_cards(int form, deal_card_report report) {
  if (!report) return;
  // Forms count the suits from spades down.
  const int suit = SPADES - (form & 3);
  if (form >= 4 && form <= 7) {
    int mark = 3;
    int blanks = 0;
    for (const char* p = rest_of_line(); !is_line_end(*p); ++p) {
      if (is_blank(*p)) {
        if (++blanks >= 2) mark = 1;
        continue;
      }
      blanks = 0;
      if (*p == '-') {
        mark = 1;
        continue;
      }
      report_card(report, mark, suit, *p);
    }
    return;
  }
  const int mark = form >= 8 ? 2 : 0;
  for (;;) {
    int mode = TM_NEXT;
    const char* word = get_next_token(nullptr, nullptr, &mode);
    if (word[0] == '\0') break;
    if (word[0] == '-') continue;
    report_card(report, mark, suit, word[0]);
  }
}

void scan_hand_cards(bool continue_line, deal_card_report report) {
  if (!continue_line) {
    g_deal.scan_seat = NO_SEAT;
    g_deal.scan_suit = NO_SEAT;
  }
  if (!report) return;
  for (const char* p = rest_of_line(); !is_line_end(*p); ++p) {
    const char c = *p;
    if (is_blank(c) || c == ',' || c == ':') continue;
    // Within a suit a rank letter is a rank, also where it is a seat letter
    // too (the Polish jack 'W' is West's letter).
    const bool rank_in_suit = is_suit_code(g_deal.scan_suit) && rank_from_letter(c) <= RANK_ACE;
    const int seat = rank_in_suit ? NO_SEAT : seat_from_letter(c);
    if (is_seat(seat) && seat != SOUTH) {
      g_deal.scan_seat = seat;
      g_deal.scan_suit = NO_SEAT;
      continue;
    }
    // South's letter may also be a suit letter (spades in English): it is
    // South when a suit letter follows.
    if (seat == SOUTH && (g_deal.scan_seat == NO_SEAT || g_deal.scan_suit != NO_SEAT)) {
      const char* q = p + 1;
      while (is_blank(*q) || *q == ':') ++q;
      if (!is_line_end(*q) && strain_from_letter(*q) < 4) {
        g_deal.scan_seat = SOUTH;
        g_deal.scan_suit = NO_SEAT;
        continue;
      }
    }
    if (p[1] == ':') {
      const int strain = strain_from_letter(c);
      if (strain < 4) {
        g_deal.scan_suit = strain;
        continue;
      }
    }
    if (!is_seat(g_deal.scan_seat)) {
      // Cards before any seat letter belong to no hand.
      monitor_print(CH_DEBUG, "-- deal line: no seat for '%c'\n", c);
      continue;
    }
    report_card(report, g_deal.scan_seat, g_deal.scan_suit, c);
  }
}

void start_new_deal() {
  monitor_print(CH_DEBUG, "--> start_new_deal\n");
  reset_deal(false, false, true);
  place_known_cards();
}

void show_new_deal() {
  monitor_print(CH_DEBUG, "--> show_new_deal\n");
  show_deal_hands(false);
  set_gstat(GS_DEALT);
  show_all_hands(13, true);
  redraw_play_info();
  if (tournament()) {
    int first = 4;
    for (int seat = 0; seat < 4; ++seat) {
      if (get_seat_kind(seat) != SK_EXTERN) {
        first = seat;
        break;
      }
    }
    log_one_hand(first);
  } else {
    log_full_deal();
  }
}

void reset_dealing_for_test() { g_deal = dealing_state{}; }
