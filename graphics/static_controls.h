// Two controls that put the program's own fonts and pictures into dialogs
// and windows: a static text drawn with the colour and suit escapes in one
// font kind, and a picture of the installation's picture folder.
#pragma once

#include <windows.h>

#include "classlib/control.h"
#include "graphics/picture_paths.h"

// A static text control that draws its window text itself (owner-drawn),
// left-aligned from the top of the item, not wrapped.
class TMStatic : public TStatic {
 public:
  // Attaches to the parent dialog's static control of that id.
  TMStatic(TWindow* parent, int id, int font_kind);
  // Creates a new static control at that place with that text.
  TMStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int font_kind);

  void DrawItem(const DRAWITEMSTRUCT& item) override;
  // Draws the window text; font kind 255 keeps the device context's font.
  virtual void ODADrawEntire(const DRAWITEMSTRUCT& item);

 protected:
  HWND PerformCreate() override;

 private:
  int font_kind_;
  bool creates_;
};

// A picture file of LIB\BITMAPS drawn centred in its control with its own
// palette. Whether the file exists is decided once, when it is built; the
// file is read again at every drawing.
class TLogo : public TControl {
 public:
  TLogo(TWindow* parent, int id, const char* name);
  ~TLogo() override;

  void DrawItem(const DRAWITEMSTRUCT& item) override;

  // -9 when the picture was missing.
  int GetColourCount() const { return colour_count_; }
  const char* GetPath() const { return path_; }

 private:
  HPALETTE palette_ = nullptr;
  int colour_count_ = -9;
  char path_[LOGO_PATH_ROOM] = {};
};
