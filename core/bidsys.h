// Bidding-system files and the conventions list.
#pragma once

void init_conv_list();
// Loads the bidding systems of both sides named by DEFAULT.BRS.
void load_default_bidding_systems(bool force);
