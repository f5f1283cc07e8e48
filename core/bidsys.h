// Bidding-system files and the conventions list.
#pragma once

#include <string>

void init_conv_list();
// Loads the bidding systems of both sides named by DEFAULT.BRS.
void load_default_bidding_systems(bool force);

// The conventions list.
bool add_conv(int n, const char* name);
bool set_conv_value(int n, bool from_installation, int value);
bool fix_conv(int n);
bool has_convlist();
// Configuration lines "<prefix>.<side> = <system>" of the sides whose system
// changed (all with force), and "<prefix>.val.<n> = <value>" of the
// conventions whose value differs from the installation's.
void conventions_to_config(const char* prefix, std::string& out, bool force);
void conv_values_to_config(const char* prefix, std::string& out);
// Rewrites DEFAULT.BRS with the systems of the sides asked for.
void write_bidding_defaults(bool side0, bool side1);
