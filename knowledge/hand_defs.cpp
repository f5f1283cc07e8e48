/*
 * Feeds the definitions attached to a play step into the viewer's knowledge of the hidden hands,
 * fills the bidding-shown block, and judges from that block whether a suit lead is supported. Each
 * definition describes one hidden player, and for several kinds the other hidden hand receives
 * what is left over. Expected lengths and points are in tenths, so 130 is a whole suit and 400 all
 * the high-card points, while minimum and maximum lengths are whole cards. The knowledge calls
 * work on the active player's view, so the viewer is made active first.
 */
#include "knowledge/hand_defs.h"

#include <algorithm>
#include <cstdlib>

#include "core/auction.h"
#include "core/cards.h"
#include "core/monitor.h"
#include "core/types.h"
#include "knowledge/hand_know.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"

namespace {

constexpr int DEF_GRADE = 120;  // level P
constexpr int DEF_HCP_MAX = 400;
// A suit counts as shown from four cards, or three with more than 3.8
// expected; a lead needs more than a singleton of its own to rely on it.
constexpr int SHOWN_MIN = 4, SHOWN_MIN_WEAK = 3, SHOWN_EXP_WEAK = 38, LEAD_NOT_SHORT = 20;

// The cast keeps 16 bits and reads them as signed. A missing array gives zeros, but a present one
// needs four entries, because apply_def_item reads indexes 0 to 3 whatever the kind.
int value_of(const def_entry& item, int i) { return item.values ? static_cast<int16_t>(item.values[i]) : 0; }

// Points stretched away from the average hand of 10 points.
int stretched_points(int points) { return std::clamp(points + std::abs(points - 100) / 5, 0, DEF_HCP_MAX); }

// For length, stopper and total-points items the first value is a suit, and this check keeps it a
// valid index into remaining_lengths. For the other two point kinds it is a point figure, so any
// value passes.
bool applies_to_suit(int kind, int a) {
  switch (kind) {
    case DEF_EXP_LENGTH:
    case DEF_MIN_LENGTH:
    case DEF_MAX_LENGTH:
    case DEF_LENGTH_RANGE:
    case DEF_STOPPER: return a >= 0 && a <= 3;
    case DEF_TOTAL_POINTS: return a >= 0 && a <= NOTRUMP;
    case DEF_EXP_POINTS:
    case DEF_POINTS_RANGE: return true;
    default: return false;
  }
}

// With the block as fill_bidding_shown leaves it, a dealt length of 4 gives minimum 3 and
// expectation 40 and so passes by the second test; a length of 3 gives minimum 2 and fails.
bool shown_length(const pb_suit& s) {
  return s.min_len >= SHOWN_MIN || (s.min_len >= SHOWN_MIN_WEAK && s.exp > SHOWN_EXP_WEAK);
}

}  // namespace

void apply_def_item(const def_entry& item, int viewer, int remaining_points, const int remaining_lengths[4]) {
  const int player = item.seat;
  const int dummy = get_dummy();
  if (!is_seat(player) || !is_seat(viewer) || player == viewer || player == dummy) return;
  const int a = value_of(item, 0), b = value_of(item, 1), c = value_of(item, 2), d = value_of(item, 3);
  if (!applies_to_suit(item.kind, a)) return;
  // Finds the fourth seat: with viewer 0, dummy 1 and player 2 it stops at 3. Three excluded seats
  // can never push it past 3.
  int other = 0;
  while (other == viewer || other == player || other == dummy) ++other;
  switch (item.kind) {
    case DEF_EXP_LENGTH:
      know_exp_length(player, a, b, DEF_GRADE, "train");
      // If the two hidden hands hold 80 between them and the player is given 50, the other hand
      // gets 30.
      know_exp_length(other, a, remaining_lengths[a] - b, DEF_GRADE, "train");
      break;
    case DEF_MIN_LENGTH: know_min_length(player, a, b / 10); break;
    case DEF_MAX_LENGTH: know_max_length(player, a, b / 10); break;
    case DEF_LENGTH_RANGE:
      // The bounds b and d are cut to whole cards, 45 becoming 4, while c stays in tenths and also
      // sets the other hand's share.
      know_length_range(player, a, b / 10, c, DEF_GRADE, d / 10);
      know_exp_length(other, a, remaining_lengths[a] - c, DEF_GRADE, "train");
      break;
    case DEF_EXP_POINTS:
      know_hcp(player, 0, stretched_points(a), DEF_GRADE, DEF_HCP_MAX);
      know_hcp(other, 0, stretched_points(remaining_points - a), DEF_GRADE, DEF_HCP_MAX);
      break;
    case DEF_POINTS_RANGE:
      know_hcp(player, a, stretched_points(b), DEF_GRADE, c);
      know_hcp(other, 0, stretched_points(remaining_points - b), DEF_GRADE, DEF_HCP_MAX);
      break;
    case DEF_TOTAL_POINTS:
      if (a == NOTRUMP) {
        know_trick_points(player, NOTRUMP, b, d, 0, 0, 0);
      } else {
        // An expected length of 50 yields 35 and 40 as the last two arguments. The length is
        // fetched on every call, so the second pass uses its value at that time.
        const int length = get_exp_length(player, a);
        know_trick_points(player, a, b, d, 0, 85 - length, 90 - length);
      }
      break;
    case DEF_STOPPER: know_shown_stopper(player, a, b); break;
    default: break;
  }
}

void apply_step_defs(int viewer, const def_entry* first) {
  monitor_print(CH_DEBUG, "--> adv_fill_base\n");
  const int dummy = get_dummy();
  // Dummy shares the declarer's record, which the declarer fills.
  if (!is_seat(viewer) || !is_seat(dummy) || viewer == dummy) return;
  if (get_active_player() != viewer) set_active_player(viewer, 13);
  const bid_know* own = get_best_know(viewer, viewer);
  const bid_know* dummy_know = get_best_know(viewer, dummy);
  int lengths[4];
  // Tenths of cards left for the two hidden hands: own 40 and dummy 30 leave 60. Computed once,
  // before any item is applied, so both passes divide the same remainder.
  for (int s = 0; s < 4; ++s) lengths[s] = 130 - own->suits[s].exp_len - dummy_know->suits[s].exp_len;
  // An empty list still runs the finishing step twice, just as the two passes below would.
  if (!first) {
    trans_bid_know_finish();
    trans_bid_know_finish();
    return;
  }
  const int points = 400 - own->pts - dummy_know->pts;
  // Every item is applied again after the first finishing step, so the second round builds on the
  // knowledge derived from the whole list.
  for (int pass = 0; pass < 2; ++pass) {
    for (const def_entry* item = first; item; item = item->next) apply_def_item(*item, viewer, points, lengths);
    trans_bid_know_finish();
  }
}

void adv_fill_base(int viewer) { apply_step_defs(viewer, get_step_def()); }

void fill_bidding_shown(int viewer) {
  const int dummy = get_dummy();
  if (!is_seat(viewer) || !is_seat(dummy) || viewer == dummy) return;
  if (get_active_player() != viewer) set_active_player(viewer, 13);
  // Checked again after the switch: if the viewer did not become active, the block is left
  // untouched.
  if (get_active_player() != viewer) return;
  bidding_shown_block& shown = get_bidding_shown();
  for (int p = 0; p < 4; ++p) {
    const bid_know& k = *get_bid_know(viewer, p);
    pb_hand& h = shown.hand[p];
    h.hcp_min = k.pts_low;
    h.hcp_max = k.pts_high;
    h.exp_hcp = k.pts;
    h.cert_hcp = static_cast<uint8_t>(round_grade(k.grades[G_PTS]));
    for (int s = 3; s >= 0; --s) {
      pb_suit& b = shown.suit[p][s];
      const suit_know& ks = k.suits[s];
      // The length fields come from the dealt hand, not from the knowledge record: 5 cards give
      // the range 4 to 6, exp 50 and exp100 500, and the clamps keep 0 and 13 within a real suit.
      // Points and probabilities do come from the knowledge record.
      const int dealt = dealt_suit_length(p, s);
      b.min_len = static_cast<int16_t>(std::max(0, dealt - 1));
      b.max_len = static_cast<int16_t>(std::min(13, dealt + 1));
      b.exp = static_cast<int16_t>(10 * dealt);
      b.exp100 = static_cast<int16_t>(100 * dealt);
      b.cert[PC_LENGTH] = DEF_GRADE;
      b.points = ks.points;
      b.cert[PC_POINTS] = static_cast<uint8_t>(round_grade(ks.pts_grade));
      std::copy(std::begin(ks.prob), std::end(ks.prob), std::begin(b.prob));
    }
  }
  print_bidding_shown(CH_PLAY_KNOW);
}

// Two grounds support a lead: the leader's partner has shown the suit and the leader is not short
// in it, or it is the one suit the declaring side has not shown. The first is tested earlier and
// wins even if the declaring side shows the suit too.
bool is_suit_lead_supported(int suit, int flag, int leader) {
  const int declarer = get_declarer();
  if (suit < 0 || suit > 3 || !is_seat(leader) || !is_seat(declarer)) return false;
  const bidding_shown_block& shown = get_bidding_shown();
  const pb_suit& partner = shown.suit[partner_of(leader)][suit];
  if (shown_length(partner) && shown.suit[leader][suit].exp >= LEAD_NOT_SHORT) return true;
  const int dummy = partner_of(declarer);
  // The flag switches dummy from its shown length to a count of its cards, with four as the
  // threshold; declarer is judged by shown length either way.
  auto declaring_side_shows = [&](int s) {
    if (shown_length(shown.suit[declarer][s])) return true;
    return flag ? count_suit_cards(dummy, s, false) >= SHOWN_MIN : shown_length(shown.suit[dummy][s]);
  };
  if (declaring_side_shows(suit)) return false;
  // A second suit that the declaring side has not shown removes the support: with suits 1, 2 and 3
  // shown, a lead of suit 0 passes, but with only 1 and 2 shown it fails.
  for (int s = 0; s < 4; ++s)
    if (s != suit && !declaring_side_shows(s)) return false;
  return true;
}
