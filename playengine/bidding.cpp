// The computer's bidding entry. Calls reach the auction from the user's
// bidding box and from prepared auction texts only; the entry answers the
// player messages of the auction without a call of its own.
#include "playengine/engine.h"

void find_bid(int, int, int, int) {}

void find_bid_mini(int seat, int receiver, int mode, int call) { find_bid(seat, receiver, mode, call); }
