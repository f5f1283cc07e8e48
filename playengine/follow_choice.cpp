// The choice-count settings of the suit scenarios, set by the trick search.
#include "playengine/engine.h"

namespace {

struct choice_settings {
  int follow = 1;   // most follow choices in a first scenario; 13 lists all
  int other = 1;    // most choices of a void seat
  bool one = false;       // only one follow choice may offer several cards
  bool several = false;   // a follow choice offered several cards
};
choice_settings g_settings;

}  // namespace

void set_scen_choice_counts(int follow, int other, int one) {
  g_settings.follow = follow < 1 ? 1 : follow > MAX_CANDIDATES ? MAX_CANDIDATES : follow;
  g_settings.other = other < 1 ? 1 : other > MAX_CANDIDATES ? MAX_CANDIDATES : other;
  g_settings.one = one != 0;
}
void clear_scen_flag() { g_settings.several = false; }
int scen_follow_choices() { return g_settings.follow; }
int scen_other_choices() { return g_settings.other; }
