// The contents dialog (template 85 of the program's own resources): the
// chapter and step lists, the step order, repeat mode, step kinds and
// division, and Ok moving the lesson to the chosen section or step.
#include <windows.h>

#include <algorithm>
#include <string>

#include "classlib/dialog.h"
#include "core/help.h"
#include "core/monitor.h"
#include "dialogs/dialog_window_kit.h"
#include "dialogs/contents_logic.h"
#include "dialogs/contents_window.h"
#include "dialogs/dialog_services.h"
#include "graphics/graphics_services.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "shell/screen_metrics.h"
#include "shell/text_window.h"

namespace {

// Two owner-drawn lists carry lesson pointers as their item data, and the dialog around them turns
// the settings into control states and back. Giving a chapter row the focus refills the step list,
// so the two selections together name the position that Ok asks for. Set-up takes a snapshot of
// the settings first, and Ok and Cancel both work against it. A change of division takes effect at
// once instead of at Ok, so leaving with any result but IDOK has to run Restore.
constexpr int BG_RECORD = 13;
constexpr COLORREF SECTION_BACKGROUND = RGB(192, 224, 224);
constexpr int SOLVED_MARGIN = 2;  // pixels between the solved marks and the list's edge

int row_width(const RECT& r) { return r.right - r.left; }

// Rectangle fills with the brush and outlines with the pen, which gives the row its black frame.
// The brush must be out of the DC before DeleteObject, which fails on a selected object.
void fill_row(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

// Masks the red out of the row: the focus mark. Marking twice changes
// nothing; the row's next drawing removes it.
void mark_row(HDC dc, const RECT& r) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old_brush = SelectObject(dc, red);
  // R2_MASKNOTPEN ANDs the screen with the inverse of the brush: red inverts to (0, 255, 255), so
  // the section background (192, 224, 224) becomes (0, 224, 224).
  const int old_mode = SetROP2(dc, R2_MASKNOTPEN);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SetROP2(dc, old_mode);
  SelectObject(dc, old_brush);
  DeleteObject(red);
}

void draw_text(HDC dc, int kind, const std::string& text, int x, int right, int y) {
  DrawFormattedText(dc, 1, text.c_str(), kind, 0, x, right, y);
}

void forget_mark(std::vector<const void*>& marked, const void* item) {
  marked.erase(std::remove(marked.begin(), marked.end(), item), marked.end());
}
// Keeps each item at most once, so marking a row again does not lengthen the list.
void remember_mark(std::vector<const void*>& marked, const void* item) {
  if (std::find(marked.begin(), marked.end(), item) == marked.end()) marked.push_back(item);
}

// An empty list box that takes the focus still asks for drawing, with itemID -1. Both DrawItem
// handlers must stop there, before they use the data as a pointer.
bool has_item(const DRAWITEMSTRUCT& d) { return d.itemID != static_cast<UINT>(-1) && d.itemData != 0; }

}  // namespace

int contents_base_height() {
  return list_base_height(g_screen.char_height, g_screen.char_width, g_screen.screen_mode);
}

// ---- the chapter list ----------------------------------------------------------

TChapterList::TChapterList(TWindow* parent, int id, TStepList* steps, TStatic* label)
    : TListBox(parent, id), StepList(steps), ChapterLabel(label) {}

int TChapterList::CompareItem(const COMPAREITEMSTRUCT& c) {
  return compare_sections(reinterpret_cast<const lesson_node*>(c.itemData1),
                          reinterpret_cast<const lesson_node*>(c.itemData2));
}

// Without item data the height already in the structure stays. A base of 20 gives 22 at level 0,
// 21 at level 1 and 20 below.
void TChapterList::MeasureItem(MEASUREITEMSTRUCT& m) {
  if (!m.itemData) return;
  m.itemHeight = static_cast<UINT>(section_row_height(reinterpret_cast<const lesson_node*>(m.itemData),
                                                      contents_base_height()));
}

// Handles whole-row drawing and focus notices; a pure selection notice (ODA_SELECT) draws nothing,
// because the focus mark does the highlighting.
void TChapterList::DrawItem(const DRAWITEMSTRUCT& d) {
  if (!has_item(d)) return;
  auto* node = reinterpret_cast<lesson_node*>(d.itemData);
  const RECT& r = d.rcItem;
  if (d.itemAction == ODA_DRAWENTIRE) {
    fill_row(d.hDC, r, SECTION_BACKGROUND);
    const section_row row = make_section_row(node, row_width(r), g_screen.char_width);
    SetBkMode(d.hDC, TRANSPARENT);
    SelectTextFont(d.hDC, row.font_kind, 255);
    SetTextColorForType(d.hDC, 0, 255);
    draw_text(d.hDC, row.font_kind, row.title, r.left + ROW_TEXT_X, r.right, r.top + row.y);
    if (row.has_counts) draw_text(d.hDC, row.font_kind, row.counts, r.left + row.counts_x, r.right, r.top + row.y);
    // Filling the row has just wiped its mark, so the record drops it too and regains it only if
    // the mark is drawn again below.
    forget_mark(marked_, node);
    if (node == CurrentItem && node == FocusItem) {
      mark_row(d.hDC, r);
      remember_mark(marked_, node);
    }
  } else if (d.itemAction == ODA_FOCUS) {
    FocusItem = node;
    mark_row(d.hDC, r);
    remember_mark(marked_, node);
    // Only a change of section refills and repaints. Without this test a repaint that itself
    // brings a focus notice would invalidate the list again and again.
    if (ShownItem != FocusItem) {
      ShownItem = FocusItem;
      FillStepList(ShownItem);
      // The row that lost the focus still shows its mark, and only drawing it again removes that.
      InvalidateRect(handle_, nullptr, TRUE);
    }
  }
}

// A null section or a missing step list leaves the present rows and label as they are.
void TChapterList::FillStepList(lesson_node* section) {
  if (!section || !StepList) return;
  StepList->ClearList();
  // The marks belong to rows that have just been removed.
  StepList->marked_.clear();
  for (lesson_step* s : contents_steps(section)) {
    // The pointer travels in the string argument. The row returned is good only until the next
    // insertion, so the data is set on it straight away; a negative row means that the insertion
    // failed.
    const int row = StepList->AddString(reinterpret_cast<const char*>(s));
    if (row < 0) continue;
    StepList->SetItemData(row, reinterpret_cast<LPARAM>(s));
  }
  // Rows move while the sorted list fills: select once it is full.
  for (int row = 0; row < StepList->GetCount(); ++row) {
    auto* s = reinterpret_cast<lesson_step*>(StepList->GetItemData(row));
    if (s && is_current_step_node(s)) {
      StepList->SetSelIndex(row);
      // With ShownItem set beforehand, the first focus notice on this row only marks it and causes
      // no repaint.
      StepList->CurrentItem = StepList->FocusItem = StepList->ShownItem = s;
    }
  }
  if (ChapterLabel) ChapterLabel->SetText(chapter_label_text(section).c_str());
}

void TChapterList::AddSection(lesson_node* section) {
  const int row = AddString(reinterpret_cast<const char*>(section));
  if (row >= 0) SetItemData(row, reinterpret_cast<LPARAM>(section));
}

// Searches by pointer, since sorting separates a section's row from the order in which it was
// added.
int TChapterList::FindSection(const lesson_node* section) const {
  for (int row = 0; row < GetCount(); ++row)
    if (reinterpret_cast<const lesson_node*>(GetItemData(row)) == section) return row;
  return -1;
}

// ---- the step list ---------------------------------------------------------------

int TStepList::CompareItem(const COMPAREITEMSTRUCT& c) {
  return compare_steps(reinterpret_cast<const lesson_step*>(c.itemData1),
                       reinterpret_cast<const lesson_step*>(c.itemData2));
}

void TStepList::MeasureItem(MEASUREITEMSTRUCT& m) {
  if (m.itemData) m.itemHeight = static_cast<UINT>(contents_base_height());
}

// Works like the chapter list's drawing, but the focus fills nothing here: Ok reads the chosen
// step from the selection.
void TStepList::DrawItem(const DRAWITEMSTRUCT& d) {
  if (!has_item(d)) return;
  auto* step = reinterpret_cast<lesson_step*>(d.itemData);
  const RECT& r = d.rcItem;
  if (d.itemAction == ODA_DRAWENTIRE) {
    COLORREF background = 0;
    GetColorRef(&background, BG_RECORD);
    fill_row(d.hDC, r, background);
    const step_row row = make_step_row(step, row_width(r), get_solved_mode());
    SetBkMode(d.hDC, TRANSPARENT);
    SelectTextFont(d.hDC, 0, 255);
    SetTextColorForType(d.hDC, 0, 255);
    const int y = r.top + STEP_ROW_Y;
    draw_text(d.hDC, 0, row.title, r.left + ROW_TEXT_X, r.right, y);
    // In a list narrower than the marks need, the two columns move left
    // together, the same for every row, until the widest solved marks end
    // at its edge instead of under the scroll bar.
    static constexpr char WIDEST_SOLVED[] = "   . & .";
    SIZE extent{};
    // Measured after SelectTextFont, because the extent depends on the font in the DC; the - 1
    // leaves out the closing null.
    GetTextExtentPoint32A(d.hDC, WIDEST_SOLVED, static_cast<int>(sizeof WIDEST_SOLVED - 1), &extent);
    // In a row 200 wide with solved_x 170 and marks 40 wide, 170 + 40 + 2 - 200 moves both columns
    // 12 pixels left. A row with enough room gives a negative value and so no shift.
    const int shift =
        std::max(0, static_cast<int>(r.left + row.solved_x + extent.cx + SOLVED_MARGIN - r.right));
    draw_text(d.hDC, 0, row.seen, r.left + row.seen_x - shift, r.right, y);
    draw_text(d.hDC, 0, row.solved, r.left + row.solved_x - shift, r.right, y);
    forget_mark(marked_, step);
    if (step == CurrentItem && step == FocusItem) {
      mark_row(d.hDC, r);
      remember_mark(marked_, step);
    }
  } else if (d.itemAction == ODA_FOCUS) {
    FocusItem = step;
    mark_row(d.hDC, r);
    remember_mark(marked_, step);
    if (ShownItem != FocusItem) {
      ShownItem = FocusItem;
      InvalidateRect(handle_, nullptr, TRUE);
    }
  }
}

// ---- the dialog ---------------------------------------------------------------------

namespace {

// The controls whose checks Ok reads. One missing here would count as unchecked in index_ok,
// whatever the screen shows.
constexpr int MARK_IDS[] = {IDX_IN_ORDER, IDX_FIRST_DIVISION, IDX_SECOND_DIVISION, IDX_RANDOM, IDX_RANDOM_CHECK,
                            IDX_NEW_DEALS, IDX_NOT_SOLVED, IDX_ALL_DEALS, 161, 162, 163, 164};

class TIndexDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TIndexDlg(TWindow* parent) : TDialog(parent, CONTENTS_DIALOG_ID, nullptr) {
    // The step list and the label come first because the chapter list's constructor takes their
    // pointers.
    StepList = new TStepList(this, STEP_LIST_ID);
    ChapterLabel = new TStatic(this, CHAPTER_LABEL_ID);
    ChapterList = new TChapterList(this, CHAPTER_LIST_ID, StepList, ChapterLabel);
  }

  void SetupWindow() override {
    // Read before the user can change anything, since Restore goes back to exactly these values.
    opening_ = read_index_opening();
    TDialog::SetupWindow();
    const index_view v = index_setup(opening_);
    for (const auto& t : v.texts) {
      if (t.first == 0) SetWindowTextA(handle_, t.second.c_str());
      else SetDlgItemTextA(handle_, t.first, t.second.c_str());
    }
    for (int id : v.hidden)
      if (HWND item = GetItem(id)) ShowWindow(item, SW_HIDE);
    for (const control_states::entry& e : v.states.entries()) {
      SetCheck(e.id, e.checked);
      // Set-up only ever disables; entries left enabled are not touched.
      if (!e.enabled) EnableItem(e.id, false);
    }
    FillChapterList();
  }

  // Ok writes first and ends last, only when the lesson takes the position.
  void CmOk() {
    monitor_print(CH_DEBUG, "-I CmOk\n");
    control_states marks;
    for (int id : MARK_IDS) marks.check(id, IsChecked(id));
    // The filters must be in force before set_current_section looks for a step that passes them,
    // so the settings are written before the position is known to be accepted.
    apply_index_writes(index_ok(opening_, marks));
    const int row = ChapterList->GetSelIndex();
    if (row >= 0) {
      auto* section = reinterpret_cast<lesson_node*>(ChapterList->GetItemData(row));
      const int step_row = StepList->GetSelIndex();
      const lesson_step* step =
          step_row >= 0 ? reinterpret_cast<const lesson_step*>(StepList->GetItemData(step_row)) : nullptr;
      // With no step row selected, number 0 is passed. With no chapter row selected, this call is
      // skipped and Ok only writes the settings.
      if (!set_current_section(section, step ? static_cast<uint16_t>(step->number) : 0)) {
        // No step from there on passes the filters: the user chooses again.
        refused_ = true;
        MessageBeep(MB_OK);
        return;
      }
    }
    TDialog::CmOk();
  }

  void CmCancel() {
    monitor_print(CH_DEBUG, "-I CmCancel\n");
    Restore();
    TDialog::CmCancel();
  }

  // Back to the settings, division and step of the set-up; once only.
  void Restore() {
    // Cancel calls this itself and run_index_dialog calls it again for the same result, so the
    // second call must do nothing.
    if (restored_) return;
    restored_ = true;
    index_restore(opening_, refused_);
  }

  void CmHelp() {
    set_help_owner(handle_);
    show_help("t-index", nullptr);
  }
  void CmTippTogether() {
    monitor_print(CH_DEBUG, "-I CmTippTogether\n");
    SwitchDivision(0);
  }
  void CmTippSeparated() {
    monitor_print(CH_DEBUG, "-I CmTippSeparated\n");
    SwitchDivision(1);
  }

 private:
  void SwitchDivision(int division) {
    // Written before the refill so that the sections are read under the new division.
    set_use_second_division(division, false);
    ChapterList->ClearList();
    FillChapterList();
  }

  void FillChapterList() {
    const std::vector<lesson_node*> sections = contents_sections();
    for (lesson_node* n : sections) ChapterList->AddSection(n);
    lesson_node* current = current_contents_section(sections);
    // When no section holds the current step, nothing is selected and the step list is not filled
    // here.
    if (!current) return;
    ChapterList->SetSelIndex(ChapterList->FindSection(current));
    // ShownItem is set beforehand, so the first focus notice will not fill the step list; the call
    // below does it.
    ChapterList->CurrentItem = ChapterList->FocusItem = ChapterList->ShownItem = current;
    ChapterList->FillStepList(current);
  }

  TChapterList* ChapterList;
  TStepList* StepList;
  TStatic* ChapterLabel;
  index_opening opening_;
  // Set once Ok has written its settings but the position was turned down; it makes Restore put
  // the current step back as well.
  bool refused_ = false;
  bool restored_ = false;
};

const TResponseTable& TIndexDlg::Table() {
  static const TResponseTable table{"TIndexDlg", &TDialog::Table(),
                                    {ev_command<&TIndexDlg::CmOk>(IDOK), ev_command<&TIndexDlg::CmCancel>(IDCANCEL),
                                     ev_command<&TIndexDlg::CmHelp>(9),
                                     ev_command<&TIndexDlg::CmTippTogether>(IDX_FIRST_DIVISION),
                                     ev_command<&TIndexDlg::CmTippSeparated>(IDX_SECOND_DIVISION)}};
  return table;
}

}  // namespace

bool run_index_dialog(TWindow* parent) {
  // Kept from before the dialog, so that an Ok that changes neither value leaves the statistics
  // unmarked.
  const int repeat = get_repeat_mode(), order = get_step_order();
  TIndexDlg dialog(parent);
  if (execute_dialog(dialog) != IDOK) {
    // The close box ends the dialog without its Cancel handler.
    dialog.Restore();
    return false;
  }
  if (get_repeat_mode() != repeat || get_step_order() != order) set_statistics_dirty();
  return true;
}
