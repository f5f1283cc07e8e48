// Player messages and the deal flow.
#pragma once

// Sends the numbered player message to seats 0, 1, 2 and 3 in turn, each
// routed by its seat kind; the results are dropped.
void send_player_msg_all(int msg, const char* text);
