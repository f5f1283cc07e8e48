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
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

HINSTANCE language_module() {
  TResourceLibrary* library = load_language_library();
  return library ? library->GetHandle() : nullptr;
}

void trace_missing_template(int id) { monitor_print(CH_SYSERR, "- dialog %d: no template in its module\n", id); }

// The dialog's texts by its dialog id; ids of 150 and above have none.
void set_own_dialog_texts(TDialog* dialog) {
  const int id = dialog->GetResourceId();
  if (id >= 150) {
    monitor_print(CH_DEBUG, "- invalid dialog_id %d\n", id);
    return;
  }
  set_dialog_texts(id, dialog->GetHandle());
}

void put_states(TDialog* dialog, const control_states& c) {
  for (const control_states::entry& e : c.entries()) {
    dialog->SetCheck(e.id, e.checked);
    if (!e.enabled) dialog->EnableItem(e.id, false);
  }
}

control_states read_states(const TDialog* dialog, std::initializer_list<int> ids) {
  control_states c;
  for (int id : ids) c.check(id, dialog->IsChecked(id));
  return c;
}

void open_help(TDialog* dialog, const char* key) {
  set_help_owner(dialog->GetHandle());
  show_help(key, nullptr);
}

// Runs the dialog as every settings dialog runs: modal, its writes listed
// afresh; true when left with Ok.
bool execute(TDialog& dialog) {
  set_missing_template_reporter(trace_missing_template);
  clear_last_dialog_writes();
  return dialog.Execute() == IDOK;
}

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
    apply_setters(scoring_ok(read_states(this, {170, 171, 172})));
  }
  void CmHelp() { open_help(this, "scoring"); }
};

const TResponseTable& TScoringMethod::Table() {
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
  return execute(dialog) ? 1 : 0;
}

int run_check_actions_dialog(TWindow* parent) {
  TCheckActions dialog(parent);
  return execute(dialog) ? 1 : 0;
}

bool run_players_dialog(TWindow* parent) {
  TPlayersDlg dialog(parent);
  return execute(dialog);
}
