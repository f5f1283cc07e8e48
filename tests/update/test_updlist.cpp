// The worker's entry lists: which server entries are fetched, and the checks
// that refuse a server list before anything is downloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/update/cfglines.h"
#include "src/update/updlist.h"

namespace {

// Owns a list built through the same callback that takes the entries of a server list, with no
// hash on any item. It must not be copied, as both copies would free the same items.
struct entries {
  update_item_t* list = nullptr;
  entries(std::initializer_list<std::pair<const char*, const char*>> items) {
    // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
    // constructor.
    for (auto& [name, date] : items) EXPECT_EQ(DescFileEntryCallback(name, date, nullptr, &list), 0);
  }
  ~entries() { FreeUpdateList(&list); }
};

// The names are copied, so the result stays usable after the list is freed.
std::vector<std::string> names(const update_item_t* list) {
  std::vector<std::string> out;
  for (; list; list = list->next) out.push_back(list->name);
  return out;
}

// An unreadable date is older than any readable one, and two unreadable dates are equal. "2011-05"
// lacks a day and so counts as unreadable.
TEST(DateTest, ComparesByYearThenMonthThenDay) {
  struct row {
    const char *a, *b;
    int sign;
  } rows[] = {
      {"2011-05-03", "2011-05-03", 0},  {"2011-05-04", "2011-05-03", 1}, {"2011-04-30", "2011-05-03", -1},
      {"2012-01-01", "2011-12-31", 1},  {"2011-5-3", "2011-05-03", 0},   {"2011-12-01", "2011-02-28", 1},
      {"garbage", "2011-05-03", -1},    {"2011-05-03", "2011-05", 1},     {"x", "y", 0},
  };
  for (const row& r : rows) {
    int c = CompareDates(r.a, r.b);
    // Only the sign is promised, so the result is reduced to -1, 0 or 1: a c of 7 gives 1 - 0 = 1.
    EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " vs " << r.b;
  }
}

// The year needs exactly four digits, while month and day take one or two. Signs, spaces and
// anything after the day make the text unreadable.
TEST(DateTest, ReadsOnlyRealDates) {
  struct row {
    const char* text;
    int ok;
  } rows[] = {
      {"2011-05-03", 1}, {"2011-5-3", 1},    {"0999-12-31", 1}, {"2011-01-01", 1},
      {"201", 0},        {"201-05-03", 0},   {"20110-05-03", 0}, {"2011-13-01", 0},
      {"2011-00-10", 0}, {"2011-05-00", 0},  {"2011-05-32", 0},  {"2011-005-03", 0},
      {"2011-05-03x", 0}, {"2011-05-03 ", 0}, {" 2011-05-03", 0}, {"+2011-05-03", 0},
      {"2011--5-03", 0}, {"2011-05", 0},     {"", 0},
  };
  for (const row& r : rows) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(ParseDate(r.text, &y, &m, &d), r.ok) << r.text;
  }
  int y, m, d;
  ASSERT_EQ(ParseDate("2011-5-30", &y, &m, &d), 1);
  // One number checks all three parts: 20110000 + 500 + 30 = 20110530. Swapped month and day would
  // give another value.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20110530);
  // A local date that does not read counts as older: the file is fetched again.
  EXPECT_LT(CompareDates("2011-13-01", "2011-01-01"), 0);
}

TEST(GenerateUpdateListTest, FetchesOnlyWhatIsNewerThanEveryLocalEntry) {
  // "twice.txt" has an old and a current local entry, and the current one is enough to skip it.
  // "Case.txt" differs from the local "case.txt" in case and so counts as absent, which is fetched
  // whatever its date.
  entries remote{{"same.txt", "2011-05-03"},
                 {"newer.txt", "2011-05-04"},
                 {"older.txt", "2011-04-30"},
                 {"absent.txt", "2011-01-01"},
                 {"twice.txt", "2011-05-03"},
                 {"Case.txt", "2011-05-03"},
                 {"badlocal.txt", "2011-05-03"}};
  entries local{{"same.txt", "2011-05-03"}, {"newer.txt", "2011-05-03"}, {"older.txt", "2011-05-03"},
                {"twice.txt", "2010-01-01"}, {"twice.txt", "2011-05-03"}, {"case.txt", "2011-05-03"},
                {"badlocal.txt", "someday"}};
  update_item_t* update = nullptr;
  ASSERT_EQ(GenerateUpdateList(remote.list, local.list, &update), 0);
  // The result keeps the order of the server list.
  std::vector<std::string> want = {"newer.txt", "absent.txt", "Case.txt", "badlocal.txt"};
  EXPECT_EQ(names(update), want);
  // The date comes from the server entry, not from the older local one, 2011-05-03.
  EXPECT_STREQ(update->date, "2011-05-04");
  EXPECT_EQ(update->downloaded, 0);
  EXPECT_EQ(CountUpdateList(update), 4u);
  FreeUpdateList(&update);
  // Freeing also clears the caller's pointer, so no dangling list is left behind.
  EXPECT_EQ(update, nullptr);
}

TEST(GenerateUpdateListTest, EmptyServerListGivesNothing) {
  entries local{{"a", "2011-01-01"}};
  update_item_t* update = nullptr;
  // A null server list is an empty one: the call succeeds and local entries alone never cause a
  // download.
  EXPECT_EQ(GenerateUpdateList(nullptr, local.list, &update), 0);
  EXPECT_EQ(update, nullptr);
}

TEST(DescFileEntryTest, KeepsTheHashAndRefusesOverlongWords) {
  update_item_t* list = nullptr;
  std::string hash(64, 'a');
  EXPECT_EQ(DescFileEntryCallback("a", "2011-01-01", hash.c_str(), &list), 0);
  EXPECT_EQ(std::string(list->hash), hash);
  // Words that are too long are refused instead of shortened, since a shortened name or hash would
  // stand for something else.
  EXPECT_EQ(DescFileEntryCallback(std::string(260, 'n').c_str(), "2011-01-01", nullptr, &list),
            UPDATE_ENTRY_TOO_LONG);
  EXPECT_EQ(DescFileEntryCallback("b", "2011-01-01", std::string(65, 'a').c_str(), &list), UPDATE_ENTRY_TOO_LONG);
  // The two refused entries left nothing in the list; only the first one counts.
  EXPECT_EQ(CountUpdateList(list), 1u);
  FreeUpdateList(&list);
}

TEST(FindInvalidEntryTest, RefusesBadNamesDatesAndHashes) {
  const char* reason = nullptr;
  {
    // Entries without a hash are valid, and so are single-digit months and days.
    entries ok{{"a.txt", "2011-01-01"}, {"lib/strings/b.inp", "2011-1-2"}};
    EXPECT_EQ(FindInvalidEntry(ok.list, &reason), nullptr);
  }
  {
    entries bad{{"a.txt", "2011-01-01"}, {"../x", "2011-01-01"}};
    // The search passes over the good first entry and returns the bad one itself, with a reason
    // the caller can show.
    const update_item_t* item = FindInvalidEntry(bad.list, &reason);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->name, "../x");
    EXPECT_NE(reason, nullptr);
  }
  for (const char* date : {"soon", "201", "2011-13-01", "2011-02-40"}) {
    entries bad{{"a.txt", date}};
    EXPECT_NE(FindInvalidEntry(bad.list, &reason), nullptr) << date;
  }
  {
    // Built by hand because the entries helper gives no hash. Here name and date are valid, so
    // only "xyz" can be the cause of the refusal.
    update_item_t* list = nullptr;
    DescFileEntryCallback("a.txt", "2011-01-01", "xyz", &list);
    EXPECT_NE(FindInvalidEntry(list, &reason), nullptr);
    FreeUpdateList(&list);
  }
}

}  // namespace
