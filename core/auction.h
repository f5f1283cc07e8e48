// Auction and contract: the calls of the current deal, their legality, the
// contract that follows from them, the point announcements of the Mini form,
// the alert and stop marks of calls, and one saved copy of the auction.
#pragma once

#include <cstdint>

// Declarer (255 none), strain (255 none), level (0 none) and doubling
// (1 plain, 2 doubled, 4 redoubled).
struct contract_state {
  int16_t declarer;
  int16_t strain;
  int16_t level;
  int16_t doubling;
};

// Call annotations.
inline constexpr int ANN_NONE = 0, ANN_ALERT = 1, ANN_ALERT_N = 3, ANN_STOP = 8, ANN_STOP_N = 10;

struct call_record {
  int16_t kind;        // strain 0-4, 5 double, 6 redouble, 7 pass; low four bits of a point announcement
  int16_t level;       // 1-7 for a bid, 0 otherwise; a point announcement's code shifted right by four
  int16_t annotation;  // ANN_*
  contract_state before;
};

inline constexpr int AUCTION_SLOTS = 60;  // calls 0-59; one more slot carries the contract after call 59

struct auction_record {
  call_record calls[AUCTION_SLOTS + 1];
  int32_t last_index;    // -1 for an empty auction
  int32_t seat_to_call;
  contract_state contract;
  int32_t first_namer[2][5];  // by side and strain: the seat that first bid it; 255 none
};

// Point announcements of the Mini form: 192 + points (0-40).
inline constexpr int POINTS_CALL_FIRST = 192, POINTS_CALL_LAST = 232;

void reset_auction();
void save_and_reset_auction();
void restore_saved_auction();
bool check_call_legal(int seat, int level, int kind, bool messages);
bool make_call(int level, int kind, int annotation);
bool is_auction_over();
void set_last_call_mark(int mark);
void set_call_mark_of_seat(int seat, int mark);

int get_bidder();
void set_bidder(int seat);
int get_last_caller();
int get_last_call_index();
int get_call(int index);
int get_call_seat(int index);
bool call_has_alert(int index);
bool call_has_stop(int index);
bool call_has_alert_n(int index);
bool call_has_stop_n(int index);
bool is_jump_bid(int index);
int get_earlier_call(int seat, int offset);
int get_bid_round(int seat);

int get_declarer();
void set_declarer(int seat);
int get_contract_strain();
void set_contract_strain(int strain);
int get_contract_level();
void set_contract_level(int level);
int get_contract_doubled();
void set_contract_doubled(int doubling);
int get_contract_tricks();
int get_dummy();
int get_declaring_side();
int get_defending_side();

// The bid names buffer of engine memory: set up once, emptied at each deal.
void init_bid_names();
void clear_bid_names();

void reset_auction_for_test();
