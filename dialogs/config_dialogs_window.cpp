// The lead and signal conventions, playing strength, sound settings and
// first-start configuration dialogs: each moves the states of its logic
// (dialogs/config_dialogs_logic.h) into its controls at set-up and out of
// them on Ok; the logic writes through the setters.
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/config_dialogs_logic.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_settings.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/mdi_client.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

namespace {

// Command 0 means there is nothing to announce, which is what the after functions return on Cancel
// or without a change. Posting only queues the message, so the parent acts on it after the run
// function has gone on to its end.
void post_command(TWindow* parent, int command) {
  if (command && parent && parent->GetHandle()) PostMessageA(parent->GetHandle(), WM_COMMAND, command, 0);
}

// ---- lead conventions -------------------------------------------------------

class TLeadConv : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // The view picks the template here and is kept, because set-up and Ok must treat the controls of
  // that same template.
  TLeadConv(TWindow* parent, int view) : TDialog(parent, lead_conv_template(view), language_module()), view_(view) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    control_states c;
    lead_conv_setup(view_, lead_conv_current(), c);
    put_states(this, c);
  }
  // The controls are read after the base class has handled Ok, so this relies on the dialog's
  // window still existing at that point.
  void CmOk() {
    TDialog::CmOk();
    lead_conv_ok(view_, read_states(this, {LEAD_TRAIN_LN4, LEAD_TRAIN_LN5, LEAD_TRAIN_LN2}));
  }
  void CmHelp() { open_help(this, "lead-conv"); }

 private:
  int view_;
};

const TResponseTable& TLeadConv::Table() {
  static const TResponseTable table{"TLeadConv", &TDialog::Table(),
                                    {ev_command<&TLeadConv::CmOk>(IDOK), ev_command<&TLeadConv::CmHelp>(9)}};
  return table;
}

// ---- signal conventions -----------------------------------------------------

class TSignallConv : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // Edits the two working copies that the run function owns.
  TSignallConv(TWindow* parent, int view, signal_conv* north_south, signal_conv* east_west)
      : TDialog(parent, signal_conv_template(view), language_module()), view_(view) {
    // Only pointers are kept, so both records must outlive the dialog. Index 0 is North-South and
    // 1 East-West, the same order as in the run function and the logic.
    work_[0] = north_south;
    work_[1] = east_west;
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    // Ok writes nothing in this view, so Cancel would make no difference and a single button is
    // enough.
    if (view_ == SIGNAL_VIEW_READ_ONLY) {
      SetDlgItemTextA(GetHandle(), IDOK, get_text(47));
      hide_item(this, IDCANCEL);
    }
    const signal_conv both[2] = {*work_[0], *work_[1]};
    control_states c;
    signal_conv_setup(view_, both, c);
    put_states(this, c);
  }
  void CmOk() {
    TDialog::CmOk();
    // Starts from the present working copies, so whatever the view's buttons do not cover keeps
    // its value. The read-only view brings both back unchanged. The stored records are not touched
    // here; signal_conv_after does that once the dialog has ended.
    signal_conv both[2] = {*work_[0], *work_[1]};
    signal_conv_ok(view_, read_states(this, signal_conv_buttons()), both);
    *work_[0] = both[0];
    *work_[1] = both[1];
  }
  void CmHelp() { open_help(this, "signal-conv"); }

 private:
  int view_;
  signal_conv* work_[2];
};

const TResponseTable& TSignallConv::Table() {
  static const TResponseTable table{"TSignallConv", &TDialog::Table(),
                                    {ev_command<&TSignallConv::CmOk>(IDOK), ev_command<&TSignallConv::CmHelp>(9)}};
  return table;
}

// ---- playing strength -------------------------------------------------------

class TPlayingStr : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TPlayingStr(TWindow* parent) : TDialog(parent, STRENGTH_DIALOG_ID, language_module()) {
    // Owned by the dialog and deleted with it.
    strength_box_ = new TComboBox(this, STRENGTH_BOX);
    memory_box_ = new TComboBox(this, MEMORY_BOX);
  }
  // Shows the strength of side 0 for both sides, since Ok writes one strength to both. The rows
  // must be in the boxes before the speed test runs, because its proposals are selected among
  // them.
  void SetupWindow() override {
    const int model = get_memory_model();
    const int cheating = get_cheating();
    const strength_rec record = *get_strength(0, 'C');
    TDialog::SetupWindow();
    set_own_dialog_texts(this);

    const list_entries strengths = strength_entries(record);
    for (const std::string& row : strengths.rows) strength_box_->AddString(row.c_str());
    // The index counts rows in the order they were added, so the box must not sort. The value 24
    // has index 0, but in a box sorted as text the row "120" would come first and be selected
    // instead.
    strength_box_->SetSelIndex(strengths.selected);
    const list_entries memory = memory_entries(model);
    for (const std::string& row : memory.rows) memory_box_->AddString(row.c_str());
    memory_box_->SetSelIndex(memory.selected);

    const int mode = get_init_config_mode();
    if (strength_hides_cancel(mode)) {
      hide_item(this, IDCANCEL);
      hide_item(this, 9);
    }
    // Replaces the selections made above by the proposals, as if the speed test button had been
    // pressed.
    if (strength_tests_at_setup(mode)) MeasureMachineSpeed();
    control_states c;
    strength_setup(record, cheating, mode, c);
    put_states(this, c);
  }
  // Only proposes: the two boxes get their selections, nothing is stored.
  void MeasureMachineSpeed() {
    // The test runs on this thread and blocks the dialog until it is done, hence the wait cursor.
    // LoadCursor gives a shared system cursor, which must not be destroyed.
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const speed_test_result r = measure_machine_speed();
    SetCursor(old);
    strength_box_->SetSelString(r.proposal);
    char memory[16];
    // The text must be spelled like the rows of memory_entries to be found: model 1 gives "8 MB".
    std::snprintf(memory, sizeof memory, "%d MB", get_memory_model_mb(r.memory_model));
    memory_box_->SetSelString(memory);
  }
  void CmOk() {
    TDialog::CmOk();
    // The sizes include the terminating zero, so at most 63 and 15 characters are taken. The texts
    // are passed on, not the row numbers; a memory text that stays empty has no leading number and
    // so keeps the current model.
    char memory[MEMORY_TEXT_READ] = "", strength[STRENGTH_TEXT_READ] = "";
    memory_box_->GetText(memory, sizeof memory);
    strength_box_->GetText(strength, sizeof strength);
    std::vector<int> ids(std::begin(CHEATING_BUTTONS), std::end(CHEATING_BUTTONS));
    ids.push_back(STRENGTH_T_CHECK);
    const control_states c = read_states(this, ids);
    strength_ok(memory, strength, c.checked(STRENGTH_T_CHECK), c);
  }
  void CmHelp() { open_help(this, "playing-mem-strength"); }

 private:
  TComboBox* strength_box_;
  TComboBox* memory_box_;
};

const TResponseTable& TPlayingStr::Table() {
  static const TResponseTable table{"TPlayingStr", &TDialog::Table(),
                                    {ev_command<&TPlayingStr::CmOk>(IDOK),
                                     ev_command<&TPlayingStr::MeasureMachineSpeed>(SPEED_TEST_BUTTON),
                                     ev_command<&TPlayingStr::CmHelp>(9)}};
  return table;
}

// ---- sound settings ---------------------------------------------------------

const std::vector<int> SOUND_CONTROLS = {130, 131, 132, 133, SOUND_PLAYED, SOUND_METHOD_2, SOUND_USE_MP3};

class TSoundDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TSoundDlg(TWindow* parent) : TDialog(parent, SOUND_DIALOG_ID, language_module()) {}
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    control_states c;
    const bool mp3 = sound_setup(c);
    put_states(this, c);
    // The hidden box also serves as the record that there are no MP3 sounds: Read looks at its
    // visibility, and no separate flag is kept.
    if (!mp3) hide_item(this, SOUND_USE_MP3);
  }
  // Reads the controls; a hidden MP3 box reads as clear.
  control_states Read() const {
    control_states c = read_states(this, SOUND_CONTROLS);
    HWND mp3 = GetItem(SOUND_USE_MP3);
    // IsWindowVisible is also false when the dialog around the box is hidden, so Read gives the
    // right answer only while the dialog is on the screen.
    if (!mp3 || !IsWindowVisible(mp3)) c.check(SOUND_USE_MP3, false);
    return c;
  }
  // Tries the choices as they stand in the controls, before any Ok. Only the box that shows the
  // outcome is set afterwards, so the user's other choices stay as they are.
  void Test(int report) {
    control_states c = Read();
    sound_test(report, c);
    SetCheck(SOUND_PLAYED, c.checked(SOUND_PLAYED));
  }
  void CmTest() { Test(0); }
  void CmTestReport() { Test(1); }
  // Writes first; the end comes last.
  void CmOk() {
    // Were the dialog ended and hidden first, Read would find the MP3 box invisible and a checked
    // box would be stored as clear.
    sound_ok(Read());
    TDialog::CmOk();
  }
  void CmHelp() { open_help(this, "sound"); }
};

const TResponseTable& TSoundDlg::Table() {
  static const TResponseTable table{"TSoundDlg", &TDialog::Table(),
                                    {ev_command<&TSoundDlg::CmOk>(IDOK), ev_command<&TSoundDlg::CmHelp>(9),
                                     ev_command<&TSoundDlg::CmTest>(SOUND_TEST),
                                     ev_command<&TSoundDlg::CmTestReport>(SOUND_TEST_REPORT)}};
  return table;
}

// ---- first-start configuration ----------------------------------------------

// The step dialogs run on the main client, one after the other.
class window_actions : public init_config_actions {
 public:
  void run_sound() override { run_sound_dialog(mdi_client); }
  void run_bidding_system() override { run_bidding_system_dialog(mdi_client); }
  void run_strength() override { run_playing_strength_dialog(mdi_client); }
  bool store() override { return store_init_config(); }
  // Only requests the end: the quit message is met when a message loop next runs dry, so the Ok
  // handling still finishes and closes its dialog.
  void post_quit() override { PostQuitMessage(0); }
};

class TInitConfigDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TInitConfigDlg(TWindow* parent) : TDialog(parent, INIT_CONFIG_DIALOG_ID, language_module()) {
    for (int k = 0; k < 5; ++k) lines_[k] = new TStatic(this, INIT_CONFIG_LINES[k]);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_own_dialog_texts(this);
    const init_config_texts t = init_config_lines(get_init_config_mode(), get_explain_mode());
    for (int k = 0; k < 5; ++k) {
      if (!t.text[k]) continue;
      char text[256];
      copy_text(t.text[k], text, sizeof text);
      lines_[k]->SetText(k == 4 && t.last_blank ? "   " : text);
    }
    if (!t.cancel_shown) hide_item(this, IDCANCEL);

    RECT r;
    GetWindowRect(GetHandle(), &r);
    // The size is measured and handed back unchanged, so the call below only moves the window:
    // edges at 100 and 500 give a width of 400 before and after.
    const int w = r.right - r.left, h = r.bottom - r.top;
    const dialog_place p = init_config_place(g_screen.screen_cx, g_screen.screen_cy, w, h);
    SetWindowPos(GetHandle(), nullptr, p.x, p.y, w, h,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  // Stays on the screen, empty, while the step dialogs run.
  void CmOk() {
    for (TStatic* line : lines_) line->SetText(" ");
    // With the buttons gone, a second click cannot start the steps again while the first run is
    // still going on.
    hide_item(this, IDOK);
    hide_item(this, IDCANCEL);
    window_actions actions;
    // Returns only after the step dialogs have closed and the store was tried, so this dialog ends
    // last.
    init_config_ok(get_init_config_mode(), actions);
    TDialog::CmOk();
  }

 private:
  TStatic* lines_[5];
};

const TResponseTable& TInitConfigDlg::Table() {
  static const TResponseTable table{"TInitConfigDlg", &TDialog::Table(), {ev_command<&TInitConfigDlg::CmOk>(IDOK)}};
  return table;
}

}  // namespace

int run_lead_conv_dialog(TWindow* parent) {
  // Ok writes straight into the stored records, so the comparison afterwards needs this copy from
  // before the dialog.
  const lead_conv_set before = lead_conv_current();
  TLeadConv dialog(parent, lead_conv_view(get_train_leadconv()));
  const int result = execute_dialog(dialog);
  post_command(parent, lead_conv_after(result, before));
  return result == IDOK ? 1 : 0;
}

int run_signal_conv_dialog(TWindow* parent) {
  // The dialog edits work while reference stays as it was. After Cancel, work is simply dropped.
  // After Ok with a change on one side, both sides are stored and the parent gets CM_REPEATQUIZ.
  signal_conv work[2] = {*get_signal_conv(0), *get_signal_conv(1)};
  const signal_conv reference[2] = {work[0], work[1]};
  TSignallConv dialog(parent, get_train_signalling(), &work[0], &work[1]);
  const int result = execute_dialog(dialog);
  post_command(parent, signal_conv_after(result, work, reference));
  return result == IDOK ? 1 : 0;
}

// Nothing is left to do after the dialog, since its Ok handler has already stored the settings.
// Any result other than IDOK counts as 0.
int run_playing_strength_dialog(TWindow* parent) {
  TPlayingStr dialog(parent);
  return execute_dialog(dialog) == IDOK ? 1 : 0;
}

int run_sound_dialog(TWindow* parent) {
  TSoundDlg dialog(parent);
  return execute_dialog(dialog) == IDOK ? 1 : 0;
}

// Takes a plain window handle and returns the dialog's own result, not the 1 or 0 of the other run
// functions.
int run_init_config_dialog(HWND__* parent) {
  TInitConfigDlg dialog(TWindow::FromHandle(parent));
  const int result = execute_dialog(dialog);
  // In the forced mode the program ends after this dialog whatever the result, Cancel included.
  if (get_init_config_mode() == INIT_CONFIG_FORCED) PostQuitMessage(0);
  return result;
}
