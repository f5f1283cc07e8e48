// Auction and contract.
#pragma once

void reset_auction();
void init_bid_names();
void clear_bid_names();
int get_declarer();
int get_contract_strain();
int get_contract_level();
int get_dummy();
int get_declaring_side();
void set_declarer(int seat);
void set_contract_strain(int strain);
void set_contract_level(int level);
