// Bidding-system files and the conventions list.
//
// Each side (0 North-South, 1 East-West) plays a named bidding system, the
// file CONFIG/BIDSYS/<name>.RCE below the installation folder, which
// switches conventions on by name. Which conventions exist is given by the
// conventions list: the file CONFIG/BIDSYS/CONVLIST.<product suffix>, or,
// when that file is missing, the lines conv.bidding.name.<n> of V-INIT.CFB.
// CONFIG/BIDSYS/DEFAULT.BRS names the systems both sides play unless the
// user chooses others.
//
// Files:
// - <name>.RCE: a line whose first character is '1', 'Y' or 'y' and that
//   holds at least one more character after its separator (the second
//   character) switches on the convention named by the rest of the line.
//   Every other line is ignored here; a ".description" line describes the
//   system (read_file_description).
// - DEFAULT.BRS: an optional leading '#' line, then a word and a system name
//   for side 0 (the word begins with 'N') and for side 1 (the word begins
//   with 'E'); written as "N/S <name>" and "E/W <name>".
// - CONVLIST.<suffix>: one convention name a line; empty lines and lines
//   beginning with '#' or '*' are skipped.
//
// System names that come from DEFAULT.BRS or from the dialogs become paths
// only when they are plain names (is_plain_system_name) of at most
// BIDSYS_NAME_MAX characters.
#pragma once

#include <cstddef>
#include <string>

inline constexpr int CONV_NAME_MAX = 47;    // characters of a convention name
inline constexpr int BIDSYS_NAME_MAX = 32;  // characters of a bidding-system name
inline constexpr const char* DEFAULT_BIDSYS_NAME = "F-FOR-2012";

// States of a convention entry: 0 or 1 the installation's default value,
// then fixed, switched by a lesson, and hidden (a lesson entry of a past
// section).
inline constexpr int CONV_DEFAULT_OFF = 0, CONV_DEFAULT_ON = 1, CONV_FIXED = 2,
                     CONV_SWITCHED = 3, CONV_HIDDEN = 4;

// ---- paths and names ---------------------------------------------------------
// "<install_dir>\CONFIG\BIDSYS\<name>.RCE" into buffer (PATH_BUFFER bytes).
// False, with the buffer empty, when the path does not fit. The name is
// taken as it stands ("*" lists the systems); callers check names that come
// from outside with is_plain_system_name first.
bool make_bidsys_path(char* buffer, const char* name);
// A name that stays inside the folder: not empty, no '/', '\' or ':' and no
// "..", at most BIDSYS_NAME_MAX characters.
bool is_plain_system_name(const char* name);

// ---- the conventions list --------------------------------------------------------
// Reads CONVLIST.<product suffix> once (at the set-up of engine memory) and
// appends its names with add_conv; sets has_convlist when the file opens.
void load_convlist();
bool has_convlist();
// Appends the n-th convention of the list; false with a Syserr line when n
// is not the number of conventions added so far or the name has 48
// characters or more.
bool add_conv(int n, const char* name);
// Conventions offered to the user: those added by add_conv less the fixed.
int get_conv_count();
const char* get_conv_name(int n);  // "" when there is no entry n or it is fixed
int get_conv_value(int n);         // 0 when there is no entry n
// Sets entry n's value. A value from the installation's file also makes it
// the entry's default (state 0 or 1); any other makes a hidden lesson entry
// switched again. False when there is no entry n.
bool set_conv_value(int n, bool from_installation, int value);
// Fixes entry n (no longer offered). False when there is no entry n.
bool fix_conv(int n);
// The first entry whose name equals name without regard to case; -1 when
// there is none or it is hidden.
int find_conv(const char* name);
// A lesson's switch command: the index of the entry to switch, -1 when the
// name belongs to a list convention or has 48 characters or more.
int add_switch_conv(const char* name);
// End of a lesson section: the lesson entries are hidden.
void hide_switch_convs();
// "mit VG" or "ohne VG" when no conventions list is loaded and the entry
// "mit-Versuchsgeboten" exists; "" otherwise.
const char* get_trial_bid_text(std::string& out);

// ---- bidding systems of the two sides ----------------------------------------------
// Names both sides' systems from DEFAULT.BRS ("F-FOR-2012" without one) and
// reads their files; only with a conventions list, and only while side 0
// has no system yet unless forced.
void load_default_bidding_systems(bool force);
// Makes name the side's system and reads its values; true at once when it
// is already the side's system and force is false. False with a Syserr line
// when the name is not a plain name or the file is missing (the latter also
// shows text 74).
bool load_bidding_conventions(int side, const char* name, bool force);
const char* get_conventions_name(int side);  // "" before any system is named
// "<side>: <system name>", or the description of the system's file.
const char* conventions_label(int side, std::string& out, bool with_description);
// Rewrites DEFAULT.BRS with the systems of the sides asked for (the other
// side's line stays); only with a conventions list. Shows text 74 when the
// file cannot be written; the old file then stays as it was.
void write_bidding_defaults(bool side0, bool side1);

// After the bidding-system dialog: whether the step restarts (command 1301),
// which it does when a side's system changed before the deal was over.
bool bidding_change_restarts_step(bool changed, int gstat);

// ---- configuration lines ------------------------------------------------------
// "<prefix>.N/S = <system>" and "<prefix>.E/W = <system>" of the sides whose
// system changed (both with force); only with a conventions list.
void conventions_to_config(const char* prefix, std::string& out, bool force);
// "<prefix>.val.<n> = <value>" of the conventions whose value differs from
// the installation's default; only without a conventions list.
void conv_values_to_config(const char* prefix, std::string& out);

// A copy of text into out (size bytes), cut to fit.
char* copy_string(char* out, size_t size, const char* text);

// Frees the list and forgets both systems.
void reset_bidsys_for_test();
