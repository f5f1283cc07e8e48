// Walking the section tree and the steps in reading order.
#include "lessons/lesson_walk.h"

#include "lessons/lesson_runner.h"

namespace {

// Walks a lesson tree whose position lives in the act_play object, not here: next_step_in_order
// reads the current step there and writes the new one back with its section. g_walk only remembers
// where to begin when no step is current.
struct walk_state {
  lesson_node* first_section;  // where a walk without a current step starts
};

walk_state g_walk;

lesson_node* first_node_with_steps(lesson_node* node) {
  while (node && !node->first_step) node = next_lesson_node(node);
  return node;
}

}  // namespace

lesson_node* next_lesson_node(const lesson_node* node) {
  if (!node) return nullptr;
  if (node->first_child) return node->first_child;
  for (const lesson_node* n = node; n; n = n->parent)
    if (n->next_sibling) return n->next_sibling;
  return nullptr;
}

lesson_step* next_step_in_order(bool keep, bool first_division) {
  act_play& at = get_act_play();
  if (keep) return at.step;
  lesson_node* section = nullptr;
  lesson_step* step = nullptr;
  if (at.step) {
    if (at.step->next) {
      section = at.section;
      step = at.step->next;
    } else if (at.step->owner_kind == IK_SECTION) {
      section = first_node_with_steps(next_lesson_node(static_cast<lesson_node*>(at.step->owner)));
      step = section ? section->first_step : nullptr;
    }
  } else {
    // The section found first is kept, so first_division has no effect on later starts until
    // restart_step_walk or a null set_walk_first_section clears it.
    if (!g_walk.first_section) g_walk.first_section = get_first_section(first_division);
    section = first_node_with_steps(g_walk.first_section);
    step = section ? section->first_step : nullptr;
  }
  // Both are cleared together at the end, so a further call without keep starts over from
  // g_walk.first_section.
  at.section = step ? section : nullptr;
  at.step = step;
  return step;
}

void set_walk_first_section(lesson_node* section) { g_walk.first_section = section; }

void restart_step_walk() {
  get_act_play().step = nullptr;
  g_walk.first_section = nullptr;
}

void reset_lesson_walk_for_test() { g_walk = walk_state{}; }
