// Game state, seats and views.
#pragma once

int get_gstat();
int get_gmode();
int get_seat_kind(int seat);
int get_hand_view(int seat);
void set_demand_open_seat(int seat);
int get_demand_open_seat();
void set_gstat(int s);
void set_gmode(int form);
void set_seat_kind(int seat, int kind, char letter);
