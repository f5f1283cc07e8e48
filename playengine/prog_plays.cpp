// Programmed plays of lessons: the list of the current step's items, and
// their weight on the candidates they name when a computer seat chooses a
// card. The items live in the lesson's memory; the engine only links them.
#include <algorithm>

#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/playcond.h"
#include "playengine/engine.h"
#include "playengine/prog_play.h"

namespace {

prog_play* g_first = nullptr;

bool names_card(const prog_play& play, int card) {
  if (!play.cards) return false;
  for (const uint16_t* c = play.cards; *c != PROG_PLAY_CARDS_END; ++c)
    if (*c == card) return true;
  return false;
}

// Whether the item's situation is the seat's: kind 1 at the lead, 2
// following suit, 3 not following; a position above 0 the seat's place
// in the trick (2 second hand .. 4 fourth hand).
bool situation_applies(const prog_play& play, int position, bool follows) {
  switch (play.kind) {
    case 1:
      return position == 0;
    case 2:
    case 3:
      if (position == 0 || follows != (play.kind == 2)) return false;
      return play.position <= 0 || play.position == position + 1;
    default:
      return true;
  }
}

}  // namespace

void add_prog_play(prog_play* play) {
  if (!play) {
    g_first = nullptr;
    return;
  }
  prog_play** link = &g_first;
  for (prog_play* p = g_first; p; p = p->next) {
    if (p == play) return;  // already listed: no cycle
    link = &p->next;
  }
  play->next = nullptr;
  *link = play;
}

const prog_play* prog_play_list() { return g_first; }

void prog_play_rules() {
  if (!g_first) return;
  plausi& p = get_plausi();
  int position = 0;
  for (int s = 0; s < 4; ++s) position += is_card(cur_play.current.card[s]);
  const bool follows = position > 0 && cur_play.must_follow;
  const bool trace = trace_on.check[1];
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    const int card = cand_table.c[i].card;
    if (!is_card(card)) continue;
    for (const prog_play* item = g_first; item; item = item->next)
      for (const prog_play* alt = item; alt; alt = alt->alternative) {
        if (!names_card(*alt, card)) continue;
        if (trace)
          monitor_print(CH_PLAY_CHECK, " + check spec %s (r %d pos %d)\n", card_text(card), alt->kind, alt->position);
        if (!situation_applies(*alt, position, follows) || !check_play_cond(&alt->condition, trace)) continue;
        const int64_t value = std::clamp<int64_t>(static_cast<int64_t>(p.n) * alt->weight, -32000, 32000);
        add_sum_mod(i, static_cast<int>(value), "spec");
        if (alt->weight >= 100 || alt->weight <= -100) p.sel_mode = 1;
      }
  }
}
