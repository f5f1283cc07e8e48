// Start-up and shut-down of the engine: the start switches of the command
// line, the two configuration passes around the user folder, the game log,
// engine memory, the card state and the seats at start; the product suffix
// and abbreviation that name the user folder; the batch-mode switch.
#pragma once

// Prepares the engine before any window exists:
//   switches from argv[1] on (/q log off, /v checked lesson files, /i forced
//   first-start configuration, /a skips the next argument, /l /lb /lp /s /sb
//   /sp start-switch bits, /n with a number), the installation's
//   V-INIT.CFB, the user folder <Documents>\BRIDGE-<suffix> with CONFIG, DATA
//   and NOTE.TXT, the game log, engine memory, the card state, the seat
//   kinds (South Human), dealer North, no vulnerability, then the user's
//   V-AUTO.CFB and V-PREFER.CFB.
// Returns 0 after a clean start-up. Returns 1 when V-INIT.CFB could not be
// read (start-up still completes with the built-in settings) or when engine
// memory could not be set up (start-up stops there).
int start_up(int argc, const char* const* argv);
// Prints the pool statistics and closes the game log and the trace file (an
// empty trace file is removed). Acts on its first call only; returns 0.
int shut_down();

// The installation folder ("." while the program runs from it).
const char* get_install_dir();
// The user's data folder ("." until start-up has made it ready).
const char* get_user_dir();
// The start switches of the command line: 0x1 /l or /lb, 0x2 /s or /sb,
// 0x4 /lp, 0x8 /sp.
int get_start_switches();
// The number of the switch /n (2 when it has none); nothing else reads it.
int get_start_number();
// Batch mode is never on: every caller takes the interactive path.
bool is_batch_mode();
// The product suffix that names the user folder and the conventions list:
// the configured suffix, else the abbreviation.
const char* get_product_suffix();
// The first three characters, upper-cased; an empty text leaves the suffix
// unset.
void set_product_suffix(const char* text);
// The abbreviation takes the first three characters, upper-cased. With a
// '+' as fourth character and three more after it ("abc+xyz"), the prefix of
// the hand-evaluation lines takes the fifth and sixth characters ("XY");
// otherwise the first two of the abbreviation. An empty text changes nothing.
void set_abbrev(const char* text);
const char* get_product_abbrev();
const char* get_eval_line_prefix();

// Puts the module back to its state at load.
void reset_startup_for_test();
