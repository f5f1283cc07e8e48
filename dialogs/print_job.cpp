// The steps of a print job over the printing seam, with every result checked.
#include "dialogs/print_job.h"

#include "core/bridge.h"

print_job::~print_job() {
  if (doc_started_) {
    port_.abort_doc();
    doc_started_ = false;
    set_printing_flag(false);
  }
  release();
}

void print_job::release() {
  if (has_dc_) port_.delete_dc();
  has_dc_ = false;
  if (chosen_) port_.free_choice();
  chosen_ = false;
}

bool print_job::fail() {
  // The printer's name is read before its blocks are freed.
  const char* printer = port_.printer_name();
  message_box(4, MBX_OK, PRINT_FAILED_TEXT, nullptr, nullptr, {printer ? printer : ""});
  if (doc_started_) port_.abort_doc();
  doc_started_ = false;
  set_printing_flag(false);
  release();
  failed_ = true;
  return false;
}

bool print_job::choose(void* owner) {
  if (!port_.choose(owner)) {
    // A cancelled dialog may still hand back blocks.
    port_.free_choice();
    return false;
  }
  chosen_ = true;
  return true;
}

bool print_job::begin(int windows_class, const char* zoom) {
  if (!chosen_ || failed_) return false;
  if (!port_.create_dc()) return fail();
  has_dc_ = true;
  int horz = 0, vert = 0;
  port_.device_area(&horz, &vert);
  size_ = printable_size_of(horz, vert, windows_class, zoom);
  if (!port_.start_doc("velmora")) return fail();
  doc_started_ = true;
  set_printing_flag(true);
  if (!port_.start_page()) return fail();
  port_.set_mapping(size_.width, size_.height);
  return true;
}

bool print_job::new_page_if_full(int* y) {
  if (!doc_started_) return false;
  if (!print_page_is_full(*y)) return true;
  if (!port_.end_page() || !port_.start_page()) return fail();
  // A new sheet may start with the device's own mapping.
  port_.set_mapping(size_.width, size_.height);
  *y = print_layout.top_margin;
  return true;
}

bool print_job::finish() {
  if (!doc_started_) return false;
  if (!port_.end_page()) return fail();
  if (!port_.end_doc()) return fail();
  doc_started_ = false;
  set_printing_flag(false);
  release();
  return true;
}
