// Bidding-system files, DEFAULT.BRS and the conventions list.
#include <filesystem>
#include <string>

#include "core/bidsys.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/startup.h"
#include "tests/support/current_folder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/installation.h"

namespace {

constexpr const char* BIDSYS = "CONFIG/BIDSYS/";
// The order fixes the indexes: Stayman 0, Transfers 1, Weak-Twos 2, Gerber 3. A values() text of
// "1001" therefore means that Stayman and Gerber are on.
constexpr const char* LIST = "Stayman\nTransfers\nWeak-Twos\nGerber\n";

// The engine reads CONFIG/BIDSYS below the installation folder, which is the
// current folder: each test runs in a folder of its own.
class BidSys : public EngineTest {
 protected:
  // Must stay declared before here: members are built in order of declaration, and here takes its
  // path from dir. They are destroyed in reverse, so here goes first.
  temp_dir dir;
  current_folder here{dir.path()};

  void write(const std::string& name, const std::string& content) { dir.write(BIDSYS + name, content); }
  std::string read(const std::string& name) { return dir.read_text(BIDSYS + name); }
  // A conventions list file and the list read from it.
  void load_list(const std::string& content = LIST) {
    // The file has to be there before load_convlist, which reads it once per run. A second
    // load_list in the same test takes effect only after a reset.
    write("CONVLIST.ZEX", content);
    load_convlist();
    // ASSERT_TRUE returns from this helper only; the calling test goes on after a failure here.
    ASSERT_TRUE(has_convlist());
  }
  // The values of the list as a text of 0 and 1 ("1010").
  std::string values() {
    std::string out;
    // get_conv_count leaves out lesson entries and fixed conventions, so their values never show
    // in this text.
    for (int i = 0; i < get_conv_count(); ++i) out += std::to_string(get_conv_value(i));
    return out;
  }
  int message_boxes() { return sink.count("message_box"); }
};

TEST_F(BidSys, TheListFileNamesTheConventions) {
  // Comments, blank lines and the refused name take no index, which makes Weak-Twos number 2. A
  // name may have 47 characters at most; the refused one has 48 and is reported without ending the
  // read.
  load_list(
      "# comment\n"
      "* another comment\n"
      "\n"
      "Stayman\r\n"
      "Transfers\n"
      "A-name-of-forty-eight-characters-is-one-too-long\n"
      "Weak-Twos");  // the last line without its line end
  EXPECT_EQ(sink.monitor_text,
            "convention name A-name-of-forty-eight-characters-is-one-too-long too long\n");
  ASSERT_EQ(get_conv_count(), 3);
  EXPECT_STREQ(get_conv_name(0), "Stayman");
  EXPECT_STREQ(get_conv_name(1), "Transfers");
  EXPECT_STREQ(get_conv_name(2), "Weak-Twos");
  // An index past the end gives an empty text, not a null pointer.
  EXPECT_STREQ(get_conv_name(3), "");
  load_convlist();  // read once per run
  EXPECT_EQ(get_conv_count(), 3);
}

TEST_F(BidSys, TheProductSuffixNamesTheListFile) {
  // Both files are there and differ in length, so a count of 2 shows that the suffix chose the
  // file.
  write("CONVLIST.ZEX", "Stayman\n");
  write("CONVLIST.ABC", "Gerber\nSplinter\n");
  set_product_suffix("abc");
  load_convlist();
  ASSERT_EQ(get_conv_count(), 2);
  EXPECT_STREQ(get_conv_name(0), "Gerber");
}

TEST_F(BidSys, WithoutAListFileTheConfigurationDefinesTheList) {
  load_convlist();
  EXPECT_FALSE(has_convlist());
  EXPECT_TRUE(add_conv(0, "mit-Versuchsgeboten"));
  // Entries must be added without a gap: the index has to equal the number of entries so far. Here
  // index 2 comes while there is one entry, hence "i 2 nr 1".
  EXPECT_FALSE(add_conv(2, "Gerber"));
  EXPECT_EQ(sink.monitor_text, "conventions mismatch i 2 nr 1\n");
  EXPECT_TRUE(add_conv(1, "Gerber"));
  EXPECT_TRUE(add_conv(2, "Splinter"));
  EXPECT_FALSE(set_conv_value(3, true, 1));
  EXPECT_FALSE(fix_conv(3));
  // The installation's values become the defaults; the user's differ.
  EXPECT_TRUE(set_conv_value(0, true, 1));
  // With true the value is stored as the default too, with false as the user's value only.
  // Convention 0 stays at its default 1 and is not written; convention 1 goes from 1 to 0 and
  // convention 2 from an unset 0 to 7, so both are.
  EXPECT_TRUE(set_conv_value(1, true, 1));
  EXPECT_TRUE(set_conv_value(1, false, 0));
  EXPECT_TRUE(set_conv_value(2, false, 7));
  std::string out;
  conv_values_to_config("conv.bidding", out);
  EXPECT_EQ(out, "conv.bidding.val.1 = 0\nconv.bidding.val.2 = 7\n");
  // The text follows the value of convention 0: 1 gives "mit VG", 0 gives "ohne VG".
  EXPECT_EQ(std::string(get_trial_bid_text(out)), "mit VG");
  set_conv_value(0, false, 0);
  EXPECT_EQ(std::string(get_trial_bid_text(out)), "ohne VG");
  // A fixed convention is no longer offered and never written.
  EXPECT_TRUE(fix_conv(2));
  // Fixing entry 2 lowers the count from 3 to 2 and empties its name, but its value 7 can still be
  // read. Conventions 0 and 1 now both differ from their default 1, so the lines for 0 and 1 are
  // the ones written.
  EXPECT_EQ(get_conv_count(), 2);
  EXPECT_STREQ(get_conv_name(2), "");
  EXPECT_EQ(get_conv_value(2), 7);
  out.clear();
  conv_values_to_config("conv.bidding", out);
  EXPECT_EQ(out, "conv.bidding.val.0 = 0\nconv.bidding.val.1 = 0\n");
  // Without a list no system is loaded and no system line is written.
  load_default_bidding_systems(true);
  EXPECT_STREQ(get_conventions_name(0), "");
  out.clear();
  conventions_to_config("conv.bidding", out, true);
  EXPECT_EQ(out, "");
  EXPECT_EQ(message_boxes(), 0);
}

TEST_F(BidSys, TheConfigurationLinesFillTheList) {
  // In the first pass a "val" line sets the default along with the value, so nothing differs
  // afterwards and the text written below is empty.
  config_state().first_pass = true;  // V-INIT.CFB
  EXPECT_TRUE(interpret_conv_key("bidding", "name", "0", "Stayman"));
  EXPECT_TRUE(interpret_conv_key("bidding", "name", "1", "Gerber"));
  EXPECT_FALSE(interpret_conv_key("bidding", "name", "3", "Splinter"));
  // "fixval" sets the value and fixes the convention in one step: the count drops from 2 to 1
  // while value 1 stays readable.
  EXPECT_TRUE(interpret_conv_key("bidding", "fixval", "1", "1"));
  EXPECT_TRUE(interpret_conv_key("bidding", "val", "0", "1"));
  EXPECT_FALSE(interpret_conv_key("bidding", "val", "2", "1"));
  EXPECT_EQ(get_conv_count(), 1);
  EXPECT_EQ(get_conv_value(0), 1);
  EXPECT_EQ(get_conv_value(1), 1);
  std::string out;
  conv_values_to_config("conv.bidding", out);
  EXPECT_EQ(out, "");
  config_state().first_pass = false;  // the user's file
  // After the first pass the same key changes the value alone; 0 now differs from the default 1
  // and is written.
  EXPECT_TRUE(interpret_conv_key("bidding", "val", "0", "0"));
  conv_values_to_config("conv.bidding", out);
  EXPECT_EQ(out, "conv.bidding.val.0 = 0\n");
}

TEST_F(BidSys, WithoutDefaultBrsBothSidesPlayTheBuiltInSystem) {
  load_list();
  write("F-FOR-2012.RCE", "Y Stayman\nY Gerber\n");
  load_default_bidding_systems(false);
  EXPECT_STREQ(get_conventions_name(0), "F-FOR-2012");
  EXPECT_STREQ(get_conventions_name(1), "F-FOR-2012");
  EXPECT_EQ(values(), "1001");
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(message_boxes(), 0);
}

TEST_F(BidSys, AMissingSystemFileIsReportedAndChangesNoValue) {
  load_list();
  load_default_bidding_systems(false);
  // The side keeps the system's name although its file could not be opened. The whole load gives
  // one monitor line and one message box.
  EXPECT_STREQ(get_conventions_name(0), "F-FOR-2012");
  EXPECT_EQ(sink.monitor_text, "default bidding conventions <.\\CONFIG\\BIDSYS\\F-FOR-2012.RCE> missing\n");
  EXPECT_EQ(message_boxes(), 1);
  EXPECT_EQ(sink.with_prefix("message_box")[0],
            "message_box 4 Error|cannot open the file .\\CONFIG\\BIDSYS\\F-FOR-2012.RCE");
  EXPECT_EQ(values(), "0000");
}

TEST_F(BidSys, DefaultBrsNamesTheSystemsOfBothSides) {
  load_list();
  write("NORTH.RCE", "Y Stayman\n");
  write("EAST.RCE", "Y Gerber\n");
  write("DEFAULT.BRS", "# Velmora default bidding systems:\nN/S NORTH\nE/W EAST\n");
  load_default_bidding_systems(false);
  EXPECT_STREQ(get_conventions_name(0), "NORTH");
  EXPECT_STREQ(get_conventions_name(1), "EAST");
  // Both sides share one set of values, and each system file read clears it first: NORTH gives
  // "1000", then EAST replaces that with "0001".
  EXPECT_EQ(values(), "0001");  // the file read last
  // Loaded once: a second call without force keeps the systems.
  write("DEFAULT.BRS", "N/S EAST\n");
  load_default_bidding_systems(false);
  EXPECT_STREQ(get_conventions_name(0), "NORTH");
  // The forced load reads the new file. It has no E/W line, so side 1 takes over EAST from side 0
  // and does not keep its old system.
  load_default_bidding_systems(true);
  EXPECT_STREQ(get_conventions_name(0), "EAST");
  EXPECT_STREQ(get_conventions_name(1), "EAST");
  EXPECT_EQ(sink.monitor_text, "");
}

// The first line must name side 0, or both sides fall back to the built-in system. If only the
// second line is unusable, through a wrong prefix, a missing line or a name that is a path, side 1
// copies side 0.
TEST_F(BidSys, ASecondLineThatIsNoEastWestLineGivesSideOneSideZerosSystem) {
  struct row {
    const char* file;
    const char* side0;
    const char* side1;
  } rows[] = {
      {"N/S NORTH\nX/Y EAST\n", "NORTH", "NORTH"},
      {"N/S NORTH\n", "NORTH", "NORTH"},
      {"N/S NORTH\nE/W \"..\\x\"\n", "NORTH", "NORTH"},
      {"E/W EAST\nN/S NORTH\n", "F-FOR-2012", "F-FOR-2012"},  // side 0 unnamed
      {"N/S ..\\x\nE/W EAST\n", "F-FOR-2012", "F-FOR-2012"},
      {"N/S NORTH-SOUTH-SYSTEM-WITH-A-LONG-NAME\n", "NORTH-SOUTH-SYSTEM-WITH-A-LONG-N",
       "NORTH-SOUTH-SYSTEM-WITH-A-LONG-N"},  // cut to 32
  };
  for (const row& r : rows) {
    // List and systems are each loaded once per run; without this reset every later row would
    // still show the result of the first.
    reset_bidsys_for_test();
    load_list();
    write("NORTH.RCE", "Y Stayman\n");
    write("EAST.RCE", "Y Gerber\n");
    write("F-FOR-2012.RCE", "Y Weak-Twos\n");
    // Each name a row can end up with has a file. The sink is not cleared between rows, so the
    // final count of 0 boxes covers them all. The long name has 35 characters in DEFAULT.BRS and
    // 32 here.
    write("NORTH-SOUTH-SYSTEM-WITH-A-LONG-N.RCE", "Y Transfers\n");
    write("DEFAULT.BRS", r.file);
    load_default_bidding_systems(false);
    EXPECT_STREQ(get_conventions_name(0), r.side0) << r.file;
    EXPECT_STREQ(get_conventions_name(1), r.side1) << r.file;
  }
  EXPECT_EQ(message_boxes(), 0);
}

TEST_F(BidSys, TheSameSystemIsReadAgainForSideOne) {
  load_list();
  write("NORTH.RCE", "Y Stayman\nY Unknown\n");
  write("DEFAULT.BRS", "N/S NORTH\nE/W NORTH\n");
  load_default_bidding_systems(false);
  // An unknown name does not stop the load: Stayman is on all the same.
  EXPECT_EQ(values(), "1000");
  // Read twice: the unknown name is reported each time.
  EXPECT_EQ(sink.monitor_text, "unknown convention Unknown\n:unknown convention Unknown\n:");
}

TEST_F(BidSys, NamingLinesSwitchConventionsOn) {
  load_list();
  // A line switches its convention on if it starts with y, Y or 1 and a known name follows, in any
  // case of letters. Here that is Stayman (0) and Gerber (3), giving "1001". The description, the
  // free text and a Y without a name are passed over with no report.
  write("SYS.RCE",
        ".description = \"A system\"\n"
        "Conventions\n"
        "y stayman\n"
        "0 Transfers\n"
        "N Weak-Twos\n"
        "Y\n"
        "Y \n"
        "1 GERBER\r\n");
  ASSERT_TRUE(load_bidding_conventions(0, "SYS", false));
  EXPECT_EQ(values(), "1001");
  EXPECT_EQ(sink.monitor_text, "");
  // Lines 'y' and 'Y' switch the same convention; every other value is cleared.
  write("SYS2.RCE", "Y STAYMAN\n");
  ASSERT_TRUE(load_bidding_conventions(0, "SYS2", false));
  EXPECT_EQ(values(), "1000");
}

TEST_F(BidSys, ALongListFindsEachNameAndTheFirstOfTwins) {
  std::string list, system;
  for (int i = 0; i < 3000; ++i) {
    list += "Conv-" + std::to_string(i) + "\n";
    if (i % 2) system += "Y conv-" + std::to_string(i) + "\n";
  }
  // Names are compared without regard to case, so CONV-1 at index 3000 is a twin of Conv-1 at
  // index 1. "Y conv-1" sets index 1, and the twin stays 0: the last digit expected below.
  load_list(list + "CONV-1\n");  // a second entry of a name is never found
  write("BIG.RCE", system);
  ASSERT_TRUE(load_bidding_conventions(0, "BIG", false));
  EXPECT_EQ(sink.monitor_text, "");
  ASSERT_EQ(get_conv_count(), 3001);
  std::string expected;
  for (int i = 0; i < 3000; ++i) expected += (i % 2) ? '1' : '0';
  EXPECT_EQ(values(), expected + "0");
  EXPECT_EQ(find_conv("cOnV-2999"), 2999);
  EXPECT_EQ(find_conv("CONV-1"), 1);
  EXPECT_EQ(find_conv("Conv-3000"), -1);
}

TEST_F(BidSys, LoadingASystemForASide) {
  load_list();
  write("SYS.RCE", "Y Gerber\n");
  ASSERT_TRUE(load_bidding_conventions(1, "SYS", false));
  EXPECT_STREQ(get_conventions_name(1), "SYS");
  EXPECT_EQ(values(), "0001");
  EXPECT_EQ(sink.count("statusbar"), 1);
  std::string out;
  conventions_to_config("conv.bidding", out, false);
  // Side 0 has no system yet, so only the E/W line is written.
  EXPECT_EQ(out, "conv.bidding.E/W = SYS\n");
  // The side's own system again: nothing is read unless forced.
  write("SYS.RCE", "Y Stayman\n");
  EXPECT_TRUE(load_bidding_conventions(1, "SYS", false));
  EXPECT_EQ(values(), "0001");
  EXPECT_TRUE(load_bidding_conventions(1, "SYS", true));
  EXPECT_EQ(values(), "1000");
  // A missing file: text 74 and a Syserr line; the side and the values stay.
  sink.clear();
  EXPECT_FALSE(load_bidding_conventions(1, "NONE", false));
  EXPECT_EQ(sink.monitor_text, "bidding conventions <.\\CONFIG\\BIDSYS\\NONE.RCE> missing\n");
  EXPECT_EQ(message_boxes(), 1);
  EXPECT_STREQ(get_conventions_name(1), "SYS");
  EXPECT_EQ(values(), "1000");
  EXPECT_FALSE(load_bidding_conventions(2, "SYS", true));
}

TEST_F(BidSys, OnlyPlainNamesBecomePaths) {
  load_list();
  // This file lies one folder above the systems, where "..\x" would lead. If that name were
  // followed, Stayman would be on and values() would give "1000".
  dir.write("CONFIG/x.RCE", "Y Stayman\n");
  for (const char* name : {"..\\x", "../x", "..", "a/b", "a\\b", "C:x", "", "A-NAME-OF-THIRTY-THREE-CHARACTERS"}) {
    sink.clear();
    // The name is checked before a file is opened, so the monitor says "refused" and not
    // "missing", and no box appears. The last name has 33 characters, one over the limit; a name
    // that long in DEFAULT.BRS is cut instead.
    EXPECT_FALSE(load_bidding_conventions(0, name, true)) << name;
    EXPECT_EQ(sink.monitor_text, std::string("bidding system name <") + name + "> refused\n");
    EXPECT_EQ(message_boxes(), 0) << name;
  }
  EXPECT_STREQ(get_conventions_name(0), "");
  EXPECT_EQ(values(), "0000");
}

TEST_F(BidSys, WritingDefaultBrs) {
  load_list();
  write("NORTH.RCE", "Y Stayman\n");
  write("SOUTH.RCE", "Y Gerber\n");
  write("DEFAULT.BRS", "# old header\nN/S NORTH\nE/W NORTH and a comment that runs on past forty-seven characters\n");
  load_default_bidding_systems(false);
  ASSERT_TRUE(load_bidding_conventions(0, "SOUTH", false));
  // The two flags choose the sides to write, side 0 first. The E/W line is carried over from the
  // old file, cut to 47 characters, while the old header is replaced.
  write_bidding_defaults(true, false);
  EXPECT_EQ(read("DEFAULT.BRS"),
            "# Velmora default bidding systems:\n"
            "N/S SOUTH\n"
            "E/W NORTH and a comment that runs on past forty\n");
  std::string out;
  conventions_to_config("conv.bidding", out, false);
  EXPECT_EQ(out, "");  // stored
  conventions_to_config("conv.bidding", out, true);
  EXPECT_EQ(out, "conv.bidding.N/S = SOUTH\nconv.bidding.E/W = NORTH\n");
  // With side 1 chosen too, its line is made anew from the system name, and the text after NORTH
  // is gone.
  write_bidding_defaults(true, true);
  EXPECT_EQ(read("DEFAULT.BRS"), "# Velmora default bidding systems:\nN/S SOUTH\nE/W NORTH\n");
  EXPECT_FALSE(dir.exists(std::string(BIDSYS) + "DEFAULT.BRS.new"));
  EXPECT_EQ(message_boxes(), 0);

  // A name with a blank is written quoted and reads back whole.
  write("MY SYSTEM.RCE", "Y Gerber\n");
  ASSERT_TRUE(load_bidding_conventions(1, "MY SYSTEM", false));
  // The quotes matter when the file is read: an unquoted name ends at the first blank, as NORTH
  // did above, so this one would come back as MY.
  write_bidding_defaults(false, true);
  EXPECT_EQ(read("DEFAULT.BRS"), "# Velmora default bidding systems:\nN/S SOUTH\nE/W \"MY SYSTEM\"\n");
  reset_bidsys_for_test();
  load_convlist();
  load_default_bidding_systems(false);
  EXPECT_STREQ(get_conventions_name(1), "MY SYSTEM");
}

TEST_F(BidSys, DefaultBrsThatCannotBeWrittenStaysAsItWas) {
  load_list();
  write("NORTH.RCE", "Y Stayman\n");
  write("DEFAULT.BRS", "N/S NORTH\n");
  load_default_bidding_systems(false);
  // The new content goes to DEFAULT.BRS.new first. A folder of that name, with a file in it, makes
  // that step fail before the old file is touched.
  dir.write(std::string(BIDSYS) + "DEFAULT.BRS.new/blocker", "");  // no file can be made there
  write_bidding_defaults(true, true);
  EXPECT_EQ(read("DEFAULT.BRS"), "N/S NORTH\n");
  EXPECT_EQ(message_boxes(), 1);
}

// DEFAULT.BRS that is there but cannot be read (held by another program: a
// folder by its name stands in for it) is told once and never written in
// the run: not when it could not be read at the start and was let go later,
// and not when it cannot be read at a save.
TEST_F(BidSys, DefaultBrsThatCannotBeReadIsToldOnceAndNeverWritten) {
  const std::string student = "# mine\nN/S NORTH\nE/W SOUTH\n";
  const std::string brs = dir.file(std::string(BIDSYS) + "DEFAULT.BRS");
  for (const bool at_start : {true, false}) {
    SCOPED_TRACE(at_start ? "at the start" : "at a save");
    // That the file was unreadable and that it was told are remembered for the run, so the second
    // case needs a fresh engine. The sink is set again after the reset.
    reset_engine_for_test();
    set_window_sink(&sink);
    sink.clear();
    load_list();
    write("NORTH.RCE", "Y Stayman\n");
    write("SOUTH.RCE", "Y Gerber\n");
    write(std::string(DEFAULT_BIDSYS_NAME) + ".RCE", "Y Transfers\n");
    std::filesystem::remove_all(brs);
    if (at_start) ASSERT_TRUE(make_dir(brs.c_str()));
    else write("DEFAULT.BRS", student);
    load_default_bidding_systems(true);
    // Unreadable at the start, the file names nobody and both sides get the built-in system; in
    // the other case it was read normally.
    EXPECT_STREQ(get_conventions_name(1), at_start ? DEFAULT_BIDSYS_NAME : "SOUTH");
    if (!at_start) {
      // The file becomes a folder only after a good load. Saving side 0 alone has to read it again
      // for the E/W line, and that read fails.
      std::filesystem::remove(brs);
      ASSERT_TRUE(make_dir(brs.c_str()));
      ASSERT_TRUE(load_bidding_conventions(0, "SOUTH", false));
      write_bidding_defaults(true, false);
      EXPECT_TRUE(std::filesystem::is_directory(brs));
    }
    ASSERT_EQ(message_boxes(), 1);
    EXPECT_NE(sink.calls.back().find("DEFAULT.BRS cannot be read ("), std::string::npos) << sink.calls.back();

    std::filesystem::remove(brs);
    write("DEFAULT.BRS", student);
    ASSERT_TRUE(load_bidding_conventions(0, "SOUTH", false));
    write_bidding_defaults(true, false);
    // Even a save of both sides, which needs no line from the old file, leaves it alone.
    write_bidding_defaults(true, true);
    EXPECT_EQ(read("DEFAULT.BRS"), student);
    EXPECT_FALSE(dir.exists(std::string(BIDSYS) + "DEFAULT.BRS.new"));
    EXPECT_EQ(message_boxes(), 1) << "told once";
  }
}

TEST_F(BidSys, WithoutAListDefaultBrsIsNotWritten) {
  write("DEFAULT.BRS", "N/S NORTH\n");
  // No list was loaded in this test, and that alone keeps the file as it was.
  write_bidding_defaults(true, true);
  EXPECT_EQ(read("DEFAULT.BRS"), "N/S NORTH\n");
}

TEST_F(BidSys, LessonSwitchEntries) {
  load_list();
  const int entry = add_switch_conv("Lesson-Switch");
  // Lesson entries follow the list's own: indexes 0 to 3 are taken, so the first gets 4. Adding
  // the same name again, in any case of letters, returns that index.
  EXPECT_EQ(entry, 4);
  EXPECT_EQ(get_conv_count(), 4);  // lesson entries are not offered
  EXPECT_EQ(find_conv("LESSON-SWITCH"), 4);
  EXPECT_EQ(add_switch_conv("lesson-switch"), 4);
  EXPECT_TRUE(set_conv_value(4, false, 1));
  EXPECT_EQ(get_conv_value(4), 1);
  // Hiding only stops the name from being found. The entry keeps its index and value, so adding it
  // again later gives 4 and not a new 5.
  hide_switch_convs();
  EXPECT_EQ(find_conv("Lesson-Switch"), -1);
  EXPECT_EQ(get_conv_value(4), 1);
  // Set again by the user or switched again by a lesson, it is found again.
  EXPECT_TRUE(set_conv_value(4, false, 0));
  EXPECT_EQ(find_conv("Lesson-Switch"), 4);
  hide_switch_convs();
  EXPECT_EQ(add_switch_conv("Lesson-Switch"), 4);
  EXPECT_EQ(find_conv("Lesson-Switch"), 4);
  // A list convention is not switched by lessons.
  EXPECT_EQ(add_switch_conv("gerber"), -1);
  EXPECT_EQ(find_conv("gerber"), 3);
  EXPECT_EQ(find_conv("Splinter"), -1);
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(add_switch_conv("A-name-of-forty-eight-characters-is-one-too-long"), -1);
  EXPECT_EQ(sink.monitor_text,
            "convention name A-name-of-forty-eight-characters-is-one-too-long too long\n");
  // Exactly 47 characters, the longest name accepted; the refused name above takes no index, so
  // this one gets 5.
  EXPECT_EQ(add_switch_conv("A-name-of-forty-seven-characters-is-quite-right"), 5);
  // The last entry is cleared, found and set like every other.
  write("SYS.RCE", "Y A-name-of-forty-seven-characters-is-quite-right\nY Weak-Twos\n");
  ASSERT_TRUE(load_bidding_conventions(0, "SYS", false));
  EXPECT_EQ(get_conv_value(5), 1);
  EXPECT_EQ(get_conv_value(4), 0);
  EXPECT_EQ(values(), "0010");
}

TEST_F(BidSys, LabelsOfTheSides) {
  load_list();
  write("SYS.RCE", ".description = \"Plain old system\"\nY Gerber\n");
  ASSERT_TRUE(load_bidding_conventions(0, "SYS", false));
  std::string out;
  EXPECT_EQ(std::string(conventions_label(0, out, false)), "N/S: SYS");
  // With true the label shows the text of the file's .description line, otherwise the system name.
  // A side without a system has nothing after the colon.
  EXPECT_EQ(std::string(conventions_label(0, out, true)), "N/S: Plain old system");
  EXPECT_EQ(std::string(conventions_label(1, out, false)), "E/W: ");
  EXPECT_EQ(std::string(get_trial_bid_text(out)), "");  // only without a list
  char path[PATH_BUFFER];
  // "*" is accepted here, giving a search pattern for all system files.
  EXPECT_TRUE(make_bidsys_path(path, "*"));
  EXPECT_STREQ(path, ".\\CONFIG\\BIDSYS\\*.RCE");
}

TEST_F(BidSys, TheShippedSystemsReadWithoutAnErrorLine) {
  // Replaces the fixture's empty folder as the current one for this test, so the engine reads the
  // shipped files.
  current_folder installation(shipped_installation());
  ASSERT_TRUE(load_config_files(true));
  load_convlist();
  ASSERT_TRUE(has_convlist());
  // The test never calls load_default_bidding_systems itself: the systems checked below are loaded
  // in the course of these set-up calls.
  apply_configured_language();
  EXPECT_EQ(sink.monitor_text, "");
  EXPECT_EQ(message_boxes(), 0);
  EXPECT_STREQ(get_conventions_name(0), "VELMORA-BASIC");
  EXPECT_STREQ(get_conventions_name(1), "VELMORA-BASIC");
  EXPECT_GT(get_conv_count(), 4);
  EXPECT_EQ(get_conv_value(find_conv("Stayman")), 1);
  std::string out;
  EXPECT_EQ(std::string(conventions_label(0, out, true)), "N/S: Velmora basic: five-card majors, strong notrump");
}

TEST(BiddingSystemChange, OnlyAChangeBeforeTheEndRestartsTheStep) {
  // The second argument is the step, and 8 is the end: a change at 7 still restarts it, at 8 no
  // longer. Without a change even step 5 goes on.
  EXPECT_FALSE(bidding_change_restarts_step(false, 5));
  EXPECT_FALSE(bidding_change_restarts_step(true, 8));
  EXPECT_TRUE(bidding_change_restarts_step(true, 7));
  EXPECT_TRUE(bidding_change_restarts_step(true, 5));
}

}  // namespace
