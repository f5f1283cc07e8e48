// The contents dialog's two owner-drawn lists: the chapter list draws every
// section with its counts and fills the step list when a section takes the
// focus; the step list draws the steps of one section with their marks.
// Items are the lesson's node and step pointers, never strings.
#pragma once

#include <vector>

#include "classlib/control.h"

struct lesson_node;
struct lesson_step;
class TStepList;

class TChapterList : public TListBox {
 public:
  TChapterList(TWindow* parent, int id, TStepList* steps, TStatic* label);

  int CompareItem(const COMPAREITEMSTRUCT& item) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  // Empties the step list and fills it with the section's main steps; the
  // label names the section.
  void FillStepList(lesson_node* section);
  // Adds the section as an item whose data is the section.
  void AddSection(lesson_node* section);
  // The row of the section's item, -1 when none.
  int FindSection(const lesson_node* section) const;

  lesson_node* ShownItem = nullptr;    // the section the step list shows
  lesson_node* FocusItem = nullptr;    // of the last focus notice
  lesson_node* CurrentItem = nullptr;  // held the current step at filling
  // The items whose focus mark is drawn now (a mark lasts until its row is
  // drawn again).
  const std::vector<const void*>& Marked() const { return marked_; }

 private:
  TStepList* StepList;
  TStatic* ChapterLabel;
  std::vector<const void*> marked_;
};

class TStepList : public TListBox {
 public:
  using TListBox::TListBox;

  int CompareItem(const COMPAREITEMSTRUCT& item) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  lesson_step* ShownItem = nullptr;
  lesson_step* FocusItem = nullptr;
  lesson_step* CurrentItem = nullptr;
  const std::vector<const void*>& Marked() const { return marked_; }

 private:
  friend class TChapterList;
  std::vector<const void*> marked_;
};

// The height of a row's font and screen: what both lists start from.
int contents_base_height();
