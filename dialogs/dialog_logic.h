// The settings dialogs' logic, free of windows: set-up turns the getters'
// values into the states of the dialog's buttons, Ok turns the buttons'
// states into a list of setter calls that the dialog frame applies in
// order. The window class only moves states in and out of its controls.
#pragma once

#include <cstdint>
#include <vector>

// The marks and enabled states of a dialog's buttons by control id. A
// button never set reads unchecked and enabled (as the templates start).
class control_states {
 public:
  void check(int id, bool on);
  void enable(int id, bool on);
  bool checked(int id) const;
  bool enabled(int id) const;
  // Checks the button and clears the others of its radio group.
  void pick(int id, const std::vector<int>& group);

  struct entry {
    int id;
    bool checked = false;
    bool enabled = true;
  };
  const std::vector<entry>& entries() const { return entries_; }

 private:
  entry& at(int id);
  const entry* find(int id) const;
  std::vector<entry> entries_;
};

enum class setter_kind { scoring_method, preference_flags2, seat_kind, seat_view };

struct setter_call {
  setter_kind kind;
  int a = 0;         // method, flags, seat
  int b = 0;         // kind or view of the seat
  char letter = 0;   // origin letter where the setter takes one
  bool operator==(const setter_call&) const = default;
};
using setter_list = std::vector<setter_call>;

// Calls the setters in order and keeps the list as the last dialog's writes.
void apply_setters(const setter_list& calls);
// What the last dialog wrote; a dialog's run starts by emptying it.
const setter_list& last_dialog_writes();
void clear_last_dialog_writes();

// ---- scoring method (template 61) -----------------------------------------
inline constexpr int SCORING_DIALOG_ID = 61;
inline constexpr int SCORING_BUTTONS[3] = {170, 171, 172};  // rubber, teams, pairs
void scoring_setup(int method, control_states& c);
setter_list scoring_ok(const control_states& c);

// ---- user-action checks (template 65) -------------------------------------
inline constexpr int CHECK_ACTIONS_DIALOG_ID = 65;
inline constexpr int CHECK_WRONG_DEFENSE = 905, CHECK_WEAK_CARD = 906, CHECK_WRONG_SIGNAL = 907;
// The weak-card and wrong-signal warnings need this North-South strength.
inline constexpr int CHECK_ACTIONS_MIN_STRENGTH = 30;
// The current North-South strength.
int check_actions_strength();
void check_actions_setup(uint32_t flags2, int ns_strength, control_states& c);
setter_list check_actions_ok(const control_states& c, uint32_t flags2, int ns_strength);

// ---- players (template 1) -------------------------------------------------
inline constexpr int PLAYERS_DIALOG_ID = 1;
struct players_values {
  int kind[4];
  int view[4];
};
// The seats' kinds and views now.
players_values players_current();
// Per seat: the Human and Computer buttons, then the view buttons in the
// order automatic, visible, invisible, when needed.
int players_kind_button(int seat, bool computer);
int players_view_button(int seat, int slot);
inline constexpr int PLAYERS_VIEWS[4] = {99, 0, 1, 2};
void players_setup(const players_values& opening, control_states& c);
// Only values that differ from the opening ones, seat by seat, kind first.
setter_list players_ok(const control_states& c, const players_values& opening);
