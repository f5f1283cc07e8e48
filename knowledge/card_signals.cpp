/*
 * Reads the signal that a played card carries under the side's agreements and renders signals as
 * short or long texts. eval_suit_conv makes the viewer active, lets analyse_suit_play collect the
 * suit's history and the limits between low and high spots, and then reads a lead through
 * read_lead and a later card through a signal_situation and read_by_situation. The limits must be
 * set before either reader runs, because both compare the card's rank with them. A signal between
 * partners is also passed to know_signal_flag. The abbreviations share one static ring, so their
 * pointers stay good only for a short while.
 */
#include "knowledge/card_signals.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "knowledge/hand_defs.h"
#include "knowledge/play_facts.h"
#include "knowledge/play_know.h"

namespace {

struct kind_abbrev {
  int kind;
  const char* text;
};
constexpr kind_abbrev KIND_ABBREVS[] = {
    {SIG_NONE, "::"},           {SIG_HIGH_ENCOURAGES, "hi+"}, {SIG_LOW_ENCOURAGES, "lo+"},
    {SIG_ODD_ENCOURAGES, "od+"}, {SIG_HIGH_DISCOURAGES, "hi-"}, {SIG_LOW_DISCOURAGES, "lo-"},
    {SIG_EVEN_DISCOURAGES, "ev-"}, {SIG_HIGH_EVEN, "hi4"},      {SIG_HIGH_ODD, "hi3"},
    {SIG_LOW_EVEN, "lo4"},      {SIG_LOW_ODD, "lo3"},         {SIG_PREF_HIGH, "phh"},
    {SIG_PREF_MIDDLE, "pmn"},   {SIG_PREF_LOW, "pll"},        {SIG_PREF_LOW_NEUTRAL, "pln"},
    {SIG_HONOUR_NO_HIGHER, "Hhi"}, {SIG_HONOUR_NO_LOWER, "Hlo"},
};

// Each result starts behind the one before and the ring starts over once a
// start would lie beyond byte 19: the longest result ("hi+ s7") takes 7
// bytes, so the latest two never overlap.
constexpr int RING_SIZE = 32, RING_LAST_START = 19;
// Shared by all callers of signal_kind_abbrev. A caller that needs a text for longer must copy it.
char g_ring[RING_SIZE];
int g_ring_next = 0;

}  // namespace

void clear_signal_record(signal_record& record) {
  for (auto& suit : record.suits)
    for (signal_entry& e : suit) e = {SIG_NONE, NO_CARD};
}

// Prints one line per record, spades first, with three entries per suit. Each abbreviation is
// handed to the monitor before the next one is made, so the ring cannot overwrite a text still in
// use.
void trace_signal_record(int channel, const signal_record& record) {
  if (!is_monitor_on(channel)) return;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    const signal_entry* e = record.suits[suit];
    monitor_print(channel, " %c s1 %s", strain_abbrev(suit)[0], signal_kind_abbrev(e[0].kind, e[0].card));
    monitor_print(channel, " s2 %s", signal_kind_abbrev(e[1].kind, e[1].card));
    monitor_print(channel, " s3 %s ", signal_kind_abbrev(e[2].kind, e[2].card));
  }
  monitor_print(channel, "\n");
}

const char* signal_kind_abbrev(int kind, int card) {
  const char* abbrev = "??";
  for (const kind_abbrev& k : KIND_ABBREVS)
    if (k.kind == kind) abbrev = k.text;
  if (g_ring_next > RING_LAST_START) g_ring_next = 0;
  char* out = g_ring + g_ring_next;
  const size_t room = sizeof g_ring - static_cast<size_t>(g_ring_next);
  const int n = card == NO_CARD ? std::snprintf(out, room, "%s", abbrev)
                                : std::snprintf(out, room, "%s %s", abbrev, card_text(card));
  // snprintf returns the length the full text would have had, so it is capped at what fitted
  // before the terminator is added. A failed call still moves the start on by one byte.
  g_ring_next += (n < 0 ? 0 : std::min<int>(n, static_cast<int>(room) - 1)) + 1;
  return out;
}

// ---- what a played card shows ----------------------------------------------

namespace {

// NO_TARGET lies outside the suits 0 to 3 and NONE_HELD outside the ranks 0 to 12, so neither can
// be mistaken for a real value.
constexpr int NO_TARGET = 255, NONE_HELD = 15;
// Rows of the word table.
constexpr int ROW_ATTITUDE = 84, ROW_COUNT = 85, ROW_EVEN = 86, ROW_ODD = 87, ROW_NOW = 88, ROW_HIGHER = 89,
              ROW_LOWER = 90, ROW_NEUTRAL = 91, ROW_NO_HIGHER_EQUIV = 92, ROW_NO_LOWER_EQUIV = 93, ROW_SUIT = 113;
// Ranks count from 0 for the two, so the five is 3 and the nine is 7.
constexpr int RANK_FIVE = 3, RANK_SIX = 4, RANK_NINE = 7;

// The winner goes first into is_card_higher. A card never beats itself, which matters when the
// card being read is already the winner.
bool beats(int card, int winner) { return card != winner && is_card_higher(winner, card); }

int dummy_seat() { return get_dummy(); }

}  // namespace

// Sets the border between low and high spots from the cards still unseen: low_limit is the highest
// rank read as low, high_limit the lowest read as high. The two always stay adjacent, so every
// spot falls on one side. By default the five is low and the six is high.
void set_spot_limits(suit_analysis& a) {
  a.low_limit = 3;
  a.high_limit = 4;
  int low = 0, middle = 0;
  for (int r = 0; r <= RANK_FIVE; ++r) low += !a.seen[r];
  for (int r = RANK_SIX; r <= RANK_NINE; ++r) middle += !a.seen[r];
  // Low spots are mostly gone, so the border moves up. With the two and three seen, low is 2 and
  // middle is 4; the six (rank 4) is unseen, so it becomes the highest low card and the seven the
  // lowest high one.
  if (middle >= low + 2) {
    if (middle > low + 4) a.low_limit = 5;
    else if (!a.seen[4]) a.low_limit = 4;
    else if (!a.seen[5]) a.low_limit = 5;
    else if (!a.seen[6]) a.low_limit = 6;
    else a.low_limit = 7;
    a.high_limit = a.low_limit + 1;
  } else if (low >= middle + 2) {
    if (low > middle + 4) a.high_limit = 2;
    else if (!a.seen[3]) a.high_limit = 3;
    else if (!a.seen[2]) a.high_limit = 2;
    else if (!a.seen[1]) a.high_limit = 1;
    else a.high_limit = 0;
    a.low_limit = a.high_limit - 1;
  }
}

namespace {

// Cards of the suit the seat played in the tricks before the analysed one.
int played_before(const suit_analysis& a, int seat) {
  return a.led_by[seat] + a.followed[seat] + a.played_off[seat];
}

std::string analysis_text(const suit_analysis& a) {
  std::string text;
  // NO_TARGET fails the range test, so suits without a preference meaning are left out of the
  // text.
  auto target = [&](const char* name, int suit) {
    if (suit >= 0 && suit <= 3) text += std::string(" s ") + name + " " + strain_name(suit);
  };
  target("high", a.high_suit);
  target("mid", a.middle_suit);
  target("low", a.low_suit);
  char limits[32];
  std::snprintf(limits, sizeof limits, " hl %c lh %c", rank_letter(std::clamp(a.low_limit, 0, 13)),
                rank_letter(std::clamp(a.high_limit, 0, 13)));
  return text + limits;
}

}  // namespace

// Fills the analysis from scratch for the moment just before the seat plays at this position.
// Without a holding, highest_held and lowest_held stay NONE_HELD and no sequence is marked. An
// invalid suit returns before any history or limits are worked out.
void analyse_suit_play(suit_analysis& a, int seat, int suit, int trick, int position, const uint8_t* holding) {
  a = suit_analysis{};
  a.seat = seat;
  a.declarer = get_declarer();
  a.strain = get_contract_strain();
  a.level = get_contract_level();
  a.suit = suit;
  a.trick = trick;
  a.position = position;
  a.know = &get_current_pb();
  a.lead_card = a.winning_card = NO_CARD;
  a.high_suit = a.middle_suit = a.low_suit = NO_TARGET;
  a.highest_held = a.lowest_held = NONE_HELD;
  for (int& c : a.trick_card) c = NO_CARD;
  a.trick_leader = NO_SEAT;
  if (suit < 0 || suit > 3) return;
  // The analysed trick's own record: an earlier trick is read as it was.
  if (const trick_record* rec = get_trick(trick)) {
    for (int s = 0; s < 4; ++s) a.trick_card[s] = rec->card[s];
    a.trick_leader = rec->leader;
  }
  // Only tricks before the analysed one count here. A trick without a valid leader or lead card is
  // skipped, as its other cards could not be sorted into follows and discards.
  for (int t = 0; t < trick && t <= 12; ++t) {
    const trick_record* rec = get_trick(t);
    if (!rec || !is_seat(rec->leader)) continue;
    const int leader = rec->leader;
    const int lead = rec->card[leader];
    if (!is_card(lead)) continue;
    a.tricks_led[leader]++;
    a.suit_led[card_suit(lead)]++;
    const bool led_here = card_suit(lead) == suit;
    if (led_here) {
      a.led_by[leader]++;
      a.times_led++;
      a.played[card_rank(lead)] = 1;
    }
    for (int s = 0; s < 4; ++s) {
      const int c = rec->card[s];
      if (s == leader || !is_card(c) || card_suit(c) != suit) continue;
      a.played[card_rank(c)] = 1;
      if (led_here) a.followed[s]++;
      else a.played_off[s]++;
    }
  }
  // From here the two arrays part: played keeps the earlier tricks only, while seen also gains
  // this trick's cards and dummy's.
  std::copy(std::begin(a.played), std::end(a.played), std::begin(a.seen));
  if (position > 0 && is_seat(a.trick_leader)) {
    // The record may already hold the whole trick, so only the cards before this position are
    // read, in playing order. With leader 3 and position 2, these are seats 3 and 0.
    for (int m = 0; m < position && m < 4; ++m) {
      const int c = a.trick_card[(a.trick_leader + m) & 3];
      if (!is_card(c)) continue;
      if (m == 0) a.lead_card = a.winning_card = c;
      else if (beats(c, a.winning_card)) a.winning_card = c;
      if (card_suit(c) == suit) a.seen[card_rank(c)] = 1;
    }
  }
  if (holding) {
    for (int r = 12; r >= 0; --r)
      if (holding[r]) {
        if (a.highest_held == NONE_HELD) a.highest_held = r;
        a.lowest_held = r;
      }
    for (int r = 0; r < 13; ++r) {
      if (!holding[r] || r >= a.highest_held) continue;
      // Cards with status 'T' are stepped over, so holding the seven and nine makes the seven part
      // of a sequence when the eight has that status. The highest held card is never marked.
      int up = r + 1;
      while (up <= 12 && get_card_status(make_card(up, suit)) == 'T') ++up;
      a.sequence[r] = up <= 12 && holding[up] ? 1 : 0;
    }
  }
  const int dummy = dummy_seat();
  // Dummy is not yet visible when the opening lead is chosen, so its cards count as seen only
  // after that.
  if ((trick > 0 || position > 0) && is_seat(dummy))
    for (int r = 0; r < 13; ++r) {
      const int c = make_card(r, suit);
      if (card_owner(c) == dummy && get_card_status(c) == 'H') a.seen[r] = 1;
    }
  // Must come last, since the limits depend on the finished seen array.
  set_spot_limits(a);
}

// Decides which signal a spot shows when it follows to the first lead of its suit, and fills sit
// for read_by_situation. On false there is no such signal and the caller goes on to discards and
// honours.
bool can_lead_ace_without_king(const suit_analysis& a, int player, int card, signal_situation& sit) {
  sit = signal_situation{};
  if (!is_card(card) || !is_card(a.lead_card) || !is_seat(player)) return false;
  const int suit = card_suit(card), rank = card_rank(card);
  if (rank >= RANK_TEN || suit != card_suit(a.lead_card) || a.times_led > 0) return false;
  const signal_conv& s = *get_signal_conv(side_of(player));
  const int leader = a.trick_leader;
  const int partner = partner_of(player);
  const bool trumps = suit == a.strain;
  if (leader == partner) {
    if (trumps) return false;
    const int c = a.trick_card[prev_seat(player)];
    const bool c_beats = is_card(c) && beats(c, a.lead_card);
    // Partner's low lead that the next hand has not beaten calls for third hand to play for the
    // trick, so the card carries no signal.
    if (!c_beats && card_rank(a.lead_card) < RANK_TEN) return false;
    bool covered = false;
    if (c_beats && card_suit(c) == suit && card_rank(c) < RANK_ACE) {
      const int dummy = dummy_seat();
      const bool dummy_ace = is_seat(dummy) && card_owner(make_card(RANK_ACE, suit)) == dummy &&
                             get_card_status(make_card(RANK_ACE, suit)) == 'H';
      // A higher card of the suit makes attitude pointless, and count is shown instead. The
      // exception is a king when dummy still holds the ace.
      covered = card_rank(c) != RANK_KING || !dummy_ace;
    }
    // An ace led against a suit contract keeps its attitude signal only if the level, an earlier
    // lead by the same seat or support for the suit explains it. Otherwise it is treated as
    // covered, which turns attitude into count.
    if (card_rank(a.lead_card) == RANK_ACE && a.strain != NOTRUMP) {
      const char* reason = "";
      bool explained = true;
      if (a.level >= 6) reason = "L6";
      else if (a.tricks_led[leader] > 0) reason = "LD2";
      else if (is_suit_lead_supported(suit, 0, leader)) reason = "SD";
      else explained = false;
      monitor_print(CH_DEBUG, " - can_lead_ace_without_king %c = %d (%s)\n", seat_letter(leader), explained, reason);
      if (!explained) covered = true;
    }
    // The opening lead has its own agreement; later leads by partner use the other pair of
    // settings.
    const bool first = a.trick == 0;
    const int kind = first ? s.ld : s.pa;
    const int flag = first ? s.lw : s.pw;
    if (kind == SIGNAL_ATTITUDE && !covered) {
      sit = {1, SIGNAL_ATTITUDE, flag, s.ma};
      return true;
    }
    if (kind == SIGNAL_COUNT || (kind == SIGNAL_ATTITUDE && covered)) {
      sit = {1, SIGNAL_COUNT, flag, s.mc};
      return true;
    }
    return false;
  }
  // Another seat led: the declaring side, or partner's opponents.
  if (s.dc == SIGNAL_SUIT_PREF) {
    int never_led = 0;
    for (int x = 0; x < 4; ++x) never_led += a.suit_led[x] == 0;
    // Needs a trump lead or a notrump contract, and exactly three suits not led in earlier tricks.
    // This suit is one of them, so exactly two remain as targets for set_pref_targets.
    if (!(trumps || a.strain == NOTRUMP) || never_led != 3) return false;
    sit = {2, SIGNAL_SUIT_PREF, 1, 1};
    return true;
  }
  if (s.dc == SIGNAL_COUNT) {
    sit = {2, SIGNAL_COUNT, 1, s.mc};
    return true;
  }
  return false;
}

namespace {

// The suit-preference targets of a follow to another seat's lead: the
// suits never led, spades first.
void set_pref_targets(suit_analysis& a) {
  for (int x = 3; x >= 0; --x) {
    if (x == a.suit || a.suit_led[x] != 0) continue;
    if (a.high_suit == NO_TARGET) a.high_suit = x;
    else a.low_suit = x;
  }
}

// Turns a rank into a signal kind. The limits are adjacent, so up to the nine a rank is either
// high or low, and preliminary remains for the ten and above.
int read_by_situation(const suit_analysis& a, const signal_situation& sit, int rank, int preliminary) {
  const int low = a.low_limit, high = a.high_limit;
  const bool is_high = high <= rank && rank <= RANK_NINE, is_low = rank <= low;
  switch (sit.kind) {
    case SIGNAL_ATTITUDE:
      if (sit.method == 3) {
        if (rank > RANK_NINE) return preliminary;
        // Ranks start at 0 for the two, so an odd rank is an odd spot: the seven is rank 5 and
        // encourages.
        return rank % 2 == 1 ? SIG_ODD_ENCOURAGES : SIG_EVEN_DISCOURAGES;
      }
      if (is_high) return sit.method == 1 ? SIG_HIGH_ENCOURAGES : SIG_HIGH_DISCOURAGES;
      if (is_low) return sit.method == 1 ? SIG_LOW_DISCOURAGES : SIG_LOW_ENCOURAGES;
      return preliminary;
    case SIGNAL_COUNT:
      if (is_high) return sit.method == 1 ? SIG_HIGH_EVEN : SIG_HIGH_ODD;
      if (is_low) return sit.method == 1 ? SIG_LOW_ODD : SIG_LOW_EVEN;
      return preliminary;
    case SIGNAL_SUIT_PREF:
      if (is_low) return SIG_PREF_LOW_NEUTRAL;
      if (is_high) return SIG_PREF_HIGH;
      return preliminary;
    default: return preliminary;
  }
}

// A lead that may ask partner for a ruff.
int read_lead(suit_analysis& a, int viewer, int player, int rank) {
  const int suit = a.suit, trump = a.strain;
  if (a.trick == 0 || trump == NOTRUMP || suit == trump || trump < 0 || trump > 3) return SIG_NONE;
  const int partner = partner_of(player);
  if (viewer == partner) {
    // The viewer is the partner and can count the cards directly: more than one in the suit, or no
    // trump, rules out a ruff.
    if (count_suit_cards(viewer, suit, false) > 1 || count_suit_cards(viewer, trump, false) == 0) return SIG_NONE;
  } else {
    const int slot = active_slot_of(partner);
    const bool void_in_trumps =
        slot >= 0 ? a.know->suit[slot][trump].max_len == 0 : count_suit_cards(partner, trump, false) == 0;
    // Expected lengths are in tenths, hence the factor 10 for a counted hand. One card gives 10
    // and passes; two give 20 and exceed 14.
    const int length = slot >= 0 ? a.know->suit[slot][suit].exp : 10 * count_suit_cards(partner, suit, false);
    if (void_in_trumps || length > 14) return SIG_NONE;
  }
  // The targets are the two suits besides the led one and trumps. With spades as trumps and a
  // diamond led, hearts are high and clubs low. They stay set even if the rank then gives no
  // signal.
  for (int x = 3; x >= 0; --x) {
    if (x == suit || x == trump) continue;
    if (a.high_suit == NO_TARGET) a.high_suit = x;
    else a.low_suit = x;
  }
  if (rank <= a.low_limit) return SIG_PREF_LOW_NEUTRAL;
  // Unlike a follow, a lead of the ten still counts as a high card here.
  if (a.low_limit < rank && a.high_limit <= rank && rank <= RANK_TEN) return SIG_PREF_HIGH;
  return SIG_NONE;
}

}  // namespace

// Returns the signal kind, or SIG_NONE for invalid input or a card without meaning. It has side
// effects: the viewer becomes the active player and is not switched back here, and a partner's
// signal is recorded.
int eval_suit_conv(int viewer, int player, int trick, int position, int card, signal_limits* limits) {
  if (!is_seat(viewer) || !is_seat(player) || !is_card(card)) return SIG_NONE;
  monitor_print(CH_PLAY_CHECK, "--> eval_suit_conv: me %c p %c - tr %d m %d - c %s\n", seat_letter(viewer),
                seat_letter(player), trick + 1, position, card_text(card));
  // Must precede the analysis, which keeps a pointer to the current knowledge.
  if (get_active_player() != viewer) set_active_player(viewer, 13);
  suit_analysis a;
  analyse_suit_play(a, player, card_suit(card), trick, position, nullptr);
  if (get_monitor_amount(CH_PLAY_KNOW) > 2)
    for (const signal_record& record : a.know->signals) trace_signal_record(CH_PLAY_KNOW, record);
  const int rank = card_rank(card), suit = card_suit(card);
  int result = SIG_NONE;
  if (position == 0) {
    result = read_lead(a, viewer, player, rank);
  } else {
    int preliminary = SIG_NONE;
    const bool led_suit = is_card(a.lead_card) && suit == card_suit(a.lead_card);
    if (rank >= RANK_TEN) {
      if (led_suit) {
        const int w = a.winning_card;
        // Winning with an honour that skips a rank denies the next lower one: the queen over the
        // ten (10 > 8 + 1) does, the queen over the jack does not.
        if (beats(card, w) && card_suit(w) == suit && rank > card_rank(w) + 1) preliminary = SIG_HONOUR_NO_LOWER;
        else if (!beats(card, w) && position == 2) preliminary = SIG_HONOUR_NO_HIGHER;
      } else if (suit != a.strain && a.times_led <= 1 && played_before(a, player) <= 2) {
        preliminary = SIG_HONOUR_NO_HIGHER;
      }
    }
    signal_situation sit;
    if (can_lead_ace_without_king(a, player, card, sit)) {
      if (sit.kind == SIGNAL_SUIT_PREF) set_pref_targets(a);
      result = read_by_situation(a, sit, rank, preliminary);
    } else {
      const int partner = partner_of(player);
      // Only a player's first discard in a side suit counts, and only if neither partner has led
      // that suit and it was led at most once.
      const bool discard = rank < RANK_TEN && suit != a.strain && !led_suit && is_card(a.lead_card) &&
                           a.led_by[player] == 0 && a.led_by[partner] == 0 && a.times_led <= 1 &&
                           a.played_off[player] == 0;
      const signal_conv& s = *get_signal_conv(side_of(player));
      const int discard_signal = a.strain == NOTRUMP ? s.dn : s.ds;
      if (discard && discard_signal == 1) {
        result = read_by_situation(a, {2, SIGNAL_SUIT_PREF, 1, 1}, rank, preliminary);
      } else if (discard && s.pa == SIGNAL_ATTITUDE) {
        result = read_by_situation(a, {1, SIGNAL_ATTITUDE, s.pw, s.ma}, rank, preliminary);
      } else if (discard && s.pa == SIGNAL_COUNT) {
        result = read_by_situation(a, {1, SIGNAL_COUNT, s.pw, s.mc}, rank, preliminary);
      } else {
        result = preliminary;
      }
    }
  }
  // Only partner's signals are recorded, not the viewer's own or those of the other side.
  if (result != SIG_NONE && side_of(viewer) == side_of(player) && viewer != player)
    know_signal_flag(player, suit, result, card);
  if (limits) *limits = {a.high_suit, a.middle_suit, a.low_suit, a.low_limit, a.high_limit};
  monitor_print(CH_PLAY_CHECK, "<-- signal = %s (%s)\n", signal_kind_abbrev(result, NO_CARD), analysis_text(a).c_str());
  return result;
}

// Writes the signal in the interface language and returns the same buffer; text that does not fit
// is cut off. A null buffer or size 0 writes nothing.
const char* signal_kind_text(char* buffer, size_t size, int player, int kind, int card) {
  if (!buffer || size == 0) return buffer;
  std::string text = std::string(card_text(card)) + ": ";
  // The count shown, and what is left of it after the cards played so far.
  auto count_text = [&](bool shown_odd) {
    int played = 0;
    if (is_card(card))
      for (int r = 0; r < 13; ++r) {
        const int c = make_card(r, card_suit(card));
        const char state = get_card_status(c);
        if (card_owner(c) == player && (state == 'P' || state == 'T')) ++played;
      }
    // Each card played flips the parity. If an odd count was shown and one card is gone, true !=
    // true gives even: five shown, four left.
    const bool now_odd = shown_odd != (played % 2 == 1);
    text += std::string(get_word(ROW_COUNT)) + " " + get_word(shown_odd ? ROW_ODD : ROW_EVEN) + " (" +
            get_word(ROW_NOW) + " " + get_word(now_odd ? ROW_ODD : ROW_EVEN) + ")";
  };
  switch (kind) {
    case SIG_HIGH_ENCOURAGES:
    case SIG_LOW_ENCOURAGES:
    case SIG_ODD_ENCOURAGES: text += std::string(get_word(ROW_ATTITUDE)) + " +"; break;
    case SIG_HIGH_DISCOURAGES:
    case SIG_LOW_DISCOURAGES:
    case SIG_EVEN_DISCOURAGES: text += std::string(get_word(ROW_ATTITUDE)) + " -"; break;
    case SIG_HIGH_EVEN:
    case SIG_LOW_EVEN: count_text(false); break;
    case SIG_HIGH_ODD:
    case SIG_LOW_ODD: count_text(true); break;
    case SIG_PREF_HIGH: text += std::string(get_word(ROW_SUIT)) + " " + get_word(ROW_HIGHER); break;
    case SIG_PREF_MIDDLE:
    case SIG_PREF_LOW_NEUTRAL: text += std::string(get_word(ROW_SUIT)) + " " + get_word(ROW_NEUTRAL); break;
    case SIG_PREF_LOW: text += std::string(get_word(ROW_SUIT)) + " " + get_word(ROW_LOWER); break;
    case SIG_HONOUR_NO_HIGHER: text += get_word(ROW_NO_HIGHER_EQUIV); break;
    case SIG_HONOUR_NO_LOWER: text += get_word(ROW_NO_LOWER_EQUIV); break;
    // Replaces the whole text, so the card written at the start is dropped too.
    case SIG_NONE: text = "::"; break;
    default: text = "??"; break;
  }
  std::snprintf(buffer, size, "%s", text.c_str());
  return buffer;
}
