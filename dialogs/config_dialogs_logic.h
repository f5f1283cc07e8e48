// The logic of the lead and signal conventions, playing strength, sound
// settings and first-start configuration dialogs, free of windows: the
// views and button states at set-up, what Ok writes, what the run functions
// compare and post, the speed test's proposals and the first-start steps.
// The window classes (config_dialogs_window.cpp) only move states in and
// out of their controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands.h"
#include "dialogs/dialog_logic.h"
#include "knowledge/conventions.h"
#include "playengine/strength.h"

// ---- lead conventions (templates 15, 16, 17) --------------------------------
inline constexpr int LEAD_VIEW_OVERVIEW = 0, LEAD_VIEW_TEXTS = 1, LEAD_VIEW_TRAINING = 2;
// The view of the configuration value screen.train_leadconv.
int lead_conv_view(int train_leadconv);
int lead_conv_template(int view);

// The four records, side by kind (0 North-South, 1 East-West; 0 suit, 1
// notrump).
struct lead_conv_set {
  lead_conv rec[2][2];
};
lead_conv_set lead_conv_current();
bool same_lead_conv(const lead_conv& a, const lead_conv& b);

void lead_conv_setup(int view, const lead_conv_set& records, control_states& c);
// The ids that Ok reads in the training view.
inline constexpr int LEAD_TRAIN_LN4 = 129, LEAD_TRAIN_LN5 = 133, LEAD_TRAIN_LN2 = 125, LEAD_TRAIN_NT_LN4 = 130;
// Ok: in the training view stores the North-South suit record with the
// length lead of the checked button; the other views write nothing.
void lead_conv_ok(int view, const control_states& c);
// After the dialog: CM_REPEATQUIZ when it ended with Ok and a record
// differs from the copy taken before, else 0.
int lead_conv_after(int result, const lead_conv_set& before);

// ---- signal conventions (templates 18, 19, 20) ------------------------------
inline constexpr int SIGNAL_VIEW_EDIT = 0, SIGNAL_VIEW_ATTITUDE = 1, SIGNAL_VIEW_NS = 2,
                     SIGNAL_VIEW_ATTITUDE_NS = 3, SIGNAL_VIEW_READ_ONLY = 9;
int signal_conv_template(int view);
bool same_signal_conv(const signal_conv& a, const signal_conv& b);
// Every button of both sides that some view shows, for Ok to read.
std::vector<int> signal_conv_buttons();
// Set-up of the two working copies. The read-only view also gives Ok text 47
// and hides Cancel (the window does that).
void signal_conv_setup(int view, const signal_conv work[2], control_states& c);
// Ok into the working copies; nothing in the read-only view.
void signal_conv_ok(int view, const control_states& c, signal_conv work[2]);
// After the dialog: with Ok stores both working copies, and when either
// differs from its reference copy refreshes the status bar and returns
// CM_REPEATQUIZ; else 0.
int signal_conv_after(int result, const signal_conv work[2], const signal_conv reference[2]);

// ---- playing strength (template 25) -----------------------------------------
inline constexpr int STRENGTH_DIALOG_ID = 25;
inline constexpr int STRENGTH_BOX = 103, MEMORY_BOX = 104, STRENGTH_T_CHECK = 110, SPEED_TEST_BUTTON = 102;
inline constexpr int STRENGTH_VALUES[12] = {24, 27, 30, 36, 42, 48, 54, 60, 72, 84, 96, 120};
// Cheating modes by radio button 130-136.
inline constexpr int CHEATING_BUTTONS[7] = {130, 131, 132, 133, 134, 135, 136};
inline constexpr int CHEATING_OF_BUTTON[7] = {0, 6, 1, 2, 3, 4, 5};
// What Ok reads of the two boxes, with its terminating zero.
inline constexpr int STRENGTH_TEXT_READ = 64, MEMORY_TEXT_READ = 16;

struct list_entries {
  std::vector<std::string> rows;
  int selected = -1;
};
// The strength as the box shows it: the number alone for a default record,
// else with its c, q and r parts.
std::string strength_box_text(const strength_rec& r);
// The twelve values, and the record's own text as a thirteenth row when it
// is none of them.
list_entries strength_entries(const strength_rec& r);
// "8 MB" to "96 MB" of models 1-5, the current model selected.
list_entries memory_entries(int model);
// The first row that begins with the text, case-insensitively; -1 for none.
int select_prefix(const std::vector<std::string>& rows, const std::string& prefix);

// Set-up of the check box and the cheating buttons. With a first-start mode
// only mode 0 stays selectable.
void strength_setup(const strength_rec& r, int cheating, int init_config_mode, control_states& c);
// A first-start mode hides Cancel and Help; a first start or a
// configuration-only start runs the speed test at set-up.
bool strength_hides_cancel(int init_config_mode);
bool strength_tests_at_setup(int init_config_mode);
// Ok: memory model, both sides' strength and t, the cheating mode, the
// status bar. A memory text without a leading number keeps the model.
void strength_ok(const char* memory_text, const char* strength_text, bool t_checked, const control_states& c);

// The speed test.
const char* strength_proposal(long t2);  // t2 < 0: the second run was skipped
int memory_model_of_total(uint64_t bytes);
struct speed_test_result {
  long t1 = 0;
  long t2 = -1;  // -1: skipped
  const char* proposal = "24";
  int memory_model = 1;
};
// Runs the two write loops on a 1 MB buffer, timed by the clock, and reads
// the total memory.
speed_test_result measure_machine_speed();
// The clock of the speed test (the platform's tick count when null).
void set_speed_test_clock(uint32_t (*ticks)());
// Test hooks: the next speed test's tick differences (t2 < 0 leaves the
// second run's out), and the total memory the tests read (0: the real one).
void set_next_speed_test(long t1, long t2);
void set_total_memory_override(uint64_t bytes);
void reset_speed_test_for_test();

// ---- sound settings (template 86) -------------------------------------------
inline constexpr int SOUND_DIALOG_ID = 86;
inline constexpr int SOUND_MODE_BUTTONS[4] = {130, 131, 132, 133};
inline constexpr int SOUND_PLAYED = 134, SOUND_METHOD_2 = 135, SOUND_USE_MP3 = 136;
inline constexpr int SOUND_TEST = 101, SOUND_TEST_REPORT = 102;
// Set-up; false for 136 when no MP3 sounds are installed (it is hidden).
bool sound_setup(control_states& c);
// A test with the dialog's choices, put back afterwards; 134 shows whether
// the sound played. report 1 sends the player's traces to Syserr.
void sound_test(int report, control_states& c);
// Ok: explain mode, sound method, MP3 use (a hidden 136 reads as clear),
// then the login sound check.
void sound_ok(const control_states& c);

// ---- first-start configuration (template 60) --------------------------------
inline constexpr int INIT_CONFIG_DIALOG_ID = 60;
inline constexpr int INIT_CONFIG_LINES[5] = {11, 12, 13, 14, 15};
struct init_config_texts {
  int text[5] = {0, 0, 0, 0, 0};  // numbered texts of lines 11-15; 0 keeps the template's
  bool last_blank = false;        // line 15 as three blanks
  bool cancel_shown = true;
};
init_config_texts init_config_lines(int mode, int explain_mode);
struct dialog_place {
  int x, y;
};
// Where the dialog goes on a screen of W x H: centred a little left of
// the middle, a third down; never above the screen's top.
dialog_place init_config_place(int screen_w, int screen_h, int w, int h);

struct init_config_steps {
  bool sound, bidding_system, strength;
};
init_config_steps init_config_plan(int mode, int skip_sound, int skip_strength, bool convlist);

// What Ok runs on the window side, in order.
class init_config_actions {
 public:
  virtual ~init_config_actions() = default;
  virtual void run_sound() = 0;
  virtual void run_bidding_system() = 0;
  virtual void run_strength() = 0;
  virtual bool store() = 0;
  virtual void post_quit() = 0;
};
// Ok after the lines are emptied: the steps, the store (a failure is said
// once, with the path of V-INIT.CFB), and in the menu's mode the question
// whether to end the program.
void init_config_ok(int mode, init_config_actions& actions);
