// The texts that the updater and the uninstaller set in their dialogs, for
// the dialog templates' check: apart, as the updater's language table and
// the engine's language constants share names.
#include <windows.h>

#include "src/update/langtext.h"
#include "uninstaller/uninst_texts.h"

// The updater names its languages by code, in the order of the engine's.
void set_updater_texts(int language, HWND dialog) {
  const char* codes[] = {"eng", "deu", "fra", "ita", "dan", "pol"};
  SetCurrentLanguage(codes[language]);
  SetWindowTextA(dialog, GetLangText(LT_CAPTION));
  SetDlgItemTextA(dialog, 3, GetLangText(LT_INTRODUCTION));
  SetDlgItemTextA(dialog, 2, GetLangText(LT_LOOK));
  SetDlgItemTextA(dialog, 102, GetLangText(LT_DOWNLOAD));
  SetDlgItemTextA(dialog, 1, GetLangText(LT_EXIT));
}

void set_uninstaller_texts(int language, HWND dialog) {
  SetMessageLanguage(language);
  SetWindowTextA(dialog, GetMessageText(kRowLogCaption));
  SetDlgItemTextA(dialog, 1, GetMessageText(kRowCloseButton));
}
