// The bidding-system dialog: the systems of CONFIG\BIDSYS, the one North-South
// plays, taking, viewing, editing, copying and deleting a system; and the copy
// dialog that asks for the copy's name and description.
// The engine's language names come before the system headers' macros of the
// same names.
#include "core/language.h"

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "graphics/bidsys_files.h"
#include "graphics/convention_editor.h"
#include "graphics/graphics_services.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

// Runs a modal dialog in which the user picks a system from the files on disk and loads it for
// North-South or for both sides. The commands on a system start from the selected row and do
// nothing without one. Loading goes through UseSelected, which then reads the names back from the
// engine; these names decide which row is marked as in use and which systems may not be deleted.
// After a copy or deletion the list is read from disk again. At first start some controls are
// hidden, and OK itself loads the selection for both sides.
constexpr int BIDSYS_DIALOG_ID = 4, COPY_DIALOG_ID = 5;
constexpr int SYSTEMS_LIST = 101, IN_USE_LIST = 102;
constexpr int ROW_MAX = 159;
// The systems list's tab stop in dialog units.
constexpr int ROW_TAB_STOP = 46;

// Gives null when the language library cannot be loaded; both dialogs take their templates from
// this module.
HINSTANCE language_module() {
  TResourceLibrary* library = load_language_library();
  return library ? library->GetHandle() : nullptr;
}

void trace_missing_template(int id) { monitor_print(CH_SYSERR, "- dialog %d: no template in its module\n", id); }

bool first_start_mode() { return get_init_config_mode() != 0; }

// Hands its results back through two strings of the caller, which must outlive the dialog. They
// are written only in CmOk, so after a cancel they are still empty.
class TNewCopyDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  TNewCopyDlg(TWindow* parent, std::string* name, std::string* description, const std::string& source)
      : TDialog(parent, COPY_DIALOG_ID, language_module()),
        name_(name),
        description_(description),
        name_field_(new TEdit(this, 101)),
        description_field_(new TEdit(this, 111)) {
    SetCaption((std::string(get_text(59)) + strip_first_amp(get_text(13)) + " " + source).c_str());
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    set_dialog_texts(COPY_DIALOG_ID, handle_);
    // Set after the dialog's texts, so that the title naming the source system is the one that
    // stays.
    SetWindowTextA(handle_, GetCaption().c_str());
  }
  void CmOk() {
    TDialog::CmOk();
    char text[COPY_DESCRIPTION_MAX + 1];
    // The buffer is sized for the description and used for the name too, so COPY_NAME_MAX must not
    // exceed COPY_DESCRIPTION_MAX. Both fields are read after the base handler has run, and their
    // windows must still exist then.
    name_field_->GetText(text, COPY_NAME_MAX + 1);
    *name_ = copy_name_from_field(text);
    description_field_->GetText(text, sizeof text);
    *description_ = text;
  }
  void CmHelp() {
    set_help_owner(handle_);
    show_help("bidding-copy");
  }

 private:
  std::string* name_;
  std::string* description_;
  TEdit* name_field_;
  TEdit* description_field_;
};

const TResponseTable& TNewCopyDlg::Table() {
  static const TResponseTable table{
      "TNewCopyDlg", &TDialog::Table(),
      {ev_command<&TNewCopyDlg::CmOk>(IDOK), ev_command<&TNewCopyDlg::CmHelp>(9)}};
  return table;
}

class TBiddingSystemDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  // At first start there is no list of the system in use, so in_use_ is null and has to be tested
  // before use. may_change_ is settled here once: a dialog opened during the bidding keeps it
  // false until it closes.
  explicit TBiddingSystemDlg(TWindow* parent)
      : TDialog(parent, BIDSYS_DIALOG_ID, language_module()),
        systems_(new TListBox(this, SYSTEMS_LIST)),
        in_use_(first_start_mode() ? nullptr : new TListBox(this, IN_USE_LIST)),
        may_change_(get_gstat() != GS_BIDDING) {
    TakeNames();
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_dialog_texts(BIDSYS_DIALOG_ID, handle_);
    // The rows hold a name, a tab and a description, and this one stop lines up the descriptions.
    // Both lists get the same value, so their columns match.
    int tab = ROW_TAB_STOP;
    SendMessageA(systems_->GetHandle(), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    if (first_start_mode()) {
      for (int id : {106, 107, 102, 111, 9}) Show(id, false);
    } else {
      SetWindowTextA(GetItem(IDOK), get_text(47));
      for (int id : {121, 122, 123, 124}) Show(id, false);
      if (in_use_) SendMessageA(in_use_->GetHandle(), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
      if (!may_change_) EnableItem(106, false);
    }
    FillLists();
  }

  // Returns true for every notification of the two lists and false for other controls. A new
  // choice in the systems list has not been loaded yet, so it clears confirmed_, and CmOk may then
  // ask before closing.
  bool ChildNotify(int id, int code) override {
    if (code != LBN_SELCHANGE || (id != SYSTEMS_LIST && id != IN_USE_LIST)) return id == SYSTEMS_LIST || id == IN_USE_LIST;
    if (id == SYSTEMS_LIST) confirmed_ = false;
    else if (in_use_) in_use_->SetSelIndex(-1);  // display only
    return true;
  }

  void CmUse() { UseSelected(); }
  void CmUseBoth() {
    if (!UseSelected()) return;
    // ns_name_ was refreshed by UseSelected just before, so the second side gets the system that
    // North-South now has. If the first load fails, this line is not reached and side 1 keeps its
    // own.
    load_bidding_conventions(1, ns_name_.c_str(), true);
    TakeNames();
  }
  void CmView() {
    const std::string name = SelectedName();
    if (name.empty()) return;
    run_convention_editor(this, name.c_str(), false);
    confirmed_ = true;
  }
  void CmEdit() {
    const std::string name = SelectedName();
    if (name.empty()) return;
    // The engine holds the system as it was last loaded, so saved changes to the one North-South
    // plays take effect only through this second load. Editing another system leaves the play
    // alone.
    if (run_convention_editor(this, name.c_str(), true) == IDOK && compare_nocase(name.c_str(), ns_name_.c_str()) == 0)
      UseSelected();
  }
  void CmCopy();
  void CmDelete();
  void CmHelp() {
    set_help_owner(handle_);
    show_help("bidding-system");
  }
  void CmOk() {
    if (first_start_mode()) {
      if (UseSelected()) {
        load_bidding_conventions(1, ns_name_.c_str(), true);
        TakeNames();
      }
    }
    // Asks only when a row was chosen but not loaded since. Any answer but yes keeps the dialog
    // open. During the bidding the question is left out.
    if (may_change_ && !confirmed_ && message_box(3, MBX_YESNO, 166, nullptr, nullptr) != IDX_YES) return;
    TDialog::CmOk();
  }

 private:
  void Show(int id, bool on) {
    if (HWND item = GetItem(id)) ShowWindow(item, on ? SW_SHOW : SW_HIDE);
  }
  void TakeNames() {
    ns_name_ = get_conventions_name(0);
    ew_name_ = get_conventions_name(1);
  }
  // The selected row, or "" when the list has none.
  std::string SelectedRow() const {
    char row[ROW_MAX + 1];
    const int index = systems_->GetSelIndex();
    if (index < 0 || systems_->GetString(row, sizeof row, index) < 0) return "";
    return row;
  }
  std::string SelectedName() const { return row_name(SelectedRow()); }

  void ShowInUse(const std::string& row) {
    if (!in_use_) return;
    in_use_->ClearList();
    in_use_->AddString(row.c_str());
  }

  // If the system North-South plays has no file in the folder, the first row is selected and the
  // in-use list stays as it was. With no rows at all, nothing is selected.
  void FillLists() {
    systems_->ClearList();
    const std::vector<std::string> rows = list_system_rows();
    for (const std::string& row : rows) systems_->AddString(row.c_str());
    // The list box keeps the folder's order: the rows' index is the list's.
    const int in_use = find_system_row(rows, ns_name_.c_str());
    if (in_use >= 0) {
      ShowInUse(rows[static_cast<size_t>(in_use)]);
      systems_->SetSelIndex(in_use);
    } else if (!rows.empty()) {
      systems_->SetSelIndex(0);
    }
  }

  bool UseSelected() {
    const std::string row = SelectedRow();
    if (row.empty()) return false;
    ShowInUse(row);
    const std::string name = row_name(row);
    const bool loaded = load_bidding_conventions(0, name.c_str(), true);
    if (!loaded) message_box(4, MBX_OK, 70, nullptr, nullptr, {name.c_str(), side_name(0)});
    // The names are taken from the engine, not from the row, and also after a failed load, so
    // ns_name_ follows what is really in force.
    TakeNames();
    confirmed_ = true;
    return loaded;
  }

  TListBox* systems_;
  TListBox* in_use_;
  std::string ns_name_, ew_name_;
  bool confirmed_ = true;
  bool may_change_;
};

void TBiddingSystemDlg::CmCopy() {
  const std::string source = SelectedName();
  if (source.empty()) return;
  std::string name, description;
  {
    // The inner block destroys the copy dialog before the file work and its messages begin. A
    // cancel or an empty name ends the command without a trace.
    TNewCopyDlg copy(this, &name, &description, source);
    if (copy.Execute() != IDOK || name.empty()) return;
  }
  char path[PATH_BUFFER] = "";
  switch (copy_bidding_system(source.c_str(), name.c_str(), description)) {
    case copy_result::refused_name:
      message_box(3, MBX_OK, TEXT_REFUSED_SYSTEM_NAME, nullptr, nullptr, {name.c_str()});
      return;
    case copy_result::exists:
      make_bidsys_path(path, name.c_str());
      message_box(3, MBX_OK, 69, nullptr, nullptr, {path});
      return;
    case copy_result::copied:
    case copy_result::failed:
      break;
  }
  FillLists();
}

void TBiddingSystemDlg::CmDelete() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  // A system that either side plays is kept. The comparison ignores case, as Windows does with
  // file names.
  if (compare_nocase(name.c_str(), ns_name_.c_str()) == 0 || compare_nocase(name.c_str(), ew_name_.c_str()) == 0) {
    message_box(3, MBX_OK, 71, nullptr, nullptr);
    return;
  }
  if (message_box(2, MBX_YESNO, 72, nullptr, nullptr, {name.c_str()}) != IDX_YES) return;
  delete_bidding_system(name.c_str());
  FillLists();
}

const TResponseTable& TBiddingSystemDlg::Table() {
  static const TResponseTable table{"TBiddingSystemDlg",
                                    &TDialog::Table(),
                                    {ev_command<&TBiddingSystemDlg::CmUse>(104),
                                     ev_command<&TBiddingSystemDlg::CmUseBoth>(106),
                                     ev_command<&TBiddingSystemDlg::CmView>(107),
                                     ev_command<&TBiddingSystemDlg::CmCopy>(108),
                                     ev_command<&TBiddingSystemDlg::CmEdit>(109),
                                     ev_command<&TBiddingSystemDlg::CmDelete>(110),
                                     ev_command<&TBiddingSystemDlg::CmHelp>(9),
                                     ev_command<&TBiddingSystemDlg::CmOk>(IDOK)}};
  return table;
}

}  // namespace

int run_bidding_system_dialog(TWindow* parent) {
  // Set before the dialog is built, so that a missing template is already traced for this one and
  // for the copy dialog it may open.
  set_missing_template_reporter(trace_missing_template);
  TBiddingSystemDlg dialog(parent);
  return dialog.Execute();
}
