// The scheme tables: per trick what each hand of the declaring side knows
// of the cards, the suits a scheme applies to, the discards, the hands
// without an entry and the card decisions taken.
#include <cstring>

#include "core/memory.h"
#include "playengine/engine.h"

namespace {

inline constexpr int SCHEME_TRICKS = 13;
scheme_tab* store = nullptr;  // one table per trick, kept for the run
int current = 0;

scheme_tab* get_store() {
  if (!store) store = static_cast<scheme_tab*>(alloc_mem(sizeof(scheme_tab) * SCHEME_TRICKS, "scheme_Pb"));
  return store;
}

}  // namespace

scheme_tab& current_scheme_tab() { return get_store()[current]; }

void reset_scheme_tab_for_test() {
  std::memset(get_store(), 0, sizeof(scheme_tab) * SCHEME_TRICKS);
  current = 0;
}
