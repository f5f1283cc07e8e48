#include "knowledge/play_updates.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/card_signals.h"
#include "knowledge/conventions.h"
#include "knowledge/hand_defs.h"
#include "knowledge/know_texts.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"
#include "knowledge/play_reading.h"
#include "playengine/deal_checks.h"

namespace {

int16_t i16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }
char viewer_letter() { return is_seat(get_active_player()) ? seat_letter(get_active_player()) : '?'; }
const char* seat_text(int seat) { return is_seat(seat) ? seat_name(seat) : "?"; }
bool is_defender(int seat) {
  const int declarer = get_declarer();
  return is_seat(declarer) && side_of(seat) != side_of(declarer);
}

void fit_expectation(pb_suit& s) {
  s.exp100 = i16(std::clamp<int>(s.exp100, 100 * s.min_len, 100 * std::max(s.min_len, s.max_len)));
  s.exp = i16((s.exp100 + 5) / 10);
}

void raise_cert(uint8_t& cert, int by) {
  if (cert < CERT_CERTAIN) cert = static_cast<uint8_t>(std::min(CERT_CERTAIN - 1, cert + by));
}

// A PlayGener line written whatever the channel's setting.
struct gener_on {
  int amount;
  bool screen, log, error;
  gener_on() {
    get_monitor_entry(CH_PLAY_GENER, &amount, &screen, &log, &error);
    set_monitor_entry(CH_PLAY_GENER, std::max(amount, 1), screen, log, error);
  }
  ~gener_on() { set_monitor_entry(CH_PLAY_GENER, amount, screen, log, error); }
};

// The honour's points leave the unseen pool: the player's share by the
// chance it held the card, the rest from the other hand.
void play_honour(play_know& r, int a, int s, int rank, int p) {
  const int b = 1 - a;
  const int g = honour_points(rank);
  r.sum_hcp[s] = i16(r.sum_hcp[s] - g);
  pb_suit& mine = r.suit[a][s];
  int extra_hcp = 0, extra_points = 0;
  auto convert = [&](uint8_t flag, int played, int partner_rank) {
    if (!flag || rank != played) return;
    uint8_t& q = mine.prob[partner_rank];
    if (q <= 1) return;
    const int v = (honour_points(partner_rank) * q + 50) / 100;
    q = 1;
    raise_cert(mine.cert[PC_GENERAL], 1);
    extra_hcp += (v + 1) / 3;
    extra_points += (v * 10 + 6) / 12;
  };
  convert(mine.no_ak, RANK_KING, RANK_ACE);
  convert(mine.no_ak, RANK_ACE, RANK_KING);
  convert(mine.no_kq, RANK_QUEEN, RANK_KING);
  convert(mine.no_kq, RANK_KING, RANK_QUEEN);
  pb_hand& ha = r.hand[a];
  pb_hand& hb = r.hand[b];
  const int j = std::min<int>(std::max<int>(0, ha.hcp_max), g);
  ha.hcp_min = i16(ha.hcp_min - j);
  ha.hcp_max = i16(ha.hcp_max - j);
  hb.hcp_min = i16(hb.hcp_min - (g - j));
  hb.hcp_max = i16(hb.hcp_max - (g - j));
  const int g1 = std::min(g, (p < 80 ? g * (p + 20) / 100 : g) + extra_hcp);
  ha.exp_hcp = i16(ha.exp_hcp - g1);
  hb.exp_hcp = i16(hb.exp_hcp - (g - g1));
  raise_cert(hb.cert_hcp, 2);
  int g2;
  if (!is_sampling()) g2 = g * p / 100;
  else g2 = p < 90 ? g * (p + 10) / 100 : g;
  g2 = std::min(g, g2 + extra_points);
  mine.points = i16(mine.points - g2);
  r.suit[b][s].points = i16(r.suit[b][s].points - (g - g2));
  raise_cert(r.suit[b][s].cert[PC_POINTS], 2);
  // Nothing below zero: the excess moves to the other hand.
  auto clear_negative = [](int16_t& x, int16_t& y) {
    if (x < 0) {
      y = i16(y + x);
      x = 0;
    }
  };
  clear_negative(ha.exp_hcp, hb.exp_hcp);
  clear_negative(hb.exp_hcp, ha.exp_hcp);
  clear_negative(mine.points, r.suit[b][s].points);
  clear_negative(r.suit[b][s].points, mine.points);
  int unseen = 0;
  for (int x = 0; x < 4; ++x) unseen += std::max<int>(0, r.sum_hcp[x]);
  for (pb_hand* h : {&ha, &hb}) {
    h->hcp_max = i16(std::clamp<int>(h->hcp_max, 0, unseen));
    h->hcp_min = i16(std::clamp<int>(h->hcp_min, 0, h->hcp_max));
    h->exp_hcp = i16(std::clamp<int>(h->exp_hcp, h->hcp_min, h->hcp_max));
  }
}

bool played_lead(int trick, int seat, int suit, int rank) {
  const trick_record* t = get_trick(trick);
  return t && t->leader == seat && t->card[seat] == make_card(rank, suit);
}

// The card of the trick before was the other of ace and king, led by the
// same player against its side's agreement.
bool reversed_ace_king(const reading_context& c) {
  if (c.position != 0 || c.trick < 1 || !is_defender(c.signaller)) return false;
  if (c.rank != RANK_ACE && c.rank != RANK_KING) return false;
  const int other = c.rank == RANK_ACE ? RANK_KING : RANK_ACE;
  if (!played_lead(c.trick - 1, c.signaller, c.suit, other)) return false;
  const lead_conv* conv = get_lead_conv(c.side, c.strain == NOTRUMP ? CONTRACT_NOTRUMP : CONTRACT_SUIT);
  const int hi = conv ? conv->hi : 1;
  // hi 1 leads the ace from ace-king, hi 2 the king.
  return (hi == 2 && other == RANK_ACE) || (hi == 1 && other == RANK_KING);
}

bool suit_led_before(int trick, int suit) {
  for (int k = 0; k < trick; ++k) {
    const trick_record* t = get_trick(k);
    if (t && is_seat(t->leader) && is_card(t->card[t->leader]) && card_suit(t->card[t->leader]) == suit) return true;
  }
  return false;
}

bool rank_in_hand(const live_card_table& t, int seat, int rank) {
  return t.row_of[rank] != NO_ROW && t.flag[t.row_of[rank]] == 'H' && t.prob[t.row_of[rank]][seat] == 100;
}

void lower(const reading_context& c, int rank, int weight, const char* reason) {
  if (may_hold_rank(c.table, c.signaller, rank))
    adjust_card_prob(false, c.viewer, c.signaller, c.suit, rank, weight, reason);
}

// The seat that led the trick's suit, and the suit, or false.
bool trick_lead(int trick, int* seat, int* suit) {
  const trick_record* t = get_trick(trick);
  if (!t || !is_seat(t->leader) || !is_card(t->card[t->leader])) return false;
  *seat = t->leader;
  *suit = card_suit(t->card[t->leader]);
  return true;
}

// In notrump, dummy's left-hand opponent switches away from a suit its
// partner led and nobody has led since: it is shorter there than thought.
void no_partner_return(const reading_context& c) {
  if (c.strain != NOTRUMP || c.trick == 0 || c.signaller != next_seat(c.dummy)) return;
  const int partner = c.partner;
  bool partner_led[4] = {}, led_since[4] = {};
  for (int k = 0; k < c.trick; ++k) {
    int seat, suit;
    if (!trick_lead(k, &seat, &suit)) continue;
    if (seat == partner) {
      partner_led[suit] = true;
      led_since[suit] = false;
    } else {
      led_since[suit] = true;
    }
  }
  if (partner_led[c.suit]) return;
  for (int x = 0; x < 4; ++x) {
    if (!partner_led[x] || led_since[x]) continue;
    suit_changed(x) = true;
    know_exp_length(c.signaller, x, std::max(0, get_exp_length(c.signaller, x) - 10), 2, "no pa return");
  }
}

// Declarer leads the queen (or the jack below dummy's queen) toward dummy
// with the king out of sight: it would not do so holding the ace.
void not_destroy_finesse(const reading_context& c) {
  const int declarer = get_declarer();
  if (c.trick == 0 || c.signaller != declarer) return;
  const live_card_table& t = c.table;
  const bool dummy_queen = rank_in_hand(t, c.dummy, RANK_QUEEN);
  if (c.rank != RANK_QUEEN && !(c.rank == RANK_JACK && dummy_queen)) return;
  if (t.exp[declarer] <= 24 || t.exp[c.dummy] <= 9) return;
  if (may_hold_rank(t, declarer, RANK_KING) || may_hold_rank(t, c.dummy, RANK_KING)) return;
  if (rank_in_hand(t, c.dummy, RANK_ACE)) return;
  lower(c, RANK_ACE, 50, "not destroy finesse");
}

// Declarer leads the queen or king of a suit both its hands hold, with
// neither neighbouring card in dummy: it does not lead a lone honour, so it
// holds the neighbour it may still hold.
void not_from_single_honour(const reading_context& c) {
  const int declarer = get_declarer();
  if (c.trick == 0 || c.signaller != declarer || (c.rank != RANK_QUEEN && c.rank != RANK_KING)) return;
  const live_card_table& t = c.table;
  if (t.exp[declarer] <= 24 || t.exp[c.dummy] <= 19) return;
  const int above = c.rank + 1, below = c.rank - 1;
  if (rank_in_hand(t, c.dummy, above) || rank_in_hand(t, c.dummy, below)) return;
  const bool may_above = may_hold_rank(t, declarer, above), may_below = may_hold_rank(t, declarer, below);
  if (!may_above && may_below) adjust_card_prob(false, c.viewer, declarer, c.suit, below, 200, "not from single honor");
  if (may_above && !may_below) adjust_card_prob(false, c.viewer, declarer, c.suit, above, 200, "not from single honor");
}

// Dummy's left-hand opponent plays a card just above cards of dummy's: it
// would have played the equal card below if it held it.
void equal_with_dummy(const reading_context& c) {
  if (c.signaller != next_seat(c.dummy) || c.rank < 7) return;
  const live_card_table& t = c.table;
  int row = t.row_of[c.rank];
  if (row == NO_ROW) return;
  int below = row + 1;
  while (below < t.rows && t.prob[below][c.dummy] == 100) ++below;
  if (below == row + 1 || below >= t.rows || t.prob[below][c.signaller] < 10) return;
  lower(c, t.rank[below], c.signaller == partner_of(c.viewer) ? 5 : 50, "equiv with dummy");
}

// A discard from a short suit: the top cards of the suit are less likely.
void read_discard(const reading_context& c, int led_suit) {
  if (c.suit == led_suit || c.suit == c.strain || c.rank <= 1) return;
  const live_card_table& t = c.table;
  if (t.exp[c.signaller] >= 26 || t.exp[c.partner] >= 26) return;
  const int first = t.first_row[c.signaller];
  if (first >= t.rows) return;
  lower(c, t.rank[first], 90, "discard");
  if (t.exp[c.signaller] > 35 || c.rank <= 2) return;
  for (int row = first + 1; row < t.rows; ++row)
    if (may_hold_row(t, c.signaller, row)) {
      lower(c, t.rank[row], 80, "discard");
      break;
    }
}

// In a suit contract dummy's left-hand opponent leads a new side suit the
// bidding does not support, not its lowest card, into dummy's strength: it
// is leading from a short suit.
bool weak_suit_lead(const reading_context& c) {
  if (c.strain == NOTRUMP || c.trick == 0 || c.suit == c.strain || c.signaller != next_seat(c.dummy)) return false;
  int times_led = 0;
  for (int k = 0; k < c.trick; ++k) {
    int seat, suit;
    if (!trick_lead(k, &seat, &suit) || suit != c.suit) continue;
    if (seat == c.partner) return false;
    ++times_led;
  }
  if (times_led > 1 || is_suit_lead_supported(c.suit, 1, c.signaller)) return false;
  const live_card_table& t = c.table;
  if (get_exp_length(c.signaller, c.suit) <= 3) return false;
  const int row = t.row_of[c.rank];
  bool lower_held = false;
  for (int r = row + 1; r < t.rows; ++r) lower_held = lower_held || may_hold_row(t, c.signaller, r);
  if (!lower_held || t.exp[c.signaller] >= (times_led == 1 ? 21 : 31)) return false;
  const bool king = rank_in_hand(t, c.dummy, RANK_KING);
  int top = 0;
  for (int rank : {RANK_ACE, RANK_KING, RANK_QUEEN})
    if (t.row_of[rank] != NO_ROW) top += t.prob[t.row_of[rank]][c.dummy];
  return king || top >= 200;
}

void lead_rules(reading_context& c) {
  const bool opening = c.trick == 0;
  bool ak_reversed = false;
  if (reversed_ace_king(c)) {
    ak_reversed = true;
    suit_changed(c.suit) = true;
    know_exp_length(c.signaller, c.suit, 1, 2, "A-K ?");
  }
  if (opening) {
    if (c.suit != c.strain) read_honour_lead(c);
    read_low_lead(c);
    if (c.strain != NOTRUMP && c.suit != c.strain && c.rank <= RANK_QUEEN)
      lower(c, RANK_ACE, c.declaring ? 66 : 33, "no ace lead");
  } else {
    const bool weak = !ak_reversed && weak_suit_lead(c);
    if (weak) {
      suit_changed(c.suit) = true;
      know_exp_length(c.signaller, c.suit, 1, 2, "weak suit");
    }
    if (is_defender(c.signaller) && !ak_reversed) read_honour_lead(c);
    if (!ak_reversed && !weak) {
      read_low_lead(c);
      if (is_defender(c.signaller)) read_suit_preference(c);
    }
  }
  no_partner_return(c);
  not_from_single_honour(c);
  not_destroy_finesse(c);
  equal_with_dummy(c);
  if (c.strain == NOTRUMP && c.trick < 6 && !suit_led_before(c.trick, c.suit) &&
      c.table.exp[c.signaller] >= c.table.exp[c.partner]) {
    suit_changed(c.suit) = true;
    know_exp_length(c.signaller, c.suit, std::max(0, c.table.exp[c.signaller] - c.trick), 2, "NT lead");
  }
}

// Second hand plays high in front of dummy although a lower card would beat
// both the lead and dummy: it did not hold that card, and is usually short.
void would_be_sufficient(const reading_context& c) {
  if (c.position != 1 || next_seat(c.signaller) != c.dummy || !is_card(c.winning_card) ||
      card_suit(c.winning_card) != c.suit)
    return;
  const live_card_table& t = c.table;
  int needed = card_rank(c.winning_card);
  for (int row = 0; row < t.rows; ++row)
    if (t.flag[row] == 'H' && t.prob[row][c.dummy] == 100) {
      needed = std::max(needed, t.rank[row]);
      break;
    }
  if (c.rank <= needed + 1) return;
  for (int rank = needed + 1; rank < c.rank; ++rank)
    if (may_hold_rank(t, c.signaller, rank)) {
      lower(c, rank, 50, "would be sufficient");
      suit_changed(c.suit) = true;
      know_exp_length(c.signaller, c.suit, std::max(0, get_exp_length(c.signaller, c.suit) - 10), 2,
                      "usually short");
      return;
    }
}

// An honour played from a run of equal cards that the side is unlikely to
// hold: the player would have played any of them, so each other one is a
// little less likely in its hand.
void restricted_choice(const reading_context& c) {
  const live_card_table& t = c.table;
  if (c.position == 0 || c.rank < RANK_TEN || t.row_of[c.rank] == NO_ROW) return;
  const int row = t.row_of[c.rank];
  int span = 0, first = row, last = row;
  const int chance = chance_of_run(t, c.signaller, row, 2, &span, &first, &last);
  if (span < 2 || chance >= 50) return;
  for (int r = first; r <= last; ++r) {
    if (r == row || t.flag[r] != 'H' || t.prob[r][c.signaller] < 1 || t.prob[r][c.signaller] > 99) continue;
    adjust_card_prob(false, c.viewer, c.signaller, c.suit, t.rank[r], chance / 2 + 75, "restricted");
  }
}

// Second hand as a defender plays an honour although the next hand to play
// surely holds a higher one of ace, king and queen (75 or more) and nobody
// else may (below 30): with a low card to spare it would have played low and
// let the finesse lose, so the honour was its last card of the suit.
void second_hand_high(const reading_context& c) {
  if (c.position != 1 || !is_defender(c.signaller) || c.rank < RANK_JACK || c.rank == RANK_ACE) return;
  const live_card_table& t = c.table;
  const int next = next_seat(c.signaller);
  const int row = t.row_of[c.rank];
  if (row == NO_ROW) return;
  int above = NO_ROW;
  for (int rank = RANK_ACE; rank >= RANK_QUEEN && rank > c.rank; --rank) {
    const int r = t.row_of[rank];
    if (r == NO_ROW || t.flag[r] != 'H') continue;
    int others = 0;
    for (int seat = 0; seat < 4; ++seat)
      if (seat != next) others = std::max(others, t.prob[r][seat]);
    if (t.prob[r][next] >= 75 && others < 30) {
      above = r;
      break;
    }
  }
  if (above == NO_ROW) return;
  monitor_print(CH_PLAY_KNOW, "- eval_before_finess, pb 0 1 %d %d, 1 2 %d %d, row f %d l %d th %d\n",
                t.prob[above][next], t.prob[above][c.signaller], t.prob[row][c.signaller], t.prob[row][next],
                above, row, 75);
  suit_changed(c.suit) = true;
  know_exp_length(c.signaller, c.suit, 1, 2, "2.pos high");
}

// The player won the trick with a card of a run of equal cards that its side
// is unlikely to hold, while it may hold cheaper cards below the run that
// would also have won: each of those is less likely.
void won_higher(const reading_context& c) {
  const live_card_table& t = c.table;
  if (c.position == 0 || c.rank < RANK_TEN || t.row_of[c.rank] == NO_ROW || !is_card(c.winning_card) ||
      card_suit(c.winning_card) != c.suit || card_rank(c.winning_card) >= c.rank)
    return;
  const int row = t.row_of[c.rank];
  int span = 0, first = row, last = row;
  const int chance = chance_of_run(t, c.signaller, row, 2, &span, &first, &last);
  if (span < 2 || chance >= 50) return;
  int between[13], n = 0;
  for (int r = last + 1; r < t.rows && t.rank[r] > card_rank(c.winning_card); ++r)
    if (t.flag[r] == 'H' && t.prob[r][c.signaller] >= 2 && t.prob[r][c.signaller] <= 99) between[n++] = t.rank[r];
  const int weight = std::max(10, chance + 50 - 10 * n);
  for (int i = 0; i < n; ++i) adjust_card_prob(false, c.viewer, c.signaller, c.suit, between[i], weight, "won higher");
}

// The viewer's partner follows with the lowest of equal cards (code 0x60)
// from a run its side is unlikely to hold: the lower cards of the run it may
// hold are less likely, as it would have played one of them.
void followed_high(const reading_context& c) {
  const live_card_table& t = c.table;
  if (c.signaller != partner_of(c.viewer) || c.code != SIG_HONOUR_NO_HIGHER || t.row_of[c.rank] == NO_ROW) return;
  const int row = t.row_of[c.rank];
  int span = 0, first = row, last = row;
  const int chance = chance_of_run(t, c.signaller, row, 2, &span, &first, &last);
  if (span < 2 || chance >= 50) return;
  for (int r = row + 1; r <= last; ++r)
    if (t.flag[r] == 'H' && t.prob[r][c.signaller] >= 2 && t.prob[r][c.signaller] <= 99)
      adjust_card_prob(false, c.viewer, c.signaller, c.suit, t.rank[r], chance / 2 + 40, "followed high");
}

// Fourth hand follows below an opponent's winning card of the led suit: it
// does not hold a card that would have won the trick. The cheapest winner is
// lowered most (50); the dearer ones less, the more of them there are (90
// falling by 10 for each further card, not below 50), as one may hold up a
// single top card but rarely all of them.
void not_won(const reading_context& c) {
  const live_card_table& t = c.table;
  if (c.position != 3 || !is_card(c.winning_card) || card_suit(c.winning_card) != c.suit) return;
  const int winner_rank = card_rank(c.winning_card);
  if (c.rank > winner_rank) return;
  const trick_record* tr = get_trick(c.trick);
  if (!tr) return;
  int winner = NO_SEAT;
  for (int seat = 0; seat < 4; ++seat)
    if (tr->card[seat] == c.winning_card) winner = seat;
  if (!is_seat(winner) || side_of(winner) == c.side) return;
  int winners[13], n = 0;
  for (int rank = winner_rank + 1; rank <= RANK_ACE; ++rank)
    if (t.row_of[rank] != NO_ROW && t.flag[t.row_of[rank]] == 'H' && may_hold_rank(t, c.signaller, rank))
      winners[n++] = rank;
  if (n == 0) return;
  const int first_weight = 50, rest_weight = std::max(50, 90 - 10 * (n - 1));
  char reason[40];
  std::snprintf(reason, sizeof reason, "not won (%d %d %c)", first_weight, rest_weight, rank_letter(winner_rank));
  for (int i = 0; i < n; ++i)
    adjust_card_prob(false, c.viewer, c.signaller, c.suit, winners[i], i == 0 ? first_weight : rest_weight, reason);
}

// A defender playing second to the declaring side's first lead of the suit
// puts up an honour it need not play: it is unlikely to hold the ace (below
// 30) and its partner likely holds it (75 or more), so it could have ducked.
// It splits from a run of honours: the next card below that it may hold is
// likelier.
void could_have_ducked(const reading_context& c) {
  if (c.position != 1 || c.declaring || c.rank < RANK_TEN || c.rank == RANK_ACE) return;
  const live_card_table& t = c.table;
  if (!is_card(c.winning_card) || card_suit(c.winning_card) != c.suit) return;
  for (int k = 0; k < c.trick; ++k) {
    const trick_record* tr = get_trick(k);
    if (!tr) continue;
    for (int seat : {c.signaller, c.partner})
      if (is_card(tr->card[seat]) && card_suit(tr->card[seat]) == c.suit) return;
  }
  const int top = t.row_of[RANK_ACE];
  if (top == NO_ROW || t.flag[top] != 'H' || t.prob[top][c.signaller] >= 30 || t.prob[top][c.partner] < 75) return;
  for (int r = t.row_of[c.rank] + 1; r < t.rows; ++r)
    if (t.flag[r] == 'H' && t.prob[r][c.signaller] >= 1 && t.prob[r][c.signaller] <= 99) {
      adjust_card_prob(false, c.viewer, c.signaller, c.suit, t.rank[r], 150, "could have ducked");
      return;
    }
}

void follow_rules(reading_context& c, int led_suit) {
  const int s = c.signaller;
  const bool partner = s == partner_of(c.viewer);
  const bool following = c.suit == led_suit;
  if (following) equal_with_dummy(c);
  else read_discard(c, led_suit);
  if (following) would_be_sufficient(c);
  if (following) restricted_choice(c);
  if (following) won_higher(c);
  if (following) second_hand_high(c);
  if (following) followed_high(c);
  if (following) not_won(c);
  if (following) could_have_ducked(c);
  if (c.position == 1 && following) {
    if (c.rank >= RANK_QUEEN) lower(c, c.rank - 1, 90, "could have played");
    if (c.rank >= RANK_JACK && c.rank <= RANK_KING) lower(c, c.rank + 1, 80, "could have played");
  }
  if (is_defender(s) && following && c.code == SIG_HONOUR_NO_LOWER && c.rank > 0)
    lower(c, c.rank - 1, partner ? 10 : 60, "not higher of equiv");
  if (c.code == SIG_HONOUR_NO_HIGHER && c.rank < 12) {
    const int weight = following ? 10 : partner ? 25 : 70;
    lower(c, c.rank + 1, weight, "not lower of equiv");
  }
  // Third hand at the first trick wins with the cheapest card it holds.
  if (c.trick == 0 && c.position == 2 && following && c.table.exp[s] <= 40 && is_card(c.winning_card) &&
      card_suit(c.winning_card) == c.suit && card_rank(c.winning_card) < c.rank)
    for (int rank = card_rank(c.winning_card) + 1; rank < c.rank; ++rank)
      lower(c, rank, partner ? 33 : 66, "did not play");
  if (c.trick == 0 && c.position == 2 && following && is_defender(s) && c.table.exp[s] < 41 &&
      is_card(c.winning_card) && card_suit(c.winning_card) == c.suit && card_rank(c.winning_card) > c.rank) {
    for (int rank = RANK_ACE; rank > card_rank(c.winning_card); --rank)
      if (may_hold_rank(c.table, s, rank) && c.table.prob[c.table.row_of[rank]][s] >= 10)
        lower(c, rank, partner ? 25 : 50, "did not win");
  }
  if (is_defender(s) && following) {
    const int code = c.code;
    if (code == SIG_HIGH_EVEN || code == SIG_HIGH_ODD || code == SIG_HIGH_ENCOURAGES ||
        code == SIG_HIGH_DISCOURAGES || code == SIG_PREF_HIGH) {
      monitor_print(CH_PLAY_KNOW, "%c: possible follow signal of %c - ", seat_letter(c.viewer), seat_letter(s));
      if (code == SIG_HIGH_EVEN) read_count_even(c);
      else if (code == SIG_HIGH_ODD) read_count_odd(c);
      else if (code == SIG_HIGH_ENCOURAGES) read_encourage(c);
      else if (code == SIG_HIGH_DISCOURAGES) read_discourage(c);
      else read_suit_preference(c);
    }
  }
}

bool any_suit_changed() {
  bool any = false;
  for (int s = 0; s < 4; ++s) any = any || suit_changed(s);
  return any;
}

void clear_suit_changed() {
  for (int s = 0; s < 4; ++s) suit_changed(s) = false;
}

// Declarer drew trumps and then turned to a side suit: the viewer's partner
// is less likely to hold a trump still in doubt.
void declarer_stopped_drawing(int viewer, int trick) {
  const int strain = get_contract_strain();
  const int declarer = get_declarer();
  const int partner = partner_of(viewer);
  if (strain < 0 || strain > 3 || trick < 1 || !is_defender(viewer)) return;
  int leader, suit;
  if (!trick_lead(trick, &leader, &suit) || suit == strain) return;
  const int winner = get_trick_winner(trick, nullptr);
  if (!is_seat(winner) || side_of(winner) != side_of(declarer)) return;
  bool drew = false;
  for (int k = std::max(0, trick - 2); k < trick; ++k) {
    int s, x;
    if (trick_lead(k, &s, &x) && x == strain && side_of(s) == side_of(declarer)) drew = true;
  }
  if (!drew) return;
  const int slot = active_slot_of(partner);
  if (slot < 0) return;
  const pb_suit& trumps = get_current_pb().suit[slot][strain];
  if (trumps.exp < 3 || trumps.exp > 17) return;
  // Declarer stopped with trumps to spare: its side's longer trump holding
  // still outnumbers what the partner is expected to hold.
  live_card_table t;
  normalise(viewer, strain, t, trick);
  const int side = side_of(declarer);
  if (t.side_max[side] < 10 || t.side_max[side] < t.exp[partner]) return;
  for (int rank = RANK_ACE; rank >= 0; --rank) {
    const int p = get_current_pb().suit[slot][strain].prob[rank];
    if (p >= 1 && p <= 99 && get_card_status(make_card(rank, strain)) == 'H')
      adjust_card_prob(false, viewer, partner, strain, rank, 40, "decl stopped draw");
  }
}

// A defender's view of a trick that its side led through dummy and dummy won
// with a card of the suit, declarer following last.
// "dummy played high": with the viewer the leader, its partner played third
// under dummy's winning card without beating it: the one or two unseen cards
// just above dummy's card are less likely with the partner (75 for one; 50
// for the higher and 75 for the lower of two).
// "dummy did not finess": dummy won with its ace while also holding the
// queen, the king unseen: declarer refused a free finesse, so it is likely to
// hold the king itself: the partner's king is lowered, strongly (20) when the
// partner is the leader the finesse would have caught, else 40.
void dummy_won_the_lead(int viewer, int trick) {
  const int declarer = get_declarer();
  const int dummy = get_dummy();
  if (!is_defender(viewer)) return;
  const int partner = partner_of(viewer);
  int leader, suit;
  if (!trick_lead(trick, &leader, &suit) || leader != next_seat(declarer)) return;
  const trick_record* tr = get_trick(trick);
  if (!tr || get_trick_winner(trick, nullptr) != dummy) return;
  const int won = tr->card[dummy];
  if (!is_card(won) || card_suit(won) != suit || !is_card(tr->card[declarer]) ||
      card_suit(tr->card[declarer]) != suit)
    return;
  live_card_table t;
  normalise(viewer, suit, t, trick);
  const int won_rank = card_rank(won);
  if (viewer == leader && won_rank >= RANK_TEN && won_rank < RANK_ACE) {
    int above[2], n = 0;
    for (int rank = won_rank + 1; rank <= RANK_ACE && n < 2; ++rank) {
      const int r = t.row_of[rank];
      if (r != NO_ROW && t.flag[r] == 'H' && t.prob[r][partner] >= 1 && t.prob[r][partner] <= 99) above[n++] = rank;
    }
    // above[] runs upwards: with two cards the higher one is the second.
    for (int i = 0; i < n; ++i)
      adjust_card_prob(false, viewer, partner, suit, above[i], n == 2 && i == 1 ? 50 : 75, "dummy played high");
  }
  if (won_rank == RANK_ACE && t.row_of[RANK_QUEEN] != NO_ROW && t.row_of[RANK_KING] != NO_ROW &&
      rank_in_hand(t, dummy, RANK_QUEEN) && t.flag[t.row_of[RANK_KING]] == 'H' &&
      may_hold_rank(t, partner, RANK_KING))
    adjust_card_prob(false, viewer, partner, suit, RANK_KING, partner == leader ? 20 : 40, "dummy did not finess");
}

}  // namespace

void know_card_played(int player, int s, int rank) {
  const int a = active_slot_of(player);
  if (a < 0 || s < 0 || s > 3 || rank < 0 || rank > 12) return;
  play_know& r = get_current_pb();
  const int b = 1 - a;
  pb_suit& mine = r.suit[a][s];
  pb_suit& other = r.suit[b][s];
  const bool sampling = is_sampling();
  const int trick = std::clamp(get_trick_nr(), 0, 12);
  // A card that was not unseen any more (after an exchange, or reported
  // twice) changes nothing.
  if (r.miss[s] <= 0 || (mine.prob[rank] == 0 && other.prob[rank] == 0)) {
    monitor_print(CH_PLAY_KNOW, "++%c %c: %s has played %s%c (not unseen)\n", sampling ? 'G' : ' ', viewer_letter(),
                  seat_text(player), strain_name(s), rank_letter(rank));
    return;
  }
  if (other.fx && !sampling) {
    char text[200];
    const std::string viewer = seat_text(get_active_player());
    std::snprintf(text, sizeof text, "-- %s: tr %d - pb error: %s may not own a %s any more!\n", viewer.c_str(),
                  trick + 1, seat_text(player), strain_name(s));
    write_log_note(text);
    monitor_print(CH_PLAY_KNOW, "%s", text);
  }
  if (r.miss[s] == other.min_len) {
    if (!sampling)
      monitor_print(CH_PLAY_KNOW, "! %c:   I am surprised, %s should not own any %s!\n", viewer_letter(),
                    seat_text(player), strain_name(s));
    set_min_length(b, s, r.miss[s] - 1);
  }
  const int n = r.miss[s];
  const int p = mine.prob[rank];
  const int e = mine.exp100;
  r.miss[s]--;
  r.hand[a].cards = i16(std::max(0, r.hand[a].cards - 1));
  mine.max_len = i16(std::max(0, mine.max_len - 1));
  if (mine.min_len > 0) mine.min_len--;
  else other.max_len = i16(std::max(0, other.max_len - 1));
  set_min_length(a, s, mine.min_len);
  int t = (p + 1 + (e + n / 2) / n) / 2;
  if (!sampling) {
    const trick_record* tr = get_trick(trick);
    if (tr && tr->leader == player) t += 10;
    if (t <= 49) {
      const int u = 100 * other.min_len + 100 - other.exp100;
      if (u > 0) {
        const int m = std::min(u, 100);
        t = ((100 - t) * m + 50 + (100 - m) * 50) / 100;
      }
    }
  }
  t = std::clamp(t, 50, 100);
  t = std::clamp(t, e - 100 * mine.max_len, std::max(e - 100 * mine.max_len, e - 100 * mine.min_len));
  mine.exp100 = i16(e - t);
  fit_expectation(mine);
  raise_cert(mine.cert[PC_LENGTH], 2);
  other.exp100 = i16(other.exp100 + t - 100);
  fit_expectation(other);
  mine.prob[rank] = 0;
  other.prob[rank] = 0;
  if (rank >= RANK_JACK) play_honour(r, a, s, rank, p);
  if (r.miss[s] == 0) settle_suit(s);
  if (mine.exp <= 5) {
    int known = 0;
    for (int x = 0; x < 4; ++x)
      if (r.suit[a][x].fx) known += r.miss[x];
    if (known == r.hand[a].cards && known > 0)
      for (int x = 3; x >= 0; --x)
        if (!r.suit[a][x].fx && r.miss[x] > 0 && !r.suit[a][x].settled) know_shows_out(player, x);
  }
  if (analyse_cards_active() > 2 && !mine.settled) {
    gener_on on;
    monitor_print(CH_PLAY_GENER, "_s2 p:%c o1:%d ml=%d \n", seat_letter(player), p, t);
  }
  monitor_print(CH_PLAY_KNOW, "++%c %c: %s has played %s%c\n", sampling ? 'G' : ' ', viewer_letter(),
                seat_text(player), strain_name(s), rank_letter(rank));
  if (sampling) consistency_pass();
}

void exchange_card_know(int x, int seat, int y, int y_prob) {
  if (!is_card(x) || !is_card(y)) return;
  const int a = active_slot_of(seat);
  // Both cards were in sight before and after: nothing to learn.
  if (a < 0) return;
  play_know& r = get_current_pb();
  const int xs = card_suit(x), ys = card_suit(y), xr = card_rank(x), yr = card_rank(y);
  const int p = y_prob >= 0 ? std::min(y_prob, 100) : r.suit[a][xs].prob[xr];
  r.suit[a][ys].prob[yr] = static_cast<uint8_t>(p);
  r.suit[1 - a][ys].prob[yr] = static_cast<uint8_t>(100 - p);
  r.suit[0][xs].prob[xr] = 0;
  r.suit[1][xs].prob[xr] = 0;
  if (xs != ys) {
    pb_suit& from = r.suit[a][xs];
    pb_suit& to = r.suit[a][ys];
    r.miss[xs] = i16(std::max(0, r.miss[xs] - 1));
    r.miss[ys] = i16(r.miss[ys] + 1);
    r.sum_hcp[xs] = i16(std::max(0, r.sum_hcp[xs] - honour_points(xr)));
    r.sum_hcp[ys] = i16(r.sum_hcp[ys] + honour_points(yr));
    from.max_len = i16(std::max(0, from.max_len - 1));
    to.max_len = i16(to.max_len + 1);
    from.exp = i16(std::max(0, from.exp - 10));
    from.exp100 = i16(std::max(0, from.exp100 - 100));
    to.exp = i16(to.exp + 10);
    to.exp100 = i16(to.exp100 + 100);
    from.settled = to.settled = 0;
    r.suit[1 - a][xs].settled = r.suit[1 - a][ys].settled = 0;
    from.fx = to.fx = 0;
    set_min_length(a, xs, std::min<int>(from.min_len, from.max_len));
    set_min_length(a, ys, to.min_len);
  }
  eval_card(4);
}

void change_cards_know(int seat1, int card1, int seat2, int card2) {
  if (!is_seat(seat1) || !is_seat(seat2) || !is_card(card1) || !is_card(card2)) return;
  const int dummy = get_dummy();
  const int before = get_active_player();
  set_active_player(seat1, 13);
  exchange_card_know(card1, seat2, card2);
  set_active_player(seat2, 13);
  exchange_card_know(card2, seat1, card1);
  // Everyone sees dummy: the other viewers learn where dummy's card went.
  if (seat1 == dummy || seat2 == dummy) {
    const int seat = seat1 == dummy ? seat2 : seat1;
    const int to_dummy = seat1 == dummy ? card1 : card2;
    const int from_dummy = seat1 == dummy ? card2 : card1;
    for (int viewer = 0; viewer < 4; ++viewer) {
      // Dummy's exchange ran in the declarer's record above.
      if (viewer == dummy || viewer == seat1 || viewer == seat2 || viewer == get_declarer()) continue;
      set_active_player(viewer, 13);
      exchange_card_know(to_dummy, seat, from_dummy, 100);
    }
  }
  if (is_seat(before)) set_active_player(before, 13);
}

void trace_card_stats(int kind, int player, int suit, int rank) {
  if (!is_seat(player) || suit < 0 || suit > 3 || rank < 0 || rank > 12) return;
  gener_on on;
  const int trick = std::clamp(get_trick_nr(), 0, 12);
  const int viewer = get_active_player();
  if (kind == 1)
    monitor_print(CH_PLAY_GENER, "_s%d p:%c v:%c c:%c%c t:%02d m:%d-%c%c ", kind, seat_letter(player),
                  seat_letter(viewer), strain_abbrev(suit)[0], rank_letter(rank), trick + 1, get_trick_pos(),
                  seat_letter(get_declarer()), strain_abbrev(std::clamp(get_contract_strain(), 0, 4))[0]);
  else
    monitor_print(CH_PLAY_GENER, "_s%d%*s", kind, 40, "");
  const play_know& r = get_current_pb();
  for (int slot = 0; slot < 2; ++slot) {
    const int seat = know_player_of_slot(viewer, slot);
    monitor_print(CH_PLAY_GENER, " %c:r:%d", seat_letter(seat), r.hand[slot].cards);
    monitor_print(CH_PLAY_GENER, "-e:%d", r.suit[slot][suit].exp);
  }
  const int slot = active_slot_of(player);
  if (slot >= 0)
    for (int h = rank + 1; h <= RANK_ACE; ++h) {
      const int q = r.suit[slot][suit].prob[h];
      if (h >= RANK_JACK && q > 0 && q < 100)
        monitor_print(CH_PLAY_GENER, " %c:p:%02d:r:%c", seat_letter(player), q, rank_letter(h));
    }
  monitor_print(CH_PLAY_GENER, "\n");
}

void eval_before_finess(int viewer, int player) {
  const int dummy = get_dummy();
  if (!is_seat(viewer) || !is_seat(player) || !is_seat(dummy)) return;
  if (viewer == dummy) viewer = get_declarer();
  if (player == viewer || player == dummy) return;
  if (get_active_player() != viewer) set_active_player(viewer, 13);
  const int trick = std::clamp(get_trick_nr(), 0, 12);
  const trick_record* tr = get_trick(trick);
  if (!tr || !is_seat(tr->leader) || !is_card(tr->card[player])) return;
  const int card = tr->card[player];
  const int s = card_suit(card), rank = card_rank(card);
  const int position = (player - tr->leader + 4) & 3;
  const int lead_card = tr->card[tr->leader];
  const int led_suit = card_suit(lead_card);
  const bool analyse = analyse_cards_active() > 2;
  if (analyse) trace_card_stats(1, player, s, rank);
  know_card_played(player, s, rank);
  if (s != led_suit) know_shows_out(player, led_suit);
  eval_card(0);
  if (analyse) trace_card_stats(3, player, s, rank);
  reading_context c{};
  c.viewer = viewer;
  c.signaller = player;
  c.partner = partner_of(player);
  c.dummy = dummy;
  c.position = position;
  c.strain = get_contract_strain();
  c.side = side_of(player);
  c.declaring = side_of(player) == side_of(get_declarer());
  c.suit = s;
  c.rank = rank;
  c.trick = trick;
  c.lead_card = lead_card;
  c.high_suit = c.low_suit = 255;
  // The winning card before this one (is_card_higher_tr(w, x): x beats w).
  int winning = lead_card;
  for (int i = 1, seat = next_seat(tr->leader); i < position; ++i, seat = next_seat(seat))
    if (is_card(tr->card[seat]) && is_card_higher_tr(winning, tr->card[seat], c.strain)) winning = tr->card[seat];
  c.winning_card = winning;
  if (is_defender(player)) {
    signal_limits limits{};
    limits.high_suit = limits.middle_suit = limits.low_suit = 255;
    c.code = eval_suit_conv(viewer, player, trick, position, card, &limits);
    c.high_suit = limits.high_suit;
    c.low_suit = limits.low_suit;
    c.low_limit = limits.low_limit;
    if (get_active_player() != viewer) set_active_player(viewer, 13);
  }
  normalise(viewer, s, c.table, trick);
  if (led_suit != s) {
    live_card_table led;
    normalise(viewer, led_suit, led, trick);
  }
  clear_suit_changed();
  if (position == 0) lead_rules(c);
  else follow_rules(c, led_suit);
  if (any_suit_changed()) {
    clear_suit_changed();
    eval_card(1);
    if (get_monitor_amount(CH_PLAY_KNOW) > 1) {
      monitor_print(CH_PLAY_KNOW, "++ %c: end eval card %s (%c)\n", seat_letter(viewer), card_text(card),
                    seat_letter(player));
      print_active_assumptions(CH_PLAY_KNOW);
    }
  }
}

void eval_trick(int viewer) {
  const int dummy = get_dummy();
  if (!is_seat(viewer) || !is_seat(dummy)) return;
  if (viewer == dummy) viewer = get_declarer();
  if (get_active_player() != viewer) set_active_player(viewer, 13);
  const int trick = std::clamp(get_trick_nr(), 0, 12);
  monitor_print(CH_PLAY_KNOW, "+++ eval_trick %d %s\n", trick + 1, seat_name(viewer));
  clear_suit_changed();
  if (analyse_cards_active() > 0) {
    hand_block hands{};
    hand_block dealt{};
    for (int card = 0; card < 52; ++card) {
      const int owner = card_owner(card);
      if (!is_seat(owner)) continue;
      const int su = card_suit(card), ra = card_rank(card);
      dealt[owner][su][ra] = 1;
      ++dealt[owner][su][13];
      if (get_card_status(card) == 'H') {
        hands[owner][su][ra] = 1;
        ++hands[owner][su][13];
      }
    }
    reset_deal_checks();
    const char* text = nullptr;
    const int v = check_deal_limits(hands, dealt, viewer, false, false, &text);
    if (v <= 24 && remember_text(viewer, text ? text : "") == 1) {
      gener_on on;
      monitor_print(CH_PLAY_GENER, "-! %c: (tr %d) wrong play assumptions\n", seat_letter(viewer), trick + 1);
      monitor_print(CH_PLAY_GENER, "%s\n", text ? text : "");
    }
  }
  dummy_won_the_lead(viewer, trick);
  declarer_stopped_drawing(viewer, trick);
  if (any_suit_changed()) {
    clear_suit_changed();
    eval_card(2);
    monitor_print(CH_PLAY_KNOW, "## end eval trick by %c\n", seat_letter(viewer));
    print_active_assumptions(CH_PLAY_KNOW);
  }
}
