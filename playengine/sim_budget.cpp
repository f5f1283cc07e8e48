// The trick simulation's work budget, its actions and their rule scores.
#include <algorithm>
#include <cinttypes>
#include <cstring>

#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

// Holds the shared state of the trick simulation: one budget record, a table of candidate actions
// and a parallel list of rule scores. Setting the budget derives the work allowance and depth
// limits from the level, and the simulation then updates that record in place. For each simulated
// trick the tables are cleared, filled with actions, given rules and finally ranked, in that
// order.
sim_budget_record record{};

// Level 9 gives 9000, level 10 gives 12000 and level 18 gives 30000.
uint32_t budget_of(int level, int t, bool sees_hidden) {
  uint32_t e;
  if (level <= 0) e = 300;
  else if (level >= 18) e = 3000u * static_cast<uint32_t>(level) - 24000u;
  else if (level >= 10) e = 2000u * static_cast<uint32_t>(level) - 8000u;
  else e = 1000u * static_cast<uint32_t>(level);
  // From t = 3 on the budget shrinks by 4 points per step, rounded to nearest: 5000 at t = 5
  // becomes 88 percent, 4400.
  if (t >= 3) e = (e * static_cast<uint32_t>(108 - 4 * t) + 50) / 100;
  return sees_hidden ? 3 * e : e;
}

}  // namespace

sim_action sim_actions[SIM_ACTIONS];
param_mod_list sim_rules[SIM_ACTIONS];

const sim_budget_record& get_sim_budget() { return record; }
sim_budget_record& edit_sim_budget() { return record; }

void set_sim_budget(int level, int t, bool sees_hidden) {
  record = {};
  record.level = level;
  record.curr = -1;
  record.budget = budget_of(level, t, sees_hidden);
  int alpha = get_trick_rm_alpha();
  record.second = record.budget * (alpha >= 6 ? 16u : alpha == 5 ? 8u : 2u);
  // Level 20 splits into mbot 5 and m_top 15; up to level 7 all of it goes to m_top.
  record.mbot = std::min(level > 7 ? level / 4 : 0, sees_hidden ? 10 : 8);
  record.m_top = std::min(level - record.mbot, sees_hidden ? 30 : 24);
}

uint32_t sim_budget_for(int t, bool sees_hidden) { return budget_of(record.level, t, sees_hidden); }

int get_sim_level() { return record.level; }

std::string sim_budget_text() {
  char text[80];
  std::snprintf(text, sizeof text, "%d+%d # %lu (a %d)", record.m_top / 2, record.mbot,
                static_cast<unsigned long>(record.budget), get_trick_rm_alpha());
  return text;
}

const char* sim_action_kind_name(int kind) {
  static const char* const names[] = {"NON", "DIR", "SDI", "IND", "SID", "FIL"};
  return kind >= 0 && kind <= ACT_FIL ? names[kind] : "???";
}

void clear_sim_actions() {
  std::memset(sim_actions, 0, sizeof sim_actions);
  // Rules are appended, so leftovers would add to the next trick's scores.
  std::memset(sim_rules, 0, sizeof sim_rules);
}

void add_sim_rule(int action, int param, int value) {
  param_mod_list& list = sim_rules[action];
  if (list.count >= PARAM_MOD_MAX) {
    monitor_print(CH_SYSERR, "simul: too many rules\n");
    return;
  }
  list.mods[list.count++] = {static_cast<int16_t>(param), static_cast<int16_t>(value)};
}

int rank_actions(int list[8], bool only_four) {
  int size = only_four ? 4 : 8;
  int n = 0;
  int listed[8];
  for (int first = 0; first < SIM_ACTIONS; first += 2) {
    sim_action& a = sim_actions[first];
    if (a.kind == ACT_NON || (only_four && a.kind == ACT_IND)) continue;
    sim_action& b = sim_actions[first + 1];
    a.value = sum_param_mods(sim_rules[first]);
    b.value = sum_param_mods(sim_rules[first + 1]);
    // Entries come in pairs, and a pair ranks by the higher of its two sums.
    a.pair_value = b.pair_value = b.kind != ACT_NON ? std::max(a.value, b.value) : a.value;
    if (n < 8) listed[n++] = first;
  }
  // Exchange sort over adjacent entries: only a strictly higher pair value
  // moves, so ties keep their listed order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int k = 0; k + 1 < n; ++k)
      if (sim_actions[listed[k]].pair_value > sim_actions[listed[k + 1]].pair_value) {
        std::swap(listed[k], listed[k + 1]);
        swapped = true;
      }
  }
  // The order is ascending, so pair values 300, 100, 200 list as 100, 200, 300; unused places get
  // -1.
  for (int k = 0; k < size; ++k) list[k] = k < n ? listed[k] : -1;
  return size;
}
