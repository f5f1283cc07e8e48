// The unlikely-play checks: the tricks played so far replayed on a sample
// deal, every card of a seat the player cannot see judged against that deal
// (signals, follows, discards, leads, tricks won below the top), giving the
// factor by which the deal's probability falls.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "knowledge/card_meanings.h"
#include "knowledge/hand_defs.h"
#include "knowledge/play_know.h"
#include "playengine/deal_checks.h"
#include "playengine/engine.h"

namespace {

// One suit as it stood when the trick began: index 0 is the highest card in
// play.
struct suit_rec {
  int n;
  int rank[13];
  int owner[14];  // NO_SEAT after the last card
  int index_of_rank[13];  // -1: not in play
  int count[4];
  // Of the side's two hands, seats side and side + 2, the longer and the shorter length.
  int longer[2], shorter[2];  // by side
  uint8_t rows[4][14];  // the holdings it was made from
  // The quick trick estimate, made on first use: most cards need none.
  mutable lohi_result lohi_cache;
  mutable bool lohi_ready;
  // Built from the rows copied when the record was made, so it describes the suit at the start of
  // the trick even after cards of that trick have left the replay's hands.
  const lohi_result& lohi() const {
    if (!lohi_ready) {
      const uint8_t* held[4] = {rows[0], rows[1], rows[2], rows[3]};
      suit_position sp;
      make_sequence(sp, suit, held, nullptr, false, false);
      summarise_position(sp, false);
      eval_lohi(sp, lohi_cache);
      lohi_ready = true;
    }
    return lohi_cache;
  }
  int suit;
};

// Expects b to be the card that is winning so far: a card of another suit beats it only as a
// trump, and two different plain suits give false.
bool beats(int a, int b, int trump) {
  if (card_suit(a) == card_suit(b)) return card_rank(a) > card_rank(b);
  return card_suit(a) == trump;
}

// The state of one replay. w holds for each seat and suit 13 rank flags and the card count at
// index 13; it changes after each card, while rec stays as it was when the trick began. p is the
// percentage left, and judgements can only lower it.
struct replay {
  uint8_t w[4][4][14];
  int player, dcl, dm, trump, level;
  bool we_declare;
  const play_know* k;
  std::string* text;
  int p = 100;
  suit_rec rec[4];
  bool dirty[4] = {true, true, true, true};
  int first_leader[4] = {NO_SEAT, NO_SEAT, NO_SEAT, NO_SEAT};
  // The card being judged and its trick.
  int trick, pos, seat, card, suit, rank, leader, led_card, win_card, win_seat;

  // Does nothing without a text to write to. Once the text has reached 4000 characters further
  // lines are dropped.
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!text) return;
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (text->size() < 4000) text->append(line);
  }
  // Scales p with rounding: 25 on 50 gives (1250 + 50) / 100 = 13. Only a factor under 50 counts
  // as a failure of the item.
  void apply(int f, int item) {
    p = (f * p + 50) / 100;
    if (f < 50) count_item_failure(item);
  }
  // Zero is final: apply on p = 0 yields 50 / 100, which is 0 again.
  void hard(int item) {
    count_item_failure(item);
    p = 0;
  }

  // Ranks outside 0..12 are not held, so callers may ask for a card's neighbours without checking
  // the ends.
  bool holds(int s, int u, int r) const { return r >= 0 && r < 13 && w[s][u][r]; }
  // Knowledge of dummy's seat is looked up under the declarer's slot.
  int slot_of(int s) const { return know_slot_of(player, s == dm ? dcl : s); }
  // A rank outside the suit has probability 0, so for an ace the card above counts as ruled out.
  int prob(int s, int u, int r) const { return (r < 0 || r > 12) ? 0 : k->suit[slot_of(s)][u].prob[r]; }
  bool settled_for(int s, int u) const { return k->suit[slot_of(s)][u].settled != 0; }
  bool declaring(int s) const { return side_of(s) == side_of(dcl); }
  bool defender(int s) const { return !declaring(s); }
  // The seat that plays at a position of the current trick.
  int at(int position) const { return (leader + position) & 3; }
  int position_of(int s) const { return (s - leader + 4) & 3; }

  // Walking the ranks downwards makes index 0 the highest card in play. The owner after the last
  // card stays NO_SEAT, which ends a walk along the owners.
  void build(int u) {
    suit_rec& r = rec[u];
    r = suit_rec{};
    std::fill(std::begin(r.owner), std::end(r.owner), NO_SEAT);
    std::fill(std::begin(r.index_of_rank), std::end(r.index_of_rank), -1);
    for (int rk = 12; rk >= 0; --rk)
      for (int s = 0; s < 4; ++s)
        if (w[s][u][rk]) {
          r.rank[r.n] = rk;
          r.owner[r.n] = s;
          r.index_of_rank[rk] = r.n;
          ++r.n;
          ++r.count[s];
        }
    for (int side = 0; side < 2; ++side) {
      r.longer[side] = std::max(r.count[side], r.count[side + 2]);
      r.shorter[side] = std::min(r.count[side], r.count[side + 2]);
    }
    for (int s = 0; s < 4; ++s) std::memcpy(r.rows[s], w[s][u], sizeof r.rows[s]);
    r.suit = u;
    r.lohi_ready = false;
  }

  // The index of a card in its suit record, -1 when not in play.
  int index_of(int c) const { return rec[card_suit(c)].index_of_rank[card_rank(c)]; }
  // A seat's highest (nth from the top, 0 first) card of the suit in the
  // record; -1 none. With held only cards it still holds count.
  int nth_index(const suit_rec& r, int s, int nth, bool held_only, int u) const {
    // Cards already played to the current trick are still in the record; held_only leaves them
    // out. The suit u is read only in that case.
    for (int i = 0; i < r.n; ++i)
      if (r.owner[i] == s && (!held_only || holds(s, u, r.rank[i]) || (s == seat && r.rank[i] == rank)))
        if (nth-- == 0) return i;
    return -1;
  }
  int lowest_index(const suit_rec& r, int s) const {
    for (int i = r.n - 1; i >= 0; --i)
      if (r.owner[i] == s) return i;
    return -1;
  }
};

// ---- signal check --------------------------------------------------------------------

bool signal_kind_contradicts(replay& g, const uint8_t (&dealt)[4][4][14], int kind, int& factor) {
  const int u = g.suit, r = g.rank, s = g.seat;
  // Whether the seat had a choice: lower is a smaller card still held, s_run a higher one up to
  // the nine. Without such an alternative a spot card tells nothing and is not held against the
  // deal.
  bool lower = false, s_run = false;
  for (int x = 0; x < r; ++x) lower = lower || g.holds(s, u, x);
  for (int x = r + 1; x <= 7; ++x) s_run = s_run || g.holds(s, u, x);
  auto holds_from = [&](int rank) {
    for (int x = rank; x <= RANK_ACE; ++x)
      if (g.holds(s, u, x)) return true;
    return false;
  };
  auto anyone_holds = [&](int rank) {
    for (int q = 0; q < 4; ++q)
      if (g.holds(q, u, rank)) return true;
    return false;
  };
  const bool led_suit = g.led_card != NO_CARD && card_suit(g.led_card) == u;
  const int led_rank = g.led_card != NO_CARD ? card_rank(g.led_card) : -1;
  factor = 0;
  // An encouraging card is wrong if the seat holds nothing from rank e upwards. The jack is enough
  // in the suit led, but the queen is asked for after an ace lead unless dummy was dealt both king
  // and queen.
  auto encourage_wrong = [&]() {
    int e;
    if (led_suit) {
      e = RANK_JACK;
      if (led_rank == RANK_ACE && (!dealt[g.dm][u][RANK_KING] || !dealt[g.dm][u][RANK_QUEEN])) e = RANK_QUEEN;
    } else {
      e = anyone_holds(RANK_ACE) && anyone_holds(RANK_KING) ? RANK_KING : RANK_QUEEN;
    }
    return !holds_from(e);
  };
  // A discouraging card is wrong if the seat holds the ace or anything from rank d upwards. After
  // an ace lead with the king dealt to dummy, d is the queen, so holding her contradicts the
  // signal.
  auto discourage_wrong = [&]() {
    int d;
    if (led_suit) {
      if (led_rank == RANK_JACK || led_rank == RANK_KING)
        d = RANK_QUEEN;
      else
        d = led_rank == RANK_ACE && dealt[g.dm][u][RANK_KING] ? RANK_QUEEN : RANK_KING;
    } else if (!anyone_holds(RANK_ACE)) {
      d = anyone_holds(RANK_KING) ? RANK_KING : RANK_QUEEN;
    } else if (s == prev_seat(g.dm)) {
      d = RANK_KING;
    } else {
      // For the other defender the king counts as worth showing only if a lead of the suit is
      // supported; otherwise it takes the ace.
      d = is_suit_lead_supported(u, 0, s) ? RANK_KING : RANK_ACE;
    }
    return g.holds(s, u, RANK_ACE) || holds_from(d);
  };
  const bool odd = r == 1 || r == 3 || r == 5 || r == 7;  // three, five, seven, nine
  // Looks for another spot card of the wanted parity. Without one the seat could not have
  // signalled otherwise, so its card proves nothing.
  auto holds_parity = [&](bool want_odd) {
    for (int x = 0; x <= 7; ++x)
      if (x != r && g.holds(s, u, x) && (x == 1 || x == 3 || x == 5 || x == 7) == want_odd) return true;
    return false;
  };
  // For the high and low kinds a middle card, with both smaller and larger spots held, needs a
  // reading: the high kinds take it as high, the low kinds as low. The order of the tests and the
  // extra conditions on s_run and lower see to that.
  switch (kind) {
    case SIG_HIGH_ENCOURAGES:
      if (lower) return encourage_wrong();
      if (r < 7 && s_run) return discourage_wrong();
      return false;
    case SIG_HIGH_DISCOURAGES:
      if (r < 7 && s_run && !lower) return encourage_wrong();
      if (lower) return discourage_wrong();
      return false;
    case SIG_LOW_DISCOURAGES:
      if (lower && (r >= 7 || !s_run)) return encourage_wrong();
      if (r < 7 && s_run) return discourage_wrong();
      return false;
    case SIG_LOW_ENCOURAGES:
      if (r < 7 && s_run) return encourage_wrong();
      if (lower && (r >= 7 || !s_run)) return discourage_wrong();
      return false;
    case SIG_ODD_ENCOURAGES:
    case SIG_EVEN_DISCOURAGES:
      if (r <= 7 && odd && holds_parity(false)) return encourage_wrong();
      if (r <= 7 && !odd && holds_parity(true)) return discourage_wrong();
      return false;
    case SIG_HONOUR_NO_HIGHER:
      return r < 12 && g.holds(s, u, r + 1);
    case SIG_HONOUR_NO_LOWER:
      return r > 0 && g.holds(s, u, r - 1);
    default:
      return false;
  }
}

// The count kinds: the seat's length as dealt calls for a high or a low card.
bool count_contradicts(replay& g, int kind, int dealt_len, int& factor) {
  // Works with the length as dealt, passed in by the caller, while the alternatives come from the
  // cards still held.
  const int u = g.suit, r = g.rank, s = g.seat;
  const bool led_suit = g.led_card != NO_CARD && card_suit(g.led_card) == u;
  const bool player_tops = g.holds(g.player, u, RANK_ACE) || g.holds(g.player, u, RANK_KING);
  // Count in a suit led by a third seat is not judged when the player is not winning the trick and
  // holds neither ace nor king.
  if (led_suit && g.leader != g.player && g.leader != s && g.win_seat != g.player && !player_tops) return false;
  const bool even = dealt_len % 2 == 0;
  bool high;
  switch (kind) {
    case SIG_HIGH_EVEN: high = even; break;
    case SIG_HIGH_ODD: high = !even; break;
    case SIG_LOW_EVEN: high = !even; break;
    default: high = even; break;  // SIG_LOW_ODD
  }
  bool lower = false;
  for (int x = 0; x < r; ++x) lower = lower || g.holds(s, u, x);
  factor = 0;
  // A low card was called for, so holding any smaller one contradicts it.
  if (!high) return lower;
  // Under the high kinds a high card is faulted only for its direct neighbour above, and only up
  // to the eight.
  if (kind == SIG_HIGH_EVEN || kind == SIG_HIGH_ODD) return r < 6 && g.holds(s, u, r + 1);
  if (r >= 7) return false;
  // Under the low kinds any higher spot up to the nine contradicts. The search stops at the
  // nearest one, so a six with only the nine above it gives the milder factor 50, while one with
  // the seven gives 0.
  for (int x = r + 1; x <= 7; ++x)
    if (g.holds(s, u, x)) {
      if (x == 7 && r < 6) factor = 50;
      return true;
    }
  return false;
}

// Compares a defender's card with the signals noted for it. A suit dealt with fewer than two cards
// left no choice and is skipped, and the first contradiction ends the check so that one card is
// not punished twice.
void signal_check(replay& g, const uint8_t (&dealt)[4][4][14]) {
  const int u = g.suit, s = g.seat;
  const int item = item_of_signal(g.slot_of(s), u);
  if (!is_item_active(item)) return;
  const signal_entry* entries = g.k->signals[player_to_defense(s)].suits[u];
  if (entries[0].kind == SIG_NONE || dealt[s][u][13] < 2) return;
  for (int i = 0; i < SIGNALS_PER_SUIT; ++i) {
    if (entries[i].card != g.card || entries[i].kind == SIG_NONE) continue;
    int factor = 0;
    const int kind = entries[i].kind;
    const bool wrong = (kind >= SIG_HIGH_EVEN && kind <= SIG_LOW_ODD) ? count_contradicts(g, kind, dealt[s][u][13], factor)
                                                                      : signal_kind_contradicts(g, dealt, kind, factor);
    if (!wrong) continue;
    g.trace("- %c: not signal compatible (%d) (%s)\n", seat_letter(s), factor, signal_kind_abbrev(kind, NO_CARD));
    g.p = (factor * g.p + 50) / 100;
    // Factor 50 is a doubt and not a failure, so the item is not charged for it.
    if (factor != 50) count_item_failure(item);
    return;
  }
}

// ---- follow checks ----------------------------------------------------------------

// The run of a seat's cards (or a side's) around an index of the record:
// first and last index.
struct run {
  int top, bottom;
  int size() const { return bottom - top + 1; }
};
// Works on the record's owners, so cards played earlier in this trick still link a run. With
// same_side the run can span both partners' hands.
run run_around(const suit_rec& r, int i, bool (*mine)(const replay&, int, int), const replay& g, int s) {
  run x{i, i};
  while (x.top > 0 && mine(g, r.owner[x.top - 1], s)) --x.top;
  while (x.bottom + 1 < r.n && mine(g, r.owner[x.bottom + 1], s)) ++x.bottom;
  return x;
}
// Works one way only: the declarer's run takes in dummy's cards, but dummy's run does not take in
// the declarer's.
bool same_hand(const replay& g, int owner, int s) {
  return owner == s || (s == g.dcl && owner == g.dm);
}
bool same_side(const replay&, int owner, int s) { return is_seat(owner) && side_of(owner) == side_of(s); }

// The player can neither place nor exclude the card. A play is not held against the declarer if
// the player already knew where the card was.
bool prob_uncertain(const replay& g, int s, int u, int i) {
  const int v = g.prob(s, u, g.rec[u].rank[i]);
  return v >= 5 && v <= 95;
}

// The first failing follow reason, or null.
const char* follow_reason(replay& g, int& factor) {
  const int u = g.suit, s = g.seat, partner = partner_of(s);
  const suit_rec& r = g.rec[u];
  const int ci = g.index_of(g.card);
  if (ci < 0) return nullptr;
  // Measured against the cards played so far and not the whole trick, so the first card to beat
  // the others counts as winning even if it is beaten later.
  const bool wins = !is_card(g.win_card) || beats(g.card, g.win_card, g.trump);
  const int side = side_of(s), other = side ^ 1;
  factor = 0;

  // 1. A needlessly high card that does not win.
  if (!wins && (s == g.dcl || g.defender(s)) && card_suit(g.card) == u) {
    const int m = r.lohi().boundary;
    // k is the lowest index that still counts as high. With 13 cards in play and a boundary of 3
    // it is 4; when the player's side declares it drops by one, and a k under 2 skips the check.
    int k = r.n >= 12 ? (m < 5 ? 4 : 5) : r.n >= 8 ? (m < 4 ? 3 : 4) : m;
    bool check = true;
    if (g.we_declare) {
      if (k < 2) check = false;
      --k;
    } else if (ci >= 3 && g.defender(s)) {
      // A card noted as a signal may be high on purpose, so it is not taken for a waste.
      const signal_entry* e = g.k->signals[player_to_defense(s)].suits[u];
      for (int i = 0; i < SIGNALS_PER_SUIT; ++i)
        if (e[i].kind != SIG_NONE && e[i].card == g.card) check = false;
    }
    if (check && k >= 0 && k < r.n && g.rank >= r.rank[k]) {
      // Cards touching the one played are its equals. Only cards still held below that run show
      // that something cheaper was at hand.
      const run x = run_around(r, ci, same_hand, g, s);
      int lower_outside = 0;
      for (int i = x.bottom + 1; i < r.n; ++i)
        if (same_hand(g, r.owner[i], s) && g.holds(r.owner[i], u, r.rank[i])) ++lower_outside;
      const int ls = r.longer[0] != r.longer[1] ? (r.longer[0] > r.longer[1] ? 0 : 1) : side_of(g.leader);
      const bool first = (s != g.dcl && lower_outside >= 2) || r.lohi().half[ls].tricks[s] > 0;
      // Lets a doubleton high card go when the partner has three or more cards and their side is
      // the longer one, where keeping it would block the suit.
      const bool second = r.longer[other] >= r.longer[side] || r.count[s] != 2 || r.count[partner] < 3;
      if (lower_outside > 0 && x.size() < 3 && first && second) return "throw high card";
    }
  }

  // 2. A winning card of the top three that beat a card of its suit.
  if (wins && ci <= 2 && is_card(g.win_card) && card_suit(g.win_card) == u) {
    const run side_run = run_around(r, ci, same_side, g, s);
    // Skipped when the side's run is at least as long as the opponents' longest hand and its own
    // longest hand is no shorter than theirs: the winners then fall the same way whichever is
    // played.
    if (side_run.size() < r.longer[other] || r.longer[side] < r.longer[other]) {
      const int beaten = g.index_of(g.win_card);
      const bool dummy_second = g.position_of(g.dm) == 1;
      const int dcl_top = r.owner[0] == g.dcl ? 0 : 1;
      if (!g.we_declare && dummy_second && r.count[g.dcl] == 1 && r.n >= 3 && ci <= 1 &&
          ((r.owner[0] == g.dcl && r.owner[1] == g.dm) || (r.owner[0] == g.dm && r.owner[1] == g.dcl)) &&
          g.defender(r.owner[2]) && prob_uncertain(g, g.dcl, u, dcl_top))
        return "dummy and dcl top";
      // The declaring side took the trick with a top card where a finesse was open. In the first
      // case it has the two highest, in different hands, and the fourth, with a defender holding
      // the third: ace and king were used although the jack could have been tried against the
      // queen.
      if (!g.we_declare && dummy_second && r.count[g.dcl] >= 2 && r.count[g.dcl] + r.count[g.dm] >= 5 && r.n >= 8) {
        if (ci <= 1 && r.owner[0] != r.owner[1] && g.declaring(r.owner[0]) && g.declaring(r.owner[1]) &&
            g.declaring(r.owner[3]) && g.defender(r.owner[2]) && beaten >= 4) {
          const bool top_open = prob_uncertain(g, g.dcl, u, dcl_top);
          if (r.owner[3] == g.dcl && (top_open || prob_uncertain(g, g.dcl, u, 3))) return "no finess - p3 dcl";
          if (r.owner[3] == g.dm && top_open) return "no finess - p3 dummy";
        }
        // The same one step down: defenders hold the first and fourth cards and the declaring side
        // the second, third and fifth.
        if ((ci == 1 || ci == 2) && r.n >= 5 && g.defender(r.owner[0]) && g.defender(r.owner[3]) &&
            g.declaring(r.owner[1]) && g.declaring(r.owner[2]) && r.owner[1] != r.owner[2] &&
            g.declaring(r.owner[4]) && beaten >= 5) {
          const int top = r.owner[1] == g.dcl ? 1 : 2;
          const bool top_open = prob_uncertain(g, g.dcl, u, top);
          if (r.owner[4] == g.dcl && (top_open || prob_uncertain(g, g.dcl, u, 4))) return "no finess - p4 dcl";
          if (r.owner[4] == g.dm && top_open) return "no finess - p4 dummy";
        }
      }
      const int pos = g.pos;
      // With dummy still to play behind it, the third hand can see what it has to beat and is
      // judged like a last hand.
      const bool dummy_fourth = g.at(3) == g.dm && pos == 2;
      const int dummy_top = dummy_fourth ? g.nth_index(r, g.dm, 0, true, u) : -1;
      int beaten_i = beaten;
      bool unnecessary = false, overtake = false;
      if (g.win_seat == partner && (pos == 3 || dummy_fourth)) {
        // Dummy would beat the partner's card, so the seat does have to cover, but no higher than
        // dummy's best card.
        if (dummy_fourth && dummy_top >= 0 && dummy_top < beaten) {
          unnecessary = true;
          beaten_i = dummy_top;
        } else {
          overtake = true;
        }
      } else if (side_of(g.win_seat) != side && (pos == 3 || dummy_fourth)) {
        unnecessary = true;
      }
      if (unnecessary) {
        // Steps over touching cards of the own side, then looks for a smaller card that would also
        // have won. With indexes 0 and 2 held, 1 with an opponent and 5 to beat, playing 0 is
        // unnecessary.
        int i = ci + 1;
        while (i < r.n && same_side(g, r.owner[i], s)) ++i;
        for (; i < beaten_i; ++i)
          if (r.owner[i] == s && g.holds(s, u, r.rank[i]) && (dummy_top < 0 || i < dummy_top))
            return "win unnecessary high";
      }
      if (overtake) {
        // An opposing card between the two makes overtaking a real gain in rank. It is then wrong
        // only if the seat had a cheaper card to overtake with or a lower one to leave the trick
        // to the partner.
        int between = -1;
        for (int i = ci + 1; i < beaten; ++i)
          if (!same_side(g, r.owner[i], s)) {
            between = i;
            break;
          }
        if (between >= 0)
          for (int i = between + 1; i < beaten; ++i)
            if (r.owner[i] == s && g.holds(s, u, r.rank[i])) return "overtake partner high";
        // With nothing opposing in between, cards touching the partner's are equals and do not
        // count as a lower choice.
        int i = beaten + 1;
        if (between < 0)
          while (i < r.n && same_side(g, r.owner[i], s)) ++i;
        for (; i < r.n; ++i)
          if (r.owner[i] == s && g.holds(s, u, r.rank[i])) return "overtake partner";
      }
    }
  }

  // 3. A trick the seat could have won as third or fourth hand.
  const int wi = is_card(g.win_card) && card_suit(g.win_card) == u ? g.index_of(g.win_card) : -1;
  // wi is -1 when a trump or another suit is winning, and 0 when the highest card is; in neither
  // case could the seat have won with this suit.
  if (!wins && s != g.dm && g.pos >= 2 && wi >= 1 && card_suit(g.card) == u) {
    if (g.pos == 3 && side_of(g.win_seat) != side) {
      const lohi_half& row = r.lohi().half[other];
      const int tricks = row.tricks[s] + row.tricks[partner];
      // Holding back as last hand is accepted unless the own side has enough tricks in the
      // estimate: more than two, or exactly two in a suit contract or with at least the opponents'
      // length.
      const bool enough = tricks > 2 || (tricks == 2 && (g.trump <= 3 || r.longer[side] >= r.longer[other]));
      if (enough)
        for (int i = 0; i < wi; ++i)
          if (r.owner[i] == s && g.holds(s, u, r.rank[i]) && g.prob(s, u, r.rank[i]) != 0) return "not won as last";
    }
    if (g.pos == 2 && g.win_seat == g.at(1)) {
      const int fourth = g.at(3);
      const int fourth_low = g.lowest_index(r, fourth);
      const lohi_half& row = r.lohi().half[side];
      const bool side_tricks = row.tricks[s] + row.tricks[partner] > 0;
      // Tries the places just above the winning card, at most three of them. A card there counts
      // if the player does not exclude it and the fourth hand does not hold only cards above place
      // j.
      for (int j = wi; j >= 1; --j) {
        const int below = j - 1;
        if (r.owner[below] == s && g.holds(s, u, r.rank[below]) && g.prob(s, u, r.rank[below]) != 0 &&
            (fourth_low < 0 || fourth_low >= j)) {
          // Passing is excused when the next card up is an opponent's and the fourth hand sits
          // right above, as the trick would probably be lost to it. If the side has tricks in the
          // suit, the cards at j and j + 1 must be opposing too.
          const bool excuse = j - 2 >= 0 && !same_side(g, r.owner[j - 2], s) &&
                              (r.owner[j - 2] == fourth || (j - 3 >= 0 && r.owner[j - 3] == fourth)) &&
                              (!side_tricks || (j + 1 < r.n && !same_side(g, r.owner[j], s) &&
                                                !same_side(g, r.owner[j + 1], s)));
          if (!excuse) return "not taken as third";
        }
        if (j < 2 || j <= wi - 2) break;
      }
    }
  }

  // 4. Third hand high.
  if (g.defender(s) && g.pos == 2 && g.rank < RANK_KING && r.n >= 12 && card_suit(g.card) == u && wi >= 0) {
    const int top = g.nth_index(r, s, 0, true, u), second_card = g.nth_index(r, s, 1, true, u);
    const int fourth = g.at(3), second_hand = g.at(1);
    const int f_top = g.nth_index(r, fourth, 0, false, u), f_low = g.lowest_index(r, fourth);
    // The seat kept one of the three highest cards that would have won, and neither played it nor
    // the card right below it.
    bool check = top >= 0 && top <= 2 && top != ci && top != ci - 1 && g.prob(s, u, r.rank[top]) != 0 && wi > top;
    if (check && g.win_seat == partner) {
      // If the partner is winning already, playing high matters only when the fourth hand has a
      // card that beats the partner's but not the seat's top one.
      bool fourth_between = false;
      for (int i = top + 1; i < wi; ++i) fourth_between = fourth_between || r.owner[i] == fourth;
      check = fourth_between;
    }
    // When all the fourth hand's cards beat the top card, playing it would gain nothing.
    if (check && f_low >= 0 && f_low < top) check = false;
    // A second card that beats both the winning card and the fourth hand's best makes the top card
    // unnecessary.
    if (check && second_card >= 0 && second_card < wi && (f_top < 0 || second_card < f_top)) check = false;
    if (check && top == 1 && r.owner[0] == fourth &&
        (r.owner[2] == fourth || (r.owner[3] == fourth && r.owner[2] == second_hand)))
      check = false;
    if (check) {
      const int held = g.w[s][u][13];
      const int partner_top = g.nth_index(r, partner, 0, false, u);
      if (held == 2 && second_card >= 0) {
        bool between = wi > top && wi < second_card;
        for (int i = top + 1; i < second_card; ++i)
          if (r.owner[i] == fourth && i < wi) between = true;
        // Not asked of a third-highest card if both the seat's other card and the partner's best
        // are sixth or lower.
        if (between && !(top == 2 && second_card >= 5 && partner_top >= 5)) return "3rd not played high from 2";
      } else if (held >= 3 && second_card >= 0) {
        const int third = g.nth_index(r, s, 2, true, u);
        // Three touching cards are equals, and a third card that would win is as good as the top,
        // so neither case is faulted.
        const bool sequence = third == second_card + 1 && second_card == top + 1;
        const bool third_above = third >= 0 && third < wi && (f_top < 0 || third < f_top);
        if (!sequence && !third_above && r.count[partner] >= r.count[s]) {
          const int sh_top = g.nth_index(r, second_hand, 0, false, u);
          const int sh_second = g.nth_index(r, second_hand, 1, false, u);
          const bool dcl_fourth = fourth == g.dcl;
          const char* reason = nullptr;
          bool half = false;
          // Each branch has its own excuse, mainly a winning high card in the second hand. The
          // factor is 50 instead of 0 when the declarer plays fourth; with the highest card held
          // one of the listed honour positions is needed as well.
          if (top == 0) {
            if (!(sh_top >= 0 && sh_top <= 2 && sh_top < wi)) {
              reason = "3rd not played highest";
              half = dcl_fourth && ((r.owner[1] == fourth && r.owner[2] == fourth) ||
                                    (g.win_seat == partner && wi == 2) || (sh_top == 3 && sh_top < wi));
            }
          } else if (top == 1 && r.owner[0] == fourth) {
            const int f_second = g.nth_index(r, fourth, 1, false, u);
            if (!((sh_top >= 0 && sh_top <= 3 && sh_top < wi) || f_second < 0 || f_second > second_card)) {
              reason = "3rd not played king before ace";
              half = dcl_fourth;
            }
          } else if (top == 1 && r.owner[0] == second_hand) {
            if (!((f_top < 0 || f_top > second_card) || (sh_second >= 0 && sh_second <= 3 && sh_second < wi))) {
              reason = "3rd not played king behind ace";
              half = dcl_fourth;
            }
          }
          if (reason) {
            factor = half ? 50 : 0;
            return reason;
          }
        }
      }
    }
  }
  return nullptr;
}

// ---- discard check -----------------------------------------------------------------

bool gives_up_stop(replay& g) {
  const int u = g.suit, s = g.seat;
  const suit_rec& r = g.rec[u];
  const int dside = side_of(g.dcl), fside = dside ^ 1;
  if (r.longer[dside] <= r.longer[fside] || r.n < 3) return false;
  // A stopper is either the second highest with one small card, under the highest in the next
  // hand, or the third highest with two small cards, when the declaring side has the rest of the
  // top. Throwing a card would leave it bare.
  const bool two = r.count[s] == 2 && r.owner[1] == s && r.owner[0] == next_seat(s) && g.declaring(r.owner[2]);
  const bool three = r.count[s] == 3 && r.n >= 3 && r.owner[2] == s && g.declaring(r.owner[0]) &&
                     g.declaring(r.owner[1]);
  if (!two && !three) return false;
  // The discard is faulted only if another suit had an idle card to spare.
  for (int v = SPADES; v >= CLUBS; --v) {
    if (v == u) continue;
    const suit_rec& o = g.rec[v];
    if (g.w[s][v][13] == 0) continue;
    const int top = g.nth_index(o, s, 0, true, v), low = g.lowest_index(o, s);
    if (top < 0) continue;
    const int boundary = o.lohi().boundary;
    if (top > boundary) return true;
    // The suit must keep its own stopper after a discard: with its top card at index 1, three
    // cards are needed so that two remain.
    if (g.w[s][v][13] >= top + 2 && low > boundary) return true;
  }
  return false;
}

// ---- lead checks -----------------------------------------------------------------

int partner_highest(const replay& g, const suit_rec& r, int s) { return g.nth_index(r, partner_of(s), 0, false, 0); }

bool short_suit_lead(replay& g) {
  const int u = g.suit, s = g.seat, partner = partner_of(s);
  const suit_rec& r = g.rec[u];
  // Concerns the declaring side in notrump during the first three tricks, seen by a defender.
  if (g.trump <= 3 || g.trick >= 3 || g.we_declare || !g.declaring(s)) return false;
  if (g.first_leader[u] != NO_SEAT && g.declaring(g.first_leader[u])) return false;
  const int ours = r.count[s] + r.count[partner];
  const int theirs = r.count[next_seat(s)] + r.count[prev_seat(s)];
  const int our_longer = std::max(r.count[s], r.count[partner]);
  // With 3 and 2 cards against 8, 5 < 8 and 3 < (8 + 1) / 2 = 4, so the suit counts as short; 4
  // and 1 against 8 would not.
  if (!(ours < theirs && our_longer < (theirs + 1) / 2)) return false;
  if (r.n >= 3 && g.declaring(r.owner[0]) && g.declaring(r.owner[1]) && g.declaring(r.owner[2])) return false;
  const int ci = g.index_of(g.card), ph = partner_highest(g, r, s), lh = g.nth_index(r, s, 0, false, u);
  // Leading low towards the partner's higher card, or the top of the shorter hand towards one of
  // the four highest, is a normal way to develop tricks.
  if (r.count[s] >= r.count[partner] && ph >= 0 && ci >= ph + 2) return false;
  if (r.count[s] < r.count[partner] && ph >= 0 && ph <= 3 && (ci == lh || ci == lh + 1)) return false;
  if (r.count[partner] == 0 && r.owner[0] == s && r.owner[1] == s) return false;
  return true;
}

// Faults a declaring side that spends its partner's singleton badly. In a suit contract that means
// leading below the side's top run, with the highest card in the leading hand and trumps opposite
// to ruff the rest.
bool opp_single_lead(replay& g) {
  const int u = g.suit, s = g.seat, partner = partner_of(s);
  const suit_rec& r = g.rec[u];
  if (g.we_declare || !g.declaring(s) || r.count[partner] != 1) return false;
  const int single = g.nth_index(r, partner, 0, false, u), ci = g.index_of(g.card);
  if (g.trump <= 3 && u != g.trump && g.w[partner][g.trump][13] > 0 && r.owner[0] == s) {
    int c = 0;
    while (c < r.n && g.declaring(r.owner[c])) ++c;
    if (single >= c && ci >= c) return true;
  }
  // Without regard to trumps, leading one of the two highest cards from dummy onto the other,
  // single in the declarer's hand, makes them fall together and sets up the defender's third
  // highest.
  const int fside = side_of(g.dcl) ^ 1;
  return ((single == 0 && ci == 1) || (single == 1 && ci == 0)) && partner == g.dcl && s == g.dm &&
         r.count[s] >= 2 && r.longer[fside] >= 2 && r.n >= 3 && g.defender(r.owner[2]);
}

// The factor of a lead or follow into a suit where dummy, next, holds a
// singleton; 100 when nothing is wrong.
int before_single(replay& g) {
  const int u = g.suit, s = g.seat, partner = partner_of(s);
  const suit_rec& r = g.rec[u];
  if (g.trick < 1 || !g.defender(s)) return 100;
  const bool leads = g.pos == 0;
  const bool follows = (g.pos == 1 || g.pos == 2) && next_seat(s) == g.dm && g.led_card != NO_CARD &&
                       card_suit(g.led_card) == u;
  if (!leads && !follows) return 100;
  if (r.count[g.dm] != 1 || r.count[s] < 2 || r.count[g.dcl] < 2) return 100;
  const int dmi = g.nth_index(r, g.dm, 0, false, u), ci = g.index_of(g.card);
  if (dmi > 1) return 100;
  // With the highest card against dummy's single second highest, only playing that top card is
  // right, as it catches dummy's card.
  if (r.owner[0] == s && dmi == 1) return ci == 0 ? 100 : 0;
  if (ci > 3 || ci > r.lohi().boundary || ci >= r.n - 1) return 100;
  const run x = run_around(r, ci, same_side, g, s);
  bool separated_lower = false;
  // If all the seat's other cards belong to the same run, it had no truly lower card to play.
  for (int i = x.bottom + 1; i < r.n; ++i)
    if (r.owner[i] == s && g.holds(s, u, r.rank[i])) separated_lower = true;
  if (!separated_lower) return 100;
  // The longer the side's run around the card, the cheaper the loss: a lone high card gives 0, two
  // in a run 0, 50 or 100 by the lengths, and three or more at least 25.
  const int n = x.size();
  if (n == 1) return 0;
  if (n == 2) {
    if (r.count[s] < r.count[g.dcl] && r.count[partner] < r.count[g.dcl]) return 50;
    return r.count[s] < r.count[partner] ? 100 : 0;
  }
  int f = r.count[partner] >= r.count[s] ? 100 : 50;
  int own_in_run = 0;
  for (int i = x.top; i <= x.bottom; ++i) own_in_run += r.owner[i] == s;
  // With a run of three, the partner shorter, two of the run in the own hand and four cards with
  // the declarer, 50 is halved to 25.
  if (r.count[g.dcl] >= n && r.count[g.dcl] > own_in_run) f /= 2;
  return f;
}

bool underlead(replay& g) {
  const int u = g.suit, s = g.seat, partner = partner_of(s), lho = next_seat(s);
  const suit_rec& r = g.rec[u];
  if (g.trick < 1 || g.we_declare || r.count[s] != 2) return false;
  const int hi = g.nth_index(r, s, 0, false, u), lo = g.nth_index(r, s, 1, false, u), ci = g.index_of(g.card);
  // The seat leads the lower of two cards while it holds the highest. If the cards between them
  // are gone the two are equals and nothing is given up.
  if (ci != lo || hi != 0 || r.rank[hi] - r.rank[lo] < 2 || lo == hi + 1) return false;
  const bool partner_trumps = g.trump <= 3 && g.w[partner][g.trump][13] > 0;
  const int pc = r.count[partner], ph = g.nth_index(r, partner, 0, false, u);
  // With the partner out of the suit the lead makes sense only if he can trump it.
  if (pc == 0) return !partner_trumps;
  if (pc <= 2 && ph != 1) {
    if (g.declaring(s)) return true;
    // A next hand that is void and has trumps would ruff the top card, so holding it back is
    // right.
    if (g.trump <= 3 && r.count[lho] == 0 && g.w[lho][g.trump][13] > 0) return false;
    if (pc == 2 && ph == 2 && r.owner[1] == lho && r.count[lho] >= 2) return false;
    return true;
  }
  // Opposite length the lead is faulted only if no opponent has more than one card, when the top
  // card would have cleared the suit.
  if (pc >= 3 && ph != 1) return r.longer[side_of(s) ^ 1] == 1;
  return false;
}

bool unsupported_lead(replay& g) {
  const int u = g.suit, s = g.seat, partner = partner_of(s), r0 = g.rank;
  const suit_rec& r = g.rec[u];
  // Only the first lead of a suit is judged, with a jack, queen or king that has neither neighbour
  // beside it.
  if (g.first_leader[u] != NO_SEAT || r0 < RANK_JACK || r0 > RANK_KING) return false;
  if (g.trick >= (g.we_declare ? 4 : 6) || r.count[s] < 2) return false;
  if (g.holds(s, u, r0 + 1) || g.holds(s, u, r0 - 1)) return false;
  // If the player's knowledge excludes both neighbours already, the lone honour is expected and
  // tells nothing new about this deal.
  if (g.prob(s, u, r0 + 1) == 0 && g.prob(s, u, r0 - 1) == 0) return false;
  if (r0 == RANK_JACK && r.count[s] == 2) return false;
  if (g.defender(s)) {
    // Dummy's singleton one or two ranks below can be caught by the lead, which is reason enough
    // for it.
    if (r.count[g.dm] == 1) {
      const int d = g.nth_index(r, g.dm, 0, false, u);
      if (d >= 0 && (r.rank[d] == r0 - 1 || r.rank[d] == r0 - 2)) return false;
    }
    if (is_suit_lead_supported(u, 0, s)) {
      if (r.count[s] < r.count[partner]) return false;
      // Leading through dummy is right when dummy's honour is trapped between the seat and the
      // partner, such as a queen through the king with the ace opposite.
      if (g.trick >= 1 && next_seat(s) == g.dm && r.count[g.dm] >= 3) {
        auto dm_has = [&](int rk) { return g.holds(g.dm, u, rk); };
        auto pa_has = [&](int rk) { return g.holds(partner, u, rk); };
        if (r0 == RANK_QUEEN && dm_has(RANK_KING) && pa_has(RANK_ACE)) return false;
        if (r0 == RANK_JACK && ((dm_has(RANK_QUEEN) && (pa_has(RANK_KING) || pa_has(RANK_ACE))) ||
                                (dm_has(RANK_KING) && pa_has(RANK_ACE) && pa_has(RANK_QUEEN))))
          return false;
      }
    }
    return true;
  }
  if (g.holds(partner, u, r0 + 1) || g.holds(partner, u, r0 - 1)) return false;
  // A declaring hand short in the suit that still has trumps may lead it to prepare a ruff.
  if (g.trump <= 3 && u != g.trump)
    for (int q : {s, partner})
      if (g.w[q][u][13] < 3 && g.w[q][g.trump][13] > 0) return false;
  return true;
}

// The marks of a seat's holding under its side's lead and signal agreements.
int suit_mark(replay& g, int s) {
  int16_t codes[13] = {}, weights[13] = {};
  // Marks the holding with the judged card still in it, which is why judge must run before the
  // card leaves w.
  mark_suit_conv(s, g.suit, g.trick, g.pos, g.w[s][g.suit], codes, weights, nullptr);
  return codes[g.rank];
}

bool later_lead(replay& g) {
  const int u = g.suit, s = g.seat;
  // The player can measure only the partner's leads by their agreements; this check starts with
  // the second trick, the first being left to first_lead_factor.
  if (g.trick < 1 || s != partner_of(g.player) || u == g.trump) return false;
  if (suit_mark(g, s) >= -1) return false;
  if (g.rank < RANK_JACK) {
    // A spot card noted as a suit preference signal was chosen for that message and not for the
    // holding it comes from.
    const signal_entry* e = g.k->signals[player_to_defense(s)].suits[u];
    for (int i = 0; i < SIGNALS_PER_SUIT; ++i)
      if ((e[i].kind == SIG_PREF_HIGH || e[i].kind == SIG_PREF_LOW_NEUTRAL) && e[i].card == g.card) return false;
  }
  if (g.rank >= RANK_JACK && g.rank <= RANK_KING && g.prob(s, u, g.rank + 1) == 0) return false;
  return true;
}

// The top of the run of held ranks that contains rank r.
int run_bottom(const replay& g, int s, int u, int top) {
  // Returns the low end of the run, walking down from a rank that the callers have found to be
  // held.
  int b = top;
  while (b > 0 && g.holds(s, u, b - 1)) --b;
  return b;
}

int first_lead_factor(replay& g) {
  const int u = g.suit, s = g.seat, r0 = g.rank;
  if (g.trick != 0 || u == g.trump) return 100;
  int f = 100;
  const bool honour = r0 >= RANK_JACK && r0 <= RANK_KING;
  if (s == partner_of(g.player)) {
    // A lead that is marked -1 contradicts the agreements, unless it is an honour with the rank
    // above already excluded.
    if (suit_mark(g, s) == -1 && (!honour || g.prob(s, u, r0 + 1) != 0)) f = 0;
  } else if ((r0 == RANK_JACK || r0 == RANK_QUEEN) && g.prob(s, u, r0 + 1) != 0 && g.holds(s, u, r0 + 1)) {
    f = 0;
  }
  const bool a = g.holds(s, u, RANK_ACE), k = g.holds(s, u, RANK_KING), q = g.holds(s, u, RANK_QUEEN),
             j = g.holds(s, u, RANK_JACK), t = g.holds(s, u, RANK_TEN);
  const bool suit_contract = g.trump <= 3;
  if (!a) {
    // A low lead from king and queen gives 0 with the jack too, 50 without it in a suit contract,
    // and no change in notrump. From king, queen, jack and five, leading the five is below the
    // run's end at the jack and yields 0.
    if (k && q && r0 < run_bottom(g, s, u, RANK_KING)) {
      if (j) f = 0;
      else if (suit_contract) f = 50;
    } else if (q && j && !k && r0 < run_bottom(g, s, u, RANK_QUEEN) && t) {
      f = 0;
    }
  } else if (r0 < run_bottom(g, s, u, RANK_ACE)) {
    const int len = g.w[s][u][13];
    if (g.level >= 7) {
      f = 0;
    } else if (suit_contract) {
      if (g.w[s][g.trump][13] == 0) {
        f = 0;
      } else {
        // Leading away from the ace in a suit contract is accepted only from a hand with trumps
        // and a void in another plain suit, where the partner's entry would bring a ruff.
        bool void_plain = false;
        for (int v = 0; v < 4; ++v)
          if (v != u && v != g.trump && g.w[s][v][13] == 0) void_plain = true;
        f = void_plain ? 100 : 0;
      }
    } else if (len == 2 || (len == 3 && g.w[partner_of(s)][u][13] < 4)) {
      f = 0;
    }
  }
  return f;
}

}  // namespace

// ---- tricks won below the top -------------------------------------------------------

int below_top_factor(int h, int o, bool z) {
  switch (h) {
    case 0: return 100;
    case 1: return o == 1 ? 25 : 100;
    case 2: return o < 3 ? 0 : o == 3 ? (z ? 25 : 50) : o == 4 ? (z ? 50 : 75) : (z ? 75 : 100);
    case 3: return o < 5 ? 0 : o == 5 ? 33 : 50;
    default: return 0;
  }
}

namespace {

void below_top(replay& g, int trick, int led_suit, int win_card, int win_seat) {
  const int u = led_suit;
  if (!is_card(win_card) || card_suit(win_card) != u || !is_item_active(item_below_top(trick))) return;
  // Once either hidden slot is settled in this suit, the missing cards are no longer a matter of
  // likelihood.
  if (g.k->suit[0][u].settled || g.k->suit[1][u].settled) return;
  const suit_rec& r = g.rec[u];
  if (r.n == 0) return;
  const int lose = side_of(win_seat) ^ 1;
  if (side_of(r.owner[0]) != lose) return;
  int h = 0;
  bool all_seen = true, first_hand = false, second_hand = false;
  const int a = lose, b = lose + 2;
  // Counts the losing side's unbroken run from the top, as it stood when the trick began. A
  // defender's or declarer's card that won although three such cards were out makes the deal
  // doubtful.
  for (int i = 0; i < r.n && side_of(r.owner[i]) == lose; ++i) {
    ++h;
    if (r.owner[i] != g.dm && r.owner[i] != g.player) all_seen = false;
    first_hand = first_hand || r.owner[i] == a;
    second_hand = second_hand || r.owner[i] == b;
  }
  // If the player could see all those cards, their not being played says nothing about the hidden
  // hands, and h = 0 gives 100.
  if (all_seen) h = 0;
  const int win_side = side_of(win_seat);
  const int o = r.longer[win_side] + r.shorter[win_side];
  const bool z = first_hand && second_hand && r.shorter[win_side] == 2;
  const int f = below_top_factor(h, o, z);
  if (f >= 100) return;
  g.apply(f, item_below_top(trick));
  g.trace("- unlikely below top win %s (high %d opp %d) = pb %d\n", card_text(win_card), h, o, f);
}

// ---- judging one card --------------------------------------------------------------

void judge_before_single(replay& g, char letter, int item) {
  const int f = before_single(g);
  if (f < 100) {
    g.trace("- %c unlikely (%d) play before single of %s\n", letter, f, card_text(g.card));
    g.apply(f, item);
  }
}

// Judges one card before it leaves the hand. Most failures end the check at once so that one card
// is not punished for several reasons; the signal check and the singleton check only scale p and
// let the rest follow.
void judge(replay& g, const uint8_t (&dealt)[4][4][14]) {
  const int s = g.seat, u = g.suit;
  const char letter = seat_letter(s);
  const int item = item_of_trick(g.slot_of(s), g.trick);
  // Has an item of its own, so it runs even if the trick's item has been switched off.
  if (g.defender(s)) signal_check(g, dealt);
  if (!is_item_active(item)) return;
  if (g.pos > 0) {
    // A singleton is never judged by the follow checks.
    if (g.w[s][u][13] >= 2) {
      int factor = 0;
      if (const char* reason = follow_reason(g, factor)) {
        g.trace("- %c unplaus follow play (%s) %s\n", letter, reason, card_text(g.card));
        // Factor 0 rules the deal out, any other value only makes it less likely.
        if (factor == 0) g.hard(item);
        else g.apply(factor, item);
        return;
      }
    }
    const int led_suit = card_suit(g.led_card);
    const bool wins = !is_card(g.win_card) || beats(g.card, g.win_card, g.trump);
    // A discard that neither follows, trumps nor wins is tested for the stopper it gives up.
    if (g.defender(s) && u != led_suit && u != g.trump && !wins && gives_up_stop(g)) {
      g.trace("- %c unplaus discard (%s) %s\n", letter, "give up stop", card_text(g.card));
      g.hard(item);
      return;
    }
    judge_before_single(g, letter, item);
    return;
  }
  if (short_suit_lead(g)) {
    g.trace("- %c unlikely play of short suit %s\n", letter, card_text(g.card));
    g.hard(item);
    return;
  }
  if (opp_single_lead(g)) {
    g.trace("- %c unlikely (%d) dcl play opp single of %s\n", letter, 0, card_text(g.card));
    g.hard(item);
    return;
  }
  judge_before_single(g, letter, item);
  if (underlead(g)) {
    g.trace("- %c unlikely underlead by %s\n", letter, card_text(g.card));
    g.hard(item);
    return;
  }
  if (unsupported_lead(g)) {
    g.trace("- %c unlikely unsupported lead %s\n", letter, card_text(g.card));
    g.hard(item);
    return;
  }
  if (later_lead(g)) {
    g.trace("- %c unlikely later lead %s\n", seat_letter(partner_of(g.player)), card_text(g.card));
    g.hard(item);
    return;
  }
  // Reached only by leads that passed the checks above, and it answers 100 after the first trick
  // or for a trump lead.
  const int first = first_lead_factor(g);
  if (first < 100) {
    g.trace("- %c unlikely (%d) first lead %s\n", letter, first, card_text(g.card));
    g.apply(first, item);
  }
}

}  // namespace

// Returns the percentage at which the deal remains believable: 100 if nothing speaks against it or
// nothing can be judged, 0 if it is ruled out. dealt stays unchanged, as the replay plays from a
// copy.
int unlikely_play_value(const uint8_t (&dealt)[4][4][14], int player, std::string* text) {
  const trick_record* first = get_trick(0);
  const int last = std::min(get_trick_nr(), 12);
  if (!first || last < 0 || !is_seat(first->leader) || !is_card(first->card[first->leader])) return 100;
  replay g;
  std::memcpy(g.w, dealt, sizeof g.w);
  g.player = player;
  g.dcl = get_declarer();
  g.dm = get_dummy();
  g.trump = get_contract_strain();
  g.level = get_contract_level();
  g.we_declare = is_seat(player) && is_seat(g.dcl) && side_of(player) == side_of(g.dcl);
  g.k = &get_current_pb();
  g.text = text;
  if (!is_seat(g.dcl) || !is_seat(g.dm) || !is_seat(player)) return 100;

  for (int t = 0; t <= last; ++t) {
    const trick_record* tr = get_trick(t);
    if (!tr || !is_seat(tr->leader)) break;
    // Only suits touched in the trick before are rebuilt. Within a trick the records stay as they
    // were, so all four cards are judged against the same position.
    for (int u = 0; u < 4; ++u)
      if (g.dirty[u]) {
        g.build(u);
        g.dirty[u] = false;
      }
    g.trick = t;
    g.leader = tr->leader;
    g.led_card = tr->card[tr->leader];
    g.win_card = NO_CARD;
    g.win_seat = NO_SEAT;
    int played = 0;
    for (int i = 0; i < 4; ++i) {
      const int s = (tr->leader + i) & 3;
      const int c = tr->card[s];
      if (!is_card(c)) break;
      const int u = card_suit(c);
      // A deal in which a seat lacks a card it has played cannot be the real one.
      if (!g.w[s][u][card_rank(c)]) return 0;  // the card is not in this deal's hand
      g.pos = i;
      g.seat = s;
      g.card = c;
      g.suit = u;
      g.rank = card_rank(c);
      // The player's own cards are not judged, nor the partner's when their side declares, since
      // both hands are then open to him.
      const bool judged = s != player && !(g.we_declare && s == partner_of(player));
      if (judged && !g.settled_for(s, u)) judge(g, dealt);
      // Must follow judge, whose checks expect the card still in the hand and the winner still
      // without it; the winning card is updated last for the same reason.
      g.w[s][u][g.rank] = 0;
      --g.w[s][u][13];
      g.dirty[u] = true;
      // Set after judging too, so the first lead of a suit still finds NO_SEAT here.
      if (i == 0 && g.first_leader[u] == NO_SEAT) g.first_leader[u] = s;
      if (!is_card(g.win_card) || beats(c, g.win_card, g.trump)) {
        g.win_card = c;
        g.win_seat = s;
      }
      ++played;
    }
    // Needs a complete trick, as only then is it certain that the higher cards were not used.
    if (played == 4) below_top(g, t, card_suit(g.led_card), g.win_card, g.win_seat);
    if (played < 4) break;
  }
  return g.p;
}
