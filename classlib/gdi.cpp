// Device contexts, fonts and the window image as a BMP file.
#include "classlib/gdi.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Wraps GDI drawing: font creation, a device context that remembers what its selections replaced,
// a screen copy written as a BMP, and text converted from a code page to wide characters. Select
// pushes the replaced object and RestoreObjects pops it, so restoring must come before the context
// is released.
TFont::TFont(const char* face, int height, int weight, BYTE charset) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  if (face) {
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  object_ = CreateFontIndirectA(&lf);
}

// Releases nothing itself: each derived destructor restores the selections and frees dc_ in its
// own way, while the handle is still valid.
TDC::~TDC() = default;

void TDC::Select(HGDIOBJ object) {
  HGDIOBJ old = SelectObject(dc_, object);
  if (saved_count_ < static_cast<int>(sizeof saved_ / sizeof saved_[0])) saved_[saved_count_++] = old;
}

// Works from the newest selection back, so the object found by the first Select is put back last.
// The count ends at 0, which makes a second call harmless.
void TDC::RestoreObjects() {
  while (saved_count_ > 0) SelectObject(dc_, saved_[--saved_count_]);
}

SIZE TDC::GetTextExtent(const char* text, int length) const {
  SIZE size{0, 0};
  if (length < 0) length = static_cast<int>(std::strlen(text));
  GetTextExtentPoint32A(dc_, text, length, &size);
  return size;
}

void TDC::TextOut(int x, int y, const char* text, int length) {
  if (length < 0) length = static_cast<int>(std::strlen(text));
  ::TextOutA(dc_, x, y, text, length);
}

void TDC::FillRect(const RECT& r, HBRUSH brush) { ::FillRect(dc_, &r, brush); }

bool save_window_bitmap(HWND hwnd, const char* path) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return false;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GetDIBits requires that the bitmap not be selected into a device context, so it is taken out
  // before the pixels are read.
  SelectObject(memory, old);

  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = w;
  bih.biHeight = h;  // bottom-up rows, as the file stores them
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  bih.biCompression = BI_RGB;
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
  // gives 16.
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<unsigned char> pixels(stride * static_cast<size_t>(h));
  const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(),
                             reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (rows != h) return false;

  BITMAPFILEHEADER bfh{};
  bfh.bfType = 0x4D42;  // "BM"
  bfh.bfOffBits = sizeof bfh + sizeof bih;
  bfh.bfSize = static_cast<DWORD>(bfh.bfOffBits + pixels.size());
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(&bfh, sizeof bfh, 1, f) == 1 && std::fwrite(&bih, sizeof bih, 1, f) == 1 &&
            std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  // fclose stands first so that the file is closed even after a failed write; its own result
  // counts too, since buffered data may fail only then.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

namespace {

// The wide form of at most 255 characters; their count.
int widen(const char* text, int length, UINT code_page, wchar_t (&out)[256]) {
  // A negative length becomes 0 here and draws nothing, unlike in TDC::TextOut, where it means up
  // to the terminator.
  length = length < 0 ? 0 : (length > 255 ? 255 : length);
  if (length == 0) return 0;
  const int n = MultiByteToWideChar(code_page, 0, text, length, out, 256);
  return n > 0 ? n : 0;
}

}  // namespace

void text_out_in_code_page(HDC dc, int x, int y, const char* text, int length, UINT code_page) {
  wchar_t wide[256];
  const int n = widen(text, length, code_page, wide);
  if (n > 0) TextOutW(dc, x, y, wide, n);
}

SIZE text_extent_in_code_page(HDC dc, const char* text, int length, UINT code_page) {
  wchar_t wide[256];
  SIZE size{0, 0};
  const int n = widen(text, length, code_page, wide);
  if (n > 0) GetTextExtentPoint32W(dc, wide, n, &size);
  return size;
}
