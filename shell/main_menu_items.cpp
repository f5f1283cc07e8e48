// The entries of the main menu: five popups and the documents popup, with
// the entries whose conditions fail left out.
#include "shell/main_menu_items.h"

#include <cstring>

#include "core/bidsys.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/startup.h"
#include "core/stringstore.h"
#include "shell/shell_settings.h"

namespace {

menu_item command(int id, std::string text) {
  menu_item m;
  m.command = id;
  m.text = std::move(text);
  return m;
}

menu_item separator() {
  menu_item m;
  m.kind = menu_item::SEPARATOR;
  return m;
}

menu_item popup(std::string title, std::vector<menu_item> items) {
  menu_item m;
  m.kind = menu_item::POPUP;
  m.text = std::move(title);
  m.items = std::move(items);
  return m;
}

// The copy into a string makes the entry independent of the storage behind get_text.
std::string text(int id) { return get_text(id); }
std::string dots(int id) { return add_ellipsis(get_text(id)); }

// A path that cannot be formatted counts as not installed, so its entry is left out just as for a
// missing file.
bool installed(const char* name) {
  char path[PATH_BUFFER];
  return format_path(path, "%s%c%s", get_install_dir(), '\\', name) && file_exists(path);
}

// The text file of text 242, ".txt" appended, in the installation folder.
bool has_text_file() {
  char path[PATH_BUFFER];
  return format_path(path, "%s%c%s.txt", get_install_dir(), '\\', get_text(242)) && file_exists(path);
}

bool french() { return get_ui_language() == LANG_FRENCH; }

std::vector<menu_item> file_popup() {
  std::vector<menu_item> v{command(1002, text(318))};
  if (has_text_file()) v.push_back(command(1003, text(319)));
  if (installed("LUMISET.EXE")) v.push_back(command(1004, text(194)));
  v.push_back(separator());
  v.push_back(command(1005, dots(198)));
  v.push_back(command(1021, dots(195)));
  v.push_back(separator());
  // The entry brings its own separator, so that leaving it out does not put two separators side by
  // side.
  if (installed("DEMO.EXE")) {
    v.push_back(command(1009, text(203)));
    v.push_back(separator());
  }
  v.push_back(command(1013, dots(207)));
  v.push_back(separator());
  // The part after the tab is the shortcut shown at the right edge of the menu. It is display text
  // and does not make the key work.
  v.push_back(command(CM_EXIT, text(205) + "\tAlt+F4"));
  return v;
}

std::vector<menu_item> settings_popup() {
  std::vector<menu_item> v{command(1101, text(282) + "...\tF9"), command(1211, dots(178))};
  if (!french()) v.push_back(command(1223, dots(212)));
  v.push_back(separator());
  const char* suffix = get_product_suffix();
  // Compares the first two characters, so a longer suffix that begins with FP or FM also drops
  // entry 1219. That entry needs a nonzero convention count too.
  const bool fp_or_fm = std::strncmp(suffix, "FP", 2) == 0 || std::strncmp(suffix, "FM", 2) == 0;
  if (get_conv_count() != 0 && !fp_or_fm) v.push_back(command(1219, dots(13)));
  v.push_back(command(1217, dots(107)));
  v.push_back(command(1213, dots(109)));
  v.push_back(command(1215, dots(110)));
  v.push_back(command(1225, std::string("&") + get_word(30) + "...\tF1"));
  return v;
}

std::vector<menu_item> deal_popup() {
  return {command(1401, text(296) + "\tF2"), command(1403, text(298)), separator(),
          command(1103, dots(172)),          separator(),              command(1301, text(300) + "\tF5"),
          command(1307, text(302) + "\tF6")};
}

std::vector<menu_item> view_popup() {
  std::vector<menu_item> v{command(1515, text(315) + "\tF11")};
  // The value 9 removes the entry altogether, 1 shows it checked, and other values show it
  // unchecked.
  const int open = get_open_explanation();
  if (open != 9) {
    menu_item m = command(CM_OPENEXPLANATION, text(316));
    m.checked = open == 1;
    v.push_back(m);
  }
  v.push_back(separator());
  v.push_back(command(1103, dots(172)));
  v.push_back(command(1111, dots(173)));
  if (get_eval_button() == 2) v.push_back(command(285, dots(23)));
  v.push_back(separator());
  if (!french()) v.push_back(command(1603, text(317)));
  v.push_back(command(1511, text(310)));
  v.push_back(separator());
  v.push_back(command(1509, text(311)));
  v.push_back(command(1507, dots(313)));
  return v;
}

std::vector<menu_item> window_popup() {
  // Entries 1551 and 1553 sit one level deeper, in a popup inside this popup; code that walks the
  // tree has to follow items recursively.
  return {command(CM_ARRANGEICONS, text(323)), separator(),
          popup(text(322), {command(1551, text(324) + "...\tAlt+F10"), command(1553, text(325))}),
          separator(), command(CM_CLOSECHILDREN, text(326))};
}

// The id comes from the document's number and not from its place in the menu: with documents 1 and
// 3 present the ids are 2031 and 2033. The sixteen numbers reach 2046, which leaves 2051 free for
// the product information.
std::vector<menu_item> documents_popup() {
  std::vector<menu_item> v{command(2005, text(351))};
  document_entry doc;
  for (int n = 1; n <= 16; ++n) {
    if (!get_bidhelp_item(n, &doc)) continue;
    // The first document is set apart by a separator, before it in French and after it in other
    // languages. When document 1 is missing there is no separator at all.
    if (n == 1 && french()) v.push_back(separator());
    v.push_back(command(2030 + n, doc.menu_text));
    if (n == 1 && !french()) v.push_back(separator());
  }
  if (get_product_info(&doc)) v.push_back(command(2051, doc.menu_text));
  v.push_back(command(2001, text(102)));
  return v;
}

}  // namespace

// Texts, settings and files are read during this call, so the tree is a snapshot: a later change
// of language or settings shows after building it again. The order of the list is the order on the
// menu bar.
std::vector<menu_item> build_main_menu_items() {
  return {popup(std::string("&") + get_word(135) + " ", file_popup()),
          popup(text(189) + " ", settings_popup()),
          popup(text(192) + " ", deal_popup()),
          popup(text(188) + " ", view_popup()),
          popup(text(321) + " ", window_popup()),
          popup(text(36) + " ", documents_popup())};
}
