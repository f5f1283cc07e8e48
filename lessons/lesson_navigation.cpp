// Navigation through the lesson and the next-steps list.
#include "lessons/lesson_navigation.h"

#include <cstdint>
#include <cstdio>

#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"
#include "lessons/lesson_walk.h"

namespace {

// Shared by the functions below: fill_next_lesson_steps builds the list, set_next_lesson_step uses
// it up, and the functions that move elsewhere step along it or clear it.
struct navigation_state {
  lesson_step* list[NEXT_STEPS_MAX];
  int count;
  // Index of the entry to go to next; equal to count when the list is used up.
  int now;
  // In random order, how many eligible steps the walk must meet before it stops: 3 takes the
  // third, and 0 or 1 the first.
  int random_target;
  // Kept apart from the list, so clear_next_steps leaves it alone.
  lesson_step* previous_deal;
};

navigation_state g_nav;

// Picked by list position modulo 6, so that neighbouring entries of one random fill get
// differently spread targets.
constexpr uint64_t RANDOM_FACTORS[6] = {179, 89, 23, 73, 127, 53};

// Repeat mode 0 admits steps not yet visited, mode 1 those not yet solved, and other modes do not
// look at progress. Steps without items or of a disabled kind are refused in every mode.
bool is_eligible(const lesson_step* s) {
  const int repeat = get_repeat_mode();
  if (!s->items) return false;
  if (s->visit_state >= 1 && repeat == 0) return false;
  if (!is_step_kind_enabled(s->kind)) return false;
  if (repeat == 1 && is_step_solved(s)) return false;
  return true;
}

const char* step_name(const lesson_step* step, char* buffer, size_t size) {
  return format_step_id(step, buffer, size);
}

// The steps of a nested list are owned by a quiz case, choice or playhint, so the cast is valid
// only for IK_SECTION; other owners, and a null step, give null.
lesson_node* section_of(lesson_step* step) {
  return step && step->owner_kind == IK_SECTION ? static_cast<lesson_node*>(step->owner) : nullptr;
}

// Texts of the lesson menu: German, French, any other language.
const char* menu_text(const char* const texts[3]) {
  const int language = get_ui_language();
  return texts[language == LANG_GERMAN ? 0 : language == LANG_FRENCH ? 1 : 2];
}
// The literals are split after \xDC and \xE4 because the following "b" or "c" is itself a hex
// digit and would be read as part of the escape.
const char* const REPEAT_QUIZ[3] = {"Wiederhole \xDC" "bung", "R\xE9p\xE9ter l'exercice", "Repeat quiz"};
const char* const REPEAT_TUTORIAL[3] = {"Wiederhole Grundlage", "R\xE9p\xE9ter l'introduction", "Repeat tutorial"};
const char* const REPEAT_DEAL[3] = {"Wiederhole Blatt", "R\xE9p\xE9ter la donne", "Repeat deal"};
const char* const NEXT_QUIZ[3] = {"&N\xE4" "chste \xDC" "bung", "Exercice suivante", "&Next quiz"};
const char* const NEXT_TUTORIAL[3] = {"&N\xE4" "chste Grundlage", "Section suivante", "&Next tutorial"};
const char* const NEXT_DEAL[3] = {"&N\xE4" "chstes Blatt", "Donne &suivante", "&Next deal"};

}  // namespace

// The old pointers stay in the array, but a count of 0 puts them out of use.
void clear_next_steps() { g_nav.count = g_nav.now = 0; }

// Hands out the live array, not a copy: the next fill overwrites it, and only the first count
// entries are valid.
lesson_step* const* get_next_steps(int* count) {
  if (count) *count = g_nav.count;
  return g_nav.list;
}
int get_next_steps_now() { return g_nav.now; }

lesson_step* get_previous_deal_step() { return g_nav.previous_deal; }
void set_previous_deal_step(lesson_step* step) { g_nav.previous_deal = step; }

// Moves the current position to the next eligible step in the walk's order. With no_reset it is a
// plain search, as the fill and next_step_kind need it: no step reset and no change to the list.
bool advance_to_next_step(bool no_reset) {
  act_play& at = get_act_play();
  lesson_step* const start = at.step;
  lesson_node* const start_section = at.section;
  const bool random = get_step_order() == 1;
  int eligible = 0;
  bool found = false;
  // Refused steps count as examined too, so the limit ends the search even when no step in the
  // lesson is eligible.
  for (int examined = 0; examined < STEP_SEARCH_LIMIT && !found; ++examined) {
    lesson_step* s = next_step_in_order(false, false);
    // A null marks the end of the lesson and the second call starts over; null twice running means
    // there is no step to be had.
    if (!s) s = next_step_in_order(false, false);  // past the end: from the beginning
    if (!s) break;
    if (!is_eligible(s)) continue;
    if (!random || ++eligible >= g_nav.random_target) found = true;
  }
  if (!found) {
    // Nothing to go to: the walk leaves the position where it was.
    at.step = start;
    at.section = start_section;
    return false;
  }
  if (!no_reset && at.step != start) {
    t_reset_step(1);
    // If the step reached is the list's next entry, the list still fits and now moves along to it.
    // Otherwise the list describes another path and is dropped.
    if (g_nav.now < g_nav.count - 1 && g_nav.list[g_nav.now + 1] == at.step)
      ++g_nav.now;
    else
      clear_next_steps();
  }
  return true;
}

// Builds the list as previous deal, current step, then the steps ahead, with now at the first of
// those ahead. Returns false when there are none. Without keep_position the position is left on
// the last step found, so the caller has to restore it.
bool fill_next_lesson_steps(bool keep_position) {
  const lesson_node* root = get_first_section(false);
  int avail = root ? root->counters[7] : 0;
  monitor_print(CH_BID_PLAY, "--> fill_next_lesson_steps, ws %d, avail %d\n", keep_position ? 1 : 0, avail);
  int size = 6;
  act_play& at = get_act_play();
  act_play saved{};
  if (keep_position) {
    const int cache = get_sound_cache();
    // A sound cache setting of 20 or 1 asks for 21 entries, 10 for 11 and the rest for 6,
    // including the one or two head entries. The array must hold at least 21.
    size = (cache == 20 || cache == 1) ? 21 : cache == 10 ? 11 : 6;
    saved = at;
  }
  g_nav.now = g_nav.count = 0;
  // Left out when it is the current step, which would otherwise stand in the list twice.
  if (g_nav.previous_deal && g_nav.previous_deal != at.step) {
    g_nav.list[g_nav.count++] = g_nav.previous_deal;
    g_nav.now = g_nav.count;
  }
  if (at.step) {
    g_nav.list[g_nav.count++] = at.step;
    g_nav.now = g_nav.count;
  }
  const bool random = get_step_order() == 1;
  uint64_t r = 0;
  if (random) {
    r = static_cast<uint64_t>(get_elapsed_ms()) + 1000;
    // Brings avail down to the steps that is_eligible can still admit, as the random target is
    // drawn from 1 to avail.
    if (get_repeat_mode() == 1 && root) avail -= get_solved_count(root);
    if (get_repeat_mode() == 0 && root) avail -= root->counters[0];
  }
  while (g_nav.count < size) {
    if (random) {
      // Must come before the remainder below: 0 would divide by zero, and a negative count would
      // turn into a huge unsigned number.
      if (avail < 1) break;
      const uint64_t k = RANDOM_FACTORS[g_nav.count % 6];
      // With r 5000, two entries in the list and 10 steps available, the factor is 23: (23 * 2 +
      // 5000) % 10 + 1 = 7, so the seventh eligible step is taken.
      g_nav.random_target = static_cast<int>((k * static_cast<uint64_t>(g_nav.count) + r) % avail) + 1;
      // Clears the position so that a random draw does not count on from the entry found just
      // before.
      at.step = nullptr;
      at.section = nullptr;
      at.item = nullptr;
    }
    if (!advance_to_next_step(true) || !at.step) break;
    g_nav.list[g_nav.count++] = at.step;
  }
  // Later duplicates go; entry 0 is never compared.
  for (int p = g_nav.count - 1; p >= 2; --p) {
    bool duplicate = false;
    for (int q = 1; q < p && !duplicate; ++q) duplicate = g_nav.list[q] == g_nav.list[p];
    if (!duplicate) continue;
    // Closes the gap. As p runs from the end, the entries that move have already been compared.
    // Entries 0 and 1 stay, and now is at most 2, so now cannot pass count.
    for (int i = p; i < g_nav.count - 1; ++i) g_nav.list[i] = g_nav.list[i + 1];
    --g_nav.count;
  }
  if (is_monitor_on(CH_BID_PLAY)) {
    monitor_print(CH_BID_PLAY, " =  now %d  nr %d\n", g_nav.now, g_nav.count);
    for (int i = 0; i < g_nav.count; ++i) {
      char id[STEP_ID_MAX];
      monitor_print(CH_BID_PLAY, " %d.: %s\n", i, step_name(g_nav.list[i], id, sizeof id));
    }
  }
  if (keep_position) at = saved;
  return g_nav.now < g_nav.count;
}

// With outer_only just the outer position and its section change, without a reset, and the list is
// cleared. Otherwise the step becomes current, is reset and starts at its first item. With
// advance, the walk first goes on from the given step.
bool set_current_step(lesson_step* step, bool outer_only, bool advance) {
  char id[STEP_ID_MAX];
  monitor_print(CH_BID_PLAY, "--> set_current_step (r%d p%d) %s\n", outer_only ? 1 : 0, advance ? 1 : 0,
                step_name(step, id, sizeof id));
  act_play& at = get_act_play();
  bool result = false;
  if (outer_only) {
    if (step) {
      clear_next_steps();
      act_play& outer = get_outer_act_play();
      outer.step = step;
      outer.section = section_of(step);
      result = true;
    }
  } else {
    // A null step is allowed: with advance the walk may still find one, without it the result is
    // false.
    at.step = step;
    t_reset_step(0);
    if (advance) advance_to_next_step(false);
    if (at.step) {
      // Set after the reset and the possible advance, because the advance can change the step that
      // the items and section belong to.
      at.item = at.step->items;
      if (at.item) at.start = 1;
      at.section = section_of(at.step);
      lesson_sink* sink = get_lesson_sink();
      if (sink && sink->has_main_window()) update_lesson_menu();
      result = true;
    }
  }
  monitor_print(CH_BID_PLAY, "<-- set_current_step %d\n", result ? 1 : 0);
  return result;
}

// Goes to the entry at now and leaves now behind it. An exhausted list is refilled first. False
// means that even a fresh fill found no eligible step.
bool set_next_lesson_step() {
  monitor_print(CH_BID_PLAY, "-- set_next_lesson_step now %d nr_next %d\n", g_nav.now, g_nav.count);
  pop_act_play();
  act_play& at = get_act_play();
  // A fill leaves the last step it found current: the list is compared with
  // the user's step, and the position is the user's again after it.
  const act_play users = at;
  const auto fill = [&]() {
    fill_next_lesson_steps(false);
    at = users;
  };
  if (g_nav.now >= g_nav.count) fill();
  // The entry may be the step the user is already on; it is passed over, which can use up the list
  // and call for another fill.
  if (g_nav.now < g_nav.count && g_nav.list[g_nav.now] == users.step) {
    ++g_nav.now;
    if (g_nav.now >= g_nav.count) fill();
  }
  if (g_nav.now >= g_nav.count) return false;
  lesson_step* entry = g_nav.list[g_nav.now];
  // Called without advance, so the list is not stepped along or cleared here and the increment
  // below still refers to it.
  const bool result = set_current_step(entry, false, false);
  ++g_nav.now;
  return result;
}

bool restart_current_step(bool keep_counted) {
  if (!get_act_play().step) return false;
  pop_act_play();
  // Fetched after the pop, so that a restart from a nested list takes the step of the position the
  // pop leaves current.
  act_play& at = get_act_play();
  at.item = nullptr;
  const bool result = set_current_step(at.step, false, false);
  // Set last, after the reset inside set_current_step, so that the restarted visit stays marked as
  // counted.
  if (keep_counted) at.counted = 1;
  return result;
}

bool go_to_previous_deal_step(bool test) {
  act_play& at = get_act_play();
  lesson_step* target = g_nav.previous_deal;
  // Without a remembered deal the step before the current one is taken, but not inside a nested
  // list, where the predecessor would belong to that list.
  if (!target && get_act_recurs_level() == 0 && at.step) target = at.step->previous;
  if (!target) return false;
  // Remembered even for a mere test, so a real call that follows goes to the same step.
  g_nav.previous_deal = target;
  if (test) return true;
  pop_act_play();
  get_act_play().item = nullptr;
  // Stands for "not in the list" unless the search finds the target.
  g_nav.now = g_nav.count;
  for (int i = 0; i < g_nav.count; ++i)
    if (g_nav.list[i] == target) {
      g_nav.now = i;
      break;
    }
  // A target with a successor in the list puts now on that successor: in a list of three with the
  // target at 0, now becomes 1. A target that is last or absent leaves nothing to follow, so the
  // list is dropped.
  if (g_nav.now < g_nav.count - 1) {
    ++g_nav.now;
    monitor_print(CH_BID_PLAY, " set now_next_step to %d\n", g_nav.now);
  } else {
    clear_next_steps();
  }
  return set_current_step(target, false, false);
}

bool set_current_section(lesson_node* section, int step_number) {
  monitor_print(CH_BID_PLAY, "--> set_current_section");
  if (!section) {
    monitor_print(CH_BID_PLAY, " NULL\n");
    return false;
  }
  monitor_print(CH_BID_PLAY, " %s - step_nr %d\n", section->caption ? section->caption : "", step_number);
  t_reset_step(0);
  clear_next_steps();
  act_play& at = get_act_play();
  at.step = nullptr;
  at.item = nullptr;
  // Must be undone before returning, as happens below, or later walks would still start from this
  // section.
  set_walk_first_section(section);
  // In order the walk looks for the first admitted step numbered at least
  // step_number. It ends at the first step outside the section (the
  // section's admitted steps all lie below the number), or at the first
  // step it found once it comes round to it again: the walk wraps round
  // the lesson and would never end.
  lesson_step* found = nullptr;
  lesson_step* first = nullptr;
  while (advance_to_next_step(true)) {
    if (first && at.step == first) {
      found = first;
      break;
    }
    found = at.step;
    if (!first) first = found;
    // In an order other than 0 the first eligible step is taken, whatever its number or section.
    if (get_step_order() != 0 || found->number >= step_number || found->owner != section) break;
  }
  bool result = false;
  if (found) {
    pop_act_play();
    get_act_play().item = nullptr;
    result = set_current_step(found, false, false);
  }
  set_walk_first_section(nullptr);
  monitor_print(CH_BID_PLAY, "<-- set_current_section %d\n", result ? 1 : 0);
  return result;
}

// Looks ahead from the outer step by moving the current position, and puts it back before
// returning. With nothing ahead the answer is 0, the same as STEP_PLAY. In random order it uses
// the target left by the last random fill.
int next_step_kind() {
  act_play& at = get_act_play();
  const act_play saved = at;
  const act_play outer = get_outer_act_play();
  at.step = outer.step;
  at.section = outer.section;
  char id[STEP_ID_MAX];
  monitor_print(CH_BID_PLAY, " -- next_step_kind: act %s\n", step_name(at.step, id, sizeof id));
  int kind = 0;
  if (advance_to_next_step(true) && at.step) kind = at.step->kind;
  monitor_print(CH_BID_PLAY, " -- next_step_kind: next %s\n", step_name(at.step, id, sizeof id));
  at = saved;
  return kind;
}

void update_lesson_menu() {
  const lesson_step* step = get_act_play().step;
  lesson_sink* sink = get_lesson_sink();
  if (!step || !sink) return;
  const char* const* repeat = step->kind == STEP_QUIZ       ? REPEAT_QUIZ
                              : step->kind == STEP_TUTORIAL ? REPEAT_TUTORIAL
                                                            : REPEAT_DEAL;
  const int next = next_step_kind();
  const char* const* forward = next == STEP_QUIZ ? NEXT_QUIZ : next == STEP_TUTORIAL ? NEXT_TUTORIAL : NEXT_DEAL;
  char text[80];
  // The tab sets the shortcut apart in its own column of the menu entry.
  std::snprintf(text, sizeof text, "%s\tF5", menu_text(repeat));
  sink->set_menu_text(CM_REPEATQUIZ, text);
  std::snprintf(text, sizeof text, "%s\tF2", menu_text(forward));
  sink->set_menu_text(CM_NEWDEAL, text);
}

// The menu handle is ignored; the texts go through the sink.
void update_lesson_menu(HMENU__*) { update_lesson_menu(); }

bool is_current_step_node(const lesson_step* step) {
  const lesson_step* outer = get_outer_act_play().step;
  if (!step || !outer) return false;
  // A main step and its sub-steps share owner and number, so step 4 and its sub-step 2 count as
  // the same node.
  return step == outer || (step->owner == outer->owner && step->number == outer->number);
}

bool is_current_section(const lesson_node* section) {
  const lesson_step* outer = get_outer_act_play().step;
  if (!section || !outer || outer->owner_kind != IK_SECTION) return false;
  // Climbs from the step's own section to the root, so the enclosing sections count as current
  // too.
  for (const lesson_node* n = static_cast<const lesson_node*>(outer->owner); n; n = n->parent)
    if (n == section) return true;
  return false;
}

// Unlike clear_next_steps, this also forgets the previous deal and the random target.
void reset_lesson_navigation_for_test() { g_nav = navigation_state{}; }
