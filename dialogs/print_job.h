// A print job's steps over one seam to the system's printing calls: the
// printer dialog, the device context, the document and its pages. Every
// result is checked; a failure aborts the started document, clears the
// printing flag, deletes the device context and tells the user which
// printer failed. The printer's setup blocks are freed after every job.
#pragma once

#include "dialogs/print_state.h"

class print_port {
 public:
  virtual ~print_port() = default;
  // The printer dialog; false when the user cancels.
  virtual bool choose(void* owner) = 0;
  // The chosen printer's name, for the failure message.
  virtual const char* printer_name() = 0;
  virtual bool create_dc() = 0;
  virtual void device_area(int* horz, int* vert) = 0;
  virtual bool start_doc(const char* name) = 0;
  virtual bool start_page() = 0;
  virtual bool end_page() = 0;
  virtual bool end_doc() = 0;
  virtual void abort_doc() = 0;
  // Isotropic: the logical page onto the printable width and height.
  virtual void set_mapping(int width, int height) = 0;
  virtual void delete_dc() = 0;
  // The printer dialog's device mode and names blocks.
  virtual void free_choice() = 0;
};

inline constexpr int PRINT_FAILED_TEXT = 358;  // "The printer %s could not print the page. ..."

class print_job {
 public:
  explicit print_job(print_port& port) : port_(port) {}
  // An unfinished job is aborted; the device context and blocks are freed.
  ~print_job();
  print_job(const print_job&) = delete;
  print_job& operator=(const print_job&) = delete;

  // The printer dialog; a cancel ends the job silently.
  bool choose(void* owner);
  // The device context, the printable size, the document and its first
  // sheet with the mapping; false after a reported failure.
  bool begin(int windows_class, const char* zoom);
  // A y past the page end starts a new sheet at the top margin; false
  // after a reported failure.
  bool new_page_if_full(int* y);
  // The last sheet and the document; false after a reported failure.
  bool finish();

  print_size size() const { return size_; }
  bool failed() const { return failed_; }

 private:
  bool fail();
  void release();

  print_port& port_;
  print_size size_{};
  bool chosen_ = false;
  bool has_dc_ = false;
  bool doc_started_ = false;
  bool failed_ = false;
};
