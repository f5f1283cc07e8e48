// The conventions, strength, sound and first-start dialogs' logic.
#include "dialogs/config_dialogs_logic.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "dialogs/dialog_settings.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"

// ---- lead conventions -------------------------------------------------------

namespace {
// Overview buttons: base + 2 x side + kind.
int lead_button(int base, int side, int kind) { return base + 2 * side + kind; }

// A value without a button gives base 0, which check_and_disable skips.
int lead_honour_base(int hi) { return hi == 1 ? 101 : hi == 2 ? 105 : hi == 3 ? 109 : 0; }
int lead_length_base(int ln) { return ln == 2 ? 125 : ln == 1 ? 129 : ln == 3 ? 133 : ln == 0 ? 137 : 0; }
int lead_three_base(int three) { return three == 1 ? 161 : three == 2 ? 165 : three == 3 ? 169 : 0; }

// Each group takes four ids, two sides by two kinds: length code 1 (base 129) for side 1 and kind
// 1 is button 129 + 2 + 1 = 132.
void check_and_disable(control_states& c, int base, int side, int kind) {
  if (!base) return;
  const int id = lead_button(base, side, kind);
  c.check(id, true);
  c.enable(id, false);
}
}  // namespace

// A setting that names neither of the two other views falls back to the overview.
int lead_conv_view(int train_leadconv) {
  if (train_leadconv == LEAD_VIEW_TRAINING || train_leadconv == LEAD_VIEW_TEXTS) return train_leadconv;
  return LEAD_VIEW_OVERVIEW;
}

int lead_conv_template(int view) { return view == LEAD_VIEW_TRAINING ? 17 : view == LEAD_VIEW_TEXTS ? 16 : 15; }

// Copies the four records, so a set taken before the dialog runs keeps the old values for
// lead_conv_after.
lead_conv_set lead_conv_current() {
  lead_conv_set s{};
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 2; ++kind) s.rec[side][kind] = *get_lead_conv(side, kind);
  return s;
}

// Compares field by field; a field added to lead_conv counts as a change only once it is listed
// here.
bool same_lead_conv(const lead_conv& a, const lead_conv& b) {
  return a.hi == b.hi && a.lo == b.lo && a.ln == b.ln && a.lw == b.lw && a.three_c == b.three_c;
}

void lead_conv_setup(int view, const lead_conv_set& records, control_states& c) {
  if (view == LEAD_VIEW_TEXTS) return;
  if (view == LEAD_VIEW_TRAINING) {
    // The training view shows side 0. A length code other than 1, 2 or 3 checks none of the three
    // suit buttons.
    const int ln = records.rec[0][CONTRACT_SUIT].ln;
    if (ln == 1) c.check(LEAD_TRAIN_LN4, true);
    if (ln == 3) c.check(LEAD_TRAIN_LN5, true);
    if (ln == 2) c.check(LEAD_TRAIN_LN2, true);
    if (records.rec[0][CONTRACT_NOTRUMP].ln == 1) c.check(LEAD_TRAIN_NT_LN4, true);
    return;
  }
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < 2; ++kind) {
      const lead_conv& r = records.rec[side][kind];
      check_and_disable(c, lead_honour_base(r.hi), side, kind);
      // For lo and lw the lowest bit alone decides.
      if (r.lo & 1) check_and_disable(c, 121, side, kind);
      check_and_disable(c, lead_length_base(r.ln), side, kind);
      if (r.lw & 1) check_and_disable(c, 141, side, kind);
      check_and_disable(c, lead_three_base(r.three_c), side, kind);
    }
  }
}

void lead_conv_ok(int view, const control_states& c) {
  if (view != LEAD_VIEW_TRAINING) return;
  // Starts from the stored record, so the fields without a button here keep their values, and so
  // does ln when none of its buttons is checked.
  lead_conv r = *get_lead_conv(0, CONTRACT_SUIT);
  if (c.checked(LEAD_TRAIN_LN4)) r.ln = 1;
  if (c.checked(LEAD_TRAIN_LN5)) r.ln = 3;
  if (c.checked(LEAD_TRAIN_LN2)) r.ln = 2;
  // Stored even when unchanged: the game log then names the conventions.
  set_lead_conv(0, CONTRACT_SUIT, r);
}

// Compares the stored values with the earlier copy, because lead_conv_ok stores unchanged records
// too; a store alone does not call for a new quiz.
int lead_conv_after(int result, const lead_conv_set& before) {
  if (result != 1) return 0;
  const lead_conv_set now = lead_conv_current();
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 2; ++kind)
      if (!same_lead_conv(now.rec[side][kind], before.rec[side][kind])) return CM_REPEATQUIZ;
  return 0;
}

// ---- signal conventions -----------------------------------------------------

int signal_conv_template(int view) {
  switch (view) {
    case SIGNAL_VIEW_ATTITUDE:
    case SIGNAL_VIEW_ATTITUDE_NS: return 19;
    case SIGNAL_VIEW_NS: return 20;
    default: return 18;
  }
}

bool same_signal_conv(const signal_conv& a, const signal_conv& b) {
  return a.ld == b.ld && a.lw == b.lw && a.pa == b.pa && a.pw == b.pw && a.dc == b.dc && a.ma == b.ma &&
         a.mc == b.mc && a.ds == b.ds && a.dn == b.dn && a.pc == b.pc;
}

namespace {
// North-South ids; East-West adds one.
constexpr int SIG_LD[3] = {135, 131, 133};  // ld 0, 1, 2
constexpr int SIG_LW = 137;
constexpr int SIG_PA[3] = {155, 151, 153};  // pa 0, 1, 2
constexpr int SIG_PW = 157;
constexpr int SIG_DC[3] = {171, 173, 175};  // dc 0, 2, 3
// Goes with SIG_DC by position: button 173 stands for dc 2. The value 1 has no button, so the
// index cannot serve as the value as it does for ld and pa.
constexpr int SIG_DC_VALUE[3] = {0, 2, 3};
constexpr int SIG_MA[3] = {251, 253, 255};  // ma 1, 2, 3
constexpr int SIG_MC[2] = {271, 273};       // mc 1, 2
constexpr int SIG_PC = 311;
// These four ids have no East-West partner, so no side is added to them.
constexpr int SIG_DS_OTHER = 281, SIG_DS_V = 283, SIG_DN_OTHER = 291, SIG_DN_V = 293;

// The buttons that the read-only view disables: those of the value steps.
std::vector<int> value_buttons(int side) {
  std::vector<int> ids;
  // The loop relies on three buttons in each of these groups; SIG_MC has two and is listed by
  // element below. That makes 12 + 5 = 17 ids for a side.
  for (const int* group : {SIG_LD, SIG_PA, SIG_DC, SIG_MA})
    for (int k = 0; k < 3; ++k) ids.push_back(group[k] + side);
  for (int id : {SIG_LW, SIG_PW, SIG_MC[0], SIG_MC[1], SIG_PC}) ids.push_back(id + side);
  return ids;
}
}  // namespace

// Returns 38 ids: 17 for each side and the four ds and dn buttons.
std::vector<int> signal_conv_buttons() {
  std::vector<int> ids = value_buttons(0);
  const std::vector<int> east_west = value_buttons(1);
  ids.insert(ids.end(), east_west.begin(), east_west.end());
  for (int id : {SIG_DS_OTHER, SIG_DS_V, SIG_DN_OTHER, SIG_DN_V}) ids.push_back(id);
  return ids;
}

void signal_conv_setup(int view, const signal_conv work[2], control_states& c) {
  const bool full = view == SIGNAL_VIEW_EDIT || view == SIGNAL_VIEW_READ_ONLY;
  for (int side = 0; side < 2; ++side) {
    const signal_conv& r = work[side];
    if (full) {
      // The range tests guard the table index; a value outside them leaves its group unchecked.
      if (r.ld >= 0 && r.ld <= 2) c.check(SIG_LD[r.ld] + side, true);
      if (r.pa >= 0 && r.pa <= 2) c.check(SIG_PA[r.pa] + side, true);
      for (int k = 0; k < 3; ++k)
        if (r.dc == SIG_DC_VALUE[k]) c.check(SIG_DC[k] + side, true);
      if (r.lw & 1) c.check(SIG_LW + side, true);
      if (r.pw & 1) c.check(SIG_PW + side, true);
    }
    if (r.ma == 1 || r.ma == 2) c.check(SIG_MA[r.ma - 1] + side, true);
    // In this view East-West's attitude is shown but cannot be changed, so its buttons are
    // disabled after the check above.
    if (view == SIGNAL_VIEW_ATTITUDE_NS && side == 1) {
      c.enable(SIG_MA[0] + 1, false);
      c.enable(SIG_MA[1] + 1, false);
      return;
    }
    if (full) {
      if (r.ma == 3) c.check(SIG_MA[2] + side, true);
      if (r.mc == 1 || r.mc == 2) c.check(SIG_MC[r.mc - 1] + side, true);
      if (r.pc & 1) c.check(SIG_PC + side, true);
    }
    // Unchecked buttons are disabled as well, so no other value can be chosen.
    if (view == SIGNAL_VIEW_READ_ONLY)
      for (int id : value_buttons(side)) c.enable(id, false);
    // The values of ds and dn other than 1 share one button. The return leaves East-West's buttons
    // untouched in this view.
    if (view == SIGNAL_VIEW_NS && side == 0) {
      c.check(r.ds == 1 ? SIG_DS_V : SIG_DS_OTHER, true);
      c.check(r.dn == 1 ? SIG_DN_V : SIG_DN_OTHER, true);
      return;
    }
  }
}

// Reads the buttons into the working copy; nothing is stored until signal_conv_after runs.
void signal_conv_ok(int view, const control_states& c, signal_conv work[2]) {
  if (view == SIGNAL_VIEW_READ_ONLY) return;
  for (int side = 0; side < 2; ++side) {
    // signal_conv_setup sets no East-West buttons in this view, so that side's record must stay as
    // it is.
    if (view == SIGNAL_VIEW_NS && side == 1) break;
    signal_conv& r = work[side];
    auto on = [&](int id) { return c.checked(id + side); };
    if (view == SIGNAL_VIEW_EDIT) {
      // A group with nothing checked keeps its old value, while the single boxes such as lw are
      // written as 1 or 0 either way.
      for (int k = 0; k < 3; ++k)
        if (on(SIG_LD[k])) r.ld = k;
      r.lw = on(SIG_LW) ? 1 : 0;
      for (int k = 0; k < 3; ++k)
        if (on(SIG_PA[k])) r.pa = k;
      r.pw = on(SIG_PW) ? 1 : 0;
      for (int k = 0; k < 3; ++k)
        if (on(SIG_DC[k])) r.dc = SIG_DC_VALUE[k];
    }
    // Outside the full editor the count signal follows the attitude.
    if (on(SIG_MA[0])) {
      r.ma = 1;
      if (view > 0) r.mc = 1;
    }
    if (on(SIG_MA[1])) {
      r.ma = 2;
      if (view > 0) r.mc = 2;
    }
    if (view == SIGNAL_VIEW_EDIT) {
      if (on(SIG_MA[2])) r.ma = 3;
      if (on(SIG_MC[0])) r.mc = 1;
      if (on(SIG_MC[1])) r.mc = 2;
      r.pc = on(SIG_PC) ? 1 : 0;
    }
    if (view == SIGNAL_VIEW_NS) {
      // Relies on the attitude read above: with the V button off, ma 2 gives ds 3 and another ma
      // gives 2. The same holds for dn.
      r.ds = on(SIG_DS_V) ? 1 : r.ma == 2 ? 3 : 2;
      r.dn = on(SIG_DN_V) ? 1 : r.ma == 2 ? 3 : 2;
    }
  }
}

// After Ok (result 1) both sides are stored even when nothing changed, but the status bar and the
// quiz follow only a difference from the reference.
int signal_conv_after(int result, const signal_conv work[2], const signal_conv reference[2]) {
  if (result != 1) return 0;
  set_signal_conv(0, work[0]);
  set_signal_conv(1, work[1]);
  if (same_signal_conv(work[0], reference[0]) && same_signal_conv(work[1], reference[1])) return 0;
  update_status_bar();
  return CM_REPEATQUIZ;
}

// ---- playing strength -------------------------------------------------------

std::string strength_box_text(const strength_rec& r) {
  char text[STRENGTH_TEXT_MAX];
  return strength_text(text, sizeof text, r, 0, ',');
}

// Compares texts, not numbers. A strength whose text matches no listed value gets a row of its own
// at the end, so there is a selected row in either case.
list_entries strength_entries(const strength_rec& r) {
  list_entries e;
  const std::string own = strength_box_text(r);
  for (int value : STRENGTH_VALUES) {
    e.rows.push_back(std::to_string(value));
    if (e.rows.back() == own) e.selected = static_cast<int>(e.rows.size()) - 1;
  }
  if (e.selected < 0) {
    e.rows.push_back(own);
    e.selected = static_cast<int>(e.rows.size()) - 1;
  }
  return e;
}

// Row m - 1 stands for model m; a model outside 1-5 leaves the selection at its default.
list_entries memory_entries(int model) {
  list_entries e;
  for (int m = 1; m <= 5; ++m) {
    char text[16];
    std::snprintf(text, sizeof text, "%d MB", get_memory_model_mb(m));
    e.rows.push_back(text);
    if (m == model) e.selected = m - 1;
  }
  return e;
}

// Ignores case and takes the first match: with rows "120" and "12", the prefix "12" gives index 0.
// An empty prefix matches the first row, and no match gives -1.
int select_prefix(const std::vector<std::string>& rows, const std::string& prefix) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    if (row.size() < prefix.size()) continue;
    bool same = true;
    for (size_t k = 0; k < prefix.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(row[k])) == std::tolower(static_cast<unsigned char>(prefix[k]));
    if (same) return static_cast<int>(i);
  }
  return -1;
}

bool strength_hides_cancel(int init_config_mode) { return init_config_mode != INIT_CONFIG_NONE; }
// The menu mode hides Cancel like the other configuration modes, but does not start the test.
bool strength_tests_at_setup(int init_config_mode) {
  return init_config_mode != INIT_CONFIG_NONE && init_config_mode != INIT_CONFIG_MENU;
}

void strength_setup(const strength_rec& r, int cheating, int init_config_mode, control_states& c) {
  if (r.t) c.check(STRENGTH_T_CHECK, true);
  // The two tables are read in parallel, so an entry must have the same index in both.
  for (int k = 0; k < 7; ++k)
    if (CHEATING_OF_BUTTON[k] == cheating) c.check(CHEATING_BUTTONS[k], true);
  // In the configuration modes the first button stays as it is and the other six are disabled.
  if (init_config_mode != INIT_CONFIG_NONE)
    for (int k = 1; k < 7; ++k) c.enable(CHEATING_BUTTONS[k], false);
}

void strength_ok(const char* memory_text, const char* strength_text, bool t_checked, const control_states& c) {
  // A text without a leading number (the box is a drop-down list, so only
  // a damaged template shows one) keeps the model in force.
  const char* p = memory_text ? memory_text : "";
  while (*p == ' ') ++p;
  // atoi stops at the blank, so "64 MB" gives 64, which is then turned back into a model number.
  if (std::isdigit(static_cast<unsigned char>(*p)))
    memory_model(get_memory_model_of_mb(std::atoi(p)), 'U');
  const int t = t_checked ? 1 : 0;
  // The dialog has one strength for both sides, so the same text and flag go to side 0 and side 1.
  parse_strength(0, strength_text ? strength_text : "", t, 'U');
  parse_strength(1, strength_text ? strength_text : "", t, 'U');
  // The last checked button wins, in the order of the dialog's test.
  int mode = 0;
  // The list order decides when several are checked: 135 comes after 136 and overrides it. With
  // none checked the mode is 0.
  for (int id : {131, 132, 133, 134, 136, 135})
    for (int k = 0; k < 7; ++k)
      if (CHEATING_BUTTONS[k] == id && c.checked(id)) mode = CHEATING_OF_BUTTON[k];
  set_cheating(mode, 'U');
  update_status_bar();
}

// Turns the second run's time into a proposed strength: the longer it took, the lower the number.
const char* strength_proposal(long t2) {
  struct band {
    long above;
    const char* proposal;
  };
  // Must stay in descending order, because the first limit exceeded wins. A time of 600 exceeds
  // 599 and gives "30"; 599 itself falls to the next band and gives "36".
  static const band bands[] = {{1199, "24"}, {899, "27"}, {599, "30"}, {399, "36"}, {299, "42"},
                               {199, "48"},  {149, "54"}, {109, "60"}, {79, "72"},  {59, "84"}};
  if (t2 < 0) return "24";
  for (const band& b : bands)
    if (t2 > b.above) return b.proposal;
  return "96";
}

// The limits lie one byte below 250, 120, 60 and 40 MiB, so a machine that reports a little less
// than its nominal memory keeps its class. 128 MiB is 134217728 bytes and gives model 4.
int memory_model_of_total(uint64_t bytes) {
  if (bytes > 262143999u) return 5;
  if (bytes > 125829119u) return 4;
  if (bytes > 62914559u) return 3;
  if (bytes > 41943039u) return 2;
  return 1;
}

namespace {
// The highest index that second_run writes is 1024000 + 1000 + 3 = 1025003, inside these 1048576
// bytes. Check this sum before changing the size or the steps.
constexpr size_t SPEED_BUFFER = 1048576;

// Replacements for the clock, the times and the memory size. The defaults mean the platform's
// clock, measured times and the real memory.
struct speed_test_state {
  uint32_t (*ticks)() = nullptr;
  bool next_set = false;
  long next_t1 = 0, next_t2 = -1;
  uint64_t total_memory = 0;
};
speed_test_state g_speed;

uint32_t speed_ticks() { return g_speed.ticks ? g_speed.ticks() : plat_tick_count(); }

// The writes go through a volatile pointer: the compiler must do each one,
// or the time measured says nothing about the machine.
void first_run(volatile unsigned char* b) {
  // Odd j alone writes, so this makes 1200 x 500 x 5 = 3,000,000 writes, all within the first 402
  // bytes of the buffer.
  for (int pass = 0; pass < 1200; ++pass)
    for (int j = 0; j < 1000; ++j)
      if (j & 1) {
        b[2] = 0x61;
        b[3] = 0x62;
        b[4] = 0x63;
        b[5] = 0x00;
        b[401] = 0x65;
      }
}

void second_run(volatile unsigned char* b) {
  for (int pass = 0; pass < 500; ++pass)
    for (int i = 0; i < 100; ++i) {
      // Ten starting points 102400 bytes apart, from 102400 to 1024000, spread the writes over the
      // buffer instead of one small area.
      const size_t base = static_cast<size_t>(i % 10) * 102400 + 102400;
      for (size_t j = base; j <= base + 1000; ++j) {
        b[j] = 0x61;
        b[j + 1] = 0x62;
        b[j + 2] = 0x63;
        b[j + 3] = 0x00;
        // A second, distant address: for j = 102401 this writes byte 51200.
        if (j & 1) b[j / 2] = 0x65;
      }
    }
}
}  // namespace

speed_test_result measure_machine_speed() {
  speed_test_result out;
  auto* buffer = static_cast<unsigned char*>(alloc_mem(SPEED_BUFFER, "PLS"));
  const bool fixed = g_speed.next_set;
  // Preset times hold for one measurement, so the flag is dropped at once. The runs still take
  // place; just their measured times are replaced.
  g_speed.next_set = false;

  uint32_t start = speed_ticks();
  first_run(buffer);
  // Unsigned difference: right across the tick count's wrap.
  out.t1 = fixed ? g_speed.next_t1 : static_cast<long>(static_cast<uint32_t>(speed_ticks() - start));
  monitor_print(CH_DEBUG, "- strength: t1 = %ld\n", out.t1);
  // A first run of 150 or more ends the test: the second run is left out and the proposal keeps
  // its default.
  if (out.t1 <= 149) {
    start = speed_ticks();
    second_run(buffer);
    out.t2 = fixed ? g_speed.next_t2 : static_cast<long>(static_cast<uint32_t>(speed_ticks() - start));
    // A preset t2 can be negative; as 0 it gets the proposal "96", whereas strength_proposal
    // answers a negative time with "24".
    if (out.t2 < 0) out.t2 = 0;
    monitor_print(CH_DEBUG, "- strength: t2 = %ld\n", out.t2);
    out.proposal = strength_proposal(out.t2);
  }
  free_mem(buffer);

  // 64 bits: a machine of 4 GiB or more does not fit a 32-bit count.
  const uint64_t total = g_speed.total_memory ? g_speed.total_memory : get_total_memory();
  out.memory_model = memory_model_of_total(total);
  return out;
}

// A null pointer brings the platform's tick count back.
void set_speed_test_clock(uint32_t (*ticks)()) { g_speed.ticks = ticks; }

void set_next_speed_test(long t1, long t2) {
  g_speed.next_set = true;
  g_speed.next_t1 = t1;
  g_speed.next_t2 = t2;
}

// Zero removes the override, and the next measurement asks the system again.
void set_total_memory_override(uint64_t bytes) { g_speed.total_memory = bytes; }
void reset_speed_test_for_test() { g_speed = speed_test_state{}; }

// ---- sound settings ---------------------------------------------------------

namespace {
constexpr uint32_t SOUND_METHOD_2_BIT = 0x1;
uint32_t with_bit(uint32_t flags, uint32_t bit, bool on) { return on ? flags | bit : flags & ~bit; }
}  // namespace

bool sound_setup(control_states& c) {
  const int mode = get_explain_mode();
  // The range test guards the button table; another mode leaves the group unchecked.
  if (mode >= 0 && mode <= 3) c.check(SOUND_MODE_BUTTONS[mode], true);
  if (get_sound_played()) c.check(SOUND_PLAYED, true);
  if (get_preference_flags2() & SOUND_METHOD_2_BIT) c.check(SOUND_METHOD_2, true);
  // False tells the caller that there is no MP3 support; the MP3 box is then left unset.
  if (!get_have_mp3()) return false;
  if (get_use_mp3()) c.check(SOUND_USE_MP3, true);
  return true;
}

// Lets the user hear choices that are not stored yet: the dialog's state is put into the settings,
// the sound is played, and the earlier settings return.
void sound_test(int report, control_states& c) {
  const uint32_t kept_flags = get_preference_flags2();
  const bool kept_mp3 = get_use_mp3();
  set_preference_flags2(with_bit(kept_flags, SOUND_METHOD_2_BIT, c.checked(SOUND_METHOD_2)));
  if (get_have_mp3()) set_use_mp3(c.checked(SOUND_USE_MP3), true);
  play_test_sound(report != 0);
  // Shows the state after the test, which the play may have changed.
  c.check(SOUND_PLAYED, get_sound_played());
  // Puts back just the one bit, so other flags changed during the play survive. If 0x4 became 0x5
  // for the test and the play added 0x8, the result is 0xC.
  set_preference_flags2(with_bit(get_preference_flags2(), SOUND_METHOD_2_BIT, (kept_flags & SOUND_METHOD_2_BIT) != 0));
  set_use_mp3(kept_mp3, true);
}

void sound_ok(const control_states& c) {
  // With no mode button checked the explain mode stays as it was.
  for (int mode = 0; mode < 4; ++mode)
    if (c.checked(SOUND_MODE_BUTTONS[mode])) set_explain_mode(mode, 'U');
  set_preference_flags2(with_bit(get_preference_flags2(), SOUND_METHOD_2_BIT, c.checked(SOUND_METHOD_2)));
  set_use_mp3(c.checked(SOUND_USE_MP3), true);
  // Runs last, when the mode, the method and the MP3 choice are already set.
  check_ini_sound(false);
}

// ---- first-start configuration ----------------------------------------------

init_config_texts init_config_lines(int mode, int explain_mode) {
  init_config_texts t;
  // Each of the three modes has five consecutive texts, for example 224-228 for the forced one.
  // Another mode keeps 0 and the lines keep their defaults.
  int first = 0;
  if (mode == INIT_CONFIG_FORCED) first = 224;
  if (mode == INIT_CONFIG_FIRST_START) first = 230;
  if (mode == INIT_CONFIG_MENU) first = 236;
  if (first)
    for (int k = 0; k < 5; ++k) t.text[k] = first + k;
  // Text only: the line about the sound test says nothing then.
  t.last_blank = mode == INIT_CONFIG_FORCED && explain_mode == 2;
  t.cancel_shown = mode != INIT_CONFIG_FORCED && mode != INIT_CONFIG_FIRST_START;
  return t;
}

dialog_place init_config_place(int screen_w, int screen_h, int w, int h) {
  dialog_place p;
  // Slightly left of the centre: a 400 wide dialog on a 1024 wide screen gets 624 / 2 - 10 = 302.
  // With less than 24 spare it goes to 1, so x cannot turn negative.
  p.x = screen_w - w < 24 ? 1 : (screen_w - w) / 2 - 10;
  // A third of the spare height lies above the dialog: 300 on 768 gives 468 / 3 = 156.
  p.y = (screen_h - h) / 3;
  // Its caption stays on the screen when it is taller than the screen.
  if (p.y < 0) p.y = 0;
  return p;
}

// Decides the steps without running them. The sound step is left out in the menu mode whatever the
// skip setting says, and the bidding system step depends on the convention list alone.
init_config_steps init_config_plan(int mode, int skip_sound, int skip_strength, bool convlist) {
  init_config_steps s;
  s.sound = skip_sound == 0 && mode != INIT_CONFIG_MENU;
  s.bidding_system = convlist;
  s.strength = skip_strength == 0;
  return s;
}

void init_config_ok(int mode, init_config_actions& actions) {
  const init_config_steps steps =
      init_config_plan(mode, get_skip_init_sound_text(), get_skip_init_playing_strength(), has_convlist());
  if (steps.sound) actions.run_sound();
  if (steps.bidding_system) actions.run_bidding_system();
  if (steps.strength) actions.run_strength();
  // Stores after the steps have run, so that their choices can be included. A failure is reported
  // but does not stop the rest.
  if (!actions.store()) {
    // Said once: a first start that cannot be stored comes back at the
    // next start, and the user should know why.
    std::string path;
    make_init_config_path(path);
    message_box(4, MBX_OK, 74, nullptr, nullptr, {path.c_str()});
  }
  // The question is asked in the menu mode alone; the test of the mode comes first, so the other
  // modes show no box.
  if (mode == INIT_CONFIG_MENU && message_box(2, MBX_YESNO, 135, nullptr, nullptr) == IDX_YES) actions.post_quit();
}
