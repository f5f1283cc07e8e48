// Player messages and the deal flow.
#pragma once

// Sends the numbered player message to seats 0, 1, 2 and 3 in turn, each
// routed by its seat kind; the results are dropped.
void send_player_msg_all(int msg, const char* text);

// Resets the engine for a new deal: the deal record still open in the game
// log ends, the tricks are emptied and every card goes back to not dealt
// (its owner kept unless reset_cards); with next_board the dealer and the
// vulnerability move on; with redraw the deal display is emptied.
void reset_deal(bool reset_cards, bool next_board, bool redraw);

// During the play: whether declarer took dummy's seat kind, and that seat
// (255 while it did not).
bool is_declarer_kind_swapped();
int get_swapped_declarer();
