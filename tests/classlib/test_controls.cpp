// The control objects under wine, on a real dialog template: each wrapper
// attached to its item, bounded text reads, list and combo rows with item
// data, selection and select-string, and owner-drawn items handed to the
// control object of their id.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/control.h"
#include "classlib/dialog.h"

namespace {

constexpr int TEMPLATE = 300;
constexpr UINT WM_RUN_CHECKS = WM_APP + 1;

class variable_list : public TListBox {
 public:
  using TListBox::TListBox;
  void MeasureItem(MEASUREITEMSTRUCT& item) override {
    measured.push_back(static_cast<int>(item.itemID));
    item.itemHeight = 20;
  }
  void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.push_back(static_cast<int>(item.itemID)); }
  int VKeyToItem(UINT key, int caret) override {
    keys.push_back(key);
    return caret;
  }
  std::vector<int> measured, drawn;
  std::vector<UINT> keys;
};

// Rows without strings, sorted by their data through CompareItem.
class sorted_list : public TListBox {
 public:
  using TListBox::TListBox;
  int CompareItem(const COMPAREITEMSTRUCT& item) override {
    ++compared;
    return item.itemData1 < item.itemData2 ? -1 : item.itemData1 > item.itemData2 ? 1 : 0;
  }
  int compared = 0;
};

// The dialog runs its body once it is up and then ends with Ok; the test
// reads what the body recorded.
class controls_dialog : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  controls_dialog() : TDialog(nullptr, TEMPLATE) {
    label = new TStatic(this, 110);
    edit = new TEdit(this, 111);
    flag = new TCheckBox(this, 112);
    group = new TGroupBox(this, 113);
    one = new TRadioButton(this, 114);
    two = new TRadioButton(this, 115);
    list = new TListBox(this, 116);
    combo = new TComboBox(this, 117);
    drawn = new variable_list(this, 118);
    sorted = new sorted_list(this, 119);
    missing = new TEdit(this, 999);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    PostMessageA(handle_, WM_RUN_CHECKS, 0, 0);
  }
  LRESULT EvRun(WPARAM, LPARAM) {
    if (body) body(*this);
    EndWith(IDOK);
    return 0;
  }

  void (*body)(controls_dialog&) = nullptr;
  TStatic* label;
  TEdit* edit;
  TCheckBox* flag;
  TGroupBox* group;
  TRadioButton *one, *two;
  TListBox* list;
  TComboBox* combo;
  variable_list* drawn;
  sorted_list* sorted;
  TEdit* missing;
  // What the bodies saw.
  std::vector<std::string> texts;
  std::vector<int> numbers;
};

const TResponseTable& controls_dialog::Table() {
  static const TResponseTable table{
      "controls_dialog", &TDialog::Table(), {ev_message<&controls_dialog::EvRun>(WM_RUN_CHECKS)}};
  return table;
}

TEST(Controls, AttachToTheirItemsAndBoundTheirTexts) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    d.label->SetText("Seat");
    d.edit->SetText("abcdefghij");
    char small[5] = "zzzz";
    d.numbers.push_back(d.edit->GetText(small, sizeof small));
    d.texts.push_back(small);
    char room[32];
    d.label->GetText(room, sizeof room);
    d.texts.push_back(room);
    // No item 999: the object stays unattached and its calls do nothing.
    d.numbers.push_back(d.missing->GetHandle() == nullptr);
    d.numbers.push_back(d.missing->GetText(room, sizeof room));
    d.texts.push_back(room);

    d.flag->Check();
    d.numbers.push_back(d.flag->IsChecked());
    d.flag->Uncheck();
    d.numbers.push_back(d.flag->IsChecked());
    d.two->Check();
    d.numbers.push_back(d.two->IsChecked() && !d.one->IsChecked());
    d.group->EnableWindow(false);
    d.numbers.push_back(d.group->IsEnabled());
  };
  ASSERT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.numbers, (std::vector<int>{4, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(d.texts, (std::vector<std::string>{"abcd", "Seat", ""}));
}

TEST(Controls, ListAndComboRowsCarryDataSelectionAndSelectString) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    for (TListControl* c : {static_cast<TListControl*>(d.list), static_cast<TListControl*>(d.combo)}) {
      for (const char* row : {"North", "East", "South", "West"}) c->SetItemData(c->AddString(row), row[0]);
      d.numbers.push_back(c->GetCount());
      d.numbers.push_back(c->GetSelIndex());                      // none yet
      d.numbers.push_back(c->SetSelString("so"));                 // prefix, any case
      d.numbers.push_back(c->GetSelIndex());
      d.numbers.push_back(static_cast<int>(c->GetItemData(2)));  // 'S'
      d.numbers.push_back(c->SetSelString("Nowhere"));            // no row: selection kept
      d.numbers.push_back(c->GetSelIndex());
      d.numbers.push_back(c->SetSelIndex(4));                     // outside the list
      d.numbers.push_back(c->SetItemData(-1, 5));
      d.numbers.push_back(static_cast<int>(c->GetItemData(9)));
      char row[6];
      d.numbers.push_back(c->GetString(row, sizeof row, 1));
      d.texts.push_back(row);
      char tiny[3] = "zz";
      d.numbers.push_back(c->GetString(tiny, sizeof tiny, 0));  // "North" does not fit
      d.texts.push_back(tiny);
      c->ClearList();
      d.numbers.push_back(c->GetCount());
    }
  };
  ASSERT_EQ(d.Execute(), IDOK);
  const std::vector<int> each{4, -1, 2, 2, 'S', -1, 2, 0, 0, 0, 4, -1, 0};
  std::vector<int> both = each;
  both.insert(both.end(), each.begin(), each.end());
  EXPECT_EQ(d.numbers, both);
  EXPECT_EQ(d.texts, (std::vector<std::string>{"East", "", "East", ""}));
}

TEST(Controls, OwnerDrawnItemsReachTheControlOfTheirId) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    // Measured during the add, on the control object.
    d.drawn->AddString("one");
    d.drawn->AddString("two");
    // Rows without strings: the list sorts their data through CompareItem.
    for (LPARAM v : {30, 10, 20}) d.sorted->AddString(reinterpret_cast<const char*>(v));
    for (int i = 0; i < 3; ++i) d.numbers.push_back(static_cast<int>(d.sorted->GetItemData(i)));
    // Paint now: the rows are drawn by the object.
    ShowWindow(d.GetHandle(), SW_SHOW);
    InvalidateRect(d.drawn->GetHandle(), nullptr, TRUE);
    UpdateWindow(d.drawn->GetHandle());
    SetFocus(d.drawn->GetHandle());
    SendMessageA(d.drawn->GetHandle(), WM_KEYDOWN, VK_DOWN, 0);
  };
  ASSERT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.drawn->measured, (std::vector<int>{0, 1}));
  EXPECT_FALSE(d.drawn->drawn.empty());
  EXPECT_EQ(d.drawn->keys, (std::vector<UINT>{VK_DOWN}));
  EXPECT_GT(d.sorted->compared, 0);
  EXPECT_EQ(d.numbers, (std::vector<int>{10, 20, 30}));
}

}  // namespace
