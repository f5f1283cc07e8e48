// A top-down DIB section selected into a memory DC, for pixel checks of what
// the drawing code paints. Windows only.
#pragma once

#include <windows.h>

struct memory_canvas {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  int width, height;

  memory_canvas(int w, int h, COLORREF ground = RGB(255, 255, 255), int bits_per_pixel = 24)
      : width(w), height(h) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits_per_pixel);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
    clear(ground);
  }
  ~memory_canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  memory_canvas(const memory_canvas&) = delete;
  memory_canvas& operator=(const memory_canvas&) = delete;

  void clear(COLORREF ground) {
    HBRUSH brush = CreateSolidBrush(ground);
    const RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
  // Pixels of colour c in columns [x0, x1) of every row.
  int count(COLORREF c, int x0, int x1) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) == c;
    return n;
  }
  int count(COLORREF c) const { return count(c, 0, width); }
};

// One pixel of a bitmap (not selected elsewhere), without the top byte.
inline COLORREF bitmap_pixel(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}
