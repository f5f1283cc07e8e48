// The statistics dialog (template 108 of the language library): the list
// of results sorted by date or section, the three summary blocks with their
// gauges, the days and section choices and the deletions, which act at once.
// The language tables' names come before the system's macros of the same names.
#include "core/language.h"

#include <windows.h>

#include <string>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "classlib/gauge.h"
#include "classlib/module.h"
#include "core/bridge.h"
#include "core/help.h"
#include "core/monitor.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/dialog_logic.h"
#include "dialogs/dialog_services.h"
#include "dialogs/statistics_logic.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_settings.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

// Lists the stored lesson results and sums them up in three blocks: all results, a span of days
// and one section. The constructor creates the control objects, SetupWindow places and fills them,
// and Refill rebuilds the contents, also after each deletion. The days and section blocks read
// choice_, so it must be renewed before they are drawn. Sort order and days live in the global
// settings rather than in the dialog; the handlers write them at once, and run_statistics_dialog
// compares them before and after to see whether they changed.
constexpr int STATISTICS_DIALOG_ID = 108;
constexpr int RESULT_LIST = 151, SORT_DATE = 152, SORT_SECTION = 153, DELETE_ALL = 168, DELETE_SECTION = 209;
constexpr int DAYS_COMBO = 188, SECTION_COMBO = 208;
// From each base, +0 to +2 are the first labels, +3 to +5 the first gauge places, +10 to +12 the
// second labels and +13 to +15 the second places. Base 180 thus uses 180–185 and 190–195. The gap
// from +6 to +9 holds other controls: 168, 188, 208 and 209.
constexpr int BLOCK_BASES[3] = {160, 180, 200};
constexpr int DAY_CHOICES[] = {1, 2, 3, 5, 7, 10, 14, 21, 30, 61, 122, 183, 366};
constexpr int COMBO_TEXT_MAX = 15;

class TStatisticsDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TStatisticsDlg(TWindow* parent) : TDialog(parent, STATISTICS_DIALOG_ID, language_module()) {
    results_ = new TListBox(this, RESULT_LIST);
    days_ = new TComboBox(this, DAYS_COMBO);
    sections_ = new TComboBox(this, SECTION_COMBO);
    for (int b = 0; b < 3; ++b)
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) {
          // Position and size are only provisional here, because the template's place controls can
          // be measured only once the window exists; PlaceGauges then moves each gauge.
          TGauge* g = new TGauge(this, "%d", statistics_gauge_id(b, r, k), 10, 10, 10, 10, false);
          g->SetMargin(1);
          g->SetRange(0, 100);
          gauges_[b][r][k] = g;
        }
  }

  void SetupWindow() override {
    TDialog::SetupWindow();
    set_dialog_texts(STATISTICS_DIALOG_ID, handle_);
    PlaceGauges();
    const char sort = get_statistics_sort();
    SetCheck(SORT_DATE, sort == STATISTICS_SORT_DATE);
    SetCheck(SORT_SECTION, sort == STATISTICS_SORT_SECTION);
    days_->ClearList();
    for (int d : DAY_CHOICES) days_->AddString(std::to_string(d).c_str());
    const std::string days = std::to_string(get_statistics_days());
    // Searching from -1 covers the whole list. The match must be exact, since a prefix search for
    // a stored 36 would select 366. A number that is not among the choices leaves the list without
    // a selection.
    const LRESULT match = SendDlgItemMessageA(handle_, DAYS_COMBO, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(days.c_str()));
    if (match != CB_ERR) days_->SetSelIndex(static_cast<int>(match));
    int tab = 15;
    // With a count of one, the list box repeats the tab stop at every multiple of 15 dialog units,
    // so one value serves all columns of a row.
    SendDlgItemMessageA(handle_, RESULT_LIST, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    Refill();
  }

  void CmOk() {
    char text[COMBO_TEXT_MAX + 1] = "";
    days_->GetText(text, sizeof text);
    set_statistics_days(parse_statistics_days(text));
    // If neither sort button is checked, the stored order stays as it is.
    if (IsChecked(SORT_DATE)) set_statistics_sort(STATISTICS_SORT_DATE);
    if (IsChecked(SORT_SECTION)) set_statistics_sort(STATISTICS_SORT_SECTION);
    if (deleted_) set_user_data_dirty(true);
    TDialog::CmOk();
  }
  void CmHelp() {
    set_help_owner(handle_);
    show_help("t-statist", nullptr);
  }
  void CmDeleteAll() {
    if (message_box(2, MBX_YESNO, 78, nullptr, nullptr) != IDX_YES) return;
    // A null section asks for the deletion of everything rather than of one section.
    Delete(nullptr);
  }
  void CmDeleteSection() {
    if (!choice_.section) return;
    // The local string keeps the characters alive while the message box uses the pointer to them.
    const std::string text = section_text(choice_.section);
    if (message_box(2, MBX_YESNO, 79, nullptr, nullptr, {text.c_str()}) != IDX_YES) return;
    Delete(choice_.section);
  }
  void CmOrderDate() { Order(STATISTICS_SORT_DATE, "CmOrderDate\n"); }
  void CmOrderSection() { Order(STATISTICS_SORT_SECTION, "CmOrderSection\n"); }
  // Any notice of the days field: the number now typed or chosen.
  void CmDaysUpdate() {
    char text[COMBO_TEXT_MAX + 1] = "";
    days_->GetText(text, sizeof text);
    monitor_print(CH_DEBUG, "CmDaysUpdate: %s\n", text);
    const int days = parse_statistics_days(text);
    // The field sends notices that change nothing, such as gaining the focus; comparing with the
    // stored number avoids redrawing the block for those.
    if (days == get_statistics_days()) return;
    set_statistics_days(days);
    ShowBlock(1, block_days(choice_, days), choice_.record != nullptr);
  }
  void CmSectionUpdate() {
    char text[COMBO_TEXT_MAX + 1] = "";
    sections_->GetText(text, sizeof text);
    monitor_print(CH_DEBUG, "CmSectionUpdate: %s\n", text);
    // section_text_ is the text of the section now chosen, so notices that leave the field
    // unchanged end here.
    if (section_text_ == text) return;
    monitor_print(CH_DEBUG, " = change\n");
    // Sections are found by their text, and the first match wins if two read the same. A text that
    // matches none leaves choice_ and section_text_ alone, and the block is drawn again for the
    // old section.
    for (const lesson_node* s : choice_.sections)
      if (section_text(s) == text) {
        choice_.section = s;
        section_text_ = text;
        break;
      }
    ShowBlock(2, block_section(choice_), choice_.section != nullptr);
  }

 private:
  void PlaceGauges() {
    // In mode 1 only the second gauge of each row is used: the first gauge, its label and its
    // place are hidden, and the second group moves 20 pixels left. Otherwise both gauges are laid
    // over their places.
    const bool status_only = get_solved_mode() == 1;
    for (int b = 0; b < 3; ++b)
      for (int r = 0; r < 3; ++r) {
        const int base = BLOCK_BASES[b];
        const int first_label = base + r, first_place = base + 3 + r;
        const int second_label = base + 10 + r, second_place = base + 13 + r;
        if (status_only) {
          ShowWindow(gauges_[b][r][0]->GetHandle(), SW_HIDE);
          for (int id : {first_place, first_label})
            if (HWND h = GetItem(id)) ShowWindow(h, SW_HIDE);
          // The place is measured before the loop below moves it. Measured afterwards, it would
          // already be 20 pixels further left and the gauge would end up 40 pixels from the start
          // instead of 20.
          const RECT p = ItemRect(second_place);
          // A gauge is twice as high as its place control: a place 12 pixels high gives a gauge of
          // 24.
          MoveTo(gauges_[b][r][1]->GetHandle(), p.left - 20, p.top, p.right - p.left, 2 * (p.bottom - p.top));
          for (int id : {second_place, second_label}) {
            const RECT q = ItemRect(id);
            MoveTo(GetItem(id), q.left - 20, q.top, q.right - q.left, q.bottom - q.top);
          }
        } else {
          for (int k = 0; k < 2; ++k) {
            const RECT p = ItemRect(k ? second_place : first_place);
            MoveTo(gauges_[b][r][k]->GetHandle(), p.left, p.top, p.right - p.left, 2 * (p.bottom - p.top));
          }
        }
      }
  }

  RECT ItemRect(int id) const {
    RECT r{};
    if (HWND h = GetItem(id)) {
      GetWindowRect(h, &r);
      // Window rectangles come in screen coordinates, but child windows are positioned in the
      // dialog's client area. Passing 2 converts both corners; a missing control yields an
      // all-zero rectangle.
      MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
  }
  static void MoveTo(HWND h, int x, int y, int w, int height) {
    // Controls missing from the template arrive as null handles and are passed over. The flags
    // keep the stacking order and the activation as they are.
    if (h) SetWindowPos(h, nullptr, x, y, w, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Order(char sort, const char* trace) {
    monitor_print(CH_DEBUG, "%s", trace);
    // Choosing the order already in force does nothing. A new order rebuilds only the list, since
    // the blocks do not depend on it.
    if (get_statistics_sort() == sort) return;
    set_statistics_sort(sort);
    FillResults();
  }

  void Delete(const lesson_node* section) {
    deleted_ = true;
    // The section pointer comes from the old choice_, so it is used up here before Refill replaces
    // that record.
    DeleteStatistics(section);
    Refill();
  }

  // The section choice, the result list and the three blocks afresh.
  void Refill() {
    // This comes first because the section list, its selection and two of the blocks are all taken
    // from the new choice.
    choice_ = choose_statistics_section();
    sections_->ClearList();
    for (const lesson_node* s : choice_.sections) sections_->AddString(section_text(s).c_str());
    section_text_.clear();
    if (choice_.section) {
      // Stored before the selection is made, so that a notice carrying this same text is ignored
      // by CmSectionUpdate.
      section_text_ = section_text(choice_.section);
      const LRESULT match = SendDlgItemMessageA(handle_, SECTION_COMBO, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(section_text_.c_str()));
      if (match != CB_ERR) sections_->SetSelIndex(static_cast<int>(match));
    }
    FillResults();
    ShowBlock(0, block_all(), true);
    ShowBlock(1, block_days(choice_, get_statistics_days()), choice_.record != nullptr);
    ShowBlock(2, block_section(choice_), choice_.section != nullptr);
  }

  void FillResults() {
    // Sorting must precede the reading of the table, because the rows are added in table order.
    sort_statistics_entries(get_statistics_sort());
    results_->ClearList();
    int count = 0;
    const step_entry* e = get_step_table(&count);
    const int mode = get_solved_mode();
    for (int i = 0; i < count; ++i) results_->AddString(statistics_row(e[i], mode).c_str());
  }

  // A block without its record or section keeps what it shows.
  void ShowBlock(int b, const result_sets& sets, bool shown) {
    if (!shown) return;
    for (int r = 0; r < 3; ++r) {
      const block_row row = make_block_row(block_row_counts(sets, r), get_ui_language());
      SetDlgItemTextA(handle_, BLOCK_BASES[b] + r, row.first_label.c_str());
      SetDlgItemTextA(handle_, BLOCK_BASES[b] + 10 + r, row.second_label.c_str());
      // Index 0 is the average and index 1 the percentage, matching the last index of gauges_ and
      // the first and second label columns.
      const int values[2] = {row.average, row.percent}, colours[2] = {row.average_colour, row.percent_colour};
      for (int k = 0; k < 2; ++k) {
        COLORREF c = 0;
        GetColorRef(&c, colours[k]);
        gauges_[b][r][k]->SetColor(c);
        gauges_[b][r][k]->SetValue(values[k]);
      }
    }
  }

  TListBox* results_;
  TComboBox* days_;
  TComboBox* sections_;
  // Indexed by block, row and column, in the same order as the arguments of statistics_gauge_id.
  TGauge* gauges_[3][3][2];
  section_choice choice_;
  std::string section_text_;
  bool deleted_ = false;
};

const TResponseTable& TStatisticsDlg::Table() {
  using D = TStatisticsDlg;
  static const TResponseTable table{
      "TStatisticsDlg",
      &TDialog::Table(),
      {ev_command<&D::CmOk>(IDOK), ev_command<&D::CmHelp>(9), ev_command<&D::CmDeleteAll>(DELETE_ALL),
       ev_command<&D::CmDeleteSection>(DELETE_SECTION), ev_command<&D::CmOrderDate>(SORT_DATE),
       ev_command<&D::CmOrderSection>(SORT_SECTION), ev_command<&D::CmDaysUpdate>(DAYS_COMBO),
       ev_command<&D::CmSectionUpdate>(SECTION_COMBO)}};
  return table;
}

}  // namespace

// Each block takes six ids, two for each of its three rows. Block 1, row 2, second gauge is 400 +
// 6 + 4 + 1 = 411; the whole range is 400 to 417, clear of the template ids used here.
int statistics_gauge_id(int block, int row, int which) { return 400 + block * 6 + row * 2 + which; }

void run_statistics_dialog(TWindow* parent) {
  // The values at opening are kept so that only a net change counts: switching the order and back
  // again does not mark the settings dirty.
  const char sort = get_statistics_sort();
  const int days = get_statistics_days();
  {
    // The inner scope destroys the dialog and its control objects before the settings are
    // compared.
    TStatisticsDlg dialog(parent);
    execute_dialog(dialog);
  }
  // The sort and the days act at once, whatever ends the dialog.
  if (get_statistics_sort() != sort || get_statistics_days() != days) set_statistics_dirty();
}
