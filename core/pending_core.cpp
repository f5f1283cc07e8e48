// Pending: parts of the game core that are not built yet. Each stub keeps
// the least state its callers need and is deleted when its module lands.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/startup.h"
#include "core/types.h"

// Start-up: the program runs in its installation folder, which also holds
// the user's data; the suffix and the abbreviation are kept, cut to three
// characters and upper-cased.
namespace {
struct pending_product {
  char abbrev[4] = "ZEX";
  char suffix[4] = "---";
};
pending_product g_product;
void copy_product_name(char* out, const char* text) {
  int n = 0;
  for (; text && n < 3 && text[n]; ++n)
    out[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[n])));
  out[n] = '\0';
}
}  // namespace
const char* get_install_dir() { return "."; }
const char* get_user_dir() { return "."; }
// No start switch is read yet.
int get_start_switches() { return 0; }
bool is_batch_mode() { return false; }
const char* get_product_suffix() { return g_product.suffix[0] != '-' ? g_product.suffix : g_product.abbrev; }
void set_product_suffix(const char* text) { copy_product_name(g_product.suffix, text); }
void set_abbrev(const char* text) { copy_product_name(g_product.abbrev, text); }
void reset_startup_for_test() { g_product = pending_product{}; }
