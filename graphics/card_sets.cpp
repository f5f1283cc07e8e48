// The card sets: loading a card-set library's pictures, the role icons and
// the card back; the sets of the screen mode.
#include "graphics/card_sets.h"

#include <cstdio>
#include <vector>

#include "classlib/module.h"
#include "core/config.h"
#include "core/monitor.h"
#include "graphics/color_table.h"
#include "graphics/dib_file.h"
#include "graphics/font_table.h"
#include "graphics/graphics_services.h"
#include "graphics/graphics_settings.h"
#include "graphics/picture_file.h"
#include "shell/screen_metrics.h"
#include "shell/shell_messages.h"

// Turns picture libraries and icon files into GDI bitmaps and keeps them in three sets behind the
// global pointers below. LoadCardSets asks for the library names that suit the screen, and the
// CardSet constructor then works in a fixed order: pictures, icons, metrics, back. Each set fills
// a metrics record that belongs to its usage, and PaintCardBack reads the card size from that
// record, so the back comes last. The drawing functions just copy finished bitmaps and cope with a
// set that is null.
CardSet* hand_card_set = nullptr;
CardSet* small_card_set = nullptr;
CardSet* fixed_card_set = nullptr;

namespace {

// The colour-table entries of the back.
constexpr int BKCARD_FRAME = 44, BKCARD_COLOR1 = 45, BKCARD_COLOR2 = 46;

// A one-bit placeholder, so that a picture that fails to load still leaves a bitmap with a size to
// measure and copy.
HBITMAP empty_monochrome(int width, int height) { return CreateBitmap(width, height, 1, 1, nullptr); }

// A picture file as a bitmap of the screen; null when it holds no sound
// picture.
HBITMAP load_screen_picture(const char* path, int* width, int* height) {
  const std::vector<uint8_t> file = read_picture_file(path);
  dib_picture picture;
  if (!read_dib(file.data(), file.size(), &picture)) return nullptr;
  dib_info info;
  fill_dib_info(picture, &info);
  HDC screen = GetDC(nullptr);
  // CBM_INIT copies the pixels into a bitmap in the screen's own format, so the file's bytes can
  // go when this function returns.
  HBITMAP bitmap = CreateDIBitmap(screen, &info.header, CBM_INIT, picture.pixels, info.get(), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (bitmap) *width = picture.width, *height = dib_rows(picture);
  return bitmap;
}

card_set_screen current_screen() {
  return {g_screen.screen_cx, g_screen.screen_cy, g_screen.expl_position, g_screen.char_height, get_cards_pref()};
}

void draw_icon(const CardSet* set, HDC dc, int role, int x, int y) {
  if (!set || role < 0 || role >= ROLE_ICONS || !set->role_icons[role]) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, set->role_icons[role]);
  // SRCPAINT ORs the colours: black icon pixels leave the target as it is, white ones turn it
  // white.
  BitBlt(dc, x, y, set->role_icon_sizes[role][0], set->role_icon_sizes[role][1], memory, 0, 0, SRCPAINT);
  // The icon must leave this device context, because a bitmap can be selected into one context at
  // a time and the set draws it again later.
  SelectObject(memory, old);
  DeleteDC(memory);
}

void icon_size(const CardSet* set, SIZE* size, int role) {
  if (!set || role < 0 || role >= ROLE_ICONS) {
    *size = {20, 20};
    return;
  }
  *size = {set->role_icon_sizes[role][0], set->role_icon_sizes[role][1]};
}

}  // namespace

CardSet::CardSet(const char* path, int usage_, int size_index) : usage(usage_) {
  CheckAndReport(path);
  TResourceLibrary library;
  if (!library.Load(path)) {
    monitor_print(CH_SYSERR, "Card dll %s not loaded\n", path);
    fatal_exit(7);
  }
  char order[60] = "";
  LoadStringA(library.GetHandle(), 1, order, sizeof(order));
  int blocks[4];
  card_suit_blocks(order, blocks);
  for (int card = 0; card < 52; ++card) {
    // With the default suit order clubs are block 1, so card 44, the king of clubs, has the id 1 *
    // 13 + 13 = 26.
    const WORD id = static_cast<WORD>(card_picture_id(card, blocks));
    HBITMAP picture = LoadBitmapA(library.GetHandle(), MAKEINTRESOURCEA(id));
    pictures[card] = picture ? picture : empty_monochrome(50, 80);
  }
  // LoadBitmapA made separate GDI objects, so the pictures outlive the library.
  library.Free();

  BITMAP king = {};
  GetObjectA(pictures[44], sizeof(king), &king);

  // The record is a global, not part of the set: building a replacement set already rewrites the
  // sizes that the previous set of this usage points to.
  switch (usage) {
    case 0: metrics = &hand_card_metrics; break;
    case 1: metrics = &small_card_metrics; break;
    case 2: metrics = &fixed_card_metrics; break;
    default:
      monitor_print(CH_SYSERR, "Missing card usage\n");
      fatal_exit(7);
  }

  const char* folder = role_icon_folder(g_screen.screen_cy);
  for (int role = 0; role < ROLE_ICONS; ++role) {
    char file[PATH_BUFFER];
    int width = 0, height = 0;
    HBITMAP icon = format_path(file, "%s%s.BMP", folder, ROLE_ICON_NAMES[role])
                       ? load_screen_picture(file, &width, &height)
                       : nullptr;
    // width and height are assigned inside the call, so the sizes stored below match the
    // placeholder.
    if (!icon) icon = empty_monochrome(width = 16, height = 20);
    role_icons[role] = icon;
    role_icon_sizes[role][0] = width;
    role_icon_sizes[role][1] = height;
    // Each pass overwrites this, so the height of the last role, index 12, is the one that stays.
    metrics->role_icon_height = height;
  }

  // Runs after the icons, whose height it leaves alone, and before the back, which is painted at
  // the size set here.
  compute_card_metrics(usage, size_index, king.bmWidth, king.bmHeight, current_screen(), metrics);

  // The back takes the picture size (at least 30 by 40), before any
  // narrowing of card style 'C'.
  const int w = king.bmWidth < 30 ? 30 : king.bmWidth, h = king.bmHeight < 40 ? 40 : king.bmHeight;
  HDC screen = GetDC(nullptr);
  // Made from the screen's context, because a bitmap compatible with a fresh memory context would
  // be monochrome.
  BkCard = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  if (!BkCard) {
    monitor_print(CH_SYSERR, "Cannot allocate BkCard\n");
    fatal_exit(7);
  }
  PaintCardBack(this);
}

CardSet::~CardSet() {
  if (BkCard) DeleteObject(BkCard);
  for (HBITMAP b : pictures)
    if (b) DeleteObject(b);
  for (HBITMAP b : role_icons)
    if (b) DeleteObject(b);
}

HBRUSH MakePatternBrush(const uint8_t pattern[8]) {
  // Monochrome rows are padded to 16 bits; the top row is the last byte.
  uint8_t rows[16] = {};
  // pattern[7] goes to rows[0] and pattern[0] to rows[14]; the odd bytes stay zero as padding.
  for (int r = 0; r < 8; ++r) rows[2 * r] = pattern[7 - r];
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
  if (!bitmap) return nullptr;
  HBRUSH brush = CreatePatternBrush(bitmap);
  // The brush keeps its own copy of the bitmap.
  DeleteObject(bitmap);
  return brush;
}

void PaintCardBack(CardSet* set) {
  if (!set || !set->BkCard || !set->metrics) return;
  const int w = set->metrics->width, h = set->metrics->height;
  COLORREF frame, colour1, colour2;
  GetColorRef(&frame, BKCARD_FRAME);
  GetColorRef(&colour1, BKCARD_COLOR1);
  GetColorRef(&colour2, BKCARD_COLOR2);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old_bitmap = SelectObject(dc, set->BkCard);
  const RECT all = {0, 0, w, h};
  // The corners outside the rounded rectangle keep this black.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HBRUSH frame_brush = CreateSolidBrush(frame);
  HGDIOBJ old_brush = SelectObject(dc, frame_brush);
  RoundRect(dc, 0, 0, w, h, 10, 10);
  static const uint8_t kDiagonal[8] = {0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44};
  if (HBRUSH pattern = MakePatternBrush(kDiagonal)) {
    SelectObject(dc, pattern);
    SetTextColor(dc, colour1);  // clear bits
    SetBkColor(dc, colour2);    // set bits
    // Three pixels in from each side, so a rim of the frame colour stays; without a pattern brush
    // the whole back has that colour.
    RoundRect(dc, 3, 3, w - 3, h - 3, 10, 10);
    // A selected brush cannot be deleted, so the frame brush takes its place first.
    SelectObject(dc, frame_brush);
    DeleteObject(pattern);
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_bitmap);
  DeleteObject(frame_brush);
  DeleteDC(dc);
}

void LoadCardSets() {
  const card_set_choice choice = choose_card_sets(g_screen.screen_mode, get_cards_pref(), ui_language_letter());
  char path[PATH_BUFFER];
  // A new set takes the place of the old one only once it stands.
  card_set_path(choice.hand, path);
  CardSet* hand = new CardSet(path, 0, choice.hand_index);
  delete hand_card_set;
  hand_card_set = hand;
  card_set_path(choice.smaller, path);
  CardSet* smaller = new CardSet(path, 1, choice.smaller_index);
  delete small_card_set;
  small_card_set = smaller;
  // Later calls leave this set as it was first chosen, even after a change of style or language,
  // until FreeCardSets clears the pointer.
  if (!fixed_card_set) {
    card_set_path(choice.fixed, path);
    fixed_card_set = new CardSet(path, 2, 2);
  }
  print_metrics = print_metrics_of(fixed_card_metrics);
  ProbeTimerResolution();
}

void FreeCardSets() {
  delete hand_card_set;
  delete small_card_set;
  delete fixed_card_set;
  // With null pointers the icon functions draw nothing and report 20 by 20, and LoadCardSets loads
  // the fixed set again.
  hand_card_set = small_card_set = fixed_card_set = nullptr;
}

void RebuildCardBacks() {
  // The fixed set is left out and keeps the back colours it was loaded with.
  PaintCardBack(hand_card_set);
  PaintCardBack(small_card_set);
}

void DrawRoleIcon(HDC dc, int role, int x, int y) { draw_icon(small_card_set, dc, role, x, y); }
void DrawHandRoleIcon(HDC dc, int role, int x, int y) { draw_icon(hand_card_set, dc, role, x, y); }
void GetRoleIconSize(SIZE* size, int role) { icon_size(small_card_set, size, role); }
void GetHandRoleIconSize(SIZE* size, int role) { icon_size(hand_card_set, size, role); }

// Copies the sizes as they stand in the two records, so it has to run again after LoadCardSets has
// changed a set.
void read_card_index_heights(font_inputs* in) {
  in->hand_strip_rank = hand_card_metrics.strip_rank_height;
  in->hand_rank = hand_card_metrics.rank_height;
  in->hand_strip_suit = hand_card_metrics.strip_suit_height;
  in->hand_suit = hand_card_metrics.suit_height;
  in->small_strip_rank = small_card_metrics.strip_rank_height;
  in->small_rank = small_card_metrics.rank_height;
  in->small_strip_suit = small_card_metrics.strip_suit_height;
  in->small_suit = small_card_metrics.suit_height;
}
