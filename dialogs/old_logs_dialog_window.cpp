// The old-logs dialog (template 98 of the language library): the game logs
// of the log folder and the kept logs of the data folder, shown, deleted,
// kept under a new name, and a new numbered log started. Every action acts
// at once; Ok and Cancel only close.
#include <windows.h>

#include <string>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/bridge.h"
#include "core/gamelog.h"
#include "core/help.h"
#include "core/monitor.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "dialogs/old_logs_logic.h"
#include "shell/dialog_texts.h"
#include "shell/doc_launch.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

// Fills two lists from pairs of folder and pattern fields and runs each action on the file named
// in the name field. Choosing a row in either list copies its file name to that field and records
// which list it came from, so that view, delete and keep look in the matching folder. The file
// work is done by the functions of old_logs_logic, while the class reads its edit fields at the
// moment of each action. The folder and pattern fields must therefore be set before a list is
// filled.
constexpr int OLD_LOGS_DIALOG_ID = 98;
constexpr int LOG_LIST = 101, KEPT_LIST = 105;
constexpr int LOG_FOLDER = 116, LOG_PATTERN = 113, DATA_FOLDER = 117, KEPT_PATTERN = 114;
constexpr int NAME_FIELD = 131, NEW_NAME_FIELD = 132;
// Both count characters without the closing zero, so each buffer is made one larger.
constexpr int FIELD_MAX = 255, ITEM_MAX = 159;

// Reads into a string one larger than size, then shrinks it to the count GetText returns; a count
// of zero or less gives an empty string.
std::string text_of(const TControl* c, int size) {
  std::string buffer(static_cast<size_t>(size) + 1, '\0');
  const int n = c->GetText(&buffer[0], size + 1);
  buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return buffer;
}

class TOldLogsDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TOldLogsDlg(TWindow* parent) : TDialog(parent, OLD_LOGS_DIALOG_ID, language_module()) {
    logs_ = new TListBox(this, LOG_LIST);
    kept_ = new TListBox(this, KEPT_LIST);
    log_folder_ = new TEdit(this, LOG_FOLDER);
    data_folder_ = new TEdit(this, DATA_FOLDER);
    log_pattern_ = new TEdit(this, LOG_PATTERN);
    kept_pattern_ = new TEdit(this, KEPT_PATTERN);
    name_ = new TEdit(this, NAME_FIELD);
    new_name_ = new TEdit(this, NEW_NAME_FIELD);
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_dialog_texts(OLD_LOGS_DIALOG_ID, handle_);
    const old_logs_fields f = old_logs_start_fields();
    data_folder_->SetText(f.data_folder.c_str());
    log_folder_->SetText(f.log_folder.c_str());
    log_pattern_->SetText(f.log_pattern.c_str());
    kept_pattern_->SetText(f.kept_pattern.c_str());
    // Also selects the last log and puts its name in the name field, so a name is ready at the
    // start if the list has a row.
    RefreshLogList();
    FillFileList(kept_, data_folder_, kept_pattern_);
    new_name_->SetText(f.new_name.c_str());
  }

  void CmHelp() {
    set_help_owner(handle_);
    show_help("old-logs", nullptr);
  }
  void CmRefreshLogs() { RefreshLogList(); }
  // Overwrites whatever was typed as the new name, but leaves the name field and its remembered
  // folder alone.
  void CmRefreshKept() {
    FillFileList(kept_, data_folder_, kept_pattern_);
    new_name_->SetText(old_logs_new_name().c_str());
  }
  void CmViewLog() {
    // An empty path covers both a name that is not plain and a path that could not be built.
    const std::string path = old_log_path(NameFolder(), text_of(name_, FIELD_MAX));
    if (path.empty()) {
      Refused();
      return;
    }
    open_text_file(path.c_str());
  }
  void CmDeleteLog() {
    const std::string name = text_of(name_, FIELD_MAX);
    // Any answer but Yes leaves the file and the lists as they are.
    if (message_box(2, MBX_YESNO, 73, nullptr, nullptr, {name.c_str()}) != IDX_YES) return;
    if (delete_old_log(NameFolder(), name) == log_result::refused) Refused();
    RefreshAll();
  }
  void CmKeepLog() {
    std::string target;
    const log_result r = keep_old_log(NameFolder(), text_of(name_, FIELD_MAX), text_of(data_folder_, FIELD_MAX),
                                      text_of(new_name_, FIELD_MAX), &target);
    // Both early returns leave the fields untouched, so the user can correct a name and try again.
    if (r == log_result::refused) {
      Refused();
      return;
    }
    if (r == log_result::target_exists) {
      message_box(3, MBX_OK, 69, nullptr, nullptr, {target.c_str()});
      return;
    }
    RefreshAll();
  }
  void CmNewLog() {
    start_new_game_log();
    // The lists leave out the log that is open at the time, so they are refilled once that may
    // have changed.
    RefreshAll();
  }
  void EvLogSelChange() { TakeName(logs_, kept_, false); }
  void EvKeptSelChange() { TakeName(kept_, logs_, true); }

 private:
  void FillFileList(TListBox* list, const TEdit* folder, const TEdit* pattern) {
    // One stop, in dialog units, lines up the descriptions that follow the tab in each row.
    int tab = 52;
    SendMessageA(list->GetHandle(), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    list->ClearList();
    for (const std::string& item : old_log_items(text_of(folder, FIELD_MAX), text_of(pattern, FIELD_MAX)))
      list->AddString(item.c_str());
  }

  void RefreshLogList() {
    FillFileList(logs_, log_folder_, log_pattern_);
    // Rows are sorted by name, so this is the highest name: with 12 rows, index 11. An empty list
    // gives -1, nothing is selected and the name field keeps its text.
    const int last = logs_->GetCount() - 1;
    if (last >= 0) logs_->SetSelIndex(last);
    kept_->SetSelIndex(-1);
    // Selecting a row from code sends no selection message, so the name is taken directly.
    TakeSelected(logs_, false);
  }

  void RefreshAll() {
    RefreshLogList();
    FillFileList(kept_, data_folder_, kept_pattern_);
    new_name_->SetText(old_logs_new_name().c_str());
  }

  // Clears the other list first, so that at most one list shows a choice.
  void TakeName(TListBox* list, TListBox* other, bool from_kept) {
    other->SetSelIndex(-1);
    TakeSelected(list, from_kept);
  }

  void TakeSelected(TListBox* list, bool from_kept) {
    const int row = list->GetSelIndex();
    if (row < 0) return;
    char item[ITEM_MAX + 1] = "";
    // A row is a name, a tab and a description, so even a one-letter name gives two characters;
    // anything shorter holds no name.
    if (list->GetString(item, sizeof item, row) < 2) return;
    // The name and its origin are stored together, because NameFolder trusts the origin only while
    // the field still holds this name.
    taken_name_ = old_log_name(item);
    taken_from_kept_ = from_kept;
    name_->SetText(taken_name_.c_str());
  }

  // The folder of the list the name came from; a typed name is looked for
  // in the log folder.
  std::string NameFolder() const {
    // A row taken from the kept list means the data folder. Once the field is edited the
    // comparison, which is exact in case, fails and the log folder is used; typing the same name
    // again restores the data folder.
    const bool kept = taken_from_kept_ && text_of(name_, FIELD_MAX) == taken_name_;
    return text_of(kept ? data_folder_ : log_folder_, FIELD_MAX);
  }

  static void Refused() { MessageBeep(MB_ICONHAND); }

  TListBox* logs_;
  TListBox* kept_;
  TEdit* log_folder_;
  TEdit* data_folder_;
  TEdit* log_pattern_;
  TEdit* kept_pattern_;
  TEdit* name_;
  TEdit* new_name_;
  std::string taken_name_;
  bool taken_from_kept_ = false;
};

const TResponseTable& TOldLogsDlg::Table() {
  using D = TOldLogsDlg;
  // Built on the first call and shared by later dialogs; it refers to TDialog's table as its base.
  static const TResponseTable table{
      "TOldLogsDlg",
      &TDialog::Table(),
      {ev_command<&D::CmHelp>(9), ev_command<&D::CmRefreshLogs>(121), ev_command<&D::CmRefreshKept>(122),
       ev_command<&D::CmKeepLog>(130), ev_command<&D::CmNewLog>(140), ev_command<&D::CmViewLog>(141),
       ev_command<&D::CmDeleteLog>(142), ev_command<&D::EvLogSelChange>(LOG_LIST),
       ev_command<&D::EvKeptSelChange>(KEPT_LIST)}};
  return table;
}

}  // namespace

int run_old_logs_dialog(TWindow* parent) {
  TOldLogsDlg dialog(parent);
  return execute_dialog(dialog);
}
