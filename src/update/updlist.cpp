/*
 * Builds, checks and compares singly linked lists of file entries. A callback copies one entry at
 * a time into a heap item and appends it; a check walks a finished list for the first entry to
 * refuse; the comparison of two lists fills a third with fresh copies, so each list is freed on
 * its own. Dates stay as text in the items and are parsed again whenever they are checked or
 * compared. A list head must be null before its first append.
 */
#include "src/update/updlist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/update/cfglines.h"
#include "src/update/names.h"
#include "src/update/trace.h"

namespace {

// Steps through the addresses of the links, so an empty list needs no special case: the loop stops
// at the null link, be it the head or the last item's next.
void append_item(update_item_t** list, update_item_t* item) {
  while (*list) list = &(*list)->next;
  *list = item;
}

// Reads 1 to max_digits decimal digits; false when there are none or more.
bool read_number(const char*& p, int max_digits, int* value) {
  int n = 0, digits = 0;
  while (*p >= '0' && *p <= '9') {
    if (++digits > max_digits) return false;
    n = n * 10 + (*p++ - '0');
  }
  *value = n;
  return digits > 0;
}

}  // namespace

int ParseDate(const char* text, int* year, int* month, int* day) {
  const char* p = text;
  int y, m, d;
  // The length test demands all four year digits: "2024-1-5" reads, "24-1-5" does not.
  if (!read_number(p, 4, &y) || p - text != 4 || *p++ != '-' ||
      !read_number(p, 2, &m) || *p++ != '-' || !read_number(p, 2, &d) || *p != '\0')
    return 0;
  if (m < 1 || m > 12 || d < 1 || d > 31) return 0;
  *year = y;
  *month = m;
  *day = d;
  return 1;
}

int CompareDates(const char* a, const char* b) {
  int ya, ma, da, yb, mb, db;
  bool ra = ParseDate(a, &ya, &ma, &da), rb = ParseDate(b, &yb, &mb, &db);
  // A local "" against a remote "2024-01-05" gives -1, so that file is fetched; two unreadable
  // dates compare equal.
  if (!ra || !rb) return ra == rb ? 0 : (ra ? 1 : -1);
  if (ya != yb) return ya < yb ? -1 : 1;
  if (ma != mb) return ma < mb ? -1 : 1;
  if (da != db) return da < db ? -1 : 1;
  return 0;
}

int DescFileEntryCallback(const char* name, const char* date, const char* hash, void* list) {
  // Zeroed memory gives the null next that append_item relies on, and an empty hash when none is
  // passed.
  auto* item = static_cast<update_item_t*>(std::calloc(1, sizeof(update_item_t)));
  if (!item) return PARSER_NO_MEMORY;
  if (std::strlen(name) >= sizeof item->name || std::strlen(date) >= sizeof item->date ||
      (hash && std::strlen(hash) >= sizeof item->hash)) {
    UpdTrace("entry too long: %.300s\n", name);
    std::free(item);
    return UPDATE_ENTRY_TOO_LONG;
  }
  std::strcpy(item->name, name);
  std::strcpy(item->date, date);
  if (hash) std::strcpy(item->hash, hash);
  append_item(static_cast<update_item_t**>(list), item);
  return 0;
}

const update_item_t* FindInvalidEntry(const update_item_t* list, const char** reason) {
  for (const update_item_t* item = list; item; item = item->next) {
    int y, m, d;
    int check = CheckEntryName(item->name);
    if (check != NAME_OK) {
      *reason = NameCheckText(check);
      return item;
    }
    if (!ParseDate(item->date, &y, &m, &d)) {
      *reason = "unreadable date";
      return item;
    }
    if (item->hash[0] && !IsSha256Hex(item->hash)) {
      *reason = "invalid SHA-256";
      return item;
    }
  }
  *reason = nullptr;
  return nullptr;
}

int GenerateUpdateList(const update_item_t* remote, const update_item_t* local, update_item_t** update) {
  for (const update_item_t* r = remote; r; r = r->next) {
    bool current = false;
    for (const update_item_t* l = local; l && !current; l = l->next)
      if (std::strcmp(l->name, r->name) == 0 && CompareDates(l->date, r->date) >= 0) current = true;
    if (current) continue;
    auto* copy = static_cast<update_item_t*>(std::malloc(sizeof(update_item_t)));
    // Copies appended so far stay in the caller's list, which still has to be freed.
    if (!copy) return PARSER_NO_MEMORY;
    *copy = *r;
    // The copied link points into the remote list and must be cut, or the append would splice in
    // the rest of it.
    copy->next = nullptr;
    copy->downloaded = 0;
    copy->installed = 0;
    append_item(update, copy);
  }
  return 0;
}

void FreeUpdateList(update_item_t** list) {
  update_item_t* item = *list;
  while (item) {
    update_item_t* next = item->next;
    std::free(item);
    item = next;
  }
  *list = nullptr;
}

void PrintUpdateList(const update_item_t* list, const char* title) {
  UpdTrace(" --- %s --- \n", title);
  for (const update_item_t* item = list; item; item = item->next) UpdTrace("  %16s %s\n", item->date, item->name);
}

size_t CountUpdateList(const update_item_t* list) {
  size_t n = 0;
  for (; list; list = list->next) ++n;
  return n;
}
