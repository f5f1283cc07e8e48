// Bidding-system files and the conventions list.
#pragma once

void init_conv_list();
