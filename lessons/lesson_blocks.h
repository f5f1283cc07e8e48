// Building blocks and bid notifications: named texts that lesson texts and
// script lines refer to with '$' and a name, and texts shown with the call
// that ends a given auction.
//
// Lesson-wide blocks come from the text-block file and the '$' lines of the
// script; step blocks from SET $ lines, visible until the end of the step.
// Blocks named "Notif-<calls>" are notifications.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int BB_LESSON_MAX = 180;
inline constexpr int BB_STEP_MAX = 20;
inline constexpr int BB_TAB_SIZE = BB_LESSON_MAX + BB_STEP_MAX;
inline constexpr int NOTIFICATION_MAX = 20;
inline constexpr int NOTIFICATION_CALLS = 6;
inline constexpr int BB_NAME_MAX = 80;
// The longest script line that a step replacement may give.
inline constexpr size_t STEP_LINE_MAX = 391;

struct building_block {
  const char* name;
  const char* text;
};

struct bid_notification {
  uint16_t calls[NOTIFICATION_CALLS];  // from the first call that is no pass; 255 after the last
  const char* text;
};

// Reads definitions from the reader's current file: the whole text-block
// file, or (text_block_file false) the '$' lines at the current place of the
// script up to the first other line.
void scan_building_blocks(bool text_block_file);

// Enters a lesson-wide block, or a notification for a "Notif-" name. The
// texts must live as long as the lesson (arena copies).
void add_building_block(const char* name, const char* text);
void add_step_building_block(const char* name, const char* text);
void clear_step_blocks();

// Copies source into destination (size bytes) with every reference
// replaced by the first block of [first, end) of that name; "$$" gives '$'
// and "%Coeur" the word for hearts. With a null destination only the
// messages for missing blocks are given. False when the result does not
// fit (the destination then holds as much as fitted).
bool substitute_blocks(char* destination, size_t size, const char* source, int first, int end);
// Over the lesson-wide blocks, and over the step blocks.
bool expand_building_blocks(char* destination, size_t size, const char* source);
bool expand_step_blocks(char* destination, size_t size, const char* source);

// The notification for the call as the last call of the current auction,
// or "notif ???".
const char* get_bid_notification(int call);

// Both tables emptied; they exist again from the next definition on.
void clear_building_blocks();

int get_lesson_block_count();
int get_step_block_count();
int get_notification_count();
const building_block* get_building_block(int index);  // 0-199, null when unused
const bid_notification* get_notification(int index);

void reset_lesson_blocks_for_test();
