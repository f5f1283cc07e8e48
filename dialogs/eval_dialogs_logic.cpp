/*
 * Turns game, convention, knowledge and monitor state into the button states and control texts of
 * four dialogs, and turns the states read back on Ok into choices or setter calls. Each dialog has
 * a set-up function whose result the window copies into its controls. The selection and monitor
 * dialogs also have functions that list the control ids to read, and these lists must cover what
 * the matching Ok function looks up. Control ids are computed from seats, suits and ranks, so the
 * arithmetic has to agree with the templates.
 */
#include "dialogs/eval_dialogs_logic.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/textformat.h"
#include "knowledge/card_signals.h"

namespace {


void add_text(control_texts& out, int id, const char* format, int value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  out.emplace_back(id, text);
}

// The leading decimal number of a text (an optional sign, then digits),
// held to lo..hi; none when the text does not begin with one.
bool leading_number(const char* text, long long lo, long long hi, long long* out) {
  const char* p = text;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  if (*p < '0' || *p > '9') return false;
  long long v = 0;
  // The magnitude may reach hi + 1 so that a range such as -32768..32767 keeps its lower end:
  // "-40000" saturates at 32768 and becomes -32768, while "40000" is cut to 32767 below.
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > hi + 1) v = hi + 1;  // saturate: no overflow whatever the length
  }
  if (negative) v = -v;
  *out = v < lo ? lo : v > hi ? hi : v;
  return true;
}

}  // namespace

// ---- evaluation selection ---------------------------------------------------

const char* eval_help_key(int options_kind) {
  return options_kind == EVAL_NO_OPTIONS ? "eval-select" : "eval-select-play";
}

bool eval_select_setup(bool own_hand_allowed, const int excluded_viewers[4], const int excluded_viewed[4],
                       control_states& c) {
  // The diagonal holds the pairs in which a seat views itself, such as 201 for seat 0 and 302 for
  // seat 1.
  if (!own_hand_allowed)
    for (int s = 0; s < 4; ++s) c.enable(eval_pair_button(s, s), false);
  for (int i = 0; i < 4; ++i) {
    if (is_seat(excluded_viewers[i]))
      for (int col = 0; col < 4; ++col) c.enable(eval_pair_button(excluded_viewers[i], col), false);
    if (is_seat(excluded_viewed[i]))
      for (int row = 0; row < 4; ++row) c.enable(eval_pair_button(row, excluded_viewed[i]), false);
  }
  return own_hand_allowed;
}

// The pair search stops at the first hit, because a set viewer also ends the outer loop. The
// option loop has no such stop, so a later button overrides an earlier one; 256 gives option 2.
// With nothing checked the result keeps NO_SEAT for both seats and option 0.
eval_choice eval_select_ok(const control_states& c, int options_kind) {
  eval_choice r;
  for (int row = 0; row < 4 && r.viewer == NO_SEAT; ++row)
    for (int col = 0; col < 4; ++col)
      if (c.checked(eval_pair_button(row, col))) {
        r.viewer = row;
        r.viewed = col;
        break;
      }
  if (options_kind != EVAL_NO_OPTIONS)
    for (int i = 0; i < 3; ++i)
      if (c.checked(EVAL_OPTIONS[i])) r.option = i + 1;
  return r;
}

std::vector<int> eval_select_buttons() {
  std::vector<int> ids;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) ids.push_back(eval_pair_button(row, col));
  ids.insert(ids.end(), std::begin(EVAL_OPTIONS), std::end(EVAL_OPTIONS));
  return ids;
}

// ---- hand evaluation --------------------------------------------------------

hand_eval_deal hand_eval_deal_current() {
  hand_eval_deal d{};
  for (int card = 0; card < 52; ++card) {
    d.status[card] = get_card_status(card);
    d.owner[card] = card_owner(card);
  }
  d.dummy = get_dummy();
  d.defending_side = get_defending_side();
  return d;
}

// The sign is written apart from the digits because integer division would lose it for small
// values: -5 has the whole part 0, yet must read "-0.5".
std::string tenths_display(int value) {
  const long v = value;
  const long a = v < 0 ? -v : v;
  char text[24];
  std::snprintf(text, sizeof text, "%s%ld.%ld", v < 0 ? "-" : "", a / 10, a % 10);
  return text;
}

control_texts hand_eval_texts(const play_know& record, const hand_eval_deal& deal, int viewer, int viewed) {
  control_texts out;
  if (!is_seat(viewer) || !is_seat(viewed)) return out;
  const int slot = know_slot_of(viewer, viewed);
  // A pair whose slot is neither 0 nor 1 has no entry to index in the record, so the list stays
  // empty and the controls keep their texts.
  if (slot < 0 || slot > 1) return out;
  const pb_hand& hand = record.hand[slot];
  // The limits are held in tenths and shown as whole points, rounded by adding 5: 114 gives 11 and
  // 115 gives 12. The expected value between them keeps its decimal.
  add_text(out, 112, "%d", (hand.hcp_min + 5) / 10);
  out.emplace_back(113, tenths_display(hand.exp_hcp));
  add_text(out, 114, "%d", (hand.hcp_max + 5) / 10);

  const bool defender = (viewed & 1) == deal.defending_side;
  // Signals are stored per defender, so -1 marks a viewed seat of the declaring side and skips the
  // signal texts further down.
  const int defense = defender ? player_to_defense(viewed) : -1;
  for (int icon = 0; icon < 4; ++icon) {
    const int s = SUIT_ICON_SUITS[icon];
    const int k = hand_eval_suit_offset(s);
    const pb_suit& suit = record.suit[slot][s];
    add_text(out, k + 201, "%d", suit.min_len);
    out.emplace_back(k + 202, tenths_display(suit.exp));
    add_text(out, k + 203, "%d", suit.max_len);
    for (int rank = 12; rank >= 0; --rank) {
      const int card = rank * 4 + s;
      // Only cards with status 'H' that belong to neither dummy nor the viewer get a probability.
      // Owner is compared with both seats, not with the viewed one, so a card of either unseen
      // hand is listed and the display does not reveal who holds it.
      if (deal.status[card] != 'H' || deal.owner[card] == deal.dummy || deal.owner[card] == viewer) continue;
      const char letter[2] = {rank_letter(rank), 0};
      // Columns run from the ace down, letter and probability 20 ids apart: the queen of hearts
      // (rank 10, k 100) fills 343 and 363. The ten is the one rank shown with two characters.
      out.emplace_back(k + 241 + (12 - rank), rank == 8 ? "10" : letter);
      add_text(out, k + 261 + (12 - rank), "%d", suit.prob[rank]);
    }
    // This test comes after the lengths and cards, which are wanted for either side; only the
    // signals are left out.
    if (defense < 0 || defense > 1) continue;
    for (int i = 0; i < SIGNALS_PER_SUIT; ++i) {
      const signal_entry& e = record.signals[defense].suits[s][i];
      if (e.kind == 0) continue;
      char text[64];
      // Signal controls are two ids apart, so entry i of diamonds (k 200) goes to 412 + 2 * i.
      out.emplace_back(k + 212 + 2 * i, signal_kind_text(text, sizeof text, viewed, e.kind, e.card));
    }
  }
  return out;
}

std::string hand_eval_caption(const char* format, int trick_nr, int viewer, int viewed) {
  char names[2][HAND_EVAL_NAME_SIZE];
  std::snprintf(names[0], sizeof names[0], "%s", seat_name(viewer));
  std::snprintf(names[1], sizeof names[1], "%s", seat_name(viewed));
  char caption[HAND_EVAL_CAPTION_SIZE];
  // The trick number is counted from 0, so 0 shows as trick 1. A null format yields an empty
  // format instead of being passed on.
  format_text_args(caption, sizeof caption, format ? format : "", {trick_nr + 1, names[0], names[1]});
  return caption;
}

// ---- training bidding conventions -------------------------------------------

bid_conv_view bid_conv_setup(int gstat) {
  bid_conv_view v;
  for (int n = 0; n < 4; ++n) {
    const char* name = get_conv_name(n);
    v.name[n] = name ? name : "";
    // A missing name and an empty one are treated alike, and neither gets a mark. bid_conv_ok
    // repeats the name test, so a hidden box cannot overwrite a stored value.
    if (!v.name[n].empty()) v.c.check(BID_CONV_BOXES[n], get_conv_value(n) != 0);
  }
  if (gstat == 3) v.c.enable(1, false);
  return v;
}

void bid_conv_ok(const control_states& c) {
  for (int n = 0; n < 4; ++n) {
    const char* name = get_conv_name(n);
    if (name && *name) set_conv_value(n, false, c.checked(BID_CONV_BOXES[n]) ? 1 : 0);
  }
}

// ---- monitor configuration --------------------------------------------------

std::string monitor_deal_text(int deal) {
  if (deal == -1) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%02d", deal);
  return text;
}

int read_monitor_deal(const char* text) {
  // A digit must come first, so a sign or a leading blank means all deals, just as an empty field
  // does.
  if (!text || *text < '0' || *text > '9') return -1;
  long long v = -1;
  leading_number(text, 0, INT_MAX, &v);
  return static_cast<int>(v);
}

int read_monitor_amount(const char* text) {
  long long v = 0;
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  // A text without a number leaves v untouched, so the amount stays 0.
  leading_number(text, -32768, 32767, &v);
  return static_cast<int>(v);
}

monitor_view monitor_setup() {
  monitor_view v;
  const int seat = get_monitor_player();
  // Seats 0-3 use buttons 91-94; any other stored value selects the button for all seats.
  v.c.check(is_seat(seat) ? 91 + seat : MONITOR_ALL_SEATS, true);
  v.texts.emplace_back(MONITOR_DEAL, monitor_deal_text(get_monitor_deal()));
  for (const monitor_row& row : MONITOR_ROWS) {
    int amount = 0;
    bool screen = false, log = false, error = false;
    get_monitor_entry(row.channel, &amount, &screen, &log, &error);
    add_text(v.texts, row.base + 1, "%d", amount);
    v.c.check(row.base + 2, screen);
    v.c.check(row.base + 3, log);
    v.c.check(row.base + 4, error);
  }
  return v;
}

namespace {
// Returns a pointer into the given list, valid only while that list lives unchanged. An absent
// field reads as empty, which means all deals or an amount of 0.
const char* field_text(const control_texts& texts, int id) {
  for (const auto& [field, text] : texts)
    if (field == id) return text.c_str();
  return "";
}
}  // namespace

void monitor_ok(const control_states& c, const control_texts& texts) {
  // Button 90 is not tested: without a checked seat button the value 255 remains, which
  // monitor_setup shows as all seats again.
  int seat = 255;
  for (int s = 0; s < 4; ++s)
    if (c.checked(91 + s)) seat = s;
  set_monitor_player(seat);
  set_monitor_deal(read_monitor_deal(field_text(texts, MONITOR_DEAL)));
  for (const monitor_row& row : MONITOR_ROWS)
    set_monitor_entry(row.channel, read_monitor_amount(field_text(texts, row.base + 1)), c.checked(row.base + 2),
                      c.checked(row.base + 3), c.checked(row.base + 4));
}

std::vector<int> monitor_buttons() {
  std::vector<int> ids = {90, 91, 92, 93, 94};
  // Offset 1 is the amount field, so it belongs to monitor_fields and the switches start at 2.
  for (const monitor_row& row : MONITOR_ROWS)
    for (int i = 2; i <= 4; ++i) ids.push_back(row.base + i);
  return ids;
}

std::vector<int> monitor_fields() {
  std::vector<int> ids = {MONITOR_DEAL};
  for (const monitor_row& row : MONITOR_ROWS) ids.push_back(row.base + 1);
  return ids;
}
