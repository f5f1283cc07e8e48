// The scoring-method, user-action-check and players dialogs: each moves
// the button states of its logic (dialogs/dialog_logic.h) into its controls
// at set-up and out of them on Ok, and writes through the setters.
#include <windows.h>

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/config.h"
#include "core/help.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

// Runs three modal settings dialogs that hold no rules of their own: a set-up function turns
// current settings into button states, and an ok function turns the states read back into setter
// calls for apply_setters. Each SetupWindow lets the base class and the dialog texts go first and
// then sets the buttons. The run functions at the end build a dialog on the stack, execute it and
// report whether it ended with IDOK.
class TScoringMethod : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TScoringMethod(TWindow* parent) : TDialog(parent, SCORING_DIALOG_ID, language_module()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    control_states c;
    scoring_setup(get_scoring_method(), c);
    put_states(this, c);
  }
  void CmOk() {
    TDialog::CmOk();
    // The base CmOk has already run here, so this order relies on the three buttons still being
    // readable afterwards. TPlayersDlg reads its buttons before calling the base.
    apply_setters(scoring_ok(read_states(this, {170, 171, 172})));
  }
  void CmHelp() { open_help(this, "scoring"); }
};

const TResponseTable& TScoringMethod::Table() {
  // The IDOK entry routes the Ok button to this class's CmOk, which calls the base version itself.
  // The link to TDialog's table keeps the base entries reachable, and 9 is the id of the Help
  // button.
  static const TResponseTable table{"TScoringMethod", &TDialog::Table(),
                                    {ev_command<&TScoringMethod::CmOk>(IDOK), ev_command<&TScoringMethod::CmHelp>(9)}};
  return table;
}

class TCheckActions : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TCheckActions(TWindow* parent) : TDialog(parent, CHECK_ACTIONS_DIALOG_ID, language_module()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    control_states c;
    check_actions_setup(get_preference_flags2(), check_actions_strength(), c);
    put_states(this, c);
  }
  void CmOk() {
    TDialog::CmOk();
    const control_states c = read_states(this, {CHECK_WRONG_DEFENSE, CHECK_WEAK_CARD, CHECK_WRONG_SIGNAL});
    // Flags and strength are fetched again rather than kept from set-up, so the three button
    // states are combined with the values in force at the moment of Ok.
    apply_setters(check_actions_ok(c, get_preference_flags2(), check_actions_strength()));
  }
  void CmHelp() { open_help(this, "usercheck-cfg"); }
};

const TResponseTable& TCheckActions::Table() {
  static const TResponseTable table{"TCheckActions", &TDialog::Table(),
                                    {ev_command<&TCheckActions::CmOk>(IDOK), ev_command<&TCheckActions::CmHelp>(9)}};
  return table;
}

class TPlayersDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // opening_ is taken once, before the window exists. Set-up shows it and Ok hands the same
  // snapshot to players_ok, so both work from the same starting values.
  explicit TPlayersDlg(TWindow* parent)
      : TDialog(parent, PLAYERS_DIALOG_ID, language_module()), opening_(players_current()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    control_states c;
    players_setup(opening_, c);
    put_states(this, c);
  }
  // Reads and writes first; the end comes last.
  void CmOk() {
    control_states c;
    // Four players with two kind buttons and four view buttons each make 24 states. Every one is
    // recorded, checked or not, so c holds the full picture for players_ok.
    for (int s = 0; s < 4; ++s) {
      for (bool computer : {false, true}) {
        const int id = players_kind_button(s, computer);
        c.check(id, IsChecked(id));
      }
      for (int slot = 0; slot < 4; ++slot) {
        const int id = players_view_button(s, slot);
        c.check(id, IsChecked(id));
      }
    }
    apply_setters(players_ok(c, opening_));
    TDialog::CmOk();
  }
  void CmHelp() { open_help(this, "cfg-players"); }

 private:
  players_values opening_;
};

const TResponseTable& TPlayersDlg::Table() {
  static const TResponseTable table{"TPlayersDlg", &TDialog::Table(),
                                    {ev_command<&TPlayersDlg::CmOk>(IDOK), ev_command<&TPlayersDlg::CmHelp>(9)}};
  return table;
}

}  // namespace

int run_scoring_dialog(TWindow* parent) {
  TScoringMethod dialog(parent);
  // Any result other than IDOK, such as a cancel or a failed start, is reported as 0.
  return execute_dialog(dialog) == IDOK ? 1 : 0;
}

int run_check_actions_dialog(TWindow* parent) {
  TCheckActions dialog(parent);
  return execute_dialog(dialog) == IDOK ? 1 : 0;
}

bool run_players_dialog(TWindow* parent) {
  TPlayersDlg dialog(parent);
  return execute_dialog(dialog) == IDOK;
}
