// Sound folders, the paths of sounds, the copies in .\TEMP and the cache of
// the next steps' sounds.
#include "lessons/lesson_sound.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/gamelog.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"

namespace {

// Resolves lesson sound names to playable files and readies the folders they play from: the sound
// set itself, copies in .\TEMP, or a cache of whole step folders below it. All of it works on one
// shared g_sound, which holds the current base folder, the suffix and where the last prepared step
// plays from. For a step, copy_wavs_for_step must run before get_wav_file_path, because it sets
// the flags that pick the folder the path points into. General sounds take their own route through
// copy_wavs_general. The settings functions and the disk copy and removal change the base through
// sound_dir, which later lookups read.
constexpr const char TEMP_DIR[] = ".\\TEMP";
constexpr const char CACHE_DIR[] = ".\\TEMP\\CACHE";
// These limits bound one folder listing each, so a single call handles no more entries than this,
// whatever the folder holds.
constexpr int DIR_FILES_MAX = 200;
constexpr int CLEAR_FILES_MAX = 100;
constexpr int CACHE_DIRS_MAX = 20;
constexpr int CACHE_SUBDIRS_MAX = 50;
constexpr size_t COPY_BUFFER = 8192;

// The state shared by the functions below. sound_dir is the folder in use now, while disk_location
// and its MP3 twin name the place on disk that the set can be copied to or removed from; the two
// may differ while sounds come from a CD.
struct sound_state {
  std::string sound_dir = ".\\TRAIN\\SOUNDS";
  std::string disk_location = ".\\TRAIN\\SOUNDS";
  std::string disk_location_mp3 = ".\\TRAIN\\SOUNDS-MP3";
  bool disk_is_mp3 = false;  // the current disk location is the MP3 twin
  std::string cd_location = "\\SOUNDS";
  const char* suffix = "WAV";
  bool have_mp3 = false, use_mp3 = false;
  bool play_from_cache = false;  // the play base is .\TEMP\CACHE, else sound_dir
  // Set by copy_wavs_for_step and read by get_wav_file_path: true when the step's files were to be
  // copied into .\TEMP itself instead of being read from the play base.
  bool played_from_temp = false;
  // Compared by address only and never followed, to skip a second preparation of the same step.
  const lesson_step* last_copied = nullptr;
  // Makes the search for a CD in copy_wavs_general happen at most once until the state is reset.
  bool general_checked = false;
  int wav_kind = 0;
};

sound_state g_sound;

char lesson_letter() {
  // Language 255 is mapped to 0 before the letter is looked up, so folder names get the letter of
  // language 0 in that case.
  const int language = get_lk_language();
  return language_letter(language == 255 ? 0 : language);
}

// Names found by a pattern: with dirs the folders (without "." and ".."),
// else the files; at most max of them.
std::vector<std::string> list_names(const char* folder, bool dirs, int max) {
  // The names are collected and the search is closed before the caller sees them, so callers may
  // delete the listed files or call this again for subfolders without disturbing an open search. A
  // folder that cannot be searched gives an empty list.
  std::vector<std::string> names;
  char pattern[PATH_BUFFER];
  if (!format_path(pattern, "%s\\*", folder)) return names;
  plat_search* s = plat_search_open(pattern, dirs);
  for (const char* name = s ? plat_search_next(s) : nullptr; name && static_cast<int>(names.size()) < max;
       name = plat_search_next(s)) {
    if (!dirs) {
      names.emplace_back(name);
      continue;
    }
    // Without this the recursive removals would enter the folder itself or its parent.
    if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
    char full[PATH_BUFFER];
    if (format_path(full, "%s\\%s", folder, name) && is_directory(full)) names.emplace_back(name);
  }
  if (s) plat_search_close(s);
  return names;
}

bool has_sound_suffix(const char* name) {
  // Only the text after the last dot counts, compared without case, so with the suffix WAV both
  // "a.wav" and "a.b.WAV" match and a name without a dot does not.
  const char* dot = std::strrchr(name, '.');
  return dot && compare_nocase(dot + 1, g_sound.suffix) == 0;
}

// The step whose folder holds the sounds of the step, and its section.
const lesson_step* sound_step(const lesson_step* step) { return step && step->base ? step->base : step; }
const lesson_node* sound_section(const lesson_step* step) {
  return step && step->owner_kind == IK_SECTION ? static_cast<const lesson_node*>(step->owner) : nullptr;
}

// <base>\<KEY>.<L>\S<nn>; false, with the path empty, for a step without a
// section or with a key that is no plain name.
bool step_folder(char* path, const char* base, const lesson_step* step) {
  // The number and the section both come from the step that sound_step returns, so a step with a
  // base shares the base's folder. For example key ABC, letter E and number 7 under .\TEMP\CACHE
  // give .\TEMP\CACHE\ABC.E\S07. The plain-name check keeps a key from leading out of the base
  // folder.
  path[0] = '\0';
  const lesson_step* s = sound_step(step);
  const lesson_node* section = sound_section(s);
  if (!section || !section->key || !is_plain_file_name(section->key)) {
    if (section && section->key) monitor_print(CH_SYSERR, "sound folder refused: %s\n", section->key);
    return false;
  }
  return format_path(path, "%s\\%s.%c\\S%02d", base, section->key, lesson_letter(), s->number);
}

const char* play_base() { return g_sound.play_from_cache ? CACHE_DIR : g_sound.sound_dir.c_str(); }
const char* current_disk_location() {
  return g_sound.disk_is_mp3 ? g_sound.disk_location_mp3.c_str() : g_sound.disk_location.c_str();
}
// The MP3 set lies beside the plain one under the same name with an ending, so .\TRAIN\SOUNDS
// becomes .\TRAIN\SOUNDS-MP3. The base passed in must not carry the ending yet.
std::string with_mp3(const std::string& base) { return g_sound.use_mp3 ? base + "-MP3" : base; }

// With no valid CD drive letter the location is returned without a drive, for example \SOUNDS
// instead of E:\SOUNDS.
std::string cd_base() {
  const char drive = get_cd_drive();
  if (!is_ascii_letter(drive)) return g_sound.cd_location;
  return std::string(1, drive) + ":" + g_sound.cd_location;
}

// Copies the files of one folder, not its subfolders, and succeeds only if at least one file was
// handled and none failed. A file with another suffix counts as a failure too. With check_only the
// sources are read through but no file is written.
bool copy_wav_dir(const char* target, const char* source, bool check_only) {
  if (has_drive_letter(source) && !check_drive_ready(source))
    monitor_print(CH_DEBUG, "- have tried dir %s\n", source);
  // Makes the last folder of the path; callers with a deeper target make the parents first.
  make_dir(target);
  const std::vector<std::string> names = list_names(source, false, DIR_FILES_MAX);
  if (names.empty()) {
    if (has_drive_letter(source)) monitor_print(CH_DEBUG, "- have searched %s\n", source);
    return false;
  }
  int copied = 0, failed = 0;
  for (const std::string& name : names) {
    char from[PATH_BUFFER], to[PATH_BUFFER];
    const size_t stem = name.rfind('.');
    // The suffix test must come first: it proves that the name has a dot, so stem is a valid
    // length by the time the target name is built. The target gets the current suffix as spelled
    // in the state, so "a.wav" is written as "a.WAV".
    if (!has_sound_suffix(name.c_str()) || !format_path(from, "%s\\%s", source, name.c_str()) ||
        !format_path(to, "%s\\%.*s.%s", target, static_cast<int>(stem), name.c_str(), g_sound.suffix) ||
        !copy_file_bytes(from, to, check_only)) {
      ++failed;
      continue;
    }
    ++copied;
  }
  monitor_print(CH_BID_PLAY, "<-- copy_wav_dir (%s to %s) %d f %d\n", source, target, copied, failed);
  return failed == 0 && copied > 0;
}

// Deletes the sound files of the folder; the number deleted.
int clear_directory(const char* folder) {
  monitor_print(CH_DEBUG, "--> clear_directory %s (w %d)\n", folder, 1);
  int deleted = 0;
  for (const std::string& name : list_names(folder, false, CLEAR_FILES_MAX)) {
    char path[PATH_BUFFER];
    if (has_sound_suffix(name.c_str()) && format_path(path, "%s\\%s", folder, name.c_str()) && remove_file(path))
      ++deleted;
  }
  monitor_print(CH_DEBUG, "<-- clear_directory (del %d)\n", deleted);
  return deleted;
}

// Whether a path steps up a folder: a ".." between separators. Two points
// inside a name (a section key "A..B") step nowhere.
bool has_parent_step(const char* path) {
  // Reading p[2] is within the string because strstr has matched two characters, and p[-1] is read
  // only past the start. "X\..\Y" matches, while in "A..B" the character before the points is no
  // separator.
  for (const char* p = std::strstr(path, ".."); p; p = std::strstr(p + 1, "..")) {
    const bool starts = p == path || p[-1] == '\\' || p[-1] == '/';
    const bool ends = p[2] == '\0' || p[2] == '\\' || p[2] == '/';
    if (starts && ends) return true;
  }
  return false;
}

// Removes a cache folder with its files; only folders below .\TEMP\CACHE.
int remove_cache_folder(const char* folder) {
  // CACHE_DIR has 12 characters, so folder[12] must be a backslash. This refuses .\TEMP\CACHE
  // itself and a sibling such as .\TEMP\CACHE2, and only then is the text from position 13 on
  // searched for parent steps.
  if (std::strncmp(folder, CACHE_DIR, sizeof CACHE_DIR - 1) != 0 || folder[sizeof CACHE_DIR - 1] != '\\' ||
      has_parent_step(folder + sizeof CACHE_DIR)) {
    monitor_print(CH_SYSERR, "not removed, outside the cache: %s\n", folder);
    return 0;
  }
  int removed = 0;
  for (const std::string& sub : list_names(folder, true, CACHE_SUBDIRS_MAX)) {
    char path[PATH_BUFFER];
    if (format_path(path, "%s\\%s", folder, sub.c_str())) removed += remove_cache_folder(path);
  }
  // Unlike clear_directory this removes files of any suffix, since the folder can go only when it
  // is empty. The count returned covers files, not folders.
  for (const std::string& name : list_names(folder, false, DIR_FILES_MAX)) {
    char path[PATH_BUFFER];
    if (format_path(path, "%s\\%s", folder, name.c_str()) && remove_file(path)) ++removed;
  }
  plat_remove_dir(folder);
  return removed;
}

// Keeps the folders of the listed steps, removes every other one; cached[i]
// is set for a listed step whose folder stays. The number of files removed.
int clean_cache(lesson_step* const* keep, int count, bool* cached) {
  // With a count of 0 the keep list is never read, so a null list empties the cache;
  // clear_wav_cache relies on this. Folders of another language have a different letter, match no
  // listed step and go as well.
  int removed = 0;
  const char letter = lesson_letter();
  for (const std::string& listed : list_names(CACHE_DIR, true, CACHE_DIRS_MAX)) {
    // Compared in capitals, removed by the name it has (a file system may
    // tell the cases apart).
    std::string dir = listed;
    for (char& c : dir) c = ascii_upper(c);
    monitor_print(CH_DEBUG, " seen dir %s\n", dir.c_str());
    monitor_print(CH_DEBUG, " processing dir %s\n", dir.c_str());
    char folder[PATH_BUFFER];
    if (!format_path(folder, "%s\\%s", CACHE_DIR, listed.c_str())) continue;
    const std::vector<std::string> subs = list_names(folder, true, CACHE_SUBDIRS_MAX);
    int kept = 0;
    for (const std::string& sub : subs) {
      monitor_print(CH_DEBUG, " processing sub dir %s ", sub.c_str());
      bool stays = false;
      for (int i = 0; i < count; ++i) {
        const lesson_step* s = sound_step(keep[i]);
        const lesson_node* section = sound_section(s);
        if (!section || !section->key) continue;
        char name[PATH_BUFFER], number[8];
        std::snprintf(number, sizeof number, "S%02d", s->number);
        if (!format_path(name, "%s.%c", section->key, letter)) continue;
        for (char* c = name; *c; ++c) *c = ascii_upper(*c);
        // The search goes on after a match because several listed steps can share one base step
        // and so one folder; each of them has to be marked as cached.
        if (dir == name && compare_nocase(sub.c_str(), number) == 0) {
          stays = true;
          if (cached) cached[i] = true;
        }
      }
      char path[PATH_BUFFER];
      if (!format_path(path, "%s\\%s", folder, sub.c_str())) continue;
      if (stays) {
        monitor_print(CH_BID_PLAY, "- retain %s %s in cache\n", dir.c_str(), sub.c_str());
        ++kept;
      } else {
        monitor_print(CH_DEBUG, "- remove %s %s from cache\n", dir.c_str(), sub.c_str());
        removed += remove_cache_folder(path);
      }
    }
    // No step folder stays here, so the section folder goes too, along with files lying directly
    // in it.
    if (kept == 0) {
      monitor_print(CH_DEBUG, "removing dir %s\n", dir.c_str());
      removed += remove_cache_folder(folder);
    }
  }
  return removed;
}

// Whether the cache fill stops before the next step.
bool cache_full(int copied, int free_mb) {
  // The more steps are already copied, the more free space is asked for before the next one. With
  // 80 MB free the fill stops after 5 steps, with 400 MB after 10. Cache setting 1 is stricter: it
  // stops after 5 steps below 200 MB and after 10 steps however much is free.
  if (free_mb < 50) return true;
  if (copied >= 5 && free_mb < 100) return true;
  if (copied >= 10 && free_mb < 500) return true;
  if (get_sound_cache() == 1 && (copied >= 10 || (copied >= 5 && free_mb < 200))) return true;
  return false;
}

// Fills the cache from the next-steps list; true when the wanted step is in
// the cache.
bool fill_cache(const lesson_step* wanted) {
  // The list is refreshed first, since both the cleaning and the copying follow it. A wanted step
  // that is not in it ends the call before anything in the cache is touched.
  fill_next_lesson_steps(true);
  int count = 0;
  lesson_step* const* list = get_next_steps(&count);
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (sound_step(list[i]) == sound_step(wanted)) index = i;
  if (index < 0) {
    monitor_print(CH_DEBUG, "current step not in next list!\n");
    return false;
  }
  make_dir(TEMP_DIR);
  make_dir(CACHE_DIR);
  bool cached[NEXT_STEPS_MAX] = {};
  // Old folders go before the free space is measured, so the room they release counts for the new
  // ones.
  clean_cache(list, count, cached);
  // The wanted step first, then the others in order.
  std::vector<int> order{index};
  for (int i = 0; i < count; ++i)
    if (i != index) order.push_back(i);
  int copied = 0;
  bool wanted_ok = false;
  for (int i : order) {
    // wanted_ok is set only by a copy made in this loop, so the caller looks for the step's folder
    // in the cache before it asks for a fill.
    if (cached[i]) continue;
    const int free_mb = get_free_disk_mb();
    if (cache_full(copied, free_mb)) {
      monitor_print(CH_DEBUG, " - stop cacheing after %d (free %d)\n", copied, free_mb);
      break;
    }
    char source[PATH_BUFFER], target[PATH_BUFFER], section_dir[PATH_BUFFER];
    if (!step_folder(source, g_sound.sound_dir.c_str(), list[i]) || !step_folder(target, CACHE_DIR, list[i])) {
      if (i == index) break;
      continue;
    }
    // Cuts the last part off the target to get the section folder, which must exist before
    // copy_wav_dir makes the step folder in it. For .\TEMP\CACHE\ABC.E\S07 the cut is at 18, and a
    // size of 19 leaves room for 18 characters and the terminator.
    const size_t cut = std::string(target).rfind('\\');
    copy_text_bounded(section_dir, cut + 1 < sizeof section_dir ? cut + 1 : sizeof section_dir, target);
    make_dir(section_dir);
    monitor_print(CH_DEBUG, " - cacheing %s to %s\n", source, target);
    if (copy_wav_dir(target, source, false)) {
      ++copied;
      if (i == index) wanted_ok = true;
      continue;
    }
    // A half-filled folder must not stay: copy_wavs_for_step takes the mere existence of the
    // folder as proof that the step is cached.
    remove_cache_folder(target);
    // The wanted step is tried first, so its failure ends the fill before the others are copied.
    if (i == index) break;
  }
  if (wanted_ok) wait_ms(1000);
  return wanted_ok;
}

// Takes the base without the MP3 ending and adds it when MP3 is in use, keeping sound_dir and
// disk_is_mp3 in step.
void switch_base(const std::string& base) {
  g_sound.sound_dir = with_mp3(base);
  g_sound.disk_is_mp3 = g_sound.use_mp3;
}

// Removes the sound files of a tree and the folders this empties; the
// number of files removed.
int remove_sound_tree(const char* folder) {
  // Subfolders are handled first so that this folder can be empty by the end. Files with another
  // suffix are left alone, and they keep their folder in place.
  int removed = 0;
  for (const std::string& sub : list_names(folder, true, 1000)) {
    char path[PATH_BUFFER];
    if (format_path(path, "%s\\%s", folder, sub.c_str())) removed += remove_sound_tree(path);
  }
  for (const std::string& name : list_names(folder, false, 100000)) {
    char path[PATH_BUFFER];
    if (!has_sound_suffix(name.c_str()) || !format_path(path, "%s\\%s", folder, name.c_str())) continue;
    if (remove_file(path))
      ++removed;
    else
      monitor_print(CH_DEBUG, "removing %s failed (%d)\n", path, 0);
  }
  plat_remove_dir(folder);  // only when it is now empty
  return removed;
}

// Copies depth-wise and returns the number of files copied. Files with another suffix are skipped
// without counting as failures, unlike in copy_wav_dir.
int copy_sound_tree(const char* target, const char* source) {
  make_dir(target);
  int copied = 0, failed = 0;
  for (const std::string& name : list_names(source, false, 100000)) {
    if (!has_sound_suffix(name.c_str())) continue;
    char from[PATH_BUFFER], to[PATH_BUFFER];
    if (format_path(from, "%s\\%s", source, name.c_str()) && format_path(to, "%s\\%s", target, name.c_str()) &&
        copy_file_bytes(from, to, false)) {
      ++copied;
      continue;
    }
    monitor_print(CH_BID_PLAY, "copying %s to %s failed\n", from, to);
    // One or two failures in a folder are tolerated. The third abandons this folder and its
    // subfolders and reports 0 for it, though files copied before stay on the disk.
    if (++failed >= 3) return 0;
  }
  for (const std::string& sub : list_names(source, true, 1000)) {
    char from[PATH_BUFFER], to[PATH_BUFFER];
    if (format_path(from, "%s\\%s", source, sub.c_str()) && format_path(to, "%s\\%s", target, sub.c_str()))
      copied += copy_sound_tree(to, from);
  }
  return copied;
}

}  // namespace

// ---- settings ---------------------------------------------------------------
void set_have_mp3(bool on) { g_sound.have_mp3 = on; }
bool get_have_mp3() { return g_sound.have_mp3; }
// Sets only the file suffix; which folder is used depends on use_mp3, so the two settings have to
// be kept matching by the caller.
void set_suffix_mp3(bool on) { g_sound.suffix = on ? "mp3" : "WAV"; }
// True only when an MP3 set is present as well as chosen; the folder choice in with_mp3 looks at
// use_mp3 alone.
bool get_use_mp3() { return g_sound.have_mp3 && g_sound.use_mp3; }

void set_sound_dir(const char* path) {
  g_sound.sound_dir = with_mp3(path ? path : "");
  g_sound.disk_is_mp3 = g_sound.use_mp3;
}
void set_sound_cd_location(const char* path) { g_sound.cd_location = path ? path : ""; }
// Also makes the given folder the current sound folder at once, in its plain form, and derives the
// name of the MP3 twin from it.
void set_sound_disk_location(const char* path) {
  g_sound.disk_location = path ? path : "";
  g_sound.disk_location_mp3 = g_sound.disk_location + "-MP3";
  g_sound.disk_is_mp3 = false;
  g_sound.sound_dir = g_sound.disk_location;
}
// The pointer belongs to the state and holds only until the sound folder is next changed.
const char* get_sound_dir() { return g_sound.sound_dir.c_str(); }
// Only a colon in second place counts as absolute, so \SOUNDS is reported as relative.
bool is_sound_dir_relative() { return g_sound.sound_dir.size() < 2 || g_sound.sound_dir[1] != ':'; }
const char* get_sound_disk_location() { return current_disk_location(); }

void set_use_mp3(bool on, bool clear) {
  if (on == g_sound.use_mp3) return;
  // Taken before switch_base changes the folder, because it decides both whether the step cache is
  // emptied and whether the new base is the CD or the disk location.
  const bool on_drive = has_drive_letter(g_sound.sound_dir.c_str());
  if (clear) {
    // This empties .\TEMP but not its subfolders, so the general sounds of the language are
    // cleared separately below.
    clear_temp_wavs();
    char general[PATH_BUFFER];
    if (format_path(general, "%s\\GENERAL.%c", TEMP_DIR, lesson_letter())) clear_directory(general);
    if (on_drive) clear_wav_cache(true);
  }
  g_sound.use_mp3 = on;
  // The CD only when the sounds come from a drive: a disk installation
  // keeps its own folder.
  if (on_drive) {
    switch_base(cd_base());
    if (clear) store_cd_drive_of_path(g_sound.sound_dir.c_str());
  } else {
    switch_base(g_sound.disk_location);
  }
}

void set_wav_kind(int kind) { g_sound.wav_kind = kind; }
int get_wav_kind() { return g_sound.wav_kind; }

// ---- files ------------------------------------------------------------------
bool copy_file_bytes(const char* source, const char* target, bool check_only) {
  FILE* in = plat_fopen(source, "rb");
  if (!in) {
    monitor_print(CH_DEBUG, "cannot open %s for read\n", source);
    return false;
  }
  FILE* out = nullptr;
  if (!check_only) {
    out = plat_fopen(target, "wb");
    if (!out) {
      monitor_print(CH_DEBUG, "cannot open %s for write\n", target);
      std::fclose(in);
      return false;
    }
  }
  char buffer[COPY_BUFFER];
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, in);
    if (n > 0 && out && std::fwrite(buffer, 1, n, out) != n) {
      ok = false;
      break;
    }
    // A short read means either the end of the file or an error, and only ferror tells them apart.
    if (n < sizeof buffer) {
      if (std::ferror(in)) ok = false;
      break;
    }
  }
  std::fclose(in);
  // Buffered bytes may be written only on closing, so a full disk can show up here; the result
  // counts as part of the copy. Closing also has to come before the removal of a failed target.
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) {
    monitor_print(CH_DEBUG, "copying %s to %s failed\n", source, target);
    if (out) remove_file(target);
  }
  return ok;
}

// Subfolders are not entered, so the general sounds and the cache below .\TEMP survive a change of
// step.
void clear_temp_wavs() { clear_directory(TEMP_DIR); }

int clear_wav_cache(bool all) {
  monitor_print(CH_BID_PLAY, "--> clear_wav_cache (c%d)\n", all ? 1 : 0);
  if (!is_directory(CACHE_DIR)) return 0;
  if (all) return clean_cache(nullptr, 0, nullptr);
  // The list is brought up to date before cleaning, so that the steps coming next are the ones
  // that stay.
  fill_next_lesson_steps(true);
  int count = 0;
  lesson_step* const* list = get_next_steps(&count);
  return clean_cache(list, count, nullptr);
}

void get_temp_wav_path(char* path, const char* name) {
  // A refused name or a path that does not fit gives an empty string, which callers can test for.
  if (!name || !is_plain_file_name(name) || !format_path(path, "%s\\%s.%s", TEMP_DIR, name, g_sound.suffix))
    path[0] = '\0';
}

bool copy_wavs_for_intro() {
  char source[PATH_BUFFER];
  if (!format_path(source, "%s\\INTRO", g_sound.sound_dir.c_str())) return false;
  monitor_print(CH_DEBUG, "--> copy_wavs_for_intro (%s)\n", source);
  return copy_wav_dir(TEMP_DIR, source, false);
}

void copy_wavs_general(char* path, const char* name, bool language_specific, bool check_only) {
  // The path starts empty, so a refused name leaves it empty on return.
  path[0] = '\0';
  if (!name || !is_plain_file_name(name)) {
    monitor_print(CH_SYSERR, "sound name refused: %s\n", name ? name : "");
    return;
  }
  char general[16];
  if (language_specific)
    std::snprintf(general, sizeof general, "GENERAL.%c", lesson_letter());
  else
    std::snprintf(general, sizeof general, "GENERAL");
  // The check looks in the sound set itself, ahead of the drive search and the copying, so it
  // leaves both the state and .\TEMP as they are. The path is filled in even when the file is
  // missing.
  if (check_only) {
    if (format_path(path, "%s\\%s\\%s.%s", g_sound.sound_dir.c_str(), general, name, g_sound.suffix) &&
        !file_exists(path))
      monitor_print(CH_SYSERR, "wav file %s missing\n", path);
    return;
  }
  // On the first general sound without a language, a missing file on a ready drive starts a search
  // of the CD drives D to Z. The first disc holding the file becomes the new base. The flag is set
  // beforehand, so a search that finds nothing is not repeated for each sound.
  if (!g_sound.general_checked && !language_specific) {
    g_sound.general_checked = true;
    char probe[PATH_BUFFER];
    if (format_path(probe, "%s\\GENERAL\\%s.%s", g_sound.sound_dir.c_str(), name, g_sound.suffix) &&
        check_drive_ready(probe) && !file_exists(probe)) {
      monitor_print(CH_BID_PLAY, "check_sound_bas_dir %s missing!\n", probe);
      for (char drive = 'D'; drive <= 'Z'; ++drive) {
        long err = 0;
        if (!plat_is_cd_drive(drive) || plat_cd_media_present(drive, &err) != 1) continue;
        char cd[PATH_BUFFER];
        // With drive E, location \SOUNDS, name X and suffix WAV this looks for
        // E:\SOUNDS\GENERAL\X.WAV.
        if (!format_path(cd, "%c:%s\\GENERAL\\%s.%s", drive, g_sound.cd_location.c_str(), name, g_sound.suffix) ||
            !file_exists(cd))
          continue;
        switch_base(std::string(1, drive) + ":" + g_sound.cd_location);
        char line[PATH_BUFFER + 32];
        std::snprintf(line, sizeof line, ".! sound bas set to: %s\n", g_sound.sound_dir.c_str());
        write_log_note(line);
        store_cd_drive_of_path(g_sound.sound_dir.c_str());
        break;
      }
    }
  }
  if (!format_path(path, "%s\\%s\\%s.%s", TEMP_DIR, general, name, g_sound.suffix)) return;
  // The copy below takes the whole folder, so later sounds from it are normally found here and
  // need no further copy. The path is already set and is returned whether or not that copy
  // succeeds.
  if (file_exists(path)) return;
  monitor_print(CH_BID_PLAY, "--> copy_wavs_general l%d\n", language_specific ? 1 : 0);
  char source[PATH_BUFFER], target[PATH_BUFFER];
  make_dir(TEMP_DIR);
  if (format_path(source, "%s\\%s", g_sound.sound_dir.c_str(), general) &&
      format_path(target, "%s\\%s", TEMP_DIR, general))
    copy_wav_dir(target, source, false);
  if (language_specific) wait_ms(100);
}

// Picks one of three ways to play and records it for get_wav_file_path. With the set on E:\SOUNDS
// and the cache setting 0, the files are copied into .\TEMP; with the cache on, they play from the
// cache folder, or straight from the set if filling fails. With a folder such as .\TRAIN\SOUNDS
// they play in place. A step with a sub number above 0 is first replaced by the next one that has
// none, as far as the chain goes.
bool copy_wavs_for_step(const lesson_step* step) {
  if (!step) {
    monitor_print(CH_DEBUG, "copy_wavs_for_step NULL\n");
    return false;
  }
  while (step->sub_number > 0 && step->next) step = step->next;
  char id[STEP_ID_MAX];
  format_step_id(step, id, sizeof id);
  if (step == g_sound.last_copied) {
    monitor_print(CH_DEBUG, "-- wavs for step %s already copied\n", id);
    return true;
  }
  monitor_print(CH_BID_PLAY, "--> copy_wavs_for_step: %s\n", id);
  // Forgotten before the work starts and set again only on success, so a failed preparation is
  // tried anew at the next call.
  g_sound.last_copied = nullptr;
  // Files of different steps share the one flat folder, so those of the previous step go first.
  clear_temp_wavs();
  g_sound.play_from_cache = false;
  const bool on_drive = has_drive_letter(g_sound.sound_dir.c_str());
  if (on_drive && get_sound_cache() != 0) {
    char cached[PATH_BUFFER];
    if (step_folder(cached, CACHE_DIR, step) && is_directory(cached)) {
      monitor_print(CH_DEBUG, " - available in cache\n");
      g_sound.play_from_cache = true;
    } else if (fill_cache(step)) {
      g_sound.play_from_cache = true;
    }
  } else {
    monitor_print(CH_DEBUG, " - cache not used\n");
  }
  g_sound.played_from_temp = on_drive && get_sound_cache() == 0;
  char source[PATH_BUFFER];
  if (!step_folder(source, play_base(), step)) return false;
  // Unless the step plays from .\TEMP this is only a check: the files are read where they lie and
  // none is written.
  const bool ok = copy_wav_dir(TEMP_DIR, source, !g_sound.played_from_temp);
  if (ok) g_sound.last_copied = step;
  return ok;
}

// Relies on the flags left by copy_wavs_for_step to choose the folder, and leaves the path empty
// when the sound has no name or no step folder can be formed.
void get_wav_file_path(char* path, const lesson_sound* sound, const lesson_step* step, bool check_only) {
  path[0] = '\0';
  if (!sound || !sound->name || !sound->name[0]) return;
  char name[PATH_BUFFER];
  copy_text_bounded(name, sizeof name, sound->name);
  size_t n = std::strlen(name);
  bool had_percent = false;
  // A percent sign before the last character marks a sound with two variants. "S12%H" becomes
  // "S12-H" when the preference flag is set and "S12" otherwise. A check begins with the dash form
  // and goes on to the short one below.
  if (n >= 3 && name[n - 2] == '%') {
    had_percent = true;
    if (check_only || (get_preference_flags2() & PREF2_HERZ_STATT_COEUR))
      name[n - 2] = '-';
    else
      name[n - 2] = '\0';
  }
  // A leading dollar sign names a general sound. The percent sign has been dealt with before, so
  // both marks can be used together.
  if (name[0] == '$') {
    copy_wavs_general(path, name + 1, false, check_only);
    return;
  }
  if (!is_plain_file_name(name)) {
    monitor_print(CH_SYSERR, "sound name refused: %s\n", name);
    return;
  }
  char folder[PATH_BUFFER];
  if (check_only) {
    if (!step_folder(folder, g_sound.sound_dir.c_str(), step)) return;
    if (format_path(path, "%s\\%s.%s", folder, name, g_sound.suffix) && !file_exists(path))
      monitor_print(CH_SYSERR, "wav file %s missing\n", path);
    if (had_percent) {
      // Cutting at the last dash turns "S12-H" into "S12", so both variants are looked for
      // whatever the preference is. The path then holds the short one.
      char* dash = std::strrchr(name, '-');
      if (dash) *dash = '\0';
      if (format_path(path, "%s\\%s.%s", folder, name, g_sound.suffix) && !file_exists(path))
        monitor_print(CH_SYSERR, "wav file %s missing\n", path);
    }
    return;
  }
  // Here the step plays no part: the path names the flat copy in .\TEMP.
  if (g_sound.played_from_temp) {
    format_path(path, "%s\\%s.%s", TEMP_DIR, name, g_sound.suffix);
    return;
  }
  if (step_folder(folder, play_base(), step)) format_path(path, "%s\\%s.%s", folder, name, g_sound.suffix);
}

int copy_wavs_to_disk() {
  // A copy of the text, because the base and the MP3 flag can change further down.
  const std::string target = current_disk_location();
  monitor_print(CH_DEBUG, "--> copy_wavs_to_disk %s\n", target.c_str());
  int copied = 0;
  if (!target.empty() && target != g_sound.sound_dir) copied = copy_sound_tree(target.c_str(), g_sound.sound_dir.c_str());
  if (copied == 0) {
    if (!target.empty()) remove_sound_tree(target.c_str());
  } else {
    // The base moves to the disk only after files have been copied, and the stored CD drive is
    // then replaced by an empty path.
    switch_base(g_sound.disk_location);
    store_cd_drive_of_path("");
  }
  monitor_print(CH_DEBUG, "<-- copy_wavs_to_disk: %d\n", copied);
  return copied;
}

int remove_wavs_from_disk() {
  const std::string location = current_disk_location();
  monitor_print(CH_DEBUG, "--> remove_wavs_from_disk %s\n", location.c_str());
  int removed = 0;
  // Never a drive root or an empty location.
  const bool root = location.empty() || location == "." || location == ".\\" ||
                    (has_drive_letter(location.c_str()) && location.size() <= 3) || location == "\\";
  // The length test covers "C:" and "C:\", with 2 and 3 characters, while "C:\S" with 4 passes. A
  // refused location leaves the count at 0, so the base is not switched either.
  if (root)
    monitor_print(CH_SYSERR, "sound location not removed: \"%s\"\n", location.c_str());
  else
    removed = remove_sound_tree(location.c_str());
  // The files on the disk are gone, so the sounds come from the CD location again. When nothing
  // was removed the current base stays.
  if (removed > 0) {
    switch_base(cd_base());
    store_cd_drive_of_path(g_sound.sound_dir.c_str());
  }
  monitor_print(CH_DEBUG, "<-- remove_wavs_from_disk: %d\n", removed);
  return removed;
}

// Brings back the initial folders and suffix and also forgets the last step copied and the CD
// search already made, so tests do not affect one another.
void reset_lesson_sound_for_test() { g_sound = sound_state{}; }
