// Deal records in the game log, in PBN or in plain form.
#pragma once

// The board header and all four hands of the deal just shown.
void log_full_deal();
// The board header and the one hand of the seat (4: none of the hands).
void log_one_hand(int seat);
// The players, the declarer, the contract and the auction.
void log_auction();
// The result, the score and the tricks; ends the deal record.
void write_play_and_result();
