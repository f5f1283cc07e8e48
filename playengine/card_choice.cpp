// The front of the card-play engine: the handlers of the player messages
// of a Computer seat, and the card choice by sampling: the unseen hands are
// dealt many times, every sample deal is searched for each candidate card,
// and the averaged results pick the card.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "knowledge/card_meanings.h"
#include "knowledge/card_signals.h"
#include "knowledge/hand_defs.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"
#include "knowledge/play_updates.h"
#include "knowledge/possible_hands.h"
#include "playengine/engine.h"

namespace {

// The attempts of the last sampled card choice; kept by single deals.
int g_budget = 2000;
// The suits the seat's knowledge has settled, as the card choice began.
bool g_settled[4];

// The three warnings that can make a user's card be checked. Tests mask the preference flags with
// this, so unrelated preference bits cannot start a check.
constexpr uint32_t WARN_BITS = PREF2_WARN_WRONG_DEFENSE | PREF2_WARN_WEAK_CARD | PREF2_WARN_WRONG_SIGNAL;

// Level 4 and up counts in any strain, and level 3 in notrump alone: 4 clubs passes here, 3 spades
// does not. The search limits and the deepening choice both depend on it.
bool is_game_contract() {
  const int level = get_contract_level();
  return level >= 4 || (level == 3 && get_contract_strain() == NOTRUMP);
}

// Falls back to a fixed record when no strength is stored, so callers can use the reference
// without a null test. The mask keeps the index at 0 or 1.
const strength_rec& side_strength(int side) {
  static const strength_rec none{STRENGTH_START, 14, 0, 0, 1, 1};
  const strength_rec* r = get_strength(side & 1, 'C');
  return r ? *r : none;
}

// Counts the slots that hold a real card. Callers take 0 to mean that the seat leads to the trick.
int cards_in(const trick_record& t) {
  int n = 0;
  for (int s = 0; s < 4; ++s) n += is_card(t.card[s]);
  return n;
}

// Whether a mode-1 check is wanted for the seat at all.
bool check_wanted(int seat) {
  // The declaring side is checked for weak cards alone, and then from strength 30. For a defender
  // the wrong-defense warning is enough at any strength, while the other two warnings also need
  // strength 30.
  const uint32_t bits = get_preference_flags2() & WARN_BITS;
  const int h = side_strength(side_of(seat)).strength;
  if (side_of(seat) == get_declaring_side()) return (bits & PREF2_WARN_WEAK_CARD) && h >= 30;
  if (!bits) return false;
  if (bits & PREF2_WARN_WRONG_DEFENSE) return true;
  return h >= 30;
}

// A check the preferences do not ask for counts as done, so with no warning bit set the answer is
// true. The done flags are set by find_card at the end of a sampled check.
bool checks_done(const user_play_info& u) {
  const uint32_t bits = get_preference_flags2();
  if ((bits & PREF2_WARN_WEAK_CARD) && !u.weak_done) return false;
  if ((bits & PREF2_WARN_WRONG_DEFENSE) && !u.defence_done) return false;
  if ((bits & PREF2_WARN_WRONG_SIGNAL) && !u.signal_done) return false;
  return true;
}

}  // namespace

// Rebuilds cur_play from an empty record, so nothing of the previous choice survives. The handlers
// and the sampling below read it instead of asking the game state again.
void fill_play_context(int seat) {
  play_context& c = cur_play;
  c = play_context{};
  const int declarer = get_declarer(), dummy = get_dummy();
  c.cheating = static_cast<uint8_t>(seat_engine_cheats(seat) != 0);
  c.seat = seat;
  c.partner = partner_of(seat);
  c.declarer = declarer;
  // The second hand the seat can see: declarer's when dummy's card is chosen, dummy's for
  // everybody else. find_card adds this hand to the known cards and deals out the rest.
  c.visible = seat == dummy ? declarer : dummy;
  c.side = side_of(seat);
  c.other_side = 1 - c.side;
  c.declaring_side = get_declaring_side();
  c.declares = static_cast<uint8_t>(c.side == c.declaring_side);
  c.strain = get_contract_strain();
  c.trick = get_trick_nr();
  // A trick number outside 0 to 12, or a missing record, gives an empty trick, so later code can
  // read c.current without a test.
  if (const trick_record* t = c.trick >= 0 && c.trick <= 12 ? get_trick(c.trick) : nullptr) c.current = *t;
  else c.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
  c.lead_card = c.win_card = NO_CARD;
  c.lead_suit = c.win_suit = NO_CARD;
  // Real ranks run from 0 to 12, so 15 matches none of them while no card has been led.
  c.lead_rank = c.win_rank = 15;
  if (cards_in(c.current) > 0 && is_seat(c.current.leader)) {
    const int leader = c.current.leader;
    // The recorded winner is used only if it is a seat whose card lies in the trick; otherwise the
    // leader counts as winning, so win_card is not read from an empty slot.
    const int winner = is_seat(c.current.winner) && is_card(c.current.card[c.current.winner]) ? c.current.winner : leader;
    c.lead_card = c.current.card[leader];
    c.win_card = c.current.card[winner];
    c.lead_suit = card_suit(c.lead_card);
    c.lead_rank = card_rank(c.lead_card);
    c.win_suit = card_suit(c.win_card);
    c.win_rank = card_rank(c.win_card);
    for (int r = 0; r < 13; ++r) {
      const int card = make_card(r, c.lead_suit);
      // One held card of the led suit is enough to bind the seat to that suit. On lead this loop
      // is skipped and must_follow stays 0.
      if (get_card_status(card) == 'H' && card_owner(card) == seat) c.must_follow = 1;
    }
  }
  c.skip_unlikely = 0;
  int flags[4] = {};
  c.last_lead_card = NO_CARD;
  c.last_lead_seat = NO_SEAT;
  find_last_declarer_lead(&c.last_lead_card, &c.last_lead_seat, flags);
  c.select_depth = -1;
}

namespace {

void add_card(hand_block& b, int seat, int card) {
  uint8_t* row = b[seat][card_suit(card)];
  // Slot 13 of a row holds the number of cards in that suit. The test keeps the count right when
  // the same card is added twice.
  if (!row[card_rank(card)]) {
    row[card_rank(card)] = 1;
    ++row[13];
  }
}

// The selection mode of the averaging from the scoring and the contract.
int selection_mode(int deals) {
  // Fewer than 15 deals are averaged in mode 1 whatever the scoring.
  if (deals < 15) return 1;
  if (get_scoring_method() != 2) return 4;
  const int level = get_contract_level(), strain = get_contract_strain();
  const bool plain = get_contract_doubled() <= 1;
  const bool major = strain == HEARTS || strain == SPADES, minor = strain == CLUBS || strain == DIAMONDS;
  // Under scoring method 2, 2 or 4 of a major, 3 of a minor and 3 notrump take mode 1 if not
  // doubled. With 20 deals 2 hearts gives 1, but 3 hearts gives 4.
  if (plain && ((major && (level == 2 || level == 4)) || (minor && level == 3) || (strain == NOTRUMP && level == 3)))
    return 1;
  return 4;
}

// The sampling of one card choice: its state between the rounds.
struct sampling {
  int seat, side, mode, trick;
  bool single_deal;
  // d is the planned number of deals and T the number at which the sampling stops. They start
  // equal; T == d therefore means that no check has cut or extended the plan yet. budget limits
  // the attempts, accepted or not.
  int d, T, budget;
  // f counts accepted deals and is also the index of the deal being worked on, g counts all
  // attempts, and r counts rejections since the plan was last shortened.
  int f = 0, g = 0, r = 0;
  // Cleared by mid_point_check, so that check runs at most once in a choice. The progress display
  // also reads it.
  bool mid_pending = true;
  // Once budget_end clears this, later deals are sampled with the unlikely checks turned off
  // through check_deal_limits and skip_unlikely.
  bool unlikely_on = true;
  bool last_rejected = false;
};

// The mid-point check after the deal f was accepted.
void mid_point_check(sampling& s, choice_work& w) {
  // Runs before f is raised, so f + 1 deals are complete here and setting T to f + 1 ends the
  // sampling with this deal. Otherwise it drops candidates that are clearly behind and lowers the
  // search depth if the deals cost too much.
  int removed = 0, n = 0;
  const int side = s.side;
  if (s.mode == 0 && !s.single_deal) {
    const int best = select_best_candidate(1, s.f, false, true);
    monitor_print(CH_PLAY_GENER, "remove from analyses: ");
    if (best != NO_CANDIDATE) {
      const card_candidate& b = cand_table.c[best];
      // The margin is in hundredths of a trick: a full trick when following suit, 0.6 otherwise.
      // The later steps add up, so from trick index 8 it is 300 or 260, and a card must be far
      // behind to go.
      int m = cur_play.must_follow ? 100 : 60;
      if (s.trick >= 4) m += 50;
      if (s.trick >= 6) m += 50;
      if (s.trick >= 8) m += 100;
      const bool leads = cards_in(cur_play.current) == 0;
      bool kept_in_suit[4] = {};
      for (int i = 0; i < cand_table.count; ++i) {
        card_candidate& c = cand_table.c[i];
        if (!is_card(c.card)) continue;
        if (i != best) {
          // Scores are kept from the declaring side's view, so the difference is turned round for
          // a defender. Positive means worse for the seat's own side.
          const int worse = cur_play.declares ? b.result.score - c.result.score : c.result.score - b.result.score;
          const bool discard = !leads && !cur_play.must_follow;
          // A card goes only if it is behind in both tricks and score. On a discard, once one card
          // of a suit has been kept, the cards after it in that suit stay too.
          if (c.result.sum[side] + m < b.result.sum[side] && worse > 40 &&
              (!discard || !kept_in_suit[card_suit(c.card)])) {
            monitor_print(CH_PLAY_GENER, " %s ", card_text(c.card));
            // The slot is blanked, not closed up, because the deal records are indexed by the same
            // slot numbers. Every later loop over the candidates has to test is_card for this
            // reason.
            c.card = NO_CARD;
            ++removed;
            continue;
          }
        }
        kept_in_suit[card_suit(c.card)] = true;
        // Cards marked 2 are not counted as separate choices; n decides whether going on can still
        // change anything.
        if (c.equivalence != 2) ++n;
      }
    } else {
      for (int i = 0; i < cand_table.count; ++i)
        if (is_card(cand_table.c[i].card) && cand_table.c[i].equivalence != 2) ++n;
    }
    if (removed == 0) monitor_print(CH_PLAY_GENER, " none");
    monitor_print(CH_PLAY_GENER, "\n");
  } else {
    n = cand_table.count;
  }
  // With one real choice left, more deals cannot change the card.
  if (n <= 1) {
    monitor_print(CH_PLAY_GENER, "- stop generating - only one non-equiv card\n");
    s.T = s.f + 1;
  } else if (s.mode == 1 || s.mode == 3 || s.single_deal) {
    s.T = s.f + 1;
  } else if (side_strength(side).t != 0) {
    // The average work of one deal so far. The zero test guards the division.
    const int64_t p = w.analysed > 0 ? w.real_work / w.analysed : 0;
    monitor_print(CH_PLAY_GENER, "- budget middle (r%d): del %d rem %d, deepen %d, now_nr_q %d\n", s.r, removed, n,
                  w.deepen, w.now_nr_q);
    monitor_print(CH_PLAY_GENER, "-  p needed %ld (good %d)\n", static_cast<long>(p), w.good_work);
    const int64_t good = w.good_work, all = removed + n;
    // Compares the expected cost p * n / all, the share of the candidates still in play, with
    // twice the planned work, multiplied out to avoid rounding. With good 1000, p 6000 and 4 of 5
    // cards left, 24000 exceeds 10000 and also 20000, so the depth drops by 4; with p 4000 it
    // drops by 2.
    if (w.analysed > 0 && p * n > 2 * all * good) {
      const int by = p * n > 4 * all * good ? 4 : 2;
      const bool deepen = w.deepen && !(p * n > 8 * all * good);
      // The limits are worked out afresh from the strength, so the reduction is taken from the
      // starting value and does not pile up.
      set_search_limits(side, s.trick, -by, deepen);
      monitor_print(CH_PLAY_GENER, "- budget: need to reduce depth by %d (p %ld, q %d), deepen %d, now_nr_q %d\n", by,
                    static_cast<long>(p), w.now_nr_q, deepen, w.now_nr_q);
    }
  }
  s.mid_pending = false;
}

// The budget end after the deal f = d - 1 was accepted.
void budget_end(sampling& s, choice_work& w) {
  // Called when the last planned deal is in and T still equals d. It either leaves T alone, which
  // ends the sampling, or raises it when more deals are affordable or the result looks settled
  // enough to loosen the checks.
  const int64_t p = w.analysed > 0 ? w.real_work / w.analysed : 0;
  monitor_print(CH_PLAY_GENER, "- budget end (r%d) at #%d: - p n %ld (g %d)\n", s.r, s.f, static_cast<long>(p),
                w.good_work);
  const int side = s.side, d = s.d;
  int extra = 0;
  if (cur_play.must_follow && w.none_can_win) {
    monitor_print(CH_PLAY_GENER, "- all cards low\n");
  } else {
    const int best = select_best_candidate(1, d, false, true);
    if (best == NO_CANDIDATE) return;
    const card_candidate& b = cand_table.c[best];
    int D = 0;
    // The widest gap between the best card and any other still in play, in hundredths of a trick.
    // It is worked out from trick index 8 on, the only place where it is used.
    if (s.trick >= 8)
      for (int i = 0; i < cand_table.count; ++i)
        if (is_card(cand_table.c[i].card)) D = std::max(D, b.result.sum[side] - cand_table.c[i].result.sum[side]);
    // The first slot not blanked by the mid-point check. Slots run from high to low within a suit,
    // so when following suit this is the highest card left.
    int first = -1;
    for (int i = 0; i < cand_table.count && first < 0; ++i)
      if (is_card(cand_table.c[i].card)) first = i;
    // Averages are in hundredths, so below 51 the other side takes about half a trick at most.
    // Half as many deals again are then added without the unlikely checks.
    if (b.result.sum[1 - side] < 51 && cur_play.declares) {
      monitor_print(CH_PLAY_GENER, "- best card wins almost all tricks\n");
      extra = d / 2;
      s.unlikely_on = false;
    } else if (s.trick >= 8 && D <= 10) {
      monitor_print(CH_PLAY_GENER, "- no visible difference\n");
      extra = d / 2;
      s.unlikely_on = false;
    } else if (cur_play.must_follow && w.many_high) {
      monitor_print(CH_PLAY_GENER, "- many top cards\n");
    } else if (cur_play.must_follow && first >= 0 && cand_table.c[first].low == s.f + 1) {
      // low has been counted for each accepted deal; the count is f + 1 because f is raised only
      // after this call. No extra deals are asked for.
      monitor_print(CH_PLAY_GENER, "- never wins trick\n");
    } else {
      extra = budget_end_extra(d, w.good_work, p);
    }
  }
  if (extra > 0) {
    // The extension stops at the side's maximum. If d is already there, T stays unchanged and the
    // loop ends as planned.
    s.T = std::min(d + extra, get_max_deals(side));
    if (!s.unlikely_on) monitor_print(CH_PLAY_GENER, "- turn off impossible check ");
    monitor_print(CH_PLAY_GENER, "- increase deals to %d\n", s.T);
  }
}

// Lowers the weight of deals whose best result lies far from the average.
int weigh_extremes(int side, int best, int deals) {
  // Works on the stored deals, so the caller must select again for the new weights to count. The
  // return value tells it whether that is needed.
  pdi* base = get_pdi();
  const int R = cand_table.c[best].result.sum[side];
  monitor_print(CH_PLAY_GENER, "- checking for extremes, ref tricks = %d\n", R);
  int flagged = 0;
  for (int i = 0; i < deals && i < pdi_capacity(); ++i) {
    // The most tricks any remaining candidate takes in this deal, in whole tricks. R is an average
    // in hundredths, hence the factor 100 below.
    int M = 0;
    for (int k = 0; k < cand_table.count; ++k)
      if (is_card(cand_table.c[k].card)) M = std::max(M, base[i].slots[k].result.sum[side]);
    const int e = std::abs(R - 100 * M);
    // A deal within one trick of the average keeps its weight.
    if (e <= 100) continue;
    const int w = base[i].weight;
    // The weight falls by half a percent per hundredth of distance, down to a tenth. With R 850
    // and a best of 11 tricks, e is 250 and weight 100 becomes 25; at e 300 or more it becomes 10.
    const int now = w * std::max(150 - e / 2, 10) / 100;
    monitor_print(CH_PLAY_GENER, "- decreasing weight of deal %d from %d to %d\n", i, w, now);
    base[i].weight = static_cast<int16_t>(now);
    ++flagged;
  }
  return flagged;
}

// Where the tricks of every candidate are known (the seat sees all the
// cards, or the exact search valued the rest of every deal), a plausibility
// term may order cards of equal value but never choose one worth fewer
// tricks: the choice keeps to the cards with the most tricks and, within a
// suit, the most tricks in the suit; among those the scored order decides.
int keep_known_value(int best, int deals, int sel) {
  if (best == NO_CANDIDATE) return best;
  const pdi* base = get_pdi();
  const int side = cur_play.side & 1;
  // From nine deals on, the first deal is left out of the comparison. The upper end stays within
  // the records that exist.
  const int first = deals >= 9 ? 1 : 0, last = std::min(deals, pdi_capacity());
  // Every candidate is averaged over the same weights: the weighted sums
  // compare as the averages do.
  int64_t sum[MAX_CANDIDATES] = {}, loc[MAX_CANDIDATES] = {};
  // The smallest value lets the first real sum become the top, even a sum of 0.
  int64_t top = INT64_MIN;
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    if (!is_card(cand_table.c[i].card)) continue;
    for (int d = first; d < last; ++d) {
      sum[i] += int64_t{base[d].weight} * base[d].slots[i].result.sum[side];
      loc[i] += int64_t{base[d].weight} * base[d].slots[i].result.loc[side];
    }
    top = std::max(top, sum[i]);
  }
  // A candidate passes if it shares the top sum and no other top card of its own suit has more
  // tricks in the suit. Cards of different suits are not compared by suit tricks.
  auto allowed = [&](int i) {
    if (!is_card(cand_table.c[i].card) || sum[i] != top) return false;
    for (int k = 0; k < cand_table.count && k < MAX_CANDIDATES; ++k)
      if (is_card(cand_table.c[k].card) && sum[k] == top && card_suit(cand_table.c[k].card) == card_suit(cand_table.c[i].card) &&
          loc[k] > loc[i])
        return false;
    return true;
  };
  // The scored choice stands whenever it already gives up nothing.
  if (allowed(best)) return best;
  int pick = NO_CANDIDATE;
  // Among the permitted cards, a candidate replaces the pick when compare_results prefers it, so
  // the same mode that made the choice also settles the replacement.
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i)
    if (allowed(i) && (pick == NO_CANDIDATE || compare_results(sel, cur_play.seat, cur_play.current.position,
                                                               cand_table.c[i].card, cand_table.c[i].result,
                                                               cand_table.c[pick].card, cand_table.c[pick].result)))
      pick = i;
  if (pick == NO_CANDIDATE) return best;
  monitor_print(CH_PLAY_GENER, "- known value: %s in place of %s\n", card_text(cand_table.c[pick].card),
                card_text(cand_table.c[best].card));
  return pick;
}

// Writes the record of the last check to the monitor, skipping slots without a card. It changes
// nothing, and leaves at once when there is no record or the channel is off.
void trace_upi() {
  const user_play_info* u = get_upi();
  if (!u || !is_monitor_on(CH_PLAY_CHECK)) return;
  monitor_print(CH_PLAY_CHECK, "-- user_play_info p %c tr %d - best erg %d\n", seat_letter_en(u->seat), u->trick,
                u->best);
  for (int i = 0; i < MAX_CANDIDATES; ++i)
    if (is_card(u->candidates[i]))
      monitor_print(CH_PLAY_CHECK, " - %s  diff: %d  mark: %s (ok %s)\n", card_text(u->candidates[i]), u->shortfall[i],
                    card_meaning_text(u->mark[i]), correct_wrong_text(u->ok[i]));
}

}  // namespace

// ---- the plain handlers -------------------------------------------------

void start_play_for_player(int seat) {
  // Dummy makes no start of its own: declarer's call sets up the knowledge for both hands.
  if (!is_seat(seat) || seat == get_dummy()) return;
  remember_text(NO_SEAT, nullptr);
  init_play_know(seat, 0);
  if (seat == get_declarer()) init_play_know(get_dummy(), 0);
  set_active_player(seat, 0);
  // The seat's own cards cannot lie in an unseen hand, so they are marked as gone. know_card_gone
  // takes no seat, which is why the active player is set before this loop.
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    int* row = nullptr;
    suit_card_states(0, seat, suit, &row);
    for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
      if (row && row[rank] == 'H') know_card_gone(suit, rank);
  }
  fill_score_by_tricks();
  prepare_upi();
}

// seat is the one who watches and learns, p the one whose card was just played. The two are equal
// when the seat sees its own card.
void after_card_played(int seat) {
  if (!is_seat(seat)) return;
  const int dummy = get_dummy();
  const int p = get_current_player();
  const int trick = get_trick_nr();
  const int position = get_trick_pos();
  set_active_player(seat, 13);
  select_param_side(seat & 1);
  // The opening lead is the point where dummy's hand comes into view. The bidding and the lead are
  // taken in first, then dummy's cards are marked as gone, and the split of the unseen cards
  // starts after that.
  if (trick == 0 && position == 0) {
    if (seat != dummy) fill_bidding_shown(seat);
    know_after_attack(seat);
    if (seat != dummy) {
      for (int suit = SPADES; suit >= CLUBS; --suit)
        for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
          const int card = make_card(rank, suit);
          if (card_owner(card) == dummy && get_card_status(card) == 'H') know_card_gone(suit, rank);
        }
      init_unseen_split(seat);
    }
    adv_fill_base(seat);
  }
  // Cards of the other seats are judged here, except dummy's.
  if (p != seat && p != dummy) eval_before_finess(seat, p);
  // A defender also evaluates its own card as the others will read it; the declaring side skips
  // this step.
  if (p == seat && side_of(seat) != get_declaring_side()) {
    eval_suit_conv(seat, seat, trick, position, get_trick_card(seat), nullptr);
  }
  // Position 3 is the last card, so the trick is complete and can be evaluated as a whole.
  if (position == 3 && seat != dummy) eval_trick(seat);
}

void activate_player(int seat) { set_active_player(seat, 13); }

// Answers from the copy that find_card takes before the sampling, so sample deals do not change
// the answer during a choice. Anything outside 0 to 3, notrump included, counts as not settled.
bool choice_suit_settled(int suit) { return suit >= 0 && suit < 4 && g_settled[suit]; }

// ---- the search size -------------------------------------------------------

void set_search_limits(int side, int trick, int adjust, bool) {
  const int c = side_strength(side).c;
  const int cheating = cur_play.cheating ? 1 : 0;
  const bool slam = get_contract_level() >= 6;
  // The base depth grows by 2 for each step of c and is at least 2. With c 3, no adjustment and no
  // slam, b is 4; at trick 3 the growth below makes it 6. With c 1 both deductions apply and b
  // stays 2.
  int b = std::max(adjust + 2 * c - 2, 2);
  if (cheating) b += 4;
  if (slam) b += 2;
  // Taken before the growth by trick, so the number of first choices does not depend on how far
  // the play has gone.
  set_first_choices((b - 4) / 4 + (slam ? 1 : 0));
  if (trick >= 2) {
    b += trick - 1;
    if (!cheating) {
      if (c < 3) b -= 1;
      if (c == 1 && trick > 2) b -= 1;
    }
  }
  int a = 3;
  // The longer exact ending needs a deep search, and below 30 also a game contract. find_card
  // reads the value back to tell when the candidates' tricks are known.
  if (b >= 20 && (is_game_contract() || b > 29)) a = 4;
  set_trick_rm_alpha(std::min(a + cheating, 6), b > 19);
  set_sim_budget(b, trick, cheating != 0);
}

// The strength is clamped first, so 0 works like 4 and still gets 480000 units. Strength 36 gets
// 4320000, and twice that when the seat sees all the cards.
uint64_t choice_work_ceiling(int strength, bool sees_all) {
  // About a second of one core at strength 36, three at 100; a seat that
  // sees all the cards searches one deal more deeply, at twice the work.
  const uint64_t ceiling = 120000u * static_cast<uint64_t>(std::clamp(strength, 4, 100));
  return sees_all ? 2 * ceiling : ceiling;
}

// The later the trick, the cheaper a deal, so more are planned. Strength 36 plans 36 deals at
// trick 1; at trick 5, u is 4 and inc 16, which gives 52 + 8 = 60; at trick 6, inc is 20 and
// counts twice, giving 76. The side's maximum has the last word.
int planned_deals(int strength, int trick, int max_deals) {
  int s = std::max(strength, 4);
  if (trick >= 2) {
    const int u = std::max(1, (s + 5) / 10);
    const int inc = (trick - 1) * u;
    s += inc;
    if (trick == 5) s += inc / 2;
    if (trick >= 6) s += inc;
  }
  return std::min(s, max_deals);
}

// good is the planned and p the actual work per deal; the ratio decides how many deals are added.
// With d 40, good 1500 and p 1000 the ratio is 1.5 and 20 deals come on top; below 1.25 none do.
// Multiplying instead of dividing lets p be 0.
int budget_end_extra(int d, int64_t good, int64_t p) {
  if (good < p) return 0;
  if (4 * good >= 8 * p) return d;
  if (4 * good >= 7 * p) return 3 * d / 4;
  if (4 * good >= 6 * p) return d / 2;
  if (4 * good >= 5 * p) return d / 4;
  return 0;
}

// Lists the legal cards: trumps first, then the other suits by falling weight, each from high to
// low. The order within a suit matters later, when find_card steps back one slot to an equivalent
// card. Five hearts from 2 to 6 weigh 60 and go before ace-king of spades with 43.
int order_candidates(const uint8_t held[4][13], int strain, int led_suit, int out[MAX_CANDIDATES]) {
  // A suit weighs rank + 10 per card: two 10 up to ace 22.
  int weight[4] = {};
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank)
      if (held[suit][rank]) weight[suit] += rank + 10;
  int order[4] = {CLUBS, DIAMONDS, HEARTS, SPADES};
  auto before = [&](int a, int b) {
    if (a == strain) return true;
    // Without this test a heavy side suit would be swapped back in front of the trumps, and the
    // sort would not end.
    if (b == strain) return false;
    return weight[a] > weight[b];
  };
  // Swaps neighbours until none is out of order. The comparison is strict, so suits of equal
  // weight keep their order from clubs to spades.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int k = 0; k + 1 < 4; ++k)
      if (before(order[k + 1], order[k])) {
        std::swap(order[k], order[k + 1]);
        swapped = true;
      }
  }
  bool follow = false;
  // A seat without the led suit leaves follow false, and then all its suits are listed.
  if (led_suit >= 0 && led_suit < 4)
    for (int rank = 0; rank < 13; ++rank) follow = follow || held[led_suit][rank];
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    const int suit = order[k];
    if (follow && suit != led_suit) continue;
    for (int rank = RANK_ACE; rank >= RANK_TWO && n < MAX_CANDIDATES; --rank)
      if (held[suit][rank]) out[n++] = make_card(rank, suit);
  }
  return n;
}

// ---- the card choice --------------------------------------------------------

void find_card(int seat, int hint, int mode) {
  // mode 0 is the seat's own choice; modes 1 to 3 check a user's card and fill the user play
  // record on the way. With hint 0 the card is played, otherwise it is put forward as a proposal.
  // Sampling is skipped for the opening lead and for a forced card.
  monitor_print(CH_PLAY_CHECK, "\n====>> find_card %c (hint %d check %d) <<====\n", seat_letter_en(seat), hint, mode);
  if (!is_seat(seat)) return;
  const int trick = get_trick_nr();
  if (trick < 0 || trick > 12 || get_contract_level() < 1 || !is_seat(get_declarer())) {
    monitor_print(CH_SYSERR, "find_card: no play under way\n");
    return;
  }
  if (mode >= 1 && mode <= 3) {
    user_play_info* u = get_upi();
    bool run = u != nullptr;
    // A mode-1 check is dropped when none is wanted, or when check_upi returns null and all wanted
    // checks are done. Modes 2 and 3 need only the record.
    if (run && mode == 1) run = check_wanted(seat) && !(check_upi(seat) == nullptr && checks_done(*u));
    if (!run) {
      monitor_print(CH_PLAY_CHECK, " -- no check done\n");
      return;
    }
    fill_upi(seat);
  }
  set_active_player(seat, 13);
  select_param_side(seat & 1);
  int card = NO_CARD;
  // The opening lead is chosen without sampling, after the seat's base knowledge is restored.
  if (trick == 0 && get_trick_pos() == 0) {
    set_engine_trace_flags(seat, -1);
    restore_know_base(seat);
    card = lowest_card_choice(seat);
  } else {
    fill_play_context(seat);
    const int side = cur_play.side;
    int led_count = 0;
    if (cur_play.must_follow)
      for (int r = 0; r < 13; ++r) {
        const int c = make_card(r, cur_play.lead_suit);
        led_count += get_card_status(c) == 'H' && card_owner(c) == seat;
      }
    // In the last trick, or with one card of the led suit, there is nothing to choose. Modes 2 and
    // 3 sample all the same, since they want the figures for the record.
    const bool forced = trick >= 12 || (cur_play.must_follow && led_count == 1);
    if (forced && mode != 2 && mode != 3) {
      card = lowest_card_choice(seat);
    } else {
      card = NO_CARD;
      // Preparation.
      reset_select_tree();
      init_phand_tab();
      set_engine_trace_flags(seat, -1);
      choice_work& w = *prepare_contr();
      prepare_pdi();
      // Copied now, before any deal is generated, so that choice_suit_settled gives the same
      // answer throughout.
      for (int suit = 0; suit < 4; ++suit) g_settled[suit] = is_suit_settled(suit);
      reset_deal_checks();
      get_search_stats() = search_stats{};
      const bool cheating = cur_play.cheating != 0;
      // Each generated deal is followed by a restore from this copy, and the copy is cleared after
      // the choice. A seat that sees all the cards generates no deals and skips all three steps.
      if (!cheating) save_current_know();
      // What the seat sees, and what is left to deal.
      uint8_t held[4][13] = {};
      for (int c = 0; c < 52; ++c) {
        const char state = get_card_status(c);
        const int owner = card_owner(c);
        if (!is_seat(owner)) continue;
        if (state == 'H') {
          if (owner == seat) held[card_suit(c)][card_rank(c)] = 1;
          // Own cards and the visible hand are known, and with all cards seen every hand is. The
          // rest goes to the pool to be dealt, which holds at most two hands of 13.
          if (owner == seat || owner == cur_play.visible || cheating) add_card(w.known, owner, c);
          else if (w.unknown_count < 26) w.unknown[w.unknown_count++] = c;
        }
      }
      // gone starts from the known cards and also takes those in states T and P. known must stay
      // as it is, because it is copied whole as the sample when all the cards are seen.
      std::memcpy(w.gone, w.known, sizeof w.gone);
      for (int c = 0; c < 52; ++c) {
        const char state = get_card_status(c);
        if ((state == 'T' || state == 'P') && is_seat(card_owner(c))) add_card(w.gone, card_owner(c), c);
      }
      // The candidates.
      cand_table = candidate_table{};
      int cards[MAX_CANDIDATES];
      const int strain = cur_play.strain >= 0 && cur_play.strain < 4 ? cur_play.strain : NOTRUMP;
      cand_table.count = order_candidates(held, strain, cur_play.must_follow ? cur_play.lead_suit : -1, cards);
      for (int i = 0; i < cand_table.count; ++i) cand_table.c[i].card = cards[i];
      if (cand_table.count == 0) {
        monitor_print(CH_SYSERR, "generate: no possible card found!\n");
      } else {
        first_plausis(mode != 0, w);
        // One deal or many, and how deep.
        const uint32_t bits = get_preference_flags2() & WARN_BITS;
        // A check for wrong defense alone needs one deal. The other cases settle for one deal when
        // the lead is isolated or all cards are equivalent.
        if (mode == 1) w.single_deal = bits == PREF2_WARN_WRONG_DEFENSE;
        else if (mode == 0 && w.isolated_lead) w.single_deal = 1;
        else w.single_deal = (mode == 0 || mode == 1) && w.all_equivalent;
        if (!w.single_deal && trick < 11) {
          const int level = get_contract_level();
          // In the first two tricks of an undoubled part-score the search is not deepened, unless
          // the seat sees all the cards. Elsewhere it deepens on lead, on later or third-hand
          // discards, and when following with a card whose choice can matter.
          if (is_game_contract() || trick > 1 || get_contract_doubled() > 1 || cheating) {
            const bool leads = cards_in(cur_play.current) == 0;
            if (leads) w.deepen = 1;
            else if (!cur_play.must_follow &&
                     (trick > 4 || (cur_play.current.position == 2 && cur_play.lead_suit != strain)))
              w.deepen = 1;
            else if (cur_play.must_follow && !w.none_can_win && !w.many_high)
              w.deepen = 1;
            if (mode == 2 && cheating) w.deepen = 1;
          }
          // Takes the deepening back early in a suit contract at level 1.
          if (w.deepen && !cheating && trick < 4 && level == 1 && strain != NOTRUMP) w.deepen = 0;
        }
        sampling s{};
        s.seat = seat;
        s.side = side;
        s.mode = mode;
        s.trick = trick;
        s.single_deal = w.single_deal != 0;
        const strength_rec& h = side_strength(side);
        if (s.single_deal || cheating) {
          s.d = 1;
        } else {
          s.d = planned_deals(h.strength, trick, get_max_deals(side));
          // Allows 80 attempts for each planned deal: 40 deals give 3200, and the cap is reached
          // at 250 deals. The branch above leaves the value of the last sampled choice in place.
          g_budget = std::min(80 * s.d, 20000);
        }
        // The progress display divides by T, which starts from d, so d must be at least 1.
        s.d = std::max(s.d, 1);
        s.budget = g_budget;
        s.T = s.d;
        set_search_limits(side, trick, 0, w.deepen != 0);
        w.now_nr_q = 0;
        if (is_monitor_on(CH_PLAY_GENER) && get_monitor_amount(CH_PLAY_GENER) >= 1) {
          monitor_print(CH_PLAY_GENER, mode == 0 ? "find:  " : "check: ");
          print_active_assumptions(CH_PLAY_GENER);
        }
        // The work planned for one deal; the mid-point check and the budget end measure the
        // average against it.
        w.good_work = static_cast<int32_t>(sim_budget_for(trick, cheating));
        real_work = 0;
        set_work_ceiling(choice_work_ceiling(h.strength, cheating));
        if (get_monitor_amount(CH_PLAY_GENER) >= 2)
          monitor_print(CH_PLAY_GENER, "---- %s, trick %d, analyse_via_p_q (gen %d, deep %d, q %d)\n", seat_name(seat),
                        trick + 1, s.d, w.deepen, w.now_nr_q);
        const int hidden0 = know_player_of_slot(seat, 0), hidden1 = know_player_of_slot(seat, 1);
        pdi* base = get_pdi();
        // The search counts the tricks still to come, so the score needs the tricks declarer
        // already has.
        const int declarer_before = get_declarer_tricks_before();
        const int declaring = get_declaring_side();
        int64_t total_work = 0;
        // At least one attempt is made. The loop ends when T deals are accepted, the attempts or
        // the deal records run out, or the work ceiling is reached.
        do {
          // The sample.
          const char* text = "";
          if (cheating) {
            std::memcpy(w.sample, w.known, sizeof w.sample);
          } else {
            generate_deal(s.g, w.unknown, w.unknown_count, hidden0, hidden1, s.last_rejected, w.known, w.sample, w.gone,
                          w.limits, &text);
            // Undoes what generating the deal did to the seat's knowledge, so the next attempt
            // starts from the same state.
            restore_current_know();
          }
          cur_play.deal = s.f;
          if (get_monitor_amount(CH_PLAY_GENER) >= 2) {
            monitor_print(CH_PLAY_GENER, "\n===== %s (trick %d)  generated %d (p%d)  depth %s =====\n", seat_name(seat),
                          trick + 1, s.g + 1, s.f + 1, sim_budget_text().c_str());
            // The attempt's text can outgrow one monitor line: print it in pieces.
            constexpr int piece = MONITOR_BUFFER - 1;
            for (size_t at = 0, size = text ? std::strlen(text) : 0; at < size; at += piece)
              monitor_print(CH_PLAY_GENER, "%.*s", piece, text + at);
          }
          // Tests at ten evenly spaced points whether the assumptions can be met; with a budget of
          // 3200 that is every 320 attempts. Below 10 the step would be 0, hence the first
          // condition.
          if (s.budget >= 10 && (s.g + 1) % (s.budget / 10) == 0) check_impossible(s.f, s.g, s.d, s.budget);
          base[s.f].weight = 100;
          // search_work covers this deal alone, while real_work runs on through the whole choice.
          search_work = 0;
          bool rejected = false;
          if (!cheating) {
            const int v = check_deal_limits(w.sample, w.limits, seat, s.g == 0 || !s.unlikely_on, true, nullptr);
            // A deal rated 24 or less is rejected; a higher rating becomes its weight in the
            // averages. A single deal counts with the full 100.
            if (v <= 24) rejected = true;
            else base[s.f].weight = static_cast<int16_t>(s.single_deal ? 100 : v);
            cur_play.skip_unlikely = static_cast<uint8_t>(!s.unlikely_on || !is_item_active(0));
          } else {
            cur_play.skip_unlikely = 1;
          }
          bool restarted = false;
          if (!rejected) {
            set_engine_trace_flags(seat, s.f + 1);
            uint8_t v = analyse_deal(w.sample, s.f);
            if (v == DEAL_TABLE_RESTARTED && s.f == 0) {
              // The suit positions of this deal's search outgrew the table,
              // and no deal decides yet: the deal once more on the empty
              // table, searched as a reached work ceiling lets it (no
              // further alternative, no simulation), which then decides.
              total_work += search_work;
              // At least 1, because 0 is the value that lifts the ceiling after the loop.
              set_work_ceiling(std::max<uint64_t>(real_work, 1));
              v = analyse_deal(w.sample, s.f);
            }
            if (v == DEAL_TABLE_RESTARTED) {
              restarted = true;
              rejected = true;
            } else if (v) {
              // The search itself can refuse a deal. It counts as a rejection like one that fails
              // the limits, and its index is used again.
              rejected = true;
              count_item_failure(0);
            }
          }
          total_work += search_work;
          w.total_work = static_cast<int32_t>(std::min<int64_t>(total_work, INT32_MAX));
          w.real_work = static_cast<int64_t>(real_work);
          if (restarted) {
            // The complete deals decide, as at the work ceiling.
            monitor_print(CH_PLAY_GENER, "- suit-position table restarted in deal %d: %d deals decide\n", s.f + 1, s.f);
            break;
          }
          // The first deal is kept even if cut short, since without it there would be nothing to
          // decide on.
          if (!rejected && s.f > 0 && work_exhausted()) {
            // The ceiling cut this deal short: the complete deals decide.
            monitor_print(CH_PLAY_GENER, "- work ceiling %llu reached in deal %d: it is left out\n",
                          static_cast<unsigned long long>(get_work_ceiling()), s.f + 1);
            break;
          }
          if (!rejected) {
            for (int i = 0; i < cand_table.count; ++i) {
              if (!is_card(cand_table.c[i].card)) continue;
              line_result& x = base[s.f].slots[i].result;
              // The score table is indexed by declarer's total tricks: 6 before and 4 in this deal
              // read entry 10. The clamp keeps the index inside the table's 0 to 13.
              int t = declarer_before + x.sum[declaring];
              if (t < 0 || t > 13) {
                monitor_print(CH_SYSERR, "\ninv nr_tricks_dcl %d\n", t);
                t = std::clamp(t, 0, 13);
              }
              x.score = score_by_tricks[t];
            }
            ++w.analysed;
            count_deal_stats(w.sample, seat);
          } else {
            ++s.r;
          }
          s.last_rejected = rejected;
          if (!cheating) {
            // Fires once half the plan is in: with d 40 from index 19, the twentieth deal. A
            // sampled choice in mode 0 waits for at least two deals before cards may be dropped.
            if (!rejected && s.T == s.d && s.mid_pending && s.f >= (s.d - 1) / 2 &&
                !(s.mode == 0 && !s.single_deal && s.f == 0))
              mid_point_check(s, w);
            if (!rejected && s.T == s.d && s.f == s.d - 1 && !s.single_deal) budget_end(s, w);
            // Every 50 rejections shorten the plan by one deal, down to 1, so a position that is
            // hard to deal ends with fewer deals instead of using up all the attempts.
            if (s.r > 49) {
              s.d = std::max(s.d - 1, 1);
              s.T = std::max(s.T - 1, 1);
              s.r = 0;
            }
          }
          if (!rejected) {
            // Raised only after the checks above, which rely on f being the index of the deal just
            // accepted.
            ++s.f;
            // Until the mid-point check the display runs to 80 percent at most, since the plan may
            // still change.
            const int pct = s.mid_pending ? 80 * s.f / s.T : 100 * s.f / s.T;
            show_search_progress(std::min(pct, 100), s.f, s.T);
          }
          ++s.g;
        } while (s.f < s.T && s.g < s.budget && s.f < pdi_capacity() && !work_exhausted());
        w.total_work = static_cast<int32_t>(std::min<int64_t>(total_work, INT32_MAX));
        w.real_work = static_cast<int64_t>(real_work);
        if (work_exhausted() && get_monitor_amount(CH_PLAY_GENER) >= 1)
          monitor_print(CH_PLAY_GENER, "- work ceiling reached: %d deals decide\n", s.f);
        // Lifts the ceiling so that it does not limit searches outside this choice.
        set_work_ceiling(0);
        set_engine_trace_flags(seat, -1);
        recalc_tree_height(s.f);
        print_phand_statist(0);
        const int f = s.f;
        // The results.
        int best = NO_CANDIDATE;
        user_play_info* u = get_upi();
        if (mode >= 1 && mode <= 3) {
          best = select_best_candidate(1, f, true, true);
          if (best != NO_CANDIDATE && u) {
            // The shortfalls are measured from the best average, in hundredths of a trick: 850
            // against 790 is stored as 60. Slots past the table get no card and are skipped by
            // readers.
            const int top = cand_table.c[best].result.sum[side];
            u->best = top;
            for (int i = 0; i < MAX_CANDIDATES; ++i) {
              u->candidates[i] = i < cand_table.count ? cand_table.c[i].card : NO_CARD;
              if (i < cand_table.count && is_card(cand_table.c[i].card))
                u->shortfall[i] = top - cand_table.c[i].result.sum[side];
            }
            // Fewer than five deals do not settle the weak-card check, so checks_done can ask for
            // another run.
            if (f > 4) u->weak_done = 1;
          } else {
            invalidate_user_play_info();
          }
          if (mode >= 2) monitor_print(CH_PLAY_GENER, "= average of %d\n", f);
        } else {
          best = select_best_candidate(1, f, true, false);
        }
        // Modes 2 and 3 stop at the plain averages; the plausibility terms below are for the
        // seat's own choice and the mode-1 check.
        if ((mode == 0 || mode == 1) && best != NO_CANDIDATE) {
          int flagged = 0;
          // Needs more than 20 deals, and applies to the second card of a trick after the first
          // trick. The declaring side is left out when it holds the top card.
          if (f > 20 && trick > 0 && cur_play.current.position == 1 && (!cur_play.declares || !w.holds_top)) {
            flagged = weigh_extremes(side, best, f);
            if (flagged) best = select_best_candidate(1, f, true, false);
          }
          scale_tt_record(f, get_search_stats().sum);
          int sel = selection_mode(f);
          // A nonzero answer replaces the selection mode; 0 keeps the one worked out from the
          // scoring.
          if (int m = plausis_for_suit(f, u, w)) sel = m;
          if (u) u->defence_done = 1;
          // Whether the candidates' tricks are known rather than sampled.
          const bool known = cheating || 12 - trick <= get_trick_rm_alpha();
          if (mode == 0) {
            // The choice is made in two passes: this one settles the suit, the other suits are
            // blanked, and the second pass picks the card within it using the terms for cards of
            // one suit.
            best = select_best_candidate(sel, f, false, false);
            if (known) best = keep_known_value(best, f, sel);
            int remain = 0;
            if (best != NO_CANDIDATE) {
              const int suit = card_suit(cand_table.c[best].card);
              for (int i = 0; i < cand_table.count; ++i) {
                if (!is_card(cand_table.c[i].card)) continue;
                if (card_suit(cand_table.c[i].card) != suit) cand_table.c[i].card = NO_CARD;
                else ++remain;
              }
            }
            if (remain > 1)
              if (int m = plausis_with_suit()) sel = m;
          } else {
            // A check keeps all the candidates, because the record is to judge whichever card the
            // user plays.
            if (int m = plausis_with_suit()) sel = m;
            if (u && (get_preference_flags2() & PREF2_WARN_WRONG_SIGNAL)) u->signal_done = 1;
          }
          monitor_print(CH_PLAY_GENER, "= average of %d (flagged %d - mode %d):\n", f, flagged, sel);
          best = select_best_candidate(sel, f, false, true);
          if (known) best = keep_known_value(best, f, sel);
        }
        if (best != NO_CANDIDATE) {
          // Within a suit the slots run from high to low, so the slot before holds the next higher
          // card. It is taken only if it has not been blanked, and the step is made once.
          if (cand_table.c[best].equivalence == 1 && best > 0 && is_card(cand_table.c[best - 1].card)) {
            monitor_print(CH_PLAY_GENER, "== replacing by equiv card %s\n", card_text(cand_table.c[best - 1].card));
            --best;
          }
          card = cand_table.c[best].card;
        }
      }
      // Drops the copy saved before the sampling; the two calls must stay under the same
      // condition.
      if (!cheating) clear_current_saved();
      monitor_print(CH_PLAY_CHECK, ">> %s card = %s\n", seat_name(seat), is_card(card) ? card_text(card) : "-");
    }
    // Covers every way the sampling can end without a card, such as an empty candidate table.
    if (!is_card(card)) card = lowest_card_choice(seat);
  }
  if (hint == 0) play_card(card, true);
  else set_proposed_card(card);
  if (mode >= 1 && mode <= 3) trace_upi();
}
