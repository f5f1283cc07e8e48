/*
 * Keeps, for each computer seat as viewer, two sets of four hand records: a best base and a mirror
 * of what the others can know. fill_adv_know builds both from the viewer's own cards and saves
 * copies; know_after_dummy and know_after_attack then change the best base as cards come to light.
 * These three write card chances or suit values first and leave it to the inference core to make
 * lengths, points and totals agree. The core reads the viewer and source back from the shared
 * state, so both must be set before a settle call.
 */
#include "knowledge/hand_know.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/know_inference.h"
#include "knowledge/play_know.h"
#include "playengine/playparams.h"

namespace {

// Card probabilities when the auction begins, by whether the viewer holds
// the card: the viewer's own record and every other record, in the best
// base and in the mirror (where the viewer's own cards are only tilted).
constexpr int BEST_OWN_HELD = 100, BEST_OTHER_HELD = 0, BEST_OTHER_FREE = 33;
// In the mirror the four records share each card fully: 34 + 3 x 22 = 100 for a card the viewer
// holds and 22 + 3 x 26 = 100 for one it does not. A change to one number has to keep both sums,
// or a suit's lengths no longer add up to thirteen cards.
constexpr int MIRROR_OWN_HELD = 34, MIRROR_OWN_FREE = 22, MIRROR_OTHER_HELD = 22, MIRROR_OTHER_FREE = 26;

// Grades raised past the fourth hand's by the opening lead stay below exact.
constexpr int LEAD_GRADE_STEP = 6, LEAD_GRADE_MAX = 159;

// saved[v] tells whether saved_best[v] and saved_mirror[v] hold this deal's copies. viewer and
// source are one pair for all seats, naming the seat last worked on.
struct know_state {
  std::array<know_base, 4> best, mirror, saved_best, saved_mirror;
  std::array<bool, 4> saved{};
  know_base temp;
  bool allocated = false;
  int viewer = 0;
  int source = SOURCE_OWN_HAND;
};
know_state* g_know = nullptr;

know_state& state() {
  if (!g_know) alloc_know_bases();
  return *g_know;
}

void set_base_default(know_base& base) {
  for (bid_know& record : base.hand) record = default_bid_know();
}

int16_t clamp16(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

const char* seat_text(int seat) { return is_seat(seat) ? seat_name(seat) : "?"; }

bool trace_on_for(int channel, int seat) { return get_monitor_amount_for(channel, seat) > 0; }

}  // namespace

// The length starts from old + 5, from old itself for a trump or a long suit of the declaring side
// in a suit contract, or from old - 1 when partner is longer in its own suit. Later tests
// overwrite earlier ones, so their order decides: an old length of 30 with a low card led against
// a suit contract goes to 35 and then to 10, a singleton.
int opening_lead_length(int old, int partner, int rank, bool suit_contract, bool trumps, bool long_suit,
                int long_count, int level, bool below_not_held) {
  const int default_step = suit_contract && (trumps || long_suit) ? old : old + 5;
  const bool partners_suit = partner >= 40;
  int length = partners_suit ? (partner > old ? old - 1 : old) : default_step;
  if (old >= 11 && old <= 30) {
    if (partners_suit) {
      if (rank >= RANK_JACK && rank <= RANK_KING && below_not_held) length = std::min(length, 18);
    } else if (suit_contract && !trumps) {
      // The ace leaves the length as it was. A ten or higher card escapes the singleton reading
      // only with old at 21 or more and the card below still possible: a king led from 30 with the
      // queen possible gives 35, if the suit is not a long one of the declaring side.
      if (rank == RANK_ACE) length = old;
      else if (rank < RANK_TEN || old < 21 || below_not_held) length = 10;
    }
  }
  // Against notrump a middling length gains a whole card: 33 becomes 43. With two or more long
  // suits on the declaring side this holds only for a lead into one of them.
  if (old >= 26 && old <= 44 && !partners_suit && !suit_contract && level <= 5 &&
      (long_count < 2 || long_suit))
    length = old + 10;
  // These two limits come last and override all above: six cards or more stay as they were, and a
  // length under 1.1 cards becomes a singleton, since the led card proves at least one.
  if (old > 59) length = old;
  if (old < 11) length = 10;
  return length;
}

// Sets the length first, because the spot-card test reads the new ls.exp_len together with the old
// points of suit and hand. The four suits need not add up on return; the caller settles the base
// afterwards.
void opening_lead_points(bid_know& leader, int suit, int rank, int length, bool suit_contract) {
  suit_know& ls = leader.suits[suit];
  ls.exp_len = clamp16(length, 0, 130);
  if (rank < RANK_JACK) {
    if (length <= 10) {
      ls.points = 0;
    } else {
      // A two to seven adds 15 tenths instead of 5 when length and points leave room for an honour
      // behind it: against a suit contract at least 40 tenths of length, 15 of points in the suit
      // and 30 in the hand.
      const bool strong = rank <= 5 && ls.exp_len > (suit_contract ? 39 : 29) && ls.points >= 15 && leader.pts >= 30;
      ls.points = clamp16(ls.points + (strong ? 15 : 5), 0, 100);
    }
    return;
  }
  static const int honour_value[4] = {80, 200, 300, 420};  // jack to ace, hundredths
  const int value = honour_value[rank - RANK_JACK];
  const int t = (value + 5) / 10;
  // The hand total jumps to the honour's value when two thirds of that reach the old total,
  // otherwise it grows by about a third of it. For a king t is 30: a hand at 18 goes to 30, one at
  // 60 to 70.
  leader.pts = clamp16(t * 2 / 3 >= leader.pts ? t : leader.pts + (value + 5) / 30, 0, 400);
  const int u = value + value / 2 + 5;
  // The suit takes one and a half times the honour when it stood below three quarters of it, else
  // gains those three quarters: a king gives u = 455, so 15 becomes 45 and 25 becomes 47.
  ls.points = clamp16(ls.points < u / 20 ? u / 10 : ls.points + u / 20, 0, 100);
}

void clear_auction_facts(auction_facts& facts) {
  const call_fact none = {NO_CALL, NO_CALL, NO_CALL, 0};
  facts.overcall = none;
  for (call_fact& f : facts.no_overcall) f = none;
  facts.no_nt[0] = facts.no_nt[1] = 400;
  facts.no_2nt = 400;
  facts.opening_call = NO_CALL;
  facts.opening_position = 0;
}

void print_auction_facts(int channel, const auction_facts& facts) {
  if (!is_monitor_on(channel)) return;
  auto call = [](int c) { return std::string(c == NO_CALL ? "-" : call_text(c, 'P')); };
  if (facts.opening_call != NO_CALL || facts.no_nt[0] != 400 || facts.no_2nt != 400)
    monitor_print(channel, "\topen %s (pos %d) ; no_nt %2d - %2d  no_2NT %d\n", call(facts.opening_call).c_str(),
                  facts.opening_position, facts.no_nt[0], facts.no_nt[1], facts.no_2nt);
  const call_fact& o = facts.overcall;
  if (o.call != NO_CALL)
    monitor_print(channel, "\tis ovc %s (pos %d - rho %s lho %s) \n", call(o.call).c_str(), o.position,
                  call(o.rho_call).c_str(), call(o.lho_call).c_str());
  for (const call_fact& n : facts.no_overcall)
    if (n.call != NO_CALL)
      monitor_print(channel, "\tno ovc %s (pos %d - rho %s lho %s) \n", call(n.call).c_str(), n.position,
                    call(n.rho_call).c_str(), call(n.lho_call).c_str());
}

bid_know default_bid_know() {
  // Value initialization leaves lower bounds, grades and chances at zero; what follows opens the
  // upper bounds to 40 points, 12 controls and 13 cards. A length or point maximum left at zero
  // would look to settle_ranges like a closed range.
  bid_know r{};
  r.pts_high = 400;
  r.tps_high = 500;
  r.with_strain = NOTRUMP;
  r.ctrl_high = 120;
  r.aces_sum.plus[0] = r.aces_sum.plus[1] = r.aces_sum.minus = NO_SUIT;
  r.kings_sum.plus[0] = r.kings_sum.plus[1] = r.kings_sum.minus = NO_SUIT;
  r.pen_x_suit = 255;
  clear_auction_facts(r.facts);
  for (suit_know& s : r.suits) {
    s.max_len = 130;
    s.range_high = 500;
    s.hon_high = 130;
  }
  return r;
}

void alloc_know_bases() {
  if (g_know) return;
  g_know = new know_state;
}

bid_know* get_best_know(int viewer, int player) {
  if (!is_seat(viewer) || !is_seat(player)) return nullptr;
  return &state().best[viewer].hand[player];
}

// Despite the name this reads the mirror base; the best base is behind get_best_know.
bid_know* get_bid_know(int viewer, int player) {
  if (!is_seat(viewer) || !is_seat(player)) return nullptr;
  return &state().mirror[viewer].hand[player];
}

know_base* get_best_base(int viewer) { return is_seat(viewer) ? &state().best[viewer] : nullptr; }
know_base* get_mirror_base(int viewer) { return is_seat(viewer) ? &state().mirror[viewer] : nullptr; }

void restore_know_base(int viewer) {
  if (!is_seat(viewer)) return;
  know_state& k = state();
  if (!k.saved[viewer]) return;
  k.best[viewer] = k.saved_best[viewer];
  k.mirror[viewer] = k.saved_mirror[viewer];
}

void forget_know_snapshots() {
  know_state& k = state();
  // The copies stay in memory; clearing the flags is enough because restore_know_base tests them
  // before it copies.
  k.saved.fill(false);
  clear_rel_lists();
}

int get_know_viewer() { return state().viewer; }
int get_know_source() { return state().source; }
void set_know_source(int source) { state().source = source; }
bool is_exact_know() { return get_gmode() == GM_MINI; }

void fill_adv_know(int viewer) {
  if (!is_seat(viewer)) return;
  know_state& k = state();
  if (trace_on_for(CH_BID_KNOW, viewer)) monitor_print(CH_BID_KNOW, "%s : p %s\n", "fill_adv_know", seat_name(viewer));
  // begin_run in the inference core fetches viewer and source from here, so both have to be in
  // place before settle_know_base.
  k.viewer = viewer;
  k.source = SOURCE_OWN_HAND;
  know_base& best = k.best[viewer];
  know_base& mirror = k.mirror[viewer];
  set_base_default(best);
  set_base_default(mirror);
  for (int suit = 3; suit >= 0; --suit) {
    for (int rank = 12; rank >= 0; --rank) {
      // With four cards of a suit in hand the best base gives the viewer 400 per cent, or 40
      // tenths, and each other hand 9 x 33 = 297, which sum_suit_know rounds to 30, so the suit
      // comes to 130.
      const bool held = card_owner(make_card(rank, suit)) == viewer;
      for (int p = 0; p < 4; ++p) {
        const bool own = p == viewer;
        best.hand[p].suits[suit].prob[rank] = static_cast<uint8_t>(
            own ? (held ? BEST_OWN_HELD : 0) : (held ? BEST_OTHER_HELD : BEST_OTHER_FREE));
        mirror.hand[p].suits[suit].prob[rank] = static_cast<uint8_t>(
            own ? (held ? MIRROR_OWN_HELD : MIRROR_OWN_FREE) : (held ? MIRROR_OTHER_HELD : MIRROR_OTHER_FREE));
      }
    }
  }
  settle_know_base(best, 1, NO_SEAT);
  settle_know_base(mirror, 2, NO_SEAT);
  print_know_base(CH_BID_KNOW);
  // The bases as the auction begins are what a seat knows at its opening
  // lead; the restore before the lead goes back to them.
  k.saved_best[viewer] = best;
  k.saved_mirror[viewer] = mirror;
  k.saved[viewer] = true;
}

void know_after_dummy(int viewer) {
  const int dummy = get_dummy();
  if (!is_seat(viewer) || !is_seat(dummy) || viewer == dummy) return;
  know_state& k = state();
  k.viewer = viewer;
  select_param_side(side_of(viewer));
  k.source = source_of_dummy();
  know_base& best = k.best[viewer];
  // Keeps the earlier picture of dummy before it is reset: its card chances are shared out below
  // and its bounds are compared with the real ones afterwards.
  const bid_know old = best.hand[dummy];
  best.hand[dummy] = default_bid_know();
  int others[2], n = 0;
  for (int s = 0; s < 4; ++s)
    if (s != viewer && s != dummy) others[n++] = s;
  for (int suit = 3; suit >= 0; --suit) {
    for (int rank = 12; rank >= 0; --rank) {
      const bool held = card_owner(make_card(rank, suit)) == dummy;
      best.hand[dummy].suits[suit].prob[rank] = held ? 100 : 0;
      for (int o : others) {
        uint8_t& p = best.hand[o].suits[suit].prob[rank];
        // A card dummy lacks gives half its old chance to each of the two other hands: 33 + 33 / 2
        // = 49. A card the viewer holds starts at 0 in both places and so stays 0.
        p = static_cast<uint8_t>(held ? 0 : std::min(100, p + old.suits[suit].prob[rank] / 2));
      }
    }
  }
  settle_know_base(best, 4, dummy);
  if (is_monitor_on(CH_BID_KNOW)) monitor_print(CH_BID_KNOW, "AFTER DUMMY: Knowledge %s\n", seat_name(viewer));

  // Where dummy's hand differs from what the others were thought to know of
  // it, the other hands' bounds widen by the difference.
  const bid_know& now = best.hand[dummy];
  // If dummy was thought to hold at least 100 and shows 80, points_short is 20, and another hand's
  // maximum rises by 20 when its source is a call of dummy. The length bounds further down widen
  // without that test of the source.
  const int points_short = std::max(0, old.pts_low - now.pts_low);
  const int points_excess = std::max(0, now.pts_high - old.pts_high);
  for (int o : others) {
    bid_know& r = best.hand[o];
    if (points_short > 0 && is_call_of_seat(dummy, r.pts_high_src)) {
      monitor_print(CH_BID_KNOW, "* increasing max_points of %c from %d by %d\n", seat_letter(o), r.pts_high, points_short);
      r.pts_high = clamp16(r.pts_high + points_short, 0, 400);
    }
    if (points_excess > 0 && is_call_of_seat(dummy, r.pts_low_src)) {
      monitor_print(CH_BID_KNOW, "* decreasing min_points of %c from %d by %d\n", seat_letter(o), r.pts_low, points_excess);
      r.pts_low = clamp16(r.pts_low - points_excess, 0, 400);
    }
    for (int suit = 3; suit >= 0; --suit) {
      suit_know& s = r.suits[suit];
      const int length_short = old.suits[suit].min_len - now.suits[suit].min_len;
      const int length_excess = now.suits[suit].max_len - old.suits[suit].max_len;
      if (length_short > 0) {
        monitor_print(CH_BID_KNOW, "* increasing max_length of p %c s %c from %d by %d\n", seat_letter(o),
                      strain_abbrev(suit)[0], s.max_len, length_short);
        s.max_len = clamp16(s.max_len + length_short, 0, 130);
      }
      if (length_excess > 0) {
        monitor_print(CH_BID_KNOW, "* decreasing min_length of p %c s %c from %d by %d\n", seat_letter(o),
                      strain_abbrev(suit)[0], s.min_len, length_excess);
        s.min_len = clamp16(s.min_len - length_excess, 0, 130);
      }
    }
  }
  settle_know_base(best, 4, NO_SEAT);
  print_know_base(CH_BID_KNOW);
}

void know_after_attack(int viewer) {
  const int declarer = get_declarer();
  if (!is_seat(viewer) || !is_seat(declarer)) return;
  know_state& k = state();
  k.viewer = viewer;
  k.source = source_of_lead();
  const int leader = next_seat(declarer);
  if (viewer == leader) return;
  const trick_record* first = get_trick(0);
  const int lead = first ? first->card[leader] : NO_CARD;
  if (!is_card(lead)) return;
  select_param_side(side_of(viewer));
  const int dummy = partner_of(declarer);
  const int partner = partner_of(leader);
  // Finds the remaining hidden hand. At most three seats are ruled out, so the loop ends below 4;
  // with dummy as viewer two seats remain and the lower number is taken.
  int fourth = 0;
  while (fourth == viewer || fourth == leader || fourth == dummy) ++fourth;
  const int led = card_suit(lead), rank = card_rank(lead);
  know_base& best = k.best[viewer];
  know_base& mirror = k.mirror[viewer];
  bid_know& lr = best.hand[leader];
  suit_know& ls = lr.suits[led];
  const bid_know& fr = best.hand[fourth];

  // The new grade starts from the surer of leader and fourth hand: 40 and 40 give 46. The
  // balancing then leans more on the hand left at the lower grade.
  auto raise = [](uint8_t& grade, int other) {
    grade = static_cast<uint8_t>(std::min(LEAD_GRADE_MAX, std::max<int>(grade, other) + LEAD_GRADE_STEP));
  };
  raise(ls.len_grade, fr.suits[led].len_grade);
  raise(ls.pts_grade, fr.suits[led].pts_grade);
  raise(lr.grades[G_PTS], fr.grades[G_PTS]);

  const int strain = get_contract_strain(), level = get_contract_level();
  const bool suit_contract = strain >= 0 && strain <= 3;
  bool long_suit[4] = {};
  int long_count = 0;
  for (int s = 0; s < 4; ++s) {
    for (int seat : {declarer, dummy}) {
      const suit_know& d = mirror.hand[seat].suits[s];
      if (d.exp_len >= 40 && d.min_len >= 30) long_suit[s] = true;
    }
    long_count += long_suit[s];
  }
  const bool trumps = suit_contract && led == strain;
  // Read before opening_lead_points overwrites the length; ls is a reference and would show the
  // new value.
  const int old = ls.exp_len;
  const int partner_len = mirror.hand[partner].suits[led].exp_len;
  // rank > 0 keeps the index off -1 when a two is led; a chance of exactly 0 counts as not held.
  const bool below_not_held = rank > 0 && ls.prob[rank - 1] == 0;
  const int length = opening_lead_length(old, partner_len, rank, suit_contract, trumps, long_suit[led], long_count,
                                 level, below_not_held);

  // A lead outside trumps and partner's suit says something about the leader's other suits, so a
  // relation to the led suit is stored for each of them. Trumps and the declaring side's long
  // suits are left out of the comparison.
  if (!trumps && partner_len < 40) {
    uint8_t ref_min[4], ref_expected[4];
    for (int s = 0; s < 4; ++s) {
      ref_min[s] = static_cast<uint8_t>(std::clamp<int>(mirror.hand[partner].suits[s].min_len, 0, 130));
      ref_expected[s] = static_cast<uint8_t>(std::clamp<int>(mirror.hand[partner].suits[s].exp_len, 0, 130));
    }
    rel_list& list = *get_rel_list(viewer, leader);
    for (int other = 0; other < 4; ++other) {
      if (other == led || (suit_contract && other == strain) || long_suit[other]) continue;
      if (suit_contract)
        add_rel_item(list, {led, REL_GE, 30}, {led, REL_LONGER, 0}, NO_TERM, {other, 0, 0}, ref_min, ref_expected);
      else if (lr.suits[other].min_len <= 39)
        add_rel_item(list, {led, REL_LONGER, 0}, NO_TERM, NO_TERM, {other, 0, 0}, ref_min, ref_expected);
    }
  }

  opening_lead_points(lr, led, rank, length, suit_contract);
  ls.exp_len_src = static_cast<int16_t>(k.source);
  lr.pts_src = static_cast<int16_t>(k.source);
  // Length, points, grades and sources have to be in place by now, because this run scales the
  // leader's card chances to them and then settles the other hands.
  resettle_know_base(best, 3, leader);
  if (is_monitor_on(CH_BID_KNOW)) monitor_print(CH_BID_KNOW, "AFTER ATTACK: Knowledge %s\n", seat_name(viewer));
  print_know_base(CH_BID_KNOW);
}

void print_know_base(int channel) {
  if (!is_monitor_on(channel)) return;
  know_state& k = state();
  if (get_monitor_amount_for(channel, k.viewer) == 0) return;
  monitor_print(channel, "========================================\n");
  for (int p = 0; p < 4; ++p) {
    monitor_print(channel, "%s BEST: ", seat_text(p));
    print_bid_know(channel, k.best[k.viewer].hand[p]);
    monitor_print(channel, "** %s MIRR: ", seat_text(p));
    print_bid_know(channel, k.mirror[k.viewer].hand[p]);
  }
  monitor_print(channel, "------------------------------\n");
}

void print_bid_know(int channel, const bid_know& r) {
  if (!is_monitor_on(channel)) return;
  auto g = [](int grade) { return grade_mark_text(grade); };
  auto src = [](int source) { return source_text(source); };
  monitor_print(channel, "pts %2d %s", r.pts, g(r.grades[G_PTS]).c_str());
  monitor_print(channel, " d %2d (%3d) %s [%s] m%d", r.adj_pts, r.adj_fine, g(r.grades[G_ADJ]).c_str(),
                src(r.pts_src).c_str(), r.adj_mark);
  monitor_print(channel, " rg %2d [%s] - %3d [%s]  nt-sum %2d\n", r.pts_low, src(r.pts_low_src).c_str(), r.pts_high,
                src(r.pts_high_src).c_str(), r.nt_sum);
  monitor_print(channel, "\twith %s [s%d] tps %d %s [%s] m%d rg %d [%s] - %3d [%s] strict %s\n",
                strain_abbrev(r.with_strain), r.with_mark, r.tps, g(r.grades[G_TPS]).c_str(), src(r.tps_src).c_str(),
                r.tps_mark, r.tps_low, src(r.tps_low_src).c_str(), r.tps_high, src(r.tps_high_src).c_str(),
                strict_flags_text(r.strict).c_str());
  if (r.pen_x_suit >= 0 && r.pen_x_suit <= 3) monitor_print(channel, "\tpen-X s:%c ", strain_abbrev(r.pen_x_suit)[0]);
  monitor_print(channel, "\taces %2d %s; sum %s %s [%s]", r.aces, g(r.grades[G_ACES]).c_str(),
                len_cond_text(r.aces_sum, RANK_ACE).c_str(), g(r.grades[G_ACES_SUM]).c_str(), src(r.sums_src).c_str());
  monitor_print(channel, " ; any-0 %d %s [%s]\n", r.any0, g(r.grades[G_ANY0]).c_str(), src(r.any0_src).c_str());
  monitor_print(channel, "\tkngs %2d %s; sum %s %s [%s]", r.kings, g(r.grades[G_KINGS]).c_str(),
                len_cond_text(r.kings_sum, RANK_KING).c_str(), g(r.grades[G_KINGS_SUM]).c_str(), src(r.sums_src).c_str());
  monitor_print(channel, " ; any-1 %d %s [%s]\n", r.any1, g(r.grades[G_ANY1]).c_str(), src(r.any1_src).c_str());
  monitor_print(channel, "\tA2+K1 %d [%s] - %d [%s], min ctrls %d [%s]\n", r.ctrl_low, src(r.ctrl_low_src).c_str(),
                r.ctrl_high, src(r.ctrl_high_src).c_str(), r.min_ctrls, src(r.min_ctrls_src).c_str());
  print_auction_facts(channel, r.facts);
  for (int suit = 3; suit >= 0; --suit) {
    const suit_know& s = r.suits[suit];
    monitor_print(channel, " %s", strain_name(suit));
    monitor_print(channel, "l %2d [%s] - %2d [%s]  %2d %s [%s] ", s.min_len, src(s.min_len_src).c_str(), s.max_len,
                  src(s.max_len_src).c_str(), s.exp_len, g(s.len_grade).c_str(), src(s.exp_len_src).c_str());
    monitor_print(channel, " p%2d %s", s.points, g(s.pts_grade).c_str());
    monitor_print(channel, " d%2d (%3d) %s [%s]\n", s.adj_points, s.adj_fine, g(s.adj_grade).c_str(),
                  src(s.adj_src).c_str());
    monitor_print(channel, "\tctl %2d %s [%s]", s.controls, g(s.ctl_grade).c_str(), src(s.ctl_src).c_str());
    monitor_print(channel, " hon %c %2d-%2d %s [%s]", rank_letter(s.hon_rank), s.hon_low, s.hon_high,
                  g(s.hon_grade).c_str(), src(s.hon_src).c_str());
    monitor_print(channel, " stp %s [%s]\n", grade_text(s.stopper).c_str(), src(s.stp_src).c_str());
    monitor_print(channel, "\tA%d, K%d, Q%d, J%d, T%d, N%d [%s]", s.prob[12], s.prob[11], s.prob[10], s.prob[9],
                  s.prob[8], s.prob[7], src(s.cards_src).c_str());
    monitor_print(channel, " ; T2 %d, T3 %d ; tps %2d (pa %d/%d)", s.t2, s.t3, s.tps, s.partner_min, s.partner_exp);
    if (s.range_low > 0 || s.range_high <= 499)
      monitor_print(channel, " (rg %d[%s]-%d[%s] pa %d/%d str %s)", s.range_low, src(s.range_low_src).c_str(),
                    s.range_high, src(s.range_high_src).c_str(), s.pa, s.pa2, strict_flags_text(s.strict).c_str());
    monitor_print(channel, "\n");
  }
  print_rel_list(channel, r.relations);
}

void reset_hand_know_for_test() {
  delete g_know;
  g_know = nullptr;
}
