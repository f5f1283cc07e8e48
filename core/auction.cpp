/*
 * Keeps the record of one deal's auction and derives the contract from it. A call passes
 * make_call, which checks it, stores it in the next slot, updates the contract and moves the turn
 * on; each slot also keeps the contract as it stood before its call. The queries read that shared
 * record, finding a call's seat from its index and the dealer, so the dealer must be set before
 * reset_auction. In the Mini form the first four calls announce points and settle the declarer,
 * and one more call ends the auction. A second record holds one auction set aside.
 */
#include "core/auction.h"

#include <cstring>

#include "core/bridge.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"

namespace {

// Level 0 is what check_call_legal reads as no bid yet, and doubling 1 means undoubled. The strain
// 255 lies above the real strains, which is_jump_bid relies on for an opening bid.
constexpr contract_state EMPTY_CONTRACT = {NO_SEAT, 255, 0, 1};
// A multiple of four, so get_call_seat still gives the right seat for the calls that remain after
// a shift.
constexpr int SHIFT_CALLS = 20;  // the oldest calls dropped when the slots are full

// The empty auction with North to call, as it stands at load.
constexpr auction_record empty_auction() {
  auction_record a{};
  for (call_record& c : a.calls) c.before = EMPTY_CONTRACT;
  a.last_index = -1;
  a.seat_to_call = NORTH;
  a.contract = EMPTY_CONTRACT;
  for (auto& side : a.first_namer)
    for (int32_t& seat : side) seat = NO_SEAT;
  return a;
}

auction_record g_auction = empty_auction();
auction_record g_saved = empty_auction();
bool g_saved_held = false;

// The bid names buffer: nothing in the engine names bids yet, so it only
// knows whether it was set up and how many names it holds.
struct bid_names_t {
  bool ready = false;
  int count = 0;
};
bid_names_t g_bid_names;

bool in_auction(int index) { return index >= 0 && index <= g_auction.last_index; }

// Packs a call into one number: level 2 with kind 3 gives 2 * 16 + 3 = 35. A pass at level 0 is
// therefore equal to CALL_PASS itself.
int call_code(const call_record& c) { return c.level * 16 + c.kind; }

// A call that can enter the auction at all: a strain or kind 0-7 with a
// level 0-7, or in the Mini form one of the four point announcements.
bool well_formed(int level, int kind) {
  if (kind >= 0 && kind <= CALL_PASS && level >= 0 && level <= 7) return true;
  // last_index below 3 means that the call about to be made is one of the first four.
  return get_gmode() == GM_MINI && g_auction.last_index < 3 && kind >= 0 && kind <= 15 &&
         is_points_call_code(level * 16 + kind);
}

void refuse(bool messages, const char* text) {
  if (messages) monitor_print(CH_SYSERR, "%s", text);
}

// Mini form, after the four announcements: the side with more points
// declares, within it the seat that announced more (ties to the dealer and
// to the dealer's left-hand opponent); equal sides pass the deal out.
void settle_mini_declarer() {
  const int dealer = get_dealer();
  int points[4];
  // Index 0 is the dealer's announcement and 2 his partner's; 1 and 3 belong to the other side.
  // With 8, 14, 9, 9 the sums are 17 and 23, and as 9 is not more than 14, the dealer's left-hand
  // opponent declares.
  for (int i = 0; i < 4; ++i) points[i] = call_code_to_points(call_code(g_auction.calls[i]));
  const int ours = points[0] + points[2];
  const int theirs = points[1] + points[3];
  int declarer = NO_SEAT;
  if (ours > theirs) declarer = points[2] > points[0] ? partner_of(dealer) : dealer;
  else if (theirs > ours) declarer = points[3] > points[1] ? prev_seat(dealer) : next_seat(dealer);
  g_auction.contract.declarer = static_cast<int16_t>(declarer);
  // Leaving NO_SEAT as declarer is what makes is_auction_over true after four calls.
  if (declarer == NO_SEAT) return;
  // Replaces the turn that make_call has just set: the declarer makes the fifth call.
  g_auction.seat_to_call = declarer;
  if (get_gstat() <= GS_LAST_CARD) show_hand(13, partner_of(declarer), true);
}

}  // namespace

void reset_auction() {
  g_auction = empty_auction();
  g_auction.seat_to_call = get_dealer();
}

// A second call before the restore keeps the auction saved first and just clears the current one
// again.
void save_and_reset_auction() {
  if (!g_saved_held) {
    g_saved = g_auction;
    g_saved_held = true;
  }
  reset_auction();
}

void restore_saved_auction() {
  if (!g_saved_held) return;
  g_auction = g_saved;
  g_saved_held = false;
}

bool check_call_legal(int seat, int level, int kind, bool messages) {
  if (!well_formed(level, kind)) {
    if (messages) monitor_print(CH_SYSERR, "invalid call: level %d, kind %d\n", level, kind);
    return false;
  }
  // A call after the last pass would reopen a finished auction.
  if (is_auction_over()) {
    refuse(messages, "the auction is over\n");
    return false;
  }
  // In the Mini form no call is measured against an earlier one, so form and end of auction are
  // the whole test.
  if (get_gmode() == GM_MINI || kind == CALL_PASS) return true;
  const bool bid = kind <= NOTRUMP;
  if (bid && (level < 1 || level > 7)) {
    refuse(messages, "bid level out of range\n");
    return false;
  }
  const contract_state& c = g_auction.contract;
  if (c.level == 0) {
    if (bid) return true;
    refuse(messages, "DOUBLE/REDOUBLE requires an existing bid\n");
    return false;
  }
  if (kind == CALL_REDOUBLE) {
    // A redouble needs a doubled contract of the caller's own side; a double, below, needs an
    // undoubled one of the other side.
    if (c.doubling == 2 && side_of(seat) == side_of(c.declarer)) return true;
    refuse(messages, "REDOUBLE not possible\n");
    return false;
  }
  if (kind == CALL_DOUBLE) {
    if (c.doubling == 1 && side_of(seat) != side_of(c.declarer)) return true;
    refuse(messages, "DOUBLE not possible\n");
    return false;
  }
  // A higher strain may stay on the same level, an equal or lower one must go up. Over level 2 in
  // strain 1, level 2 in strain 2 is enough, but strain 1 or 0 needs level 3.
  if (kind > c.strain ? level >= c.level : level > c.level) return true;
  if (messages) monitor_print(CH_SYSERR, "bid level %d is not sufficient for this suit\n", level);
  return false;
}

bool make_call(int level, int kind, int annotation) {
  const int seat = g_auction.seat_to_call;
  const bool mini = get_gmode() == GM_MINI;
  if (!well_formed(level, kind)) {
    monitor_print(CH_SYSERR, "invalid call: level %d, kind %d\n", level, kind);
    return false;
  }
  if (is_auction_over()) {
    monitor_print(CH_SYSERR, "the auction is over\n");
    return false;
  }
  if (!mini) {
    // Doubles, redoubles and passes carry no level. Without the zero, is_auction_over would not
    // recognise a pass, as it compares the whole code.
    if (kind >= CALL_DOUBLE) level = 0;
    if (!check_call_legal(seat, level, kind, true)) return false;
  }
  int index = g_auction.last_index + 1;
  // The array has one slot more than AUCTION_SLOTS, for the contract after the last call. It is
  // moved too, since its before field belongs to the call entered next.
  if (index >= AUCTION_SLOTS) {
    // Drop the oldest calls; the slot after the last call moves with them.
    std::memmove(&g_auction.calls[0], &g_auction.calls[SHIFT_CALLS],
                 sizeof(call_record) * (AUCTION_SLOTS + 1 - SHIFT_CALLS));
    index -= SHIFT_CALLS;
    refresh_table();
  }
  g_auction.last_index = index;
  call_record& slot = g_auction.calls[index];
  slot.kind = static_cast<int16_t>(kind);
  slot.level = static_cast<int16_t>(level);
  slot.annotation = static_cast<int16_t>(annotation);

  contract_state& c = g_auction.contract;
  // The four announcements of the Mini form are not bids and leave the contract alone.
  if (!mini || index >= 4) {
    if (kind <= NOTRUMP) {
      // The declarer is whoever of the side named the strain first, not the last bidder: if a seat
      // bids strain 3 and its partner raises it, the first seat stays declarer.
      int32_t& namer = g_auction.first_namer[side_of(seat)][kind];
      if (namer == NO_SEAT) namer = seat;
      c.declarer = static_cast<int16_t>(namer);
      c.strain = static_cast<int16_t>(kind);
      c.level = static_cast<int16_t>(level);
      // A new bid cancels any double or redouble.
      c.doubling = 1;
    } else if (kind == CALL_DOUBLE) {
      c.doubling = 2;
    } else if (kind == CALL_REDOUBLE) {
      c.doubling = 4;
    }
  }
  // Recorded for the next call before it is made; is_jump_bid reads it later.
  g_auction.calls[index + 1].before = c;

  if (is_seat(seat) && get_seat_kind(seat) == SK_COMPUTER) wait_delay(1);
  show_auction_after(index, true);
  g_auction.seat_to_call = next_seat(seat);
  // Has to follow the change of turn above, because it sets the turn to the declarer.
  if (mini && index == 3) settle_mini_declarer();
  return true;
}

// The normal form needs at least four calls with the last three passed: a bid and three passes end
// it, as do four opening passes, but three opening passes do not. The Mini form ends with the
// fifth call, or with the fourth when nobody declares.
bool is_auction_over() {
  const int last = g_auction.last_index;
  if (get_gmode() == GM_MINI) return last > 3 || (last == 3 && g_auction.contract.declarer == NO_SEAT);
  if (last <= 2) return false;
  for (int i = last - 2; i <= last; ++i)
    if (call_code(g_auction.calls[i]) != CALL_PASS) return false;
  return true;
}

void set_last_call_mark(int mark) {
  const int last = g_auction.last_index;
  if (last < 0) return;
  call_record& c = g_auction.calls[last];
  // An annotation other than none or a plain alert is kept, and an unchanged mark is not drawn
  // again.
  if ((c.annotation != ANN_NONE && c.annotation != ANN_ALERT) || c.annotation == mark) return;
  c.annotation = static_cast<int16_t>(mark);
  show_alerted_call(last);
}

void set_call_mark_of_seat(int seat, int mark) {
  const int last = g_auction.last_index;
  // The last four calls come from four different seats, so at most one matches. With fewer calls
  // the search starts at 0, and in an empty auction it does not run.
  for (int i = last - 3 < 0 ? 0 : last - 3; i <= last; ++i) {
    if (get_call_seat(i) != seat) continue;
    g_auction.calls[i].annotation = static_cast<int16_t>(mark);
    if (mark & (ANN_ALERT | ANN_STOP)) show_alerted_call(i);
  }
}

int get_bidder() { return g_auction.seat_to_call; }
void set_bidder(int seat) { g_auction.seat_to_call = seat; }

int get_last_caller() {
  // After the fourth announcement the turn has jumped to the declarer, so the seat before it need
  // not be the last caller. The fourth caller sits just before the dealer.
  if (get_gmode() == GM_MINI && g_auction.last_index == 3 && g_auction.contract.declarer != NO_SEAT)
    return prev_seat(get_dealer());
  return prev_seat(g_auction.seat_to_call);
}

int get_last_call_index() { return g_auction.last_index; }

// A negative index reads as a pass, one beyond the last call as NO_CALL.
int get_call(int index) {
  if (index < 0) return CALL_PASS;
  if (!in_auction(index)) return NO_CALL;
  return call_code(g_auction.calls[index]);
}

// The mask wraps round the four seats: with dealer 2, call 5 belongs to seat 7 & 3 = 3.
int get_call_seat(int index) { return (index + get_dealer()) & 3; }

bool call_has_alert(int index) { return in_auction(index) && (g_auction.calls[index].annotation & ANN_ALERT); }
bool call_has_stop(int index) { return in_auction(index) && (g_auction.calls[index].annotation & ANN_STOP); }
bool call_has_alert_n(int index) { return in_auction(index) && g_auction.calls[index].annotation == ANN_ALERT_N; }
bool call_has_stop_n(int index) { return in_auction(index) && g_auction.calls[index].annotation == ANN_STOP_N; }

bool is_jump_bid(int index) {
  if (!in_auction(index) || get_gmode() == GM_MINI) return false;
  const call_record& c = g_auction.calls[index];
  if (c.kind < 0 || c.kind > NOTRUMP) return false;
  const int level_before = c.before.level;
  if (c.level <= level_before) return false;
  // Before any bid the level is 0, so an opening at level 2 is a jump. One at level 1 is not,
  // since strain 255 is not below its kind.
  if (c.level > level_before + 1) return true;
  // One level up is a jump when the level before would have sufficed.
  return c.before.strain < c.kind;
}

int get_earlier_call(int seat, int offset) {
  if (offset < 0 || offset > 3) return NO_CALL;
  // Offset 0 is meant as the seat's previous call and 3 as the call just before its turn. With
  // last_index 6, the seat to call gets indexes 3 to 6; the seat that made call 6 gets 2 to 5.
  const int back = seat == g_auction.seat_to_call ? 3 : 4;
  const int index = g_auction.last_index - back + offset;
  // Tested here because get_call would answer a negative index with a pass.
  return index < 0 ? NO_CALL : get_call(index);
}

int get_bid_round(int seat) {
  // With last_index 3 the seat to call is in round 4 / 4 + 1 = 2, the others still in 3 / 4 + 1 =
  // 1. In an empty auction -1 / 4 truncates to 0, so they too get round 1.
  return (g_auction.last_index + (seat == g_auction.seat_to_call ? 1 : 0)) / 4 + 1;
}

int get_declarer() { return g_auction.contract.declarer; }

// Like the other contract setters, changes one field of the current contract; the recorded calls
// and first_namer stay as they are.
void set_declarer(int seat) {
  if (!is_seat(seat) && seat != NO_SEAT) {
    monitor_print(CH_SYSERR, "invalid declarer <%d>\n", seat);
    return;
  }
  g_auction.contract.declarer = static_cast<int16_t>(seat);
}

int get_contract_strain() { return g_auction.contract.strain; }

void set_contract_strain(int strain) {
  if ((strain < CLUBS || strain > NOTRUMP) && strain != 255) {
    monitor_print(CH_SYSERR, "invalid contract strain %d\n", strain);
    return;
  }
  g_auction.contract.strain = static_cast<int16_t>(strain);
}

int get_contract_level() { return g_auction.contract.level; }

void set_contract_level(int level) {
  if (level < 0 || level > 7) {
    monitor_print(CH_SYSERR, "invalid contract level %d\n", level);
    return;
  }
  g_auction.contract.level = static_cast<int16_t>(level);
}

int get_contract_doubled() { return g_auction.contract.doubling; }

void set_contract_doubled(int doubling) {
  if (doubling != 1 && doubling != 2 && doubling != 4) {
    monitor_print(CH_SYSERR, "invalid contract doubling %d\n", doubling);
    return;
  }
  g_auction.contract.doubling = static_cast<int16_t>(doubling);
}

// Level 3 needs 9 tricks; with no contract the result is 6, not 0.
int get_contract_tricks() { return g_auction.contract.level + 6; }

int get_dummy() {
  const int declarer = g_auction.contract.declarer;
  return is_seat(declarer) ? partner_of(declarer) : NO_SEAT;
}

// Without a declarer this gives 1 and get_defending_side 0, which look like real sides;
// get_declarer tells the cases apart.
int get_declaring_side() {
  const int declarer = g_auction.contract.declarer;
  return is_seat(declarer) ? side_of(declarer) : 1;
}

int get_defending_side() {
  const int declarer = g_auction.contract.declarer;
  return is_seat(declarer) ? side_of(next_seat(declarer)) : 0;
}

void init_bid_names() {
  g_bid_names.ready = true;
  g_bid_names.count = 0;
}

void clear_bid_names() { g_bid_names.count = 0; }

// Unlike reset_auction, leaves North to call whoever deals, and drops the saved auction as well.
void reset_auction_for_test() {
  g_auction = g_saved = empty_auction();
  g_saved_held = false;
  g_bid_names = bid_names_t{};
}
