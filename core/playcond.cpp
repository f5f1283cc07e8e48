#include "core/playcond.h"

#include "core/cards.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"

namespace {

prepared_play* g_prepared = nullptr;  // the prepared plays of the current step, in order

// A count item of a play condition: the seat, a number of cards and a suit.
struct count_item {
  int seat, n, suit;
};

// Decodes a count item. Codes from 260 on would name a seat above West:
// such an item never holds.
bool decode_count_item(int code, count_item* item) {
  if (code < 52 || code >= 52 * 5) return false;
  const int v = code - 52;
  item->seat = v / 52;
  item->n = (v % 52) / 4;
  item->suit = v % 4;
  return true;
}

// 1 when the seat's card in the current trick is of the suit, else 0.
int trick_cards_of_suit(int seat, int suit) {
  const int c = get_trick_card(seat);
  return (is_card(c) && card_suit(c) == suit) ? 1 : 0;
}

bool table_code_holds(int code) {
  if (is_card(code)) return get_card_status(code) == 'P';
  count_item x;
  return decode_count_item(code, &x) && trick_cards_of_suit(x.seat, x.suit) == x.n;
}

bool played_code_holds(int code) {
  if (is_card(code)) return get_card_status(code) == 'T';
  count_item x;
  return decode_count_item(code, &x) &&
         played_suit_cards(x.seat, x.suit) - trick_cards_of_suit(x.seat, x.suit) == x.n;
}

bool hand_code_holds(int code) {
  if (is_card(code)) return get_card_status(code) == 'H';
  count_item x;
  return decode_count_item(code, &x) && count_suit_cards(x.seat, x.suit, false) == x.n;
}

// A list holds when every group holds; a group when one of its codes holds.
bool list_holds(const int16_t* const* list, bool (*code_holds)(int)) {
  if (!list) return true;
  for (; *list; ++list) {
    bool group = false;
    for (const int16_t* code = *list; *code != PLAY_COND_GROUP_END && !group; ++code)
      group = code_holds(*code);
    if (!group) return false;
  }
  return true;
}

bool entry_matches(const card_pattern_entry& e, int card) {
  if (e.suit != 4 && e.suit != card_suit(card)) return false;
  return card_rank(card) >= e.low_rank && card_rank(card) <= e.high_rank;
}

bool first_lead_made() {
  const trick_record* t = get_trick(0);
  return get_trick_nr() >= 0 && t && is_seat(t->leader) && t->card[t->leader] != NO_CARD;
}

// Walks the cards played, trick by trick from each leader, against the
// entries (the caller has checked that a card was played).
bool walk_pattern(const card_pattern& p, bool stop) {
  if (p.count <= 0 || !p.entries) return stop;
  int next = 0;
  for (int t = 0; t <= get_trick_nr() && t <= 12; ++t) {
    const trick_record* rec = get_trick(t);
    if (!is_seat(rec->leader)) break;
    for (int i = 0, seat = rec->leader; i < 4; ++i, seat = next_seat(seat)) {
      const int card = rec->card[seat];
      if (!is_card(card)) break;
      if (!entry_matches(p.entries[next], card)) {
        if (stop) return false;
        // Start the pattern again; this card may be its first.
        next = 0;
        if (!entry_matches(p.entries[0], card)) continue;
      }
      if (++next == p.count) return true;
    }
  }
  return stop;
}

bool alternative_applies(const prepared_alt& a) {
  if (a.cards_played < 1) return true;
  const int trick = get_trick_nr();
  const trick_record* rec = get_trick(trick);
  if (!rec || !is_seat(rec->leader)) return false;
  if (4 * trick + rec->position != a.cards_played) return false;
  return walk_pattern(a.pattern, true);
}

}  // namespace

bool check_play_cond(const play_cond* cond, bool trace) {
  if (!cond) return true;
  if (cond->move != 0 && get_trick_pos() + 1 != cond->move) {
    if (trace) monitor_print(CH_PLAY_CHECK, "- not move (%d vs %d)\n", get_trick_pos() + 1, cond->move);
    return false;
  }
  if (!list_holds(cond->table, table_code_holds)) {
    if (trace) monitor_print(CH_PLAY_CHECK, " - not table list\n");
    return false;
  }
  if (!list_holds(cond->played, played_code_holds)) {
    if (trace) monitor_print(CH_PLAY_CHECK, " - not played list\n");
    return false;
  }
  if (!list_holds(cond->hand, hand_code_holds)) {
    if (trace) monitor_print(CH_PLAY_CHECK, " - not hand list\n");
    return false;
  }
  return true;
}

bool match_play_pattern(const card_pattern* pattern, bool count_check, bool stop) {
  if (!first_lead_made()) return false;
  const card_pattern p = pattern ? *pattern : card_pattern{nullptr, 0};
  if (count_check) {
    const trick_record* rec = get_trick(get_trick_nr());
    if (!rec || p.count != 4 * get_trick_nr() + rec->position) return false;
  }
  return walk_pattern(p, stop);
}

void add_prepared_play(prepared_play* play) {
  if (!play) {
    g_prepared = nullptr;
    return;
  }
  prepared_play** link = &g_prepared;
  for (; *link; link = &(*link)->next)
    if (*link == play) return;
  play->next = nullptr;
  *link = play;
}

bool get_prepared_play(char* out, size_t size) {
  if (!g_prepared || !out || size == 0) return false;
  monitor_print(CH_BID_PLAY, "--> get_prepared_play\n");
  bool found = false;
  for (const prepared_play* p = g_prepared; p && !found; p = p->next) {
    for (const prepared_alt* a = p->alternatives; a && !found; a = a->next) {
      if (!alternative_applies(*a)) continue;
      copy_text_bounded(out, size, card_text(a->card));
      found = true;
    }
  }
  monitor_print(CH_BID_PLAY, "<-- get_prepared_play (%s)\n", found ? out : "");
  return found;
}

void reset_playcond_for_test() { g_prepared = nullptr; }
