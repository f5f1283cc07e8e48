#include "knowledge/card_signals.h"

#include <algorithm>
#include <cstdio>

#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"

namespace {

struct kind_abbrev {
  int kind;
  const char* text;
};
constexpr kind_abbrev KIND_ABBREVS[] = {
    {SIG_NONE, "::"},           {SIG_HIGH_ENCOURAGES, "hi+"}, {SIG_LOW_ENCOURAGES, "lo+"},
    {SIG_ODD_ENCOURAGES, "od+"}, {SIG_HIGH_DISCOURAGES, "hi-"}, {SIG_LOW_DISCOURAGES, "lo-"},
    {SIG_EVEN_DISCOURAGES, "ev-"}, {SIG_HIGH_EVEN, "hi4"},      {SIG_HIGH_ODD, "hi3"},
    {SIG_LOW_EVEN, "lo4"},      {SIG_LOW_ODD, "lo3"},         {SIG_PREF_HIGH, "phh"},
    {SIG_PREF_MIDDLE, "pmn"},   {SIG_PREF_LOW, "pll"},        {SIG_PREF_LOW_NEUTRAL, "pln"},
    {SIG_HONOUR_NO_HIGHER, "Hhi"}, {SIG_HONOUR_NO_LOWER, "Hlo"},
};

// Each result starts behind the one before and the ring starts over once a
// start would lie beyond byte 19: the longest result ("hi+ s7") takes 7
// bytes, so the latest two never overlap.
constexpr int RING_SIZE = 32, RING_LAST_START = 19;
char g_ring[RING_SIZE];
int g_ring_next = 0;

}  // namespace

void clear_signal_record(signal_record& record) {
  for (auto& suit : record.suits)
    for (signal_entry& e : suit) e = {SIG_NONE, NO_CARD};
}

void trace_signal_record(int channel, const signal_record& record) {
  if (!is_monitor_on(channel)) return;
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    const signal_entry* e = record.suits[suit];
    monitor_print(channel, " %c s1 %s", strain_abbrev(suit)[0], signal_kind_abbrev(e[0].kind, e[0].card));
    monitor_print(channel, " s2 %s", signal_kind_abbrev(e[1].kind, e[1].card));
    monitor_print(channel, " s3 %s ", signal_kind_abbrev(e[2].kind, e[2].card));
  }
  monitor_print(channel, "\n");
}

const char* signal_kind_abbrev(int kind, int card) {
  const char* abbrev = "??";
  for (const kind_abbrev& k : KIND_ABBREVS)
    if (k.kind == kind) abbrev = k.text;
  if (g_ring_next > RING_LAST_START) g_ring_next = 0;
  char* out = g_ring + g_ring_next;
  const size_t room = sizeof g_ring - static_cast<size_t>(g_ring_next);
  const int n = card == NO_CARD ? std::snprintf(out, room, "%s", abbrev)
                                : std::snprintf(out, room, "%s %s", abbrev, card_text(card));
  g_ring_next += (n < 0 ? 0 : std::min<int>(n, static_cast<int>(room) - 1)) + 1;
  return out;
}
