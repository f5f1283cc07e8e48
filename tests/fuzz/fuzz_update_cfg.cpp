// The updater's update.cfg, as the worker handles it: the server's file read
// into its entries and checked, its explanation taken, the local file read,
// the list of files to fetch made, and the local file given today's date and
// the fetched entries, written and read back. Input: the server's file,
// then the local one.
#include <cstdio>
#include <cstring>
#include <string>

#include "src/update/cfglines.h"
#include "src/update/trace.h"
#include "src/update/updlist.h"
#include "tests/fuzz/support.h"

namespace {

// The text a list writes.
std::string written(config_list* list, const char* name) {
  const std::string path = fuzz_folder() + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(ParserWriteToHandle(list, file) == PARSER_OK);
  std::fclose(file);
  return fuzz_read(name);
}

struct first_date {
  const char* name;
  std::string date;
  bool found;
};

int find_first(const char* name, const char* date, const char*, void* user) {
  auto* wanted = static_cast<first_date*>(user);
  if (wanted->found || std::strcmp(name, wanted->name) != 0) return 0;
  wanted->found = true;
  wanted->date = date;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (SetTraceStream(fuzz_null_stream()), true);
  (void)quiet;
  const std::vector<std::string> files = fuzz_split(fuzz_bytes(data, size), 2);
  const std::string server = fuzz_write("server.cfg", files[0]);
  const std::string local = fuzz_write("update.cfg", files[1]);

  update_item_t* remote = nullptr;
  config_list* list = ParserInit();
  int r = ParserReadFromFile(list, server.c_str());
  FUZZ_CHECK(r == PARSER_OK);
  r = ParserFileEntries(list, DescFileEntryCallback, &remote);
  char explanation[2048];
  for (const char* code : {"eng", "pol", "", "explanation"}) {
    if (ParserGetExplanation(list, code, explanation, sizeof explanation) == PARSER_OK)
      FUZZ_CHECK(std::strlen(explanation) < sizeof explanation);
  }
  char value[64];
  if (ParserGetKey(list, "date", value, sizeof value) == PARSER_OK) FUZZ_CHECK(std::strlen(value) < sizeof value);
  ParserDestroy(list);
  const char* reason = nullptr;
  const bool usable = (r == PARSER_OK || r == PARSER_BAD_FILE_LINE) && !FindInvalidEntry(remote, &reason);

  update_item_t* local_entries = nullptr;
  update_item_t* update = nullptr;
  list = ParserInit();
  FUZZ_CHECK(ParserReadFromFile(list, local.c_str()) == PARSER_OK);
  ParserFileEntries(list, DescFileEntryCallback, &local_entries);
  if (usable) {
    FUZZ_CHECK(GenerateUpdateList(remote, local_entries, &update) == 0);
    FUZZ_CHECK(CountUpdateList(update) <= CountUpdateList(remote));
    ParserSetConfigDate(list, 2026, 12, 17);
    for (const update_item_t* item = update; item; item = item->next)
      FUZZ_CHECK(ParserAddEntry(list, item->name, item->date) == PARSER_OK);
    // What the worker writes reads back to the same text and entries.
    const std::string text = written(list, "written.cfg");
    config_list* again = ParserInit();
    FUZZ_CHECK(ParserReadFromFile(again, (fuzz_folder() + "/written.cfg").c_str()) == PARSER_OK);
    FUZZ_CHECK(written(again, "again.cfg") == text);
    // Each fetched entry is found with its new date (the last one of its
    // name), unless a "file" line without name or date ends the list before
    // it (a damaged local file).
    for (const update_item_t* item = update; item; item = item->next) {
      const update_item_t* last = item;
      for (const update_item_t* later = item->next; later; later = later->next)
        if (std::strcmp(later->name, item->name) == 0) last = later;
      first_date wanted{item->name, "", false};
      if (ParserFileEntries(again, find_first, &wanted) == PARSER_BAD_FILE_LINE && !wanted.found) continue;
      FUZZ_CHECK(wanted.found && wanted.date == last->date);
    }
    ParserDestroy(again);
  }
  ParserDestroy(list);
  FreeUpdateList(&remote);
  FreeUpdateList(&local_entries);
  FreeUpdateList(&update);
  return 0;
}
