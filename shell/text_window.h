// The marked-up text window: help texts, the record and monitor windows and
// the text panels other windows hold. It lays its text out in lines whose
// height counts in tenths of a line, scrolls by whole lines, prints, and
// carries up to 12 choice buttons placed inside the text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/button.h"
#include "classlib/window.h"
#include "shell/text_layout.h"

class print_job;

// An answer button placed at a choice code of the text.
class TChoiceButton : public TOwnerDrawButton {
 public:
  TChoiceButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int mode);
  void Draw(const DRAWITEMSTRUCT& item) override;
  int GetMode() const { return mode_; }

 private:
  int mode_;
};

class TMultiTextWindow : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  TMultiTextWindow(TWindow* parent, int kind, bool print_button, bool centred, const char* text);
  ~TMultiTextWindow() override;

  // With keep the caller's buffer is shown in place and must stay valid
  // until the text is replaced; else the text is copied. Null empties.
  void SetText(const char* text, bool keep);
  void PaintNow();
  void PrintText();
  void SetTitle(const char* title);
  // A background of its own, repainted at once when the window exists.
  void SetBackground(COLORREF colour);

  // The renderer places button i at (x, y) in text coordinates; answers the
  // width it takes (40 for a missing button).
  int PlaceChoiceButton(int i, int x, int y);

  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;

  int GetKind() const { return kind_; }
  int GetLinePitch() const { return pitch_; }
  // The text's height as drawn in the window's width: wrapped rows count.
  int GetTextTenths() const;
  int GetScrollRange() const { return v_range_; }
  int GetScrollPos() const { return v_pos_; }
  const char* GetText() const { return text_; }
  const std::string& GetTitle() const { return title_text_; }
  const std::vector<TChoiceButton*>& GetChoiceButtons() const { return buttons_; }
  int GetParkedCount() const { return static_cast<int>(parked_.size()); }
  // Scrolls to the line (clamped to the range).
  void ScrollTo(int line);
  // The print button's label from the numbered texts as they stand now.
  void RelabelPrintButton();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void EvSize(WPARAM type, LPARAM size);
  void EvRButtonUp(LPARAM point);
  void EvVScroll(WPARAM wp);
  void CmPrint();
  void CmChoice(UINT id);
  void AddChoiceButton(const char* from_q);
  void DrawTextBody(HDC dc, bool printing, SIZE page);
  // The right edge of the text's column in client coordinates (0 before the
  // window has a size), and the text's height in it with the font and the
  // renderer's target already set on the device context.
  int TextRight() const;
  int TextTenthsIn(HDC dc) const;
  void DestroyButtons(std::vector<TChoiceButton*>& list);
  void SetVRange(int range);

  const char* text_ = nullptr;
  std::string owned_text_;
  bool owns_text_ = false;
  bool centred_;
  bool hold_buttons_ = false;
  int kind_;
  int pitch_;
  button_size print_size_{};
  TWindow* print_button_ = nullptr;
  std::vector<TChoiceButton*> buttons_;
  std::vector<TChoiceButton*> parked_;
  TChoiceButton* clicked_ = nullptr;  // the button whose click runs now
  std::string title_text_;
  COLORREF background_;
  int v_range_ = 0, v_pos_ = 0;
  bool has_scroller_ = false;
  print_job* printing_ = nullptr;  // the job that DrawTextBody prints for, while it runs
};

// Creates a help (0, 1) or monitor (6) window, or only constructs a record
// window (2) for its frame to create.
TMultiTextWindow* create_text_window(int kind, bool print_button, bool centred, const char* title, const char* text);
void set_help_owner(void* window);
void set_text_window_owner(TWindow* owner);
TWindow* get_text_window_owner();
int get_text_line_height();

// Text windows opened before the numbered texts were read (a configuration
// error at start opens the monitor) take their labels again.
void relabel_text_windows();

// Every text window that exists now (for the test harness).
const std::vector<TMultiTextWindow*>& all_text_windows();

// The renderer of marked-up texts: set_rich_text_target names the window
// whose choice buttons the choice codes place; draw_rich_text draws one
// line and answers the characters it took (0 at the end) and the line's
// height in tenths. With a right edge a line that would reach past it is
// drawn in rows that wrap at blanks (the characters of one row are taken).
void set_rich_text_target(int normal_font, int current_font, int colour, TMultiTextWindow* window);
int draw_rich_text(HDC dc, int x, int y, const char* text, bool markup, int* line_tenths, int right = 0);
// Draws the first row_length characters of the line at `text` as one row of
// it: the row's codes read on to the line's end, as the wrapped line's rows
// on screen read them (the printed page's rows).
int draw_rich_text_row(HDC dc, int x, int y, const char* text, bool markup, int* line_tenths, int row_length);
// The rows a text takes when each line is drawn from x and wraps at `right`.
int count_rich_text_rows(HDC dc, int x, const char* text, bool markup, int right);
// The characters of each row of the line at `text` drawn from x and wrapped
// at `right` (the last row with the line's terminator), fonts and colours
// carrying from row to row as drawn; nothing is drawn and the renderer's
// state is kept.
std::vector<int> rich_text_row_lengths(HDC dc, int x, const char* text, bool markup, int right);
// The renderer's fonts and colour as its last drawing left them, and the
// way back to them on a device context: a printed line that wraps goes on
// in its next row after the other column's row was drawn in between.
struct rich_text_fonts {
  int default_font, current_font, colour;
};
rich_text_fonts get_rich_text_fonts();
void resume_rich_text(HDC dc, const rich_text_fonts& fonts);
// The width of one line of markup as draw_rich_text would lay it out with
// the current target, drawing nothing (fonts it selects stay selected).
int measure_rich_text(HDC dc, const char* text);
// A box from (left, top) filled by its selector ('h', '1', '2', 'b', any
// other white), outlined in black when outline is not 0.
void draw_text_box(HDC dc, int left, int top, int width, int height, int outline, char fill);
