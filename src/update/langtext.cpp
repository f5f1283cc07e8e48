/*
 * Serves the user texts by row number for one process-wide current language, which is an index
 * that starts at 0 and that SetCurrentLanguage changes only when a code matches.
 */
#include "src/update/langtext.h"

#include <cstring>

namespace {

int iLanguage = 0;

const char* cell(int row, int language) {
  // Index 5 has a table of its own in another code page, so the 1252 table has only columns 0 to
  // 4.
  return language == 5 ? texts_cp1250[row] : texts_cp1252[row][language];
}

}  // namespace

const char* GetLangText(int row) {
  if (row < 0 || row >= LT_ROW_COUNT) row = LT_ROW_COUNT - 1;
  return cell(row, iLanguage);
}

void SetCurrentLanguage(const char* code) {
  if (!code) return;
  // The codes are read from row 0 of the tables themselves, so a code and its texts cannot get
  // different indexes.
  for (int l = 0; l < LANGUAGE_COUNT; ++l) {
    if (std::strcmp(cell(LT_LANGUAGE_CODE, l), code) == 0) {
      iLanguage = l;
      return;
    }
  }
}

int GetCurrentLanguage() { return iLanguage; }
