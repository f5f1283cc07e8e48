// The windows of the four information boxes beside the card table (game,
// dealer, contract and result) and of the seat name boxes. Each change
// stores the new facts and invalidates the box; the paint draws the plan of
// graphics/info_box_plan.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/window.h"
#include "graphics/info_box_host.h"
#include "graphics/info_box_plan.h"

// Draws a glyph of font kind 27's symbol face (the dot 'l' and the arrows
// 0xF0, 0xF2, 0xEF, 0xF1) at (x, y) in the current text colour. Where that
// face lacks the glyph, its Unicode form in a face that has it at the same
// height, else a filled circle or triangle. Any other character is drawn in
// the symbol face as it is. Gives the width drawn.
int DrawSymbolGlyph(HDC dc, unsigned char glyph, int x, int y);

class TBox : public TWindow {
 public:
  TBox(TWindow* parent, info_box_host* host, int kind);
  ~TBox() override;
  // Takes the box's data afresh and repaints.
  virtual void UpdateContents() {}
  // Draws the texts on a device context prepared by Paint.
  virtual void DrawContents(HDC) {}
  box_rect ComputeRect() const;
  void Paint(HDC dc, bool erase, const RECT& rect) override;
  // Repaints when a paint now would draw other texts than the box shows: a
  // change of the game state reaches the boxes only so.
  void RedrawIfChanged();

  // For the test harness: what the box holds and what its last paint drew.
  int kind() const { return kind_; }
  int click_zone() const { return zone_; }
  const box_point* lines() const { return line_; }
  virtual std::vector<std::string> built_texts() const { return {}; }
  std::vector<box_text> last_drawn;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  // A change: the box is painted again, background first.
  void changed() { Invalidate(true); }
  // Draws the texts of a plan in font kind 0 and records them.
  void draw_texts(HDC dc, const std::vector<box_text>& texts);
  int text_width(HDC dc, const std::string& text) const;

  info_box_host* host_;
  void* menu_ = nullptr;
  int32_t zone_ = 0;
  box_point line_[3]{};
  int32_t kind_;
};

class TGameBox : public TBox {
 public:
  TGameBox(TWindow* parent, info_box_host* host) : TBox(parent, host, 0) {}
  void UpdateContents() override;
  void DrawContents(HDC dc) override;
  std::vector<std::string> built_texts() const override;

 private:
  game_lines lines_;
};

class TDealerBox : public TBox {
 public:
  TDealerBox(TWindow* parent, info_box_host* host);
  void UpdateContents() override;
  void SetDifficulty(int bidding_level, int play_level);
  void SetNote(const char* text);
  void DrawContents(HDC dc) override;
  std::vector<std::string> built_texts() const override;
  // The level shown now (0 none).
  int level() const;

 private:
  dealer_facts facts_;
};

class TContractBox : public TBox {
 public:
  TContractBox(TWindow* parent, info_box_host* host) : TBox(parent, host, 2) {}
  void UpdateContents() override;
  void DrawContents(HDC dc) override;
  bool shown() const { return shown_; }
  void set_shown(bool shown) { shown_ = shown; }

 private:
  bool shown_ = false;
};

class TResultBox : public TBox {
 public:
  TResultBox(TWindow* parent, info_box_host* host);
  void CountTricks(int n);
  void ShowTrickCount(int a, int e, int c);
  void UpdateScore();
  void Clear();
  void DrawContents(HDC dc) override;
  std::vector<std::string> built_texts() const override;

 private:
  result_state state_;
};

// A seat name box: the play window's outer boxes by screen position, or an
// inner box inside a North or South hand window.
class TPlayerBox : public TWindow {
 public:
  TPlayerBox(TWindow* parent, info_box_host* owner, int position, bool flip, bool inner);
  // The inner box's rectangle in its parent's client area.
  box_rect ComputeRect() const;
  void Paint(HDC dc, bool erase, const RECT& rect) override;
  // Alignment, background mode and the text colour of the seat.
  void SetNameColours(HDC dc, int seat, bool declarer);
  // The name text (at most 87 characters) and the role icon (255 none).
  int BuildNameText(std::string* text, int seat) const;
  // Repaints when a paint now would draw another seat, text, icon or place
  // than the box shows: a change of the game state reaches the box only so.
  void RedrawIfChanged();

  // For the test harness: what the last paint drew.
  struct drawn_state {
    int seat = 255, form = -1, icon = 255;
    std::string text;
    unsigned char glyph = ' ';
    box_point text_at{}, glyph_at{}, icon_at{};
    // Whether a paint of each draws the same seat, text, icon and places.
    bool same_as(const drawn_state& other) const;
  };
  drawn_state last;
  int position() const { return position_; }
  bool inner() const { return inner_ != 0; }
  int row_order() const { return row_order_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  int32_t position_;
  uint8_t flip_, inner_;
  int32_t row_order_ = 1;
  info_box_host* owner_;
};
