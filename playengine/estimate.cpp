// Trick estimation without search: the trump views and ruff limits.
#include <algorithm>

#include "core/auction.h"
#include "core/monitor.h"
#include "playengine/engine.h"

namespace {

estimate_state state{};

int longest(const suit_position& p, int side) { return std::max(p.hand[side].count, p.hand[side + 2].count); }

}  // namespace

estimate_state& get_estimate_state() { return state; }

void trump1(bool views_only) {
  int trump_suit = get_contract_strain();
  state.trump_suit = trump_suit < 4 ? trump_suit : 4;
  if (state.trump_suit == 4 || psuit_stack_depth(trump_suit) == 0) {
    state.trumps_held = 0;
    return;
  }
  uint16_t trump_index = peek_psuit(trump_suit);
  const suit_position& t = get_suit_position(trump_index);
  if (t.n == 0) {
    state.trumps_held = 0;
    return;
  }
  state.trumps_held = 1;
  int ns = longest(t, 0), ew = longest(t, 1);
  state.view[0] = ew > ns ? 1 : 0;
  state.view[1] = ew >= ns ? 1 : 0;
  bool trace = trace_on.base[2];
  if (trace)
    monitor_print(CH_PLAY_IDEA, "%strump1: view %c %c, ", trace_indent(), seat_letter_en(state.view[0]),
                  seat_letter_en(state.view[1]));
  if (views_only) {
    if (trace) monitor_print(CH_PLAY_IDEA, "\n");
    return;
  }
  for (int seat = 0; seat < 4; ++seat) {
    int potential = 0;
    for (int suit = 0; suit < 4; ++suit) {
      if (suit == trump_suit || psuit_stack_depth(suit) == 0) continue;
      const suit_position& p = get_suit_position(peek_psuit(suit));
      int own = p.hand[seat].count;
      if (own < longest(p, 1 - side_of(seat))) potential += std::max(0, longest(p, side_of(seat)) - own);
    }
    int ruffs = trump(trump_index, state.view[side_of(seat)]).spare[seat];
    state.ruff_potential[seat] = potential;
    state.ruff_limit[seat] = std::min(potential, ruffs);
    if (trace)
      monitor_print(CH_PLAY_IDEA, " %c %dm%d=%d", seat_letter_en(seat), ruffs, potential, state.ruff_limit[seat]);
  }
  if (trace) monitor_print(CH_PLAY_IDEA, "\n");
}
