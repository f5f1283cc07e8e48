// Thin owners of GDI objects and device contexts: each releases what it
// took, and a selection into a device context is undone when the context
// goes.
#pragma once

#include <windows.h>

#include <string>

class TGdiObject {
 public:
  explicit TGdiObject(HGDIOBJ object = nullptr) : object_(object) {}
  ~TGdiObject() {
    if (object_) DeleteObject(object_);
  }
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  HGDIOBJ Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 protected:
  HGDIOBJ object_;
};

class TBrush : public TGdiObject {
 public:
  explicit TBrush(COLORREF colour) : TGdiObject(CreateSolidBrush(colour)) {}
  operator HBRUSH() const { return static_cast<HBRUSH>(object_); }
};

class TPen : public TGdiObject {
 public:
  TPen(COLORREF colour, int width = 1, int style = PS_SOLID) : TGdiObject(CreatePen(style, width, colour)) {}
  operator HPEN() const { return static_cast<HPEN>(object_); }
};

class TFont : public TGdiObject {
 public:
  TFont(const char* face, int height, int weight = FW_NORMAL, BYTE charset = DEFAULT_CHARSET);
  operator HFONT() const { return static_cast<HFONT>(object_); }
};

class TBitmap : public TGdiObject {
 public:
  TBitmap(HDC compatible, int width, int height)
      : TGdiObject(CreateCompatibleBitmap(compatible, width, height)) {}
  operator HBITMAP() const { return static_cast<HBITMAP>(object_); }
};

// A device context; the derived classes own how it was obtained.
class TDC {
 public:
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  virtual ~TDC();
  HDC GetHandle() const { return dc_; }
  operator HDC() const { return dc_; }

  // Selections are undone, in reverse order, when the context goes.
  void Select(HGDIOBJ object);
  void RestoreObjects();

  SIZE GetTextExtent(const char* text, int length = -1) const;
  void TextOut(int x, int y, const char* text, int length = -1);
  void FillRect(const RECT& r, HBRUSH brush);
  void SetTextColor(COLORREF colour) { ::SetTextColor(dc_, colour); }
  void SetBkMode(int mode) { ::SetBkMode(dc_, mode); }

 protected:
  TDC() = default;
  HDC dc_ = nullptr;

 private:
  HGDIOBJ saved_[8]{};
  int saved_count_ = 0;
};

// The whole screen.
class TScreenDC : public TDC {
 public:
  TScreenDC() { dc_ = GetDC(nullptr); }
  ~TScreenDC() override {
    RestoreObjects();
    ReleaseDC(nullptr, dc_);
  }
};

// A window's client area.
class TClientDC : public TDC {
 public:
  explicit TClientDC(HWND hwnd) : hwnd_(hwnd) { dc_ = GetDC(hwnd); }
  ~TClientDC() override {
    RestoreObjects();
    ReleaseDC(hwnd_, dc_);
  }

 private:
  HWND hwnd_;
};

// A memory context compatible with another.
class TMemoryDC : public TDC {
 public:
  explicit TMemoryDC(HDC compatible) { dc_ = CreateCompatibleDC(compatible); }
  ~TMemoryDC() override {
    RestoreObjects();
    DeleteDC(dc_);
  }
};

// Writes the window's image (as the screen shows it) to a 24-bit BMP file.
bool save_window_bitmap(HWND hwnd, const char* path);

// Text in an 8-bit code page, drawn and measured as wide characters so that
// the page does not depend on the system's own.
void text_out_in_code_page(HDC dc, int x, int y, const char* text, int length, UINT code_page);
SIZE text_extent_in_code_page(HDC dc, const char* text, int length, UINT code_page);
