// The print dialog: its Print button prints at once and keeps the dialog
// open; Ok remembers the hand form.
#include <windows.h>

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "dialogs/dialog_services.h"
#include "dialogs/print_dialog_logic.h"
#include "dialogs/print_page_win.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_step_run.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

// Runs the dialog as a window around the logic functions. Set-up copies the states that
// print_dialog_setup computed onto the real controls, and Print and Ok read the controls back into
// a fresh control_states. Print hands its request to a print job, while Ok stores the hand form
// and then passes on to the base class. The array names the controls that are read back, so an id
// left out of it would reach the logic without its check state.
const int PRINT_CONTROLS[] = {PRINT_PICTURES_ID, PRINT_SYMBOLS_ID,   PRINT_PLAIN_ID,     PRINT_TEXTS_ID,
                              PRINT_TRICKS_ID,   PRINT_AUCTION_ID,   PRINT_EARLY_END_ID, PRINT_COMPACT_ID};

class TPrintDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TPrintDlg(TWindow* parent) : TDialog(parent, PRINT_DIALOG_ID, language_module()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_dialog_texts(PRINT_DIALOG_ID, GetHandle());
    control_states c;
    print_dialog_setup(get_gstat(), get_cards_item_hand_count(), have_print_texts(), c);
    for (const control_states::entry& e : c.entries()) {
      SetCheck(e.id, e.checked);
      // Only disabling is passed on; a control that the logic leaves enabled keeps the state it
      // already has.
      if (!e.enabled) EnableItem(e.id, false);
    }
  }
  void CmPrint() {
    const print_request r = print_dialog_request(read());
    run_print_job(GetHandle(), r.form, r.options);
  }
  void CmOk() {
    // The controls are read before the base class handles Ok, while the dialog still has its
    // window.
    print_dialog_ok(read());
    TDialog::CmOk();
  }
  void CmHelp() {
    set_help_owner(GetHandle());
    show_help("printing", nullptr);
  }

 private:
  static HINSTANCE language_module() {
    TResourceLibrary* library = load_language_library();
    // A library that did not load gives a null module handle.
    return library ? library->GetHandle() : nullptr;
  }
  control_states read() const {
    control_states c;
    for (int id : PRINT_CONTROLS) c.check(id, IsChecked(id));
    return c;
  }
};

const TResponseTable& TPrintDlg::Table() {
  static const TResponseTable table{"TPrintDlg", &TDialog::Table(),
                                    {ev_command<&TPrintDlg::CmPrint>(PRINT_NOW), ev_command<&TPrintDlg::CmOk>(IDOK),
                                     ev_command<&TPrintDlg::CmHelp>(9)}};
  return table;
}

}  // namespace

void run_print_dialog(TWindow* parent) {
  TPrintDlg dialog(parent);
  dialog.Execute();
}
