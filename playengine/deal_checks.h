// The deal checks of the card choice: how well a sample deal agrees with the
// ranges, conditions and suit relations of the player's knowledge and with
// the cards played so far, the numbered check items that count their
// failures, and the hand summaries the conditions are evaluated on.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

struct rel_item;
struct sum_condition;

// ---- check items ---------------------------------------------------------------
// Item 0 is the unlikely play; each hidden slot s has 1 + 25 s to 25 + 25 s
// (1-6 the value tests, 10 controls, 11 aces); the i-th suit relation of
// slot s has 113 + 200 s + min(i, 199). The per-suit, signal, per-trick and
// below-top items have ranges of their own from 513 on, so no two checks
// share a count.
inline constexpr int ITEM_UNLIKELY = 0;
inline constexpr int ITEM_FEW_HCP = 1, ITEM_MANY_HCP = 2, ITEM_FEW_NT_TP = 3, ITEM_MANY_NT_TP = 4,
                     ITEM_FEW_TP = 5, ITEM_MANY_TP = 6, ITEM_CONTROLS = 10, ITEM_ACES = 11;
inline constexpr int ITEM_STOPPER = 0, ITEM_SUIT_CONTROL = 1, ITEM_HONOURS = 2, ITEM_SINGLETON = 3,
                     ITEM_DENIED = 4, SUIT_ITEM_KINDS = 5;
inline constexpr int RELATION_ITEMS = 200;
inline constexpr int FIRST_SUIT_ITEM = 513;
inline constexpr int FIRST_SIGNAL_ITEM = FIRST_SUIT_ITEM + 2 * 4 * SUIT_ITEM_KINDS;  // 553
inline constexpr int FIRST_TRICK_ITEM = FIRST_SIGNAL_ITEM + 2 * 4;                   // 561
inline constexpr int FIRST_BELOW_TOP_ITEM = FIRST_TRICK_ITEM + 2 * 13;               // 587
inline constexpr int DEAL_CHECK_ITEMS = FIRST_BELOW_TOP_ITEM + 13;                   // 600

// The item of a slot's value test (n 1 to 25).
int item_of_slot(int slot, int n);
// The item of the i-th suit relation of a slot.
int item_of_relation(int slot, int i);
// A per-suit knowledge item of a slot (kind ITEM_STOPPER .. ITEM_DENIED).
int item_of_suit(int slot, int suit, int kind);
// The signal check of a slot's suit, the play checks of a slot's trick, the
// tricks won below the top in a trick.
int item_of_signal(int slot, int suit);
int item_of_trick(int slot, int trick);
int item_below_top(int trick);

struct deal_check_item {
  uint16_t off;       // 0 while the item still rejects deals
  uint16_t failures;
};
const deal_check_item* get_deal_check_items();

// Clears the items and the deal statistics: at the start of every card
// choice and before the real deal is checked.
void reset_deal_checks();
// Whether an item still rejects deals; an item outside the table is off.
bool is_item_active(int item);
void count_item_failure(int item);
// Every tenth of the budget: switches off the items that reject most when
// too few of the attempts were accepted.
void check_impossible(int accepted, int attempts, int wanted, int budget);

// ---- hand summaries ---------------------------------------------------------------
// Lengths, trick values and points of a hand for the conditions. Lengths and
// trick values in tenths of a card, points on the suit-100 scale.
struct summary_suit {
  int len;     // the length class x 10 (from the length hand when given)
  int tricks;  // trick value x 10
  int points;
  int tp_low, tp_high;  // trump-point estimates with this suit as strain; -1 not yet
  int tp_first, tp_second;  // the partner values they were made with
};
struct deal_summary {
  summary_suit suit[4];
  int order[4];  // suits by length, longer first; equal lengths by trick value
  int points;
  int with_dist;
};

// A hand as 4 suits by 14 bytes (13 held flags by rank, then the count).
using suit_rows = uint8_t[4][14];

// With a length hand the length classes come from it (the hand as dealt for
// a hand that has played cards); without a hand only the totals and the order
// are made again from the stored suit values.
void eval_hand_summary(const suit_rows* hand, const suit_rows* lengths, deal_summary& out);
// The trump-point estimates of the hand with strain x, given the partner's
// two values per suit (min and expected length x 10); kept in the summary.
void eval_strain_tp(deal_summary& s, int strain, const int first[4], const int second[4]);

// Controls of a hand (ace 20, king 10, five more in a suit of six or more;
// the strain's ace and queen five more): the sum, and the best possible
// number, where a void counts 20 and a singleton 10 outside the strain.
struct control_count {
  int sum, best;
};
control_count count_controls(const suit_rows& hand, int strain);

// Conditions of the suit relations on a hand: 0 to 100, or in probability
// mode the signed excess over the value.
int is_cond(const suit_rows& hand, deal_summary& s, bool probability, const rel_item* relation, int code,
            int comparison, int value);
int eval_rel_item(const suit_rows& hand, deal_summary& s, const rel_item& relation);
// How likely the hand would rather have led y than x (0 to 100).
int lead_pref_prob(const suit_rows& hand, const deal_summary& s, int x, int y);

// ---- knowledge conditions of one suit or hand ---------------------------------------
// A check either holds, fails, or fails while the cards the seat may still
// hold already rule it out ("impossible before").
enum check_result { CHECK_OK = 0, CHECK_FAILED = 1, CHECK_IMPOSSIBLE = 2 };

// The cards a hidden seat held as dealt, the cards it has played itself, and
// the cards it might have held as far as the player can tell (its own and
// the other hidden hand's cards, less what that hand has played).
struct seat_cards {
  suit_rows dealt;
  suit_rows played;
  suit_rows possible;
};

// Aces (and key kings): the number of aces, less the minus suit's ace, plus
// the kings of the plus suits, is the condition's count or its alternative.
check_result check_aces(const seat_cards& c, const sum_condition& condition);
// Stopper codes 30 to 95: level n = 10 - code / 10 accepts the ace, king and
// one, queen and two, ... down to any n cards.
bool stopper_ok(const uint8_t* row, int code);
check_result check_stopper(const seat_cards& c, int suit, int code);
// Control kinds: 20 first round (ace or void), 10 second round (ace, king,
// singleton or void); other kinds ask nothing.
check_result check_suit_control(const seat_cards& c, int suit, int kind);
// The number x 10 of the suit's cards from the rank up lies in low .. high.
check_result honours_in_range(const seat_cards& c, int suit, int rank, int low, int high);

// The share of accepted deals (per cent x 2) above which a singleton honour
// the knowledge finds unlikely rejects a deal, when the knowledge names none.
inline constexpr int SINGLE_HONOUR_LIMIT = 20;

// ---- the deal checks -------------------------------------------------------------
// sample: the remaining cards of all hands; limits: the deal as dealt. Gives
// 0 to 100; with text the trace is handed back instead of printed.
int check_deal_limits(const uint8_t (&sample)[4][4][14], const uint8_t (&limits)[4][4][14], int player, bool skip,
                      bool may_switch_off, const char** text);

// Replays the tricks so far on the deal as dealt and judges every card of a
// seat the player cannot see: 100 before the opening lead, 0 when a card makes
// no sense with the deal. Trace lines go to text when it is given.
int unlikely_play_value(const uint8_t (&dealt)[4][4][14], int player, std::string* text);
// The factor of a trick won below the top: h the losing side's cards at the
// top of the suit, o the winning side's cards, z the top split between both
// hands with the winners' shorter holding a doubleton.
int below_top_factor(int h, int o, bool z);

