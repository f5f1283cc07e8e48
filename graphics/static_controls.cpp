// The static text and picture controls.
#include "graphics/static_controls.h"

#include <vector>

#include "core/helpers.h"
#include "core/monitor.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_services.h"
#include "graphics/picture_file.h"

namespace {

// The static control type that hands its drawing to the parent.
constexpr LONG_PTR kOwnerDrawStatic = 13;  // SS_OWNERDRAW

}  // namespace

TMStatic::TMStatic(TWindow* parent, int id, int font_kind)
    : TStatic(parent, id), font_kind_(font_kind), creates_(false) {}

TMStatic::TMStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int font_kind)
    : TStatic(parent, id), font_kind_(font_kind), creates_(true) {
  title_ = text ? text : "";
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | kOwnerDrawStatic;
}

HWND TMStatic::PerformCreate() {
  if (creates_) return CreateOwnClass("STATIC");
  HWND item = TStatic::PerformCreate();
  if (item) {
    // The template's text alignment gives way to our own drawing.
    const LONG_PTR style = GetWindowLongPtrA(item, GWL_STYLE);
    SetWindowLongPtrA(item, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | kOwnerDrawStatic);
    InvalidateRect(item, nullptr, TRUE);
  }
  return item;
}

void TMStatic::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemAction & ODA_DRAWENTIRE) ODADrawEntire(item);
}

void TMStatic::ODADrawEntire(const DRAWITEMSTRUCT& item) {
  char text[128];
  GetText(text, sizeof(text));
  HDC dc = item.hDC;
  HGDIOBJ font_before = GetCurrentObject(dc, OBJ_FONT);
  if (font_kind_ != 255) SelectTextFont(dc, font_kind_, true);
  DrawFormattedText(dc, 1, text, font_kind_, 0, item.rcItem.left, item.rcItem.right, item.rcItem.top);
  SelectObject(dc, font_before);
}

TLogo::TLogo(TWindow* parent, int id, const char* name) : TControl(parent, id) {
  // A name that is no plain file name, or too long for the path, is a
  // picture that is not there.
  const bool named = logo_picture_path(name, path_);
  if (named && file_exists(path_)) {
    palette_ = CreateDibPalette(path_, &colour_count_);
    return;
  }
  monitor_print(CH_DEBUG, "- cannot open %s\n", named ? path_ : (name ? name : ""));
  colour_count_ = -9;
}

TLogo::~TLogo() {
  if (palette_) DeleteObject(palette_);
}

void TLogo::DrawItem(const DRAWITEMSTRUCT& item) {
  if (colour_count_ == -9) return;
  HDC dc = item.hDC;
  if (palette_) {
    SelectPalette(dc, palette_, FALSE);
    RealizePalette(dc);
  }
  const std::vector<uint8_t> file = read_picture_file(path_);
  dib_picture picture;
  if (!read_dib(file.data(), file.size(), &picture)) return;  // a file that is no sound picture
  const int rows = dib_rows(picture);
  const int dx = item.rcItem.right - picture.width, dy = item.rcItem.bottom - rows;
  const int x = dx < -1 ? 0 : dx / 2;
  const int y = dy < -1 ? 0 : dy / 2;
  dib_info info;
  fill_dib_info(picture, &info);
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(picture.width), static_cast<DWORD>(rows), 0, 0, 0,
                    static_cast<UINT>(rows), picture.pixels, info.get(), DIB_RGB_COLORS);
}
