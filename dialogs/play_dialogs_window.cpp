// The claim dialog and the play warning: their windows on the decisions of
// dialogs/play_dialogs_logic.h.
#include <windows.h>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "core/bridge.h"
#include "core/monitor.h"
#include "dialogs/dialog_services.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/play_dialogs_logic.h"
#include "graphics/static_controls.h"
#include "shell/dialog_texts.h"
#include "shell/mdi_client.h"

namespace {

// ---- the claim ---------------------------------------------------------------

class TClaimConcedeDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  TClaimConcedeDlg(TWindow* parent, int* result)
      : TDialog(parent, CLAIM_DIALOG_ID, language_module()),
        result_(result),
        tricks_won_(claim_tricks_won()),
        total_(new TComboBox(this, CLAIM_TOTAL_LIST)),
        remaining_(new TComboBox(this, CLAIM_REMAINING_LIST)) {}

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    // The user weighs the claim against the hands of the declaring side.
    place_dialog_beside_table(handle_);
    const claim_view v = claim_setup(tricks_won_);
    tricks_left_ = v.tricks_left;
    if (!v.tested_enabled) EnableItem(CLAIM_TESTED, false);
    for (size_t i = 0; i < v.total.size(); ++i) {
      total_->AddString(v.total[i].c_str());
      remaining_->AddString(v.remaining[i].c_str());
    }
  }

  // The number chosen, also written to the caller's variable; a beep and
  // false when the lists hold none.
  bool ReadNumber(int* number) {
    char total[8] = "", remaining[8] = "";
    total_->GetText(total, sizeof total);
    remaining_->GetText(remaining, sizeof remaining);
    if (!claim_read_number(total, remaining, tricks_won_, tricks_left_, number)) {
      MessageBeep(0xFFFFFFFF);
      return false;
    }
    if (result_) *result_ = *number;
    return true;
  }

  void CmTested() {
    int n = 0;
    if (!ReadNumber(&n)) return;
    const int seat = claim_test_seat();
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const bool ok = claim_tested(seat, n);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (ok) EndWith(IDOK);
    else message_box(0, MBX_OK, CLAIM_REJECTED_TEXT, nullptr, nullptr);
  }
  void CmUntested() {
    int n = 0;
    if (!ReadNumber(&n)) return;
    claim_untested(n);
    EndWith(IDOK);
  }
  void CmHelp() { open_help(this, CLAIM_HELP_KEY); }
  void CmEnter() {}

  // A row chosen in one list is the same claim in the other.
  bool ChildNotify(int id, int code) override {
    if (id != CLAIM_TOTAL_LIST && id != CLAIM_REMAINING_LIST) return false;
    if (code == CBN_SELCHANGE) {
      const TComboBox* from = id == CLAIM_TOTAL_LIST ? total_ : remaining_;
      TComboBox* other = id == CLAIM_TOTAL_LIST ? remaining_ : total_;
      other->SetSelIndex(from->GetSelIndex());
    }
    return true;
  }

 private:
  int* result_;
  int tricks_won_;
  int tricks_left_ = 0;
  TComboBox* total_;  // owned by the dialog
  TComboBox* remaining_;
};

// Enter reaches no Ok of the dialog's own: only the claim buttons end it
// with 1, so that the caller never takes a number that was not read.
const TResponseTable& TClaimConcedeDlg::Table() {
  static const TResponseTable table{"TClaimConcedeDlg",
                                    &TDialog::Table(),
                                    {ev_command<&TClaimConcedeDlg::CmUntested>(CLAIM_UNTESTED),
                                     ev_command<&TClaimConcedeDlg::CmTested>(CLAIM_TESTED),
                                     ev_command<&TClaimConcedeDlg::CmHelp>(9),
                                     ev_command<&TClaimConcedeDlg::CmEnter>(IDOK)}};
  return table;
}

// ---- the play warning -----------------------------------------------------------

class TPlayWarn : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  TPlayWarn(TWindow* parent, const char* line1, const char* line2)
      : TDialog(parent, PLAY_WARN_DIALOG_ID, language_module()), line1_(line1), line2_(line2) {
    new TMStatic(this, PLAY_WARN_LINE1, 8);
    new TMStatic(this, PLAY_WARN_LINE2, 8);
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    restore_window_pos(this, PLAY_WARN_POS_SLOT);
    SetDlgItemTextA(GetHandle(), PLAY_WARN_LINE1, line1_);
    SetDlgItemTextA(GetHandle(), PLAY_WARN_LINE2, line2_);
  }

  void CmPlay() { EndWith(IDOK); }
  void CmTakeBack() { EndWith(PLAY_WARN_TAKE_BACK); }
  void CmHint() { EndWith(PLAY_WARN_HINT); }
  void CmHelp() { open_help(this, PLAY_WARN_HELP_KEY); }

 protected:
  // Whatever ends the dialog, the next warning opens where this one was left.
  INT_PTR DialogFunction(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_DESTROY) remember_window_pos(this, PLAY_WARN_POS_SLOT);
    return TDialog::DialogFunction(msg, wp, lp);
  }

 private:
  const char* line1_;  // the caller's, alive while the dialog runs
  const char* line2_;
};

const TResponseTable& TPlayWarn::Table() {
  static const TResponseTable table{"TPlayWarn",
                                    &TDialog::Table(),
                                    {ev_command<&TPlayWarn::CmPlay>(IDOK),
                                     ev_command<&TPlayWarn::CmTakeBack>(PLAY_WARN_TAKE_BACK),
                                     ev_command<&TPlayWarn::CmHint>(PLAY_WARN_HINT),
                                     ev_command<&TPlayWarn::CmHelp>(9)}};
  return table;
}

}  // namespace

bool run_claim_concede_dialog(TWindow* parent, int* tricks) {
  TClaimConcedeDlg dialog(parent, tricks);
  return execute_dialog(dialog) == IDOK;
}

bool show_play_warning(TWindow* parent, int seat, int card) {
  play_warning w;
  if (!play_warning_due(seat, card, w)) return false;
  int result = IDCANCEL;
  {
    TPlayWarn dialog(parent, w.line1, w.line2);
    result = execute_dialog(dialog);
  }
  const play_warning_outcome o = play_warning_result(result);
  // The hint comes once the warning is gone.
  if (o.hint && mdi_client && mdi_client->GetHandle())
    PostMessageA(mdi_client->GetHandle(), WM_COMMAND, HINT_COMMAND, 0);
  return o.taken_back;
}
