// Names from the server: which are accepted, their flat names in the
// download folder, their Windows form and their server address.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/update/names.h"

namespace {

TEST(EntryNameTest, AcceptsPlainRelativeNames) {
  // Many of these only resemble refused names: "console.txt", "com10", "lpt" and "NUL1.txt" are
  // not devices, and "x..y" has its dots inside a part. "caf\xE9.txt" shows that bytes above 127
  // pass.
  for (const char* name : {"a.txt", "lib/strings/a.inp", "lib\\strings\\a.inp", "a#b", "100%.txt", "x..y",
                           ".hidden", "console.txt", "com10", "lpt", "NUL1.txt", "ZVLANG-D.DLL", "caf\xE9.txt"}) {
    EXPECT_EQ(CheckEntryName(name), NAME_OK) << name;
  }
  // The limit is inclusive; one character more is NAME_TOO_LONG in the next test.
  EXPECT_EQ(CheckEntryName(std::string(UPDATE_NAME_MAX, 'a').c_str()), NAME_OK);
}

// Each row expects one exact code, so the rows also fix which rule wins: "..." is a trailing dot,
// not a dot part. Device names match in any case, in any folder of the path, and on the text
// before the first dot, so "prn.tar.gz" and "lib/aux/x.txt" are both refused.
TEST(EntryNameTest, RefusesNamesThatLeaveTheRootOrMisbehave) {
  struct row {
    std::string name;
    int result;
  } rows[] = {
      {"", NAME_EMPTY},
      {std::string(UPDATE_NAME_MAX + 1, 'a'), NAME_TOO_LONG},
      {"/etc/passwd", NAME_LEADING_SEPARATOR},
      {"\\windows\\x.dll", NAME_LEADING_SEPARATOR},
      {"\\\\server\\share\\x", NAME_LEADING_SEPARATOR},
      {"C:\\x", NAME_COLON},
      {"C:x", NAME_COLON},
      {"a.txt:stream", NAME_COLON},
      {"a\x01.txt", NAME_CONTROL},
      {"a\tb", NAME_CONTROL},
      {"a\x7f", NAME_CONTROL},
      {"a?.txt", NAME_BAD_CHARACTER},
      {"a*.txt", NAME_BAD_CHARACTER},
      {"a<b", NAME_BAD_CHARACTER},
      {"a|b", NAME_BAD_CHARACTER},
      {"a\"b", NAME_BAD_CHARACTER},
      {"a//b", NAME_EMPTY_PART},
      {"lib/", NAME_EMPTY_PART},
      {"..", NAME_DOT_PART},
      {"../x", NAME_DOT_PART},
      {"..\\x", NAME_DOT_PART},
      {"lib/../../x", NAME_DOT_PART},
      {"lib/./x", NAME_DOT_PART},
      {".", NAME_DOT_PART},
      {"lib/x.", NAME_TRAILING_DOT},
      {"lib./x", NAME_TRAILING_DOT},
      {"...", NAME_TRAILING_DOT},
      {"CON", NAME_RESERVED},
      {"con.txt", NAME_RESERVED},
      {"lib/aux/x.txt", NAME_RESERVED},
      {"Nul", NAME_RESERVED},
      {"prn.tar.gz", NAME_RESERVED},
      {"COM1", NAME_RESERVED},
      {"lpt9.log", NAME_RESERVED},
      {"com\xB9", NAME_RESERVED},
      {"CONOUT$", NAME_RESERVED},
  };
  for (const row& r : rows) EXPECT_EQ(CheckEntryName(r.name.c_str()), r.result) << r.name;
  // Null is answered like an empty name.
  EXPECT_EQ(CheckEntryName(nullptr), NAME_EMPTY);
}

// Both kinds of separator give "#", so one file has one flat name however the server writes it. A
// real "#" becomes "%23", and "%" becomes "%25" to keep the escapes themselves unambiguous.
TEST(FlatNameTest, SeparatorsBecomeHashAndHashIsEscaped) {
  EXPECT_STREQ(EncodeTempFileName("lib/strings/a.inp"), "lib#strings#a.inp");
  EXPECT_STREQ(EncodeTempFileName("lib\\strings\\a.inp"), "lib#strings#a.inp");
  EXPECT_STREQ(EncodeTempFileName("a#b"), "a%23b");
  EXPECT_STREQ(EncodeTempFileName("100%"), "100%25");
  EXPECT_STREQ(EncodeTempFileName("update.cfg"), "update.cfg");
}

TEST(FlatNameTest, DistinctFilesNeverShareAFlatName) {
  // The names are chosen to collide if an escape were left out. "a/b" gives "a#b", "a#b" gives
  // "a%23b", and "a%23b" gives "a%2523b"; with "%" left alone, the last two would be the same
  // file.
  const char* names[] = {"a#b", "a/b", "a%23b", "a#/b", "a/#b", "a##b", "a%/b", "a/%b", "a%25b", "a%2523b"};
  std::set<std::string> flat;
  for (const char* n : names) flat.insert(EncodeTempFileName(n));
  // The set drops duplicates, so one shared flat name makes it smaller than the array.
  EXPECT_EQ(flat.size(), std::size(names));
}

TEST(DosNameTest, SlashesBecomeBackslashes) {
  EXPECT_STREQ(PathToDosMode("lib/strings/a.inp"), "lib\\strings\\a.inp");
  EXPECT_STREQ(PathToDosMode("a.txt"), "a.txt");
}

TEST(ResourceUrlTest, JoinsRootApplicationAndEncodedName) {
  char url[512];
  ASSERT_EQ(BuildResourceUrl(url, sizeof url, "http://127.0.0.2/update/", "velmora", "update.cfg"), 0);
  EXPECT_STREQ(url, "http://127.0.0.2/update/velmora/update.cfg");
  // The backslash turns into a slash and stays a separator, while space, "#" and "%" are escaped
  // and "~" is left as it is.
  ASSERT_EQ(BuildResourceUrl(url, sizeof url, "http://h/update/", "app", "lib\\a b#c%~.inp"), 0);
  EXPECT_STREQ(url, "http://h/update/app/lib/a%20b%23c%25~.inp");
  ASSERT_EQ(BuildResourceUrl(url, sizeof url, "http://h/update/", "app", "caf\xE9"), 0);
  EXPECT_STREQ(url, "http://h/update/app/caf%E9");
  // The address would be 21 characters and a terminator, too long for 20 bytes. It is refused, not
  // cut, as a cut address would ask for another file.
  EXPECT_EQ(BuildResourceUrl(url, 20, "http://h/update/", "app", "x"), -1);
  EXPECT_EQ(BuildResourceUrl(url, 512, "http://h/update/", "app", std::string(600, 'x').c_str()), -1);
}

// The length must be exact and both cases of hex digit are accepted. In the last check only the
// 64th character is wrong, so the scan has to reach the end.
TEST(Sha256TextTest, NeedsSixtyFourHexDigits) {
  EXPECT_EQ(IsSha256Hex(std::string(64, 'f').c_str()), 1);
  EXPECT_EQ(IsSha256Hex("E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"), 1);
  EXPECT_EQ(IsSha256Hex(std::string(63, 'f').c_str()), 0);
  EXPECT_EQ(IsSha256Hex(std::string(65, 'f').c_str()), 0);
  EXPECT_EQ(IsSha256Hex((std::string(63, 'f') + "g").c_str()), 0);
}

}  // namespace
