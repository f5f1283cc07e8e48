// Every dialog template of the installation (the language libraries,
// velmora's own resources, the updater's and the uninstaller's), opened with
// the texts it shows in each language: each visible control lies inside the
// dialog, over no other control, and its text and list rows fit it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/language.h"
#include "core/stringstore.h"
#include "dialogs/config_dialogs_logic.h"
#include "dialogs/eval_dialogs_logic.h"
#include "dialogs/play_dialogs_logic.h"
#include "shell/login.h"
#include "tests/support/current_folder.h"

// After the engine's headers: the SDK's macros share names with its constants.
#include <windows.h>

#include "shell/dialog_texts.h"

// Defined in other_programs_texts.cpp and declared here by hand, so both signatures must be
// changed together.
void set_updater_texts(int language, HWND dialog);
void set_uninstaller_texts(int language, HWND dialog);

namespace {

namespace fs = std::filesystem;

// Whose texts a module's templates show.
enum class texts_of { velmora, updater, uninstaller };

// Overlays the dialogs mean: two controls in one place of which the program
// shows one at a time, or a control laid over another on purpose.
struct overlay {
  // Compared letter for letter with the name given to the checker, which is "ZVLANG" for all the
  // language libraries.
  const char* module;  // the module's file name
  int dialog, first, second;
  // For the reader of the table; the check does not use it.
  const char* reason;
};
const overlay OVERLAYS[] = {
    {"velmora.exe", 85, 153, 154,
     "contents: in order or the first division; a lesson with two divisions shows its division buttons in place "
     "of the order buttons"},
    {"velmora.exe", 85, 155, 156,
     "contents: the second division or random; a lesson with two divisions shows its division buttons in place "
     "of the order buttons"},
};

// Takes the two controls in either order, because the caller's pairs follow the window order and
// not the order in the table.
bool meant_overlay(const std::string& module, int dialog, int a, int b) {
  for (const overlay& o : OVERLAYS)
    if (module == o.module && dialog == o.dialog &&
        ((a == o.first && b == o.second) || (a == o.second && b == o.first)))
      return true;
  return false;
}

// ---- the texts the program sets when a dialog opens ----------------------------

// A control text that velmora sets from its numbered texts or words.
struct run_time_text {
  int dialog, control;
  // When this is not 0 it wins and word_row is ignored.
  int text_id;      // a numbered text, or 0
  int word_row;     // a word of the word table when text_id is 0
  // Passes the text through strip_first_amp before it is set.
  bool strip_amp;
};
// Each row applies to one template id, so a text shared by the four login templates 140 to 143 is
// listed four times. A new text set at run time needs its row here, or the template's own text is
// measured instead.
const run_time_text VELMORA_TEXTS[] = {
    {140, LOGIN_LABEL, 213, 0, false}, {140, LOGIN_PLAY, 190, 0, false}, {140, LOGIN_CONTENTS, 172, 0, true},
    {141, LOGIN_LABEL, 213, 0, false}, {141, LOGIN_PLAY, 190, 0, false}, {141, LOGIN_CONTENTS, 172, 0, true},
    {142, LOGIN_LABEL, 213, 0, false}, {142, LOGIN_PLAY, 190, 0, false}, {142, LOGIN_CONTENTS, 172, 0, true},
    {143, LOGIN_LABEL, 213, 0, false}, {143, LOGIN_PLAY, 190, 0, false}, {143, LOGIN_CONTENTS, 172, 0, true},
    {2, 136, 329, 0, false}, {2, 137, 330, 0, false}, {2, 138, 331, 0, false}, {2, 144, 0, 149, false},
    {3, 136, 329, 0, false}, {3, 137, 330, 0, false}, {3, 138, 331, 0, false}, {3, 144, 0, 149, false},
    {MONITOR_DIALOG_ID, MONITOR_NOTICE, MONITOR_NOTICE_TEXT, 0, false},
    {85, 153, 272, 0, false},
};

// The rows of a list or combo box that velmora fills with fixed texts.
std::vector<std::pair<int, std::vector<std::string>>> velmora_rows(int dialog) {
  // Pairs of a control id and its rows. A dialog without such a box gives an empty list, and no
  // rows are checked for it.
  std::vector<std::pair<int, std::vector<std::string>>> out;
  if (dialog == CLAIM_DIALOG_ID) {
    const claim_view v = claim_setup(0);
    out.push_back({CLAIM_TOTAL_LIST, v.total});
    out.push_back({CLAIM_REMAINING_LIST, v.remaining});
  } else if (dialog == STRENGTH_DIALOG_ID) {
    std::vector<std::string> memory;
    // The box shows the rows of one model at a time. Merging the rows of all four, each row once,
    // lets one opened dialog check them all.
    for (int model = 0; model < 4; ++model)
      for (const std::string& row : memory_entries(model).rows)
        if (std::find(memory.begin(), memory.end(), row) == memory.end()) memory.push_back(row);
    out.push_back({MEMORY_BOX, memory});
  } else if (dialog == 108) {
    std::vector<std::string> days;
    for (int d : {1, 2, 3, 5, 7, 10, 14, 21, 30, 61, 122, 183, 366}) days.push_back(std::to_string(d));
    out.push_back({188, days});
  }
  return out;
}

// ---- opening a template hidden ----------------------------------------------------

INT_PTR CALLBACK quiet_dialog_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A copy of the template without WS_VISIBLE, so that no dialog shows.
std::vector<BYTE> hidden_copy(const void* data, DWORD size) {
  std::vector<BYTE> copy(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
  // An extended template starts with a version word and the signature 0xFFFF, then a help id and
  // an extended style of four bytes each, so its style lies at 2 + 2 + 4 + 4 = 12. A plain
  // template starts with the style itself.
  const bool extended = size >= 4 && copy[2] == 0xFF && copy[3] == 0xFF;
  const size_t at = extended ? 12 : 0;
  DWORD style = 0;
  // Copied out and back with memcpy, since a byte buffer gives no promise of alignment for a
  // DWORD.
  std::memcpy(&style, copy.data() + at, sizeof style);
  style &= ~static_cast<DWORD>(WS_VISIBLE);
  std::memcpy(copy.data() + at, &style, sizeof style);
  return copy;
}

std::wstring window_text(HWND window) {
  // Holds 1023 characters and the terminator; a longer text would be measured cut.
  wchar_t text[1024] = L"";
  GetWindowTextW(window, text, static_cast<int>(sizeof text / sizeof text[0]));
  return text;
}

// For fault messages: each character outside ASCII becomes one '?'. Measuring uses the wide text.
std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

std::string rect_text(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// ---- the check of one opened dialog -------------------------------------------------

struct control_info {
  HWND window;
  int id;
  std::string kind;  // "button", "static", "edit", "listbox", "combobox", ...
  LONG style;
  RECT rect;         // in the dialog's client coordinates
  bool group_box;
};

// Window class names come in mixed case, such as "Button", while the checks compare with
// lower-case names. The cast to unsigned char matters because tolower is undefined for negative
// values.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The size of a text in the dialog's font: one line, or wrapped at width.
SIZE text_size(HDC dc, const std::wstring& text, int width, bool wrap) {
  // DT_CALCRECT draws nothing and only adjusts the rectangle. When wrapping, the height grows with
  // the lines, and the width grows past the given one only if a single word is too wide, so
  // callers compare both results. An ampersand prefix is not counted as a character.
  RECT r{0, 0, wrap ? width : 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Measures one opened dialog and adds what it finds to a set owned by the caller, which must
// outlive the checker.
class dialog_checker {
 public:
  dialog_checker(std::string module, int dialog, std::set<std::string>* faults)
      : module_(std::move(module)), dialog_(dialog), faults_(faults) {}

  // Gathers the visible controls first, then checks each one alone, each pair for overlap, and
  // last the given rows. The dialog must already carry its run-time texts, since the window texts
  // are read here.
  void check(HWND dialog, const std::vector<std::pair<int, std::vector<std::string>>>& rows) {
    RECT client;
    GetClientRect(dialog, &client);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when a window uses the system font, so that font is measured
    // instead.
    if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);

    std::vector<control_info> controls;
    // Walks the direct children in window order; children of a control, such as the edit field
    // inside a combo box, are not visited.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const LONG style = GetWindowLongW(c, GWL_STYLE);
      // Reads the control's own style bit. IsWindowVisible would also ask the parent, which is
      // hidden here, and would drop every control.
      if (!(style & WS_VISIBLE)) continue;
      char name[64] = "";
      GetClassNameA(c, name, sizeof name);
      control_info info{c, GetDlgCtrlID(c), lower(name), style, {}, false};
      GetWindowRect(c, &info.rect);
      // Maps the rectangle's two corners from screen coordinates to the dialog's client area, so
      // that it can be compared with client.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&info.rect), 2);
      // The button types are numbers in the low bits and not single flags, so the type is masked
      // out and compared whole.
      info.group_box = info.kind == "button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
      controls.push_back(info);
    }

    for (const control_info& c : controls) {
      const std::wstring text = window_text(c.window);
      const std::string where = "control " + std::to_string(c.id) + " \"" + narrow(text) + "\" " + rect_text(c.rect);
      // Edges may coincide: right and bottom are exclusive, so a control that ends exactly at the
      // client edge is still inside.
      if (c.rect.left < client.left || c.rect.top < client.top || c.rect.right > client.right ||
          c.rect.bottom > client.bottom)
        fault(where + " lies outside the dialog " + rect_text(client));
      check_text(dc, metrics, c, text, where);
    }

    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const control_info& a = controls[i];
        const control_info& b = controls[j];
        RECT common;
        // Controls that only touch share no area and pass.
        if (!IntersectRect(&common, &a.rect, &b.rect)) continue;
        // Asked both ways, as the group box may come before or after the control it frames.
        if (inside(a, b) || inside(b, a)) continue;
        if (meant_overlay(module_, dialog_, a.id, b.id)) continue;
        fault("control " + std::to_string(a.id) + " \"" + narrow(window_text(a.window)) + "\" " + rect_text(a.rect) +
              " overlaps control " + std::to_string(b.id) + " \"" + narrow(window_text(b.window)) + "\" " +
              rect_text(b.rect));
      }

    // Rows for an id that no visible control has are skipped without a fault.
    for (const auto& [id, list] : rows)
      for (const control_info& c : controls)
        if (c.id == id) check_rows(dc, c, list);

    // The dialog's font is taken out of the DC before release, as a DC should be given back with
    // its old objects.
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
  }

 private:
  // A control wholly inside a group box.
  static bool inside(const control_info& box, const control_info& c) {
    // A control that crosses the frame is not inside and counts as an overlap; so does one group
    // box within another.
    return box.group_box && !c.group_box && c.rect.left >= box.rect.left && c.rect.right <= box.rect.right &&
           c.rect.top >= box.rect.top && c.rect.bottom <= box.rect.bottom;
  }

  void fault(const std::string& what) {
    // The message names no language, so the same fault met in several languages is kept once in
    // the set.
    faults_->insert(module_ + " template " + std::to_string(dialog_) + ": " + what);
  }

  void check_text(HDC dc, const TEXTMETRICW& metrics, const control_info& c, const std::wstring& text,
                  const std::string& where) {
    // Empty or blank text cannot be cut, whatever the size of the control.
    if (text.empty() || text.find_first_not_of(L' ') == std::wstring::npos) return;
    const int width = c.rect.right - c.rect.left;
    const int height = c.rect.bottom - c.rect.top;
    if (c.kind == "button") {
      const LONG type = c.style & BS_TYPEMASK;
      // The program paints such a button itself, so its window text says nothing about what is
      // shown.
      if (type == BS_OWNERDRAW) return;
      const bool multi = (c.style & BS_MULTILINE) != 0;
      int room = width;
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
          type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        // The glyph and the gap before the text.
        room -= GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2;
      } else if (type == BS_GROUPBOX) {
        // Leaves about one average character at each end of the caption for the frame line.
        room -= 2 * metrics.tmAveCharWidth;
      } else {
        // Takes off the edge on both sides and one more pixel each.
        room -= 2 * GetSystemMetrics(SM_CXEDGE) + 2;
      }
      const SIZE one = text_size(dc, text, room, false);
      // A button without BS_MULTILINE shows one line, so only the width counts.
      if (!multi) {
        if (one.cx > room) fault(where + " text " + std::to_string(one.cx) + " wide, room " + std::to_string(room));
        return;
      }
      const SIZE wrapped = text_size(dc, text, room, true);
      // Too wide means a single word does not fit; too high means that the wrapped lines do not.
      if (wrapped.cx > room || wrapped.cy > height)
        fault(where + " text needs " + std::to_string(wrapped.cx) + "x" + std::to_string(wrapped.cy) + ", room " +
              std::to_string(room) + "x" + std::to_string(height));
      return;
    }
    if (c.kind == "static") {
      const LONG type = c.style & SS_TYPEMASK;
      // The remaining static types, such as icons, frames and owner-drawn ones, are not measured
      // as text.
      if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
        return;
      // These three types break lines at the control's width; the other two are measured as one
      // line.
      const bool wrap = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
      const SIZE need = text_size(dc, text, width, wrap);
      if (need.cx > width || need.cy > height)
        fault(where + " text needs " + std::to_string(need.cx) + "x" + std::to_string(need.cy) + ", room " +
              std::to_string(width) + "x" + std::to_string(height));
      return;
    }
    if (c.kind == "edit") {
      // A field that scrolls shows all of its text in turn.
      if (c.style & (WS_VSCROLL | WS_HSCROLL)) return;
      RECT format{};
      // Asks for the rectangle the edit control formats its text in, which is smaller than the
      // window where there are borders or margins.
      SendMessageW(c.window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      const int room = format.right - format.left;
      const int rows = format.bottom - format.top;
      if (c.style & ES_MULTILINE) {
        const SIZE need = text_size(dc, text, room, true);
        if (need.cx > room || need.cy > rows)
          fault(where + " text needs " + std::to_string(need.cx) + "x" + std::to_string(need.cy) + ", room " +
                std::to_string(room) + "x" + std::to_string(rows));
      } else if (!(c.style & ES_AUTOHSCROLL)) {
        const SIZE need = text_size(dc, text, room, false);
        if (need.cx > room)
          fault(where + " text " + std::to_string(need.cx) + " wide, room " + std::to_string(room));
      }
    }
  }

  // A row wider than its list is cut unless the list scrolls to its end.
  void check_rows(HDC dc, const control_info& c, const std::vector<std::string>& rows) {
    int room = 0;
    if (c.kind == "combobox") {
      // The field shows the chosen row beside the drop-down button.
      room = c.rect.right - c.rect.left - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE) - 2;
    } else {
      // With a horizontal scroll style the end of a long row can be reached, so no width is
      // demanded.
      if (c.style & WS_HSCROLL) return;
      RECT inner;
      GetClientRect(c.window, &inner);
      room = inner.right - inner.left - 2;
    }
    for (const std::string& row : rows) {
      const std::wstring wide(row.begin(), row.end());
      // Measured as one line, where the width argument is not used.
      const SIZE need = text_size(dc, wide, 0, false);
      if (need.cx > room)
        fault("control " + std::to_string(c.id) + " " + rect_text(c.rect) + " row \"" + row + "\" " +
              std::to_string(need.cx) + " wide, room " + std::to_string(room));
    }
  }

  std::string module_;
  int dialog_;
  std::set<std::string>* faults_;
};

// ---- the modules and their languages ------------------------------------------------

struct module_under_check {
  // Joined to the installation folder for loading; faults and overlays use only the file name or
  // "ZVLANG".
  std::string file;  // below the installation
  texts_of texts;
  int language;      // velmora's language libraries: the library's language; else -1 (every language)
};

BOOL CALLBACK collect_dialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
  // Below 0x10000 the name is a numeric id in pointer form. A template with a string name is
  // passed over.
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<int>*>(out)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
  // TRUE keeps the enumeration going; FALSE would end it at the first template.
  return TRUE;
}

// The texts the program sets when the dialog opens, over the template's own,
// in the language.
void set_run_time_texts(texts_of texts, int language, int dialog_id, HWND dialog) {
  // Velmora's branch does not use the language argument: its texts come from the strings loaded
  // before the call. The other two select their language on each call.
  switch (texts) {
    case texts_of::velmora:
      // Runs before the table's rows, so a control named in both ends up with the text from the
      // table.
      set_dialog_texts(dialog_id, dialog);
      for (const run_time_text& t : VELMORA_TEXTS) {
        if (t.dialog != dialog_id) continue;
        const char* text = t.text_id ? get_text(t.text_id) : get_word(t.word_row);
        SetDlgItemTextA(dialog, t.control, t.strip_amp ? strip_first_amp(text) : text);
      }
      break;
    case texts_of::updater:
      set_updater_texts(language, dialog);
      break;
    case texts_of::uninstaller:
      set_uninstaller_texts(language, dialog);
      break;
  }
}

TEST(DialogTemplates, EveryControlInsideWholeAndApartInEveryLanguage) {
  const fs::path installation = VELMORA_INSTALLATION_DIR;
  current_folder here(installation.string());  // the numbered texts are read from the installation

  std::vector<module_under_check> modules;
  for (int language = 0; language < 6; ++language)
    modules.push_back({std::string("LIB/32/ZVLANG-") + language_letter(language) + ".DLL", texts_of::velmora, language});
  modules.push_back({"velmora.exe", texts_of::velmora, -1});
  modules.push_back({"LUMISET.EXE", texts_of::updater, -1});
  modules.push_back({"SORVANE.EXE", texts_of::uninstaller, -1});

  // A hidden owner for the property pages, which are child dialogs.
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);

  std::set<std::string> faults;
  std::set<std::string> templates;  // module file name and id, each counted once
  for (const module_under_check& m : modules) {
    const std::string path = (installation / m.file).string();
    // Loaded as data, so none of the module's code runs and programs can be opened like libraries.
    // The resources stay readable until FreeLibrary.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << path;
    std::vector<int> ids;
    EnumResourceNamesA(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, collect_dialog, reinterpret_cast<LONG_PTR>(&ids));
    EXPECT_FALSE(ids.empty()) << path << " holds no dialog template";
    const std::string name = fs::path(m.file).filename().string();
    // The language libraries are one template set: they count once.
    const std::string counted = m.texts == texts_of::velmora && m.language >= 0 ? "ZVLANG" : name;

    for (int language = 0; language < 6; ++language) {
      // A language library is checked in its own language alone, the three programs in all six: 6
      // + 3 * 6 = 24 passes.
      if (m.language >= 0 && language != m.language) continue;
      if (m.texts == texts_of::velmora) {
        set_ui_language(language);
        // The strings are dropped and read again after the language is set, because the texts and
        // rows below are taken from the loaded ones.
        reset_strings_for_test();
        load_strings();
      }
      for (int id : ids) {
        templates.insert(counted + ":" + std::to_string(id));
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
        ASSERT_NE(found, nullptr);
        const std::vector<BYTE> data =
            hidden_copy(LockResource(LoadResource(module, found)), SizeofResource(module, found));
        HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEA>(data.data()), owner,
                                                 quiet_dialog_proc, 0);
        EXPECT_NE(dialog, nullptr) << name << " template " << id << " does not open";
        // One template that does not open is reported and the rest are still checked.
        if (!dialog) continue;
        set_run_time_texts(m.texts, language, id, dialog);
        dialog_checker checker(counted == "ZVLANG" ? "ZVLANG" : name, id, &faults);
        // The fixed rows belong to velmora's dialogs; the other modules get an empty list of the
        // same type, even where a template id is equal.
        checker.check(dialog, m.texts == texts_of::velmora ? velmora_rows(id) : decltype(velmora_rows(id)){});
        DestroyWindow(dialog);
      }
    }
    FreeLibrary(module);
  }
  DestroyWindow(owner);

  std::printf("dialog templates checked: %zu\n", templates.size());
  std::string all;
  // The set is sorted, so the report's order does not depend on the order in which the faults were
  // found.
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
