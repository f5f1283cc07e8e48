// The user's progress file, the recording of a step's visit and the
// statistics counters of the sections.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/save_failures.h"
#include "core/startup.h"
#include "core/timing.h"
#include "core/types.h"
#include "dialogs/step_table.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"

namespace {

constexpr int KINDS = 4;
constexpr const char KIND_LETTERS[] = "PGQT";  // the English step-kind letters
constexpr const char ORDER_LETTERS[] = "SR";
constexpr const char REPEAT_LETTERS[] = "0UA";
constexpr size_t LINE_MAX = 160;
constexpr int K_LETTERS_MAX = 32;
constexpr const char HEADER_TAIL[] = " statistics file - do not change";
constexpr const char FILE_VERSION[] = "1.0";

struct user_file_state {
  bool kind_off[KINDS];
  int kind_count[KINDS];
  bool user_dirty, statistics_dirty;
  const lesson_step* last_quiz;
  const lesson_step* last_play;
  int successes;
  // Step lines of the file that no step of the lesson claims (a step the
  // reader did not reach, or one the author took out for a while): written
  // back unchanged, so that their progress returns with the step.
  std::vector<std::string> unclaimed;
  // Settings of the file as read that may belong to a part of the lesson
  // the reader did not reach: the second division and the step kinds
  // switched off.
  bool file_second_division;
  bool file_kind_off[KINDS];
  // The lesson fault the user was last told of at a save: once a run.
  std::string fault_told;
  lesson_step* deferred_quiz;  // the step whose quiz part waits for its answer
  // The visit time of each step line as this copy last read or wrote the
  // file (by identifier and its count): a later time on disk at a save was
  // written by another copy of the program and is kept.
  std::map<std::string, uint32_t> known_times;
  // The user's file held for the run, so that a second copy of the program
  // finds the user open; the path it was taken for, and the path the user
  // was last told of.
  plat_file_lock* lock;
  std::string lock_path, lock_told;
  // The last save that tried to write: whether it failed, the file, why.
  bool save_failed;
  std::string save_path, save_reason;
  // The final save left the step already: a final save tried again after a
  // failure must not leave another position.
  bool final_popped;
};

user_file_state g_user;
quiz_state g_quiz;

template <class F>
void for_each_node(lesson_node* node, F&& f) {
  for (; node; node = node->next_sibling) {
    f(node);
    for_each_node(node->first_child, f);
  }
}

// Every step of the division, in reading order.
template <class F>
void for_each_step(bool first_division, F&& f) {
  lesson_node* root = get_first_section(first_division);
  if (!root) return;
  for_each_node(root->first_child, [&](lesson_node* n) {
    for (lesson_step* s = n->first_step; s; s = s->next) f(s);
  });
}

void clear_counters(lesson_node* root, bool all) {
  if (!root) return;
  auto clear = [all](lesson_node* n) {
    for (int c = 0; c <= 5; ++c) n->counters[c] = 0;
    if (all) n->counters[7] = n->counters[9] = 0;
  };
  clear(root);
  for_each_node(root->first_child, clear);
}

void clear_progress(lesson_step* s) {
  s->visit_state = 0;
  for (int i = 0; i < PROGRESS_HISTORY; ++i) {
    s->scores[i] = s->statuses[i] = 0;
    s->values[i] = 0;
  }
}

void copy_progress(lesson_step* to, const lesson_step* from) {
  to->visit_state = from->visit_state;
  for (int i = 0; i < PROGRESS_HISTORY; ++i) {
    to->scores[i] = from->scores[i];
    to->statuses[i] = from->statuses[i];
    to->values[i] = from->values[i];
  }
}

bool is_tutorial_after_quiz(const lesson_step* main, const lesson_step* sub) {
  return main->kind == STEP_QUIZ && sub->kind == STEP_TUTORIAL;
}

// A name that any file system takes: characters not allowed in file names
// become '_', and a device name gets a leading '_'.
std::string safe_file_name(const char* name) {
  std::string out;
  for (const char* c = name ? name : ""; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    out += (u < 32 || std::strchr("\\/:*?\"<>|", *c)) ? '_' : *c;
  }
  if (out.find_first_not_of(". ") == std::string::npos) out = "_" + out;
  std::string stem = out.substr(0, out.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = ascii_upper(c);
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL"};
  bool device = std::find_if(std::begin(devices), std::end(devices),
                             [&](const char* d) { return stem == d; }) != std::end(devices);
  if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
      stem[3] <= '9')
    device = true;
  if (device) out = "_" + out;
  return out;
}

struct file_line {
  std::string text;
  std::string id;
  int numbers[10];
};

// The lines of the file as read: the step lines, the settings lines before
// them, and whether a line could not be placed (the file is damaged).
struct parsed_file {
  std::vector<file_line> lines;
  std::vector<std::string> settings;  // the A, I and S lines, without leading blanks
  bool corrupt = false;
};

bool parse_step_line(const std::string& line, file_line& out) {
  char id[LINE_MAX + 1];
  int n[10];
  char rest;
  if (std::sscanf(line.c_str(), "%160s %d %d %d %d %d %d %d %d %d %d %c", id, &n[0], &n[1], &n[2], &n[3], &n[4],
                  &n[5], &n[6], &n[7], &n[8], &n[9], &rest) != 11)
    return false;
  out.text = line;
  out.id = id;
  std::copy(n, n + 10, out.numbers);
  return true;
}

// A line is taken the same with blanks or tabs before it. Every line is
// placed: the header first, the A, I and S lines before the steps, then
// step lines; any other line, a step line that does not read, a line longer
// than LINE_MAX or a header missing makes the file damaged, so that it is
// set aside whole rather than a line of it dropped without a word.
parsed_file parse_user_file(const std::string& text) {
  parsed_file out;
  bool first = true;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > LINE_MAX) {
      out.corrupt = true;
      line.resize(LINE_MAX);
    }
    const size_t lead = line.find_first_not_of(" \t");
    line = lead == std::string::npos ? std::string() : line.substr(lead);
    if (first) {
      first = false;
      if (line.compare(0, 2, "- ") == 0 && line.find(HEADER_TAIL) != std::string::npos) continue;
      out.corrupt = true;
    }
    if (line.empty()) continue;
    if (line[0] == 'C') {
      file_line l;
      if (parse_step_line(line, l))
        out.lines.push_back(l);
      else
        out.corrupt = true;
    } else if (out.lines.empty() && (line[0] == 'A' || line[0] == 'I' || line[0] == 'S')) {
      out.settings.push_back(line);
    } else {
      out.corrupt = true;
    }
  }
  return out;
}

uint32_t line_time(const file_line& l) { return static_cast<uint32_t>(l.numbers[3]); }

// The key of a step line among the lines of the file: its identifier and
// how many lines of that identifier came before it.
std::string line_key(const std::string& id, size_t n) { return id + "#" + std::to_string(n); }

int8_t clamp_score(int v) { return static_cast<int8_t>(std::clamp(v, -128, 127)); }

void apply_line(lesson_step* s, const file_line& l) {
  s->visit_state = static_cast<int8_t>(std::clamp(l.numbers[0], 0, 2));
  for (int i = 0; i < PROGRESS_HISTORY; ++i) {
    s->scores[i] = clamp_score(l.numbers[1 + 3 * i]);
    s->statuses[i] = clamp_score(l.numbers[2 + 3 * i]);
    s->values[i] = static_cast<uint32_t>(l.numbers[3 + 3 * i]);
  }
  for (int i = 0; i < PROGRESS_HISTORY; ++i)
    if (s->values[i] >= 1 && s->values[i] <= 999) {
      clear_progress(s);
      break;
    }
}

// Writes the bytes as read, line ends and all, to a new file of that name
// (through a flushed temporary file, so that a copy is whole or absent).
bool copy_bytes(const char* target, const std::string& bytes, std::string& reason) {
  char temporary[PATH_BUFFER];
  if (!format_path(temporary, "%s.new", target)) {
    reason = std::strerror(ENAMETOOLONG);
    return false;
  }
  errno = 0;
  FILE* f = plat_fopen(temporary, "wb");
  if (!f) {
    reason = std::strerror(errno ? errno : EIO);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = plat_sync_file(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && plat_rename_no_replace(temporary, target);
  if (!ok) {
    reason = std::strerror(errno ? errno : EIO);
    plat_remove(temporary);
  }
  return ok;
}

// Sets a damaged file aside as <user>.BAD, .BAD1, ...: with copy, a copy
// of its bytes is written there and the file stays in place until its
// readable lines replace it; without, the file is moved. False, with the
// reason, when nothing was set aside.
bool set_aside(const char* path, const std::string* copy, std::string& reason) {
  std::string base(path);
  base = base.substr(0, base.size() - 4);  // without ".USR"
  reason = "no free name for a copy";
  for (int i = 0; i < 1000; ++i) {
    char target[PATH_BUFFER];
    if (!format_path(target, i == 0 ? "%s.BAD" : "%s.BAD%d", base.c_str(), i)) return false;
    if (file_exists(target)) continue;
    if (copy ? !copy_bytes(target, *copy, reason) : !plat_rename_no_replace(path, target)) {
      if (!copy) reason = std::strerror(errno);
      return false;
    }
    monitor_print(CH_SYSERR, "progress file set aside as %s\n", target);
    return true;
  }
  return false;
}

// Whether the reader took in any step of the lesson (of the first division,
// the one the file lists).
bool lesson_has_steps() {
  bool any = false;
  for_each_step(true, [&](lesson_step*) { any = true; });
  return any;
}

}  // namespace

quiz_state& get_quiz_state() { return g_quiz; }

// ---- solved steps and filters --------------------------------------------------
bool is_step_solved(const lesson_step* step) {
  if (!step) return false;
  const bool full = step->scores[0] >= 100, status = step->statuses[0] == STEP_STATUS_SOLVED;
  switch (get_solved_mode()) {
    case 1:
      return status;
    case 2:
      return full && status;
    default:
      return full;
  }
}

int get_solved_count(const lesson_node* node) {
  if (!node) return 0;
  const int mode = get_solved_mode();
  return node->counters[mode == 2 ? 5 : mode == 1 ? 4 : 3];
}

int get_step_kind_filter(int kind, bool* on) {
  if (kind < 0 || kind >= KINDS) {
    if (on) *on = false;
    return 0;
  }
  if (on) *on = !g_user.kind_off[kind];
  return g_user.kind_count[kind];
}
void set_step_kind_filter(int kind, bool on) {
  if (kind >= 0 && kind < KINDS) g_user.kind_off[kind] = !on;
}
bool is_step_kind_enabled(int kind) { return kind >= 0 && kind < KINDS && !g_user.kind_off[kind]; }

void set_statistics_dirty() { g_user.statistics_dirty = true; }
bool is_user_data_dirty() { return g_user.user_dirty; }
void set_user_data_dirty(bool dirty) { g_user.user_dirty = dirty; }

// ---- counters ----------------------------------------------------------------
void reset_step_progress(bool all) { clear_counters(get_first_section(false), all); }

void add_step_statistics(lesson_step* step, bool count) {
  if (!step) return;
  add_step_entry(step);
  const bool main = step->sub_number == 0;
  bool seen_whole = false;
  if (main) {
    const lesson_step* s = step->next;
    if (!s || s->number != step->number) {
      seen_whole = step->visit_state > 0;
    } else {
      seen_whole = true;
      for (; s && s->number == step->number; s = s->next)
        if (!is_tutorial_after_quiz(step, s) && s->visit_state <= 0) seen_whole = false;
    }
  }
  if (step->owner_kind != IK_SECTION) return;
  for (lesson_node* n = static_cast<lesson_node*>(step->owner); n; n = n->parent) {
    if (count) {
      ++n->counters[7];
      if (main) ++n->counters[9];
    }
    if (step->visit_state > 0) ++n->counters[0];
    if (step->visit_state == 2) ++n->counters[1];
    // Full marks as is_step_solved has them: a sum above the byte is kept
    // as 127 and counts too.
    const bool full = step->scores[0] >= 100;
    if (full) ++n->counters[3];
    if (step->statuses[0] == STEP_STATUS_SOLVED) {
      ++n->counters[4];
      if (full) ++n->counters[5];
    }
    if (main && seen_whole) ++n->counters[2];
  }
}

void count_section_steps(const lesson_step* main, int* total, int* seen, int* quizzes, int* solved) {
  int t = 0, v = 0, q = 0, k = 0;
  for (const lesson_step* s = main ? main->next : nullptr; s && s->number == main->number; s = s->next) {
    if (!is_tutorial_after_quiz(main, s)) {
      ++t;
      if (s->visit_state > 0) ++v;
    }
    if (s->kind == STEP_QUIZ) {
      ++q;
      if (s->statuses[0] == STEP_STATUS_SOLVED) ++k;
    }
  }
  if (total) *total = t;
  if (seen) *seen = v;
  if (quizzes) *quizzes = q;
  if (solved) *solved = k;
}

// ---- the file ----------------------------------------------------------------
bool get_user_data_path(char* path) {
  const std::string name = safe_file_name(get_player_name(SOUTH, false));
  if (!is_plain_file_name(name.c_str())) {
    path[0] = '\0';
    return false;
  }
  return format_path(path, "%s\\DATA\\%s.USR", get_user_dir(), name.c_str());
}

namespace {

// The quiz form of a visit of step s, counted in the position at.
void count_quiz_part(act_play& at, lesson_step* s) {
  if (at.counted || s == g_user.last_quiz || (g_quiz.registered && get_gstat() < 6)) return;
  if (s->visit_state < 2) ++s->visit_state;
  for (int i = PROGRESS_HISTORY - 1; i > 0; --i) {
    s->scores[i] = s->scores[i - 1];
    s->statuses[i] = s->statuses[i - 1];
    s->values[i] = s->values[i - 1];
  }
  // The score is kept in 8 bits: a larger sum counts as full marks.
  s->scores[0] = clamp_score(g_quiz.score_sum);
  g_user.successes = s->scores[0] < 100 ? 0 : g_user.successes + 1;
  s->statuses[0] = s->kind != STEP_QUIZ ? 0 : g_quiz.failures == 0 ? STEP_STATUS_SOLVED : 1;
  g_user.last_quiz = s;
  g_user.deferred_quiz = nullptr;
  g_user.user_dirty = true;
  s->values[0] = static_cast<uint32_t>(time_now());
  if (s->base) copy_progress(s->base, s);
  save_user_data(false);
  at.counted = 1;
}

}  // namespace

void count_step_visit(bool play_result) {
  act_play& at = get_act_play();
  lesson_step* s = at.step;
  if (!s) return;
  if (!play_result) {
    count_quiz_part(at, s);
    return;
  }
  if (s == g_user.last_play) return;
  if (s->visit_state == 0) s->visit_state = 1;
  if (goal_human_reached(false, false)) {
    s->statuses[0] = STEP_STATUS_SOLVED;
  } else {
    s->statuses[0] = static_cast<int8_t>(goal_human_reached(false, true) ? 2 : 1);
    g_user.successes = 0;
  }
  g_user.last_play = s;
  g_user.user_dirty = true;
  s->values[0] = static_cast<uint32_t>(time_now());
  if (s->base) copy_progress(s->base, s);
  save_user_data(false);
  at.counted = 1;
}

void defer_quiz_count(bool on) {
  g_user.deferred_quiz = on ? get_outer_act_play().step : nullptr;
}

void count_answered_quiz() {
  lesson_step* s = g_user.deferred_quiz;
  act_play& outer = get_outer_act_play();
  if (!s || outer.step != s) return;
  count_quiz_part(outer, s);
  g_user.deferred_quiz = nullptr;
}

void count_unanswered_quiz() {
  lesson_step* s = g_user.deferred_quiz;
  if (!s) return;
  g_user.deferred_quiz = nullptr;
  // Left without the right answer: never solved.
  ++g_quiz.failures;
  act_play& outer = get_outer_act_play();
  // The position may already hold the next step; the count belongs to s.
  const uint8_t counted = outer.counted;
  count_quiz_part(outer, s);
  outer.counted = counted;
}

int get_consecutive_successes() { return g_user.successes; }
void clear_consecutive_successes() { g_user.successes = 0; }

namespace {

// The outcome of a save that tried to write. A failure during the run is
// told in a box (once until a save of the file works again); at the end of
// the run the close asks whether to try again. Either traces the failure.
void note_save(bool failed, const char* path, const std::string& reason, bool final = false) {
  g_user.save_failed = failed;
  g_user.save_path = failed ? path : "";
  g_user.save_reason = failed ? reason : "";
  if (failed && !final)
    tell_failed_save(path, reason.c_str());
  else if (!failed && path && *path)
    note_file_saved(path);
}

// Before a save writes the file, the file on disk is read again: a step
// line whose visit is later than both the line in memory and the one this
// copy last saw was saved by another copy of the program for the same user,
// and it is kept (taken into the step, so that this copy goes on with it).
// A step this copy cleared keeps its clearing: the disk's line is the one
// it knew. Lines of steps the lesson here does not hold come in the same way.
void take_later_visits(const parsed_file& disk) {
  std::map<std::string, std::vector<const file_line*>> by_id;
  for (const file_line& l : disk.lines) by_id[l.id].push_back(&l);
  auto is_newer = [](const file_line& l, uint32_t mine, const std::string& key) {
    auto known = g_user.known_times.find(key);
    return line_time(l) > mine && (known == g_user.known_times.end() || line_time(l) > known->second);
  };
  std::map<std::string, size_t> taken;
  bool changed = false;
  for_each_step(true, [&](lesson_step* s) {
    char id[STEP_ID_MAX];
    format_step_id(s, id, sizeof id);
    const size_t n = taken[id]++;
    auto it = by_id.find(id);
    if (it == by_id.end() || n >= it->second.size()) return;
    const file_line& l = *it->second[n];
    if (!is_newer(l, s->values[0], line_key(id, n))) return;
    apply_line(s, l);
    changed = true;
  });
  // The lines no step here claims, by identifier, as the unclaimed lines
  // in memory hold them.
  std::map<std::string, size_t> unclaimed_at;
  for (size_t i = 0; i < g_user.unclaimed.size(); ++i) {
    file_line l;
    if (parse_step_line(g_user.unclaimed[i], l)) unclaimed_at.emplace(l.id, i);
  }
  for (auto& [id, lines] : by_id) {
    for (size_t n = taken[id]; n < lines.size(); ++n) {
      const file_line& l = *lines[n];
      auto at = n == taken[id] ? unclaimed_at.find(id) : unclaimed_at.end();
      if (at == unclaimed_at.end()) {
        if (g_user.known_times.count(line_key(id, n)) && !is_newer(l, 0, line_key(id, n))) continue;
        g_user.unclaimed.push_back(l.text);
        continue;
      }
      file_line mine;
      parse_step_line(g_user.unclaimed[at->second], mine);
      if (is_newer(l, line_time(mine), line_key(id, n))) g_user.unclaimed[at->second] = l.text;
    }
  }
  if (changed)
    for_each_step(false, [](lesson_step* s) {
      if (s->base) copy_progress(s, s->base);
    });
}

// What this copy knows of the file after reading or writing it.
void remember_times(const parsed_file& file) {
  g_user.known_times.clear();
  std::map<std::string, size_t> count;
  for (const file_line& l : file.lines) g_user.known_times[line_key(l.id, count[l.id]++)] = line_time(l);
}

std::string header_line() {
  char line[LINE_MAX + 64];
  std::snprintf(line, sizeof line, "- %s %s%s\n", get_product_abbrev(), FILE_VERSION, HEADER_TAIL);
  return line;
}

}  // namespace

bool last_user_data_save_failed(std::string* path, std::string* reason) {
  if (path) *path = g_user.save_path;
  if (reason) *reason = g_user.save_reason;
  return g_user.save_failed;
}

void save_user_data(bool final) {
  monitor_print(CH_BID_PLAY, "--> save_user_data fe %d\n", final ? 1 : 0);
  // The end of the run leaves the step: a quiz still open counts unanswered.
  if (final) count_unanswered_quiz();
  if (!g_user.user_dirty && !g_user.statistics_dirty) {
    monitor_print(CH_BID_PLAY, "-- no new step\n");
    note_save(false, "", "");
    return;
  }
  // The file is rebuilt from the lesson in memory. Of a lesson that was not
  // read whole the steps read are written and the lines of the steps not
  // reached go back unchanged with the unclaimed ones; with no step read
  // there is nothing to write, and the file stays as it is.
  const bool whole = is_lesson_read_whole();
  if (!whole && !lesson_has_steps()) {
    monitor_print(CH_SYSERR, "progress file not written: %s\n", get_lesson_read_fault());
    note_save(false, "", "");
    return;
  }
  char path[PATH_BUFFER];
  if (!get_user_data_path(path)) {
    note_save(true, path, "the user's name gives no file name", final);
    return;
  }
  // A file that could not be read at the start stays as it is this run;
  // the user was told so then.
  if (is_unreadable_file_kept(path)) {
    monitor_print(CH_SYSERR, "progress file %s not written: it could not be read at the start\n", path);
    note_save(false, "", "");
    return;
  }
  std::string disk, reason;
  const file_read on_disk = read_whole_file(path, disk, &reason);
  if (on_disk == file_read::unreadable) {
    // Written without it, the visits another copy saved there would be lost.
    note_save(true, path, reason, final);
    return;
  }
  if (on_disk == file_read::ok) take_later_visits(parse_user_file(disk));
  if (!whole && g_user.fault_told != get_lesson_read_fault()) {
    g_user.fault_told = get_lesson_read_fault();
    monitor_print(CH_SYSERR, "lesson not read whole: %s; the progress of the steps after it is kept as it was\n",
                  get_lesson_read_fault());
  }
  if (!final) {
    clear_counters(get_first_section(false), false);
  } else if (!g_user.final_popped) {
    pop_act_play();
    g_user.final_popped = true;
  }
  std::string text = header_line();
  char line[LINE_MAX + 64];
  char id[STEP_ID_MAX];
  const lesson_step* current = get_act_play().step;
  std::snprintf(line, sizeof line, "A %c %s\n", final && g_user.user_dirty ? 'u' : 'f',
                current ? format_step_id(current, id, sizeof id) : "0");
  text += line;
  const int order = get_step_order(), repeat = get_repeat_mode();
  // A division or step kinds the reader never reached keep the file's choice.
  const bool second_division =
      get_use_second_division() || (!whole && !has_second_division() && g_user.file_second_division);
  std::snprintf(line, sizeof line, "I S:%c R:%c D:%d K:", order >= 0 && order <= 1 ? ORDER_LETTERS[order] : '?',
                repeat >= 0 && repeat <= 2 ? REPEAT_LETTERS[repeat] : '?', second_division ? 1 : 0);
  text += line;
  for (int k = 0; k < KINDS; ++k)
    if (g_user.kind_off[k] && (g_user.kind_count[k] > 0 || (!whole && g_user.file_kind_off[k])))
      text += KIND_LETTERS[k];
  text += "\n";
  char options[64] = "";
  write_statistics_options(options, sizeof options);
  text += "S ";
  text += options;
  text += "\n";
  clear_step_table();
  for_each_step(true, [&](lesson_step* s) {
    std::snprintf(line, sizeof line, "%s  %d  %d %d %u  %d %d %u  %d %d %u\n", format_step_id(s, id, sizeof id),
                  s->visit_state, s->scores[0], s->statuses[0], static_cast<unsigned>(s->values[0]), s->scores[1],
                  s->statuses[1], static_cast<unsigned>(s->values[1]), s->scores[2], s->statuses[2],
                  static_cast<unsigned>(s->values[2]));
    text += line;
  });
  for (const std::string& l : g_user.unclaimed) text += l + "\n";
  const bool written = replace_file(path, text, &reason);
  note_save(!written, path, reason, final);
  if (written) remember_times(parse_user_file(text));
  if (!final)
    for_each_step(false, [](lesson_step* s) { add_step_statistics(s, false); });
  else
    clear_wav_cache(false);
  // A failed save keeps the flags, so the next save writes the progress.
  if (written) g_user.user_dirty = g_user.statistics_dirty = false;
  monitor_print(CH_BID_PLAY, "<-- save_user_data\n");
}

namespace {

// Holds the user's file for the run and tells the user, once, when another
// copy of the program holds it: both copies save, and each save keeps the
// later visit of every step (take_later_visits).
void hold_user(const char* path) {
  char lock_path[PATH_BUFFER];
  if (!format_path(lock_path, "%.*s.LCK", static_cast<int>(std::strlen(path)) - 4, path)) return;
  if (g_user.lock && g_user.lock_path == lock_path) return;
  plat_unlock_file(g_user.lock);
  g_user.lock = nullptr;
  g_user.lock_path = lock_path;
  bool elsewhere = false;
  g_user.lock = plat_lock_file(lock_path, &elsewhere);
  if (!elsewhere || g_user.lock_told == lock_path) return;
  g_user.lock_told = lock_path;
  monitor_print(CH_SYSERR, "user file %s is open in another copy of the program\n", path);
  message_box(3, MBX_OK, 89, nullptr, nullptr, {get_player_name(SOUTH, false)});
}

// The readable lines of a damaged file under its own name, in the file's
// form: the settings lines as read and every step line that reads.
std::string readable_lines(const parsed_file& file) {
  std::string text = header_line();
  for (const std::string& l : file.settings) text += l + "\n";
  for (const file_line& l : file.lines) text += l.text + "\n";
  return text;
}

// A damaged file: a copy is set aside and its readable lines replace it at
// once, so that from this moment they are on disk under the file's own name
// (a run that ends before any save loses none of them). Nothing readable in
// it: the file is moved aside. A file that cannot be set aside is kept as it
// is for the run.
void set_damaged_file_aside(const char* path, const std::string& text, const parsed_file& file) {
  monitor_print(CH_SYSERR, "progress file %s is damaged; its readable lines are kept\n", path);
  std::string reason;
  const bool readable = !file.settings.empty() || !file.lines.empty();
  if (!set_aside(path, readable ? &text : nullptr, reason)) {
    keep_unreadable_file(path, ("it is damaged, and no copy of it can be made: " + reason).c_str());
    return;
  }
  g_user.user_dirty = true;
  if (!readable) return;
  const std::string lines = readable_lines(file);
  if (replace_file(path, lines, &reason)) {
    g_user.user_dirty = false;
  } else {
    note_save(true, path, reason);
  }
}

}  // namespace

int load_user_data() {
  monitor_print(CH_BID_PLAY, "--> load_user_data\n");
  g_user.deferred_quiz = nullptr;
  g_user.final_popped = false;
  g_user.known_times.clear();
  clear_counters(get_first_section(true), true);
  clear_counters(get_first_section(false), true);
  g_user.file_second_division = false;
  for (int k = 0; k < KINDS; ++k) {
    g_user.kind_count[k] = 0;
    g_user.file_kind_off[k] = false;
  }
  char path[PATH_BUFFER];
  std::string text, reason;
  file_read got = file_read::missing;
  if (get_user_data_path(path)) {
    hold_user(path);
    // A file that is there but cannot be read whole is not a new user's:
    // it is kept as it is, and the user is told.
    got = read_whole_file(path, text, &reason);
    if (got == file_read::unreadable) keep_unreadable_file(path, reason.c_str());
  }
  char letter = 'u';
  std::string saved_id;
  const parsed_file file = got == file_read::ok ? parse_user_file(text) : parsed_file{};
  const std::vector<file_line>& lines = file.lines;
  for (const std::string& line : file.settings) {
    if (line[0] == 'A' && line.size() > 3) {
      letter = line[2];
      saved_id = line.size() > 4 ? line.substr(4) : "";
    } else if (line[0] == 'I' && line.size() > 5) {
      if (line[2] == 'S') {
        const char* p = std::strchr(ORDER_LETTERS, line[4]);
        set_step_order(p && line[4] ? static_cast<int>(p - ORDER_LETTERS) : 0);
      }
      if (line.size() > 8 && line[6] == 'R') {
        const char* p = std::strchr(REPEAT_LETTERS, line[8]);
        set_repeat_mode(p && line[8] ? static_cast<int>(p - REPEAT_LETTERS) : 2);
      }
      if (line.size() > 12 && line[10] == 'D' && line[12] == '1') {
        g_user.file_second_division = true;
        if (has_second_division()) set_use_second_division(1, true);
      }
      size_t k = std::string::npos;
      if (line.size() > 11 && line[10] == 'K' && line[11] == ':')
        k = 12;
      else if (line.size() > 15 && line[14] == 'K' && line[15] == ':')
        k = 16;
      for (int n = 0; k != std::string::npos && k < line.size() && n < K_LETTERS_MAX; ++k, ++n) {
        const char* p = std::strchr(KIND_LETTERS, ascii_upper(line[k]));
        if (p && line[k]) g_user.kind_off[p - KIND_LETTERS] = g_user.file_kind_off[p - KIND_LETTERS] = true;
      }
    } else if (line[0] == 'S' && line.size() > 3) {
      read_statistics_options(line.c_str() + 2);
    }
  }
  remember_times(file);
  // Lines meet their steps by identifier: the n-th line of an identifier
  // belongs to the n-th step with it, whatever the order of the file.
  std::map<std::string, std::vector<size_t>> by_id;
  for (size_t i = 0; i < lines.size(); ++i) by_id[lines[i].id].push_back(i);
  std::map<std::string, size_t> taken;
  std::vector<bool> used(lines.size(), false);
  int visited = 0;
  for_each_step(true, [&](lesson_step* s) {
    if (s->kind < KINDS) ++g_user.kind_count[s->kind];
    char id[STEP_ID_MAX];
    format_step_id(s, id, sizeof id);
    auto it = by_id.find(id);
    if (it == by_id.end()) return;
    size_t& n = taken[id];
    if (n >= it->second.size()) return;
    const size_t at = it->second[n++];
    used[at] = true;
    apply_line(s, lines[at]);
    if (s->visit_state > 0) ++visited;
  });
  g_user.unclaimed.clear();
  for (size_t i = 0; i < lines.size(); ++i)
    if (!used[i]) {
      monitor_print(CH_BID_PLAY, "step ? f <%s> s <%s>\n", lines[i].id.c_str(), "");
      g_user.unclaimed.push_back(lines[i].text);
    }
  // With no step read no save could write a damaged file's lines back: it
  // stays as it is until a run that can.
  if (file.corrupt && lesson_has_steps()) {
    set_damaged_file_aside(path, text, file);
  } else if (file.corrupt) {
    monitor_print(CH_SYSERR, "progress file %s is damaged; it is kept as it is while the lesson has no step\n",
                  path);
  }
  lesson_step* resume = nullptr;
  // A second load counts afresh: no doubled entries, none into a freed lesson.
  clear_step_table();
  for_each_step(false, [&](lesson_step* s) {
    if (s->base) copy_progress(s, s->base);
    add_step_statistics(s, true);
    char id[STEP_ID_MAX];
    if (!resume && !saved_id.empty() && saved_id == format_step_id(s, id, sizeof id)) resume = s;
  });
  set_current_step(resume, false, !resume || letter == 'f');
  monitor_print(CH_BID_PLAY, "<-- load_user_data\n");
  return visited;
}

void reset_user_file_for_test() {
  plat_unlock_file(g_user.lock);
  g_user = user_file_state{};
  g_quiz = quiz_state{};
}
