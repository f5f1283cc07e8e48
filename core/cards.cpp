/*
 * Keeps one table of the 52 cards and answers questions about the hands from it. The owner field
 * says who is known to have a card, while the may_hold marks say who could still have it, so an
 * unseen hand is described mainly by marks. Cards enter through give_card or mark_card_possible,
 * check_seat_hand narrows the marks, and play_card moves a card from 'H' to 'P'. The seat to play,
 * the led suit and the trick position come from the trick functions and must be current before
 * play_card runs. At a lead the whole table is copied, and undo_trick returns to such copies.
 */
#include "core/cards.h"

#include <cstring>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"

namespace {

// With nothing known, all four seats are possible holders; marks are only taken away as knowledge
// grows.
constexpr card_status INITIAL_CARD = {'D', 255, -1, {1, 1, 1, 1}};

card_status_table g_table;
// Allocated at the first lead and indexed by trick number; g_undo_index names the copy that the
// next undo restores.
card_status_table* g_undo = nullptr;  // 13 copies, one per trick
int g_undo_index = -1;
// One result row per seat, so a row handed out by suit_card_states is overwritten by the next call
// for the same seat.
int g_rows[4][13];
int g_scratch_row[13];

// Zeroed static storage would give the cards owner 0, which is a real seat, so the records are
// filled before first use.
struct table_init {
  table_init() {
    for (card_status& c : g_table.cards) c = INITIAL_CARD;
  }
} g_init;

// Works by exclusion: the card is in some hand and the other three seats are ruled out. The owner
// field is not consulted.
bool alone_can_hold(int seat, int card) {
  const card_status& c = g_table.cards[card];
  return c.state == 'H' && !c.may_hold[next_seat(seat)] && !c.may_hold[partner_of(seat)] &&
         !c.may_hold[prev_seat(seat)];
}

// The lowest card of the suit, from the two up, that the seat alone can hold; 255 none.
int lowest_alone(int seat, int suit) {
  for (int r = 0; r < 13; ++r)
    if (alone_can_hold(seat, make_card(r, suit))) return make_card(r, suit);
  return NO_CARD;
}

int count_owned(int seat, int suit, bool (*accept)(const card_status&)) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  int n = 0;
  for (int r = 0; r < 13; ++r) {
    const card_status& c = g_table.cards[make_card(r, suit)];
    if (c.owner == seat && accept(c)) ++n;
  }
  return n;
}

void dump_table() {
  char line[128];
  line[0] = '\0';
  for (int c = 0; c < 52; ++c) {
    char item[32];
    std::snprintf(item, sizeof item, " %s s%c p%d ", card_text(c), g_table.cards[c].state,
                  g_table.cards[c].owner);
    std::strncat(line, item, sizeof line - std::strlen(line) - 1);
    if (c % 4 == 3) {
      monitor_print(CH_DEBUG, "%s\n", line);
      line[0] = '\0';
    }
  }
}

}  // namespace

void init_card_status() {
  reset_tricks();
  for (card_status& c : g_table.cards) c = INITIAL_CARD;
  std::memset(g_table.void_marks, 0, sizeof g_table.void_marks);
}

// Unlike init_card_status this keeps owners, may_hold marks and void marks, so the same deal can
// be played again.
void clear_card_states() {
  reset_tricks();
  for (card_status& c : g_table.cards) {
    c.state = 'D';
    c.trick = -1;
  }
}

// NO_SEAT resets the whole table; another seat resets only the cards it owns. The owner is saved
// first because the assignment replaces the whole record. Void marks stay as they are.
void reset_card_records(bool keep_owner, int seat) {
  for (card_status& c : g_table.cards) {
    if (seat != NO_SEAT && c.owner != seat) continue;
    int16_t owner = c.owner;
    c = INITIAL_CARD;
    if (keep_owner) c.owner = owner;
  }
}

// With check set, a card that already has an owner is reported and refused; without it the new
// seat simply takes the card over.
bool give_card(int seat, int card, bool check) {
  if (!is_seat(seat) || !is_card(card)) {
    monitor_print(CH_SYSERR, "give_card: invalid card %d or seat %d\n", card, seat);
    return false;
  }
  card_status& c = g_table.cards[card];
  if (check && c.owner != NO_SEAT) {
    show_card_message(card, seat);
    return false;
  }
  c.state = 'H';
  c.owner = static_cast<int16_t>(seat);
  for (int s = 0; s < 4; ++s) c.may_hold[s] = (s == seat);
  return true;
}

void mark_card_possible(int seat, int card) {
  if (!is_card(card) || !(is_seat(seat) || seat == NO_SEAT)) {
    monitor_print(CH_SYSERR, "mark_card_possible: invalid card %d or seat %d\n", card, seat);
    return;
  }
  // Without a seat the card is only put into play as 'H'; its owner and marks stay unchanged.
  if (seat == NO_SEAT) g_table.cards[card].state = 'H';
  else g_table.cards[card].may_hold[seat] = 1;
}

// Counts by owner whatever the state, so cards already played still belong to the 13. The seat's
// void marks are cleared even when the count is then refused.
bool check_seat_hand(int seat, bool check) {
  if (!is_seat(seat)) return false;
  std::memset(g_table.void_marks[seat], 0, 4);
  int count = 0;
  for (const card_status& c : g_table.cards)
    if (c.owner == seat) ++count;
  if (check && count != 13) {
    show_hand_count_message(seat, count);
    return false;
  }
  // Cards known to be elsewhere cannot be in this hand; cards without an owner stay possible.
  for (card_status& c : g_table.cards)
    if (c.owner != seat && c.owner != NO_SEAT) c.may_hold[seat] = 0;
  return true;
}

bool all_hands_complete() {
  int counts[4] = {0, 0, 0, 0};
  for (const card_status& c : g_table.cards)
    if (is_seat(c.owner)) ++counts[c.owner];
  return counts[0] == 13 && counts[1] == 13 && counts[2] == 13 && counts[3] == 13;
}

// Plays for the current seat. All refusals come before the first change to the table, so a false
// result leaves it untouched.
bool play_card(int card, bool show) {
  const int seat = get_current_player();
  const int lead_suit = get_lead_suit();
  const int pos = get_trick_pos();
  if (!is_card(card)) {
    monitor_print(CH_SYSERR, "INV_CARD (%d) played\n", card);
    return false;
  }
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "card %s played with no seat to play (%d)\n", card_text(card), seat);
    return false;
  }
  card_status& c = g_table.cards[card];
  // Tests the mark and not the owner, so that a card from an unseen hand can be played as long as
  // that seat may hold it.
  if (!c.may_hold[seat] || c.state != 'H') {
    monitor_print(CH_SYSERR, "card %s not in hand of %c (st = %c p = %d)\n", card_text(card),
                  seat_letter(seat), c.state, c.owner);
    return false;
  }
  int led = 0;
  // holds_lead_suit is false at the lead, which leaves the leader free. It looks at owned cards
  // only, so an unseen hand is not refused on mere possibility.
  if (card_suit(card) != lead_suit && holds_lead_suit(seat, &led)) {
    monitor_print(CH_SYSERR, "%s not allowed: lead suit %s must be followed\n", card_text(card),
                  strain_name(lead_suit));
    dump_table();
    return false;
  }
  // Not following suit proves the seat void, so it is struck out as a possible holder of the whole
  // suit.
  if (pos > 0 && lead_suit >= 0 && lead_suit <= 3 && card_suit(card) != lead_suit) {
    for (int r = 0; r < 13; ++r) g_table.cards[make_card(r, lead_suit)].may_hold[seat] = 0;
    g_table.void_marks[seat][lead_suit] = 1;
    // If exactly one other Extern seat besides dummy remains, the cards of the suit it may still
    // hold must be its own. For example, when seat 1 shows out and seat 3 is that other seat, seat
    // 3 becomes their owner. Played cards have no marks left and so keep their owner.
    if (get_gmode() == GM_TOURNAMENT && get_seat_kind(seat) == SK_EXTERN && seat != get_dummy()) {
      int others[4], n = 0;
      for (int s = 0; s < 4; ++s)
        if (s != seat && get_seat_kind(s) == SK_EXTERN && s != get_dummy()) others[n++] = s;
      if (n == 1) {
        for (int r = 0; r < 13; ++r) {
          card_status& x = g_table.cards[make_card(r, lead_suit)];
          if (x.may_hold[others[0]]) x.owner = static_cast<int16_t>(others[0]);
        }
      }
    }
  }
  // The copy must be taken before the led card changes below, so that an undo brings this card
  // back into the hand as well.
  if (pos == 0) {
    const int t = get_trick_nr();
    if (t >= 0 && t <= 12) {
      g_undo_index = t;
      if (!g_undo) g_undo = static_cast<card_status_table*>(alloc_mem(13 * sizeof(card_status_table), "card_undo_buffer"));
      g_undo[t] = g_table;
    }
  }
  if (show && get_seat_kind(seat) == SK_COMPUTER) wait_delay(1);
  c.state = 'P';
  c.owner = static_cast<int16_t>(seat);
  c.trick = static_cast<int16_t>(get_trick_nr());
  // A played card can be in no hand, so functions that look for possible holders pass over it.
  std::memset(c.may_hold, 0, 4);
  record_trick_card(card, show);
  if (show && get_trick_pos() == 3) {
    if (get_trick_nr() == 12) wait_delay(20);
    else if (is_autoplay_on()) wait_delay(10);
  }
  return true;
}

// Writes the suit only when the result is true; a null pointer is accepted.
bool holds_lead_suit(int seat, int* suit) {
  if (get_trick_pos() == 0) return false;
  const int led = get_lead_suit();
  if (led < 0 || led > 3 || !is_seat(seat)) return false;
  for (int r = 0; r < 13; ++r) {
    const card_status& c = g_table.cards[make_card(r, led)];
    if (c.owner == seat && c.state == 'H') {
      if (suit) *suit = led;
      return true;
    }
  }
  return false;
}

// Each call goes back one more trick: after the lead to trick 5 the first call restores the table
// before trick 5, the next the one before trick 4. Void marks return too, but the trick records
// are not touched here.
bool undo_trick() {
  if (g_undo_index < 0 || g_undo_index > 12 || !g_undo) return false;
  g_table = g_undo[g_undo_index];
  --g_undo_index;
  return true;
}

void mark_all_cards_taken() {
  for (card_status& c : g_table.cards) {
    c.state = 'T';
    // Cards never played count as played in the last trick, so suit_card_states still shows them
    // as held for any trick up to 12.
    if (c.trick < 0) c.trick = 12;
  }
}

void mark_card_taken(int card) {
  if (is_card(card)) g_table.cards[card].state = 'T';
}

// Finds a card the seat has no choice about. A result of 60 plus the suit, above the card numbers
// 0 to 51, names only the suit when no single card is certain.
bool get_forced_card(int seat, int* card) {
  if (!is_seat(seat)) return false;
  if (get_trick_nr() == 12) {
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      bool has = false;
      for (int r = 0; r < 13 && !has; ++r) {
        const card_status& c = g_table.cards[make_card(r, suit)];
        has = c.owner == seat && c.state == 'H';
      }
      if (!has) continue;
      int lowest = lowest_alone(seat, suit);
      *card = lowest == NO_CARD ? suit + 60 : lowest;
      return true;
    }
    return false;
  }
  if (get_trick_pos() == 0) return false;
  const int led = get_lead_suit();
  if (led < 0 || led > 3) return false;
  int owned = 0;
  for (int r = 0; r < 13; ++r) {
    const card_status& c = g_table.cards[make_card(r, led)];
    bool own = c.owner == seat && c.state == 'H';
    if (own) ++owned;
    else if (c.may_hold[seat]) return false;  // its holding is not known for sure
  }
  // With no card of the led suit the seat may discard freely, and with two or more it has a
  // choice.
  if (owned != 1) return false;
  int lowest = lowest_alone(seat, led);
  *card = lowest == NO_CARD ? led + 60 : lowest;
  return true;
}

int count_suit_cards(int seat, int suit, bool possible) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  int n = 0;
  for (int r = 0; r < 13; ++r) {
    const card_status& c = g_table.cards[make_card(r, suit)];
    if (c.state != 'H') continue;
    if (possible ? c.may_hold[seat] != 0 : c.owner == seat) ++n;
  }
  return n;
}

char get_card_status(int card) {
  if (card < 0 || card >= 52) {
    monitor_print(CH_SYSERR, "card_status inv (%d)\n", card);
    return 'P';
  }
  return g_table.cards[card].state;
}

// Gives the suit as it stood before the given trick, indexed by rank. Asked for trick 5, an owned
// card played in trick 7 is still 'H', and one taken in trick 3 is 'W' if the seat won that trick,
// otherwise 'T'. The count includes owned cards already played.
int suit_card_states(int trick, int seat, int suit, int** row) {
  if (!is_seat(seat) || suit < 0 || suit > 3) {
    for (int& v : g_scratch_row) v = 'N';
    *row = g_scratch_row;
    return 0;
  }
  int* out = g_rows[seat];
  int count = 0;
  for (int r = 12; r >= 0; --r) {
    const card_status& c = g_table.cards[make_card(r, suit)];
    if (c.owner == seat) {
      ++count;
      if (c.state == 'H' || c.trick >= trick) out[r] = 'H';
      else if (c.state == 'T' && get_trick_winner(c.trick, nullptr) == seat) out[r] = 'W';
      else out[r] = c.state;
    } else if (c.may_hold[seat]) {
      out[r] = 'P';
    } else if (c.state == 'D') {
      out[r] = 'D';
    } else {
      out[r] = 'N';
    }
  }
  *row = out;
  return count;
}

int suit_card_states_shown(int trick, int seat, int suit, int** row) {
  int count = suit_card_states(trick, seat, suit, row);
  if (!is_seat(seat) || suit < 0 || suit > 3) return count;
  int* out = *row;
  bool any_human = false;
  for (int s = 0; s < 4; ++s) any_human |= get_seat_kind(s) == SK_HUMAN;
  const int dummy = get_dummy();
  // For a hidden hand with a human at the table, cards that the other hands outside human and
  // dummy hold or may hold are entered as 'P', provided they are still unplayed.
  if (get_gmode() != GM_TOURNAMENT && get_seat_kind(seat) == SK_EXTERN &&
      !g_table.void_marks[seat][suit] && seat != dummy && any_human) {
    int mine[13];
    std::memcpy(mine, out, sizeof mine);
    for (int other = 0; other < 4; ++other) {
      if (other == seat || get_seat_kind(other) == SK_HUMAN || other == dummy) continue;
      int* theirs = nullptr;
      suit_card_states(trick, other, suit, &theirs);
      for (int r = 0; r < 13; ++r) {
        if ((theirs[r] == 'H' || theirs[r] == 'P') && g_table.cards[make_card(r, suit)].state == 'H') {
          if (mine[r] != 'P') ++count;
          mine[r] = 'P';
        }
      }
    }
    std::memcpy(g_rows[seat], mine, sizeof mine);
    *row = g_rows[seat];
  } else {
    // Here taken cards disappear from the row, even where the look back to an earlier trick gave
    // 'H' or 'W'.
    for (int r = 0; r < 13; ++r)
      if (g_table.cards[make_card(r, suit)].state == 'T') out[r] = 'N';
  }
  return count;
}

int dealt_suit_length(int seat, int suit) {
  return count_owned(seat, suit, [](const card_status&) { return true; });
}

int card_owner(int card) { return is_card(card) ? g_table.cards[card].owner : NO_SEAT; }

int played_suit_cards(int seat, int suit) {
  return count_owned(seat, suit, [](const card_status& c) { return c.state == 'P' || c.state == 'T'; });
}

// Ties go to the higher suit, because a lower one must be strictly longer: four clubs, four
// diamonds and three hearts give diamonds. A seat with no owned cards left gets clubs.
int longest_suit(int seat) {
  int n[4];
  for (int s = 0; s < 4; ++s)
    n[s] = count_owned(seat, s, [](const card_status& c) { return c.state == 'H'; });
  if (n[CLUBS] > n[DIAMONDS] && n[CLUBS] > n[HEARTS] && n[CLUBS] > n[SPADES]) return CLUBS;
  if (n[DIAMONDS] > n[HEARTS] && n[DIAMONDS] > n[SPADES]) return DIAMONDS;
  if (n[HEARTS] > n[SPADES]) return HEARTS;
  if (n[SPADES] > 0) return SPADES;
  return CLUBS;
}

int lowest_card_choice(int seat) {
  if (!is_seat(seat)) return 60;
  if (get_trick_pos() == 0) {
    int suit = longest_suit(seat);
    // The lead scan runs from the top rank down, so it picks the highest certain card, while
    // following and discarding pick the lowest.
    for (int r = 12; r >= 0; --r)
      if (alone_can_hold(seat, make_card(r, suit))) return make_card(r, suit);
    return 60 + suit;
  }
  int suit = get_lead_suit();
  if (suit < 0 || suit > 3) {
    monitor_print(CH_SYSERR, "pl: inv suit %d or limit %d\n", suit, 0);
  } else {
    int c = lowest_alone(seat, suit);
    if (c != NO_CARD) return c;
  }
  suit = longest_suit(seat);
  int c = lowest_alone(seat, suit);
  return c != NO_CARD ? c : 60 + suit;
}

// Counts by owner, so aces already played are included.
int count_aces(int seat) {
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (is_seat(seat) && g_table.cards[make_card(RANK_ACE, s)].owner == seat) ++n;
  return n;
}

int count_suit_honours(int seat, int suit) {
  if (!is_seat(seat) || suit < 0 || suit > 3) return 0;
  int n = 0;
  for (int r = RANK_TEN; r <= RANK_ACE; ++r)
    if (g_table.cards[make_card(r, suit)].owner == seat) ++n;
  return n;
}

// The pointer refers to the live table, so its contents change with later plays and undos.
const card_status* get_card_record(int card) { return is_card(card) ? &g_table.cards[card] : nullptr; }

bool may_hold_card(int seat, int card) {
  return is_seat(seat) && is_card(card) && g_table.cards[card].may_hold[seat] != 0;
}

bool has_void_mark(int seat, int suit) {
  return is_seat(seat) && suit >= 0 && suit < 4 && g_table.void_marks[seat][suit] != 0;
}

void reset_cards_for_test() {
  init_card_status();
  // The buffer stays allocated, but its old copies can no longer be restored.
  g_undo_index = -1;
}
