// The settings dialogs' logic: set-up states and Ok's setter lists.
#include "dialogs/dialog_logic.h"

#include "core/config.h"
#include "core/gamestate.h"
#include "core/scoring.h"
#include "playengine/strength.h"

// Holds the check and enable states of controls by id, and turns them into setter calls for the
// settings dialogs. The set-up functions fill the states from current values, the Ok functions
// read them back and only return a list, and apply_setters records that list and carries it out.
// Looking up a state for writing adds a missing entry, which can move the others, so a reference
// from here must not be kept across another write.
control_states::entry& control_states::at(int id) {
  for (entry& e : entries_)
    if (e.id == id) return e;
  entries_.push_back(entry{id});
  return entries_.back();
}

const control_states::entry* control_states::find(int id) const {
  for (const entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

void control_states::check(int id, bool on) { at(id).checked = on; }
void control_states::enable(int id, bool on) { at(id).enabled = on; }
// An id without an entry counts as unchecked, while enabled() below counts it as enabled; asking
// adds no entry.
bool control_states::checked(int id) const {
  const entry* e = find(id);
  return e && e->checked;
}
bool control_states::enabled(int id) const {
  const entry* e = find(id);
  return !e || e->enabled;
}
void control_states::pick(int id, const std::vector<int>& group) {
  for (int other : group) check(other, other == id);
  // Covers an id that is not in its own group, which the loop would leave unchecked.
  check(id, true);
}

namespace {
// Grows with each apply_setters call until it is cleared, so it can hold the writes of several
// dialogs.
setter_list g_last_writes;
}  // namespace

const setter_list& last_dialog_writes() { return g_last_writes; }
void clear_last_dialog_writes() { g_last_writes.clear(); }

void apply_setters(const setter_list& calls) {
  g_last_writes.insert(g_last_writes.end(), calls.begin(), calls.end());
  // Runs in list order. The kind decides what a and b mean: for the seat setters a is the seat and
  // b the value, for the others a is the value.
  for (const setter_call& s : calls) {
    switch (s.kind) {
      case setter_kind::scoring_method: set_scoring_method(s.a, s.letter); break;
      case setter_kind::preference_flags2: set_preference_flags2(static_cast<uint32_t>(s.a)); break;
      case setter_kind::seat_kind: set_seat_kind(s.a, s.b, s.letter); break;
      case setter_kind::seat_view: set_seat_view(s.a, s.b); break;
    }
  }
}

// ---- scoring method ---------------------------------------------------------

void scoring_setup(int method, control_states& c) {
  // Only the current method's button is checked and enabled. A method outside 0 to 2 leaves all
  // three unchecked and disabled.
  for (int m = 0; m < 3; ++m) {
    c.check(SCORING_BUTTONS[m], m == method);
    c.enable(SCORING_BUTTONS[m], m == method);
  }
}

setter_list scoring_ok(const control_states& c) {
  setter_list out;
  for (int m = 0; m < 3; ++m)
    if (c.checked(SCORING_BUTTONS[m])) out.push_back({setter_kind::scoring_method, m, 0, 'P'});
  return out;
}

// ---- user-action checks -----------------------------------------------------

namespace {
constexpr uint32_t WARN_WRONG_BID = 0x10, WARN_WEAK_BID = 0x20;
constexpr uint32_t WARN_WRONG_DEFENSE = 0x100, WARN_WEAK_CARD = 0x200, WARN_WRONG_SIGNAL = 0x400;

// Changes one bit and keeps the rest: 0x110 with 0x10 switched off gives 0x100.
uint32_t with_bit(uint32_t flags, uint32_t bit, bool on) { return on ? flags | bit : flags & ~bit; }
}  // namespace

int check_actions_strength() {
  const strength_rec* r = get_strength(0, 'C');
  return r ? r->strength : 0;
}

void check_actions_setup(uint32_t flags2, int ns_strength, control_states& c) {
  if (ns_strength >= CHECK_ACTIONS_MIN_STRENGTH) {
    c.check(CHECK_WEAK_CARD, (flags2 & WARN_WEAK_CARD) != 0);
    c.check(CHECK_WRONG_SIGNAL, (flags2 & WARN_WRONG_SIGNAL) != 0);
  } else {
    // Below the minimum strength these boxes are disabled and their bits not shown, even when set.
    c.enable(CHECK_WEAK_CARD, false);
    c.enable(CHECK_WRONG_SIGNAL, false);
  }
  c.check(CHECK_WRONG_DEFENSE, (flags2 & WARN_WRONG_DEFENSE) != 0);
}

setter_list check_actions_ok(const control_states& c, uint32_t flags2, int ns_strength) {
  // Starts from the old flags, so bits without a box survive. Below the minimum strength the
  // weak-card and signal bits also pass through unchanged.
  uint32_t f = with_bit(flags2, WARN_WRONG_DEFENSE, c.checked(CHECK_WRONG_DEFENSE));
  if (ns_strength >= CHECK_ACTIONS_MIN_STRENGTH) {
    f = with_bit(f, WARN_WEAK_CARD, c.checked(CHECK_WEAK_CARD));
    f = with_bit(f, WARN_WRONG_SIGNAL, c.checked(CHECK_WRONG_SIGNAL));
  }
  // A weak-bid warning implies the wrong-bid one, a wrong-signal warning the
  // wrong-defence one.
  if (f & WARN_WEAK_BID) f |= WARN_WRONG_BID;
  // With signals checked and defence unchecked, 0x400 becomes 0x500, so defence cannot be switched
  // off alone.
  if (f & WARN_WRONG_SIGNAL) f |= WARN_WRONG_DEFENSE;
  return {{setter_kind::preference_flags2, static_cast<int>(f), 0, 0}};
}

// ---- players ----------------------------------------------------------------

namespace {
constexpr int KIND_BUTTONS[4][2] = {{150, 151}, {153, 154}, {156, 157}, {159, 160}};
constexpr int VIEW_FIRST[4] = {170, 174, 178, 182};
constexpr int KIND_HUMAN = 0, KIND_COMPUTER = 2;
}  // namespace

players_values players_current() {
  players_values v{};
  for (int s = 0; s < 4; ++s) {
    v.kind[s] = get_seat_kind(s);
    v.view[s] = get_seat_view(s);
  }
  return v;
}

// The seat must be 0 to 3, as it indexes the table directly; so it does in players_view_button,
// where seat 2 and slot 3 give 178 + 3 = 181.
int players_kind_button(int seat, bool computer) { return KIND_BUTTONS[seat][computer ? 1 : 0]; }
int players_view_button(int seat, int slot) { return VIEW_FIRST[seat] + slot; }

// A kind other than 0 or 2 checks neither button of its seat, and a view not in PLAYERS_VIEWS
// checks no slot.
void players_setup(const players_values& opening, control_states& c) {
  for (int s = 0; s < 4; ++s) {
    c.check(players_kind_button(s, false), opening.kind[s] == KIND_HUMAN);
    c.check(players_kind_button(s, true), opening.kind[s] == KIND_COMPUTER);
  }
  for (int s = 0; s < 4; ++s)
    for (int slot = 0; slot < 4; ++slot)
      c.check(players_view_button(s, slot), opening.view[s] == PLAYERS_VIEWS[slot]);
}

setter_list players_ok(const control_states& c, const players_values& opening) {
  setter_list out;
  for (int s = 0; s < 4; ++s) {
    // Starting from the opening value keeps a kind or view that no button stands for. If both kind
    // buttons were checked, human would win.
    int kind = opening.kind[s];
    if (c.checked(players_kind_button(s, false)))
      kind = KIND_HUMAN;
    else if (c.checked(players_kind_button(s, true)))
      kind = KIND_COMPUTER;
    int view = opening.view[s];
    for (int slot = 0; slot < 4; ++slot)
      if (c.checked(players_view_button(s, slot))) {
        view = PLAYERS_VIEWS[slot];
        break;
      }
    // Only changed values become calls, so an untouched dialog returns an empty list.
    if (kind != opening.kind[s]) out.push_back({setter_kind::seat_kind, s, kind, 'U'});
    if (view != opening.view[s]) out.push_back({setter_kind::seat_view, s, view, 0});
  }
  return out;
}
