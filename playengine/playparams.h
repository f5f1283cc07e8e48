// Play-rule parameters: the 120 named weights of the plausibility rules and
// of the simulation's rule scoring, each with a built-in default and one
// value per partnership (North-South, East-West).
//
// Values come from the defaults, from play-rule files in the folder
// "playrule" and from single configuration lines; they stay for the rest of
// the run. The engine selects a side before each computation, and every
// lookup then returns that side's value.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int PLAY_PARAM_COUNT = 120;  // index 0 "NUL" to 119 "NEW"
inline constexpr int PARAM_MOD_MAX = 12;      // pairs of a param_mod_list

// The simulation's record of fired rules: a count, then up to 12 pairs of a
// parameter index and a signed value.
struct param_mod_pair {
  int16_t index;
  int16_t value;
};
struct param_mod_list {
  int32_t count;
  param_mod_pair mods[PARAM_MOD_MAX];
};

// Sets the North-South value (side 0) or the East-West value (any other
// side) of the parameter with exactly this name. false (and a Syserr line)
// for an unknown name. The value is kept in 16 bits.
bool set_one_param_value(int side, const char* name, int value);

// Reads a play-rule file "playrule/<name>". Only a plain file name is
// accepted (no '/', '\', ':' and no ".."); any other is refused with a
// Syserr line. false when the name is refused or the file cannot be opened
// (the open-failure message is shown then); unknown parameter names in the
// file are reported and skipped.
bool load_param_file(const char* name);

// The configuration key `parameter`.<key2>[.<key3>] = value: a second key
// word beginning with 'F' loads the play-rule file named by the value; one
// beginning with the North or East seat letter (of the current language or
// of English) sets that side's value of the parameter named by key3 to the
// value read as a decimal number. false for any other second key word.
bool set_param_from_config(const char* key2, const char* key3, const char* value);

// Selects the North-South column for side 0, the East-West column otherwise.
void select_param_side(int side);

// The value of the selected column for an index from 1 to 119; any other
// index prints a Syserr line and gives 0.
int get_play_param(int index);
const char* play_param_name(int index);  // "???" beyond the table

// Appends the parameters 1 to 118 whose values differ from their defaults,
// for the head of the game log ("<mark>Params     :" and continuation lines
// of four entries). Returns the number of lines begun; 0 when none differs.
int print_params(std::string& out, char mark);

// Prints the pairs of the list as "<name> <value> " on the trace channel.
void print_param_mods(int channel, const param_mod_list& list);
// The sum of the values of the list; pairs with an invalid index are left
// out and reported on Syserr.
int32_t sum_param_mods(const param_mod_list& list);

// Every value back to its default and North-South selected.
void reset_playparams_for_test();
