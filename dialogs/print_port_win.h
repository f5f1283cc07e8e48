// The printing seam on Win32: the printer dialog, the printer's device
// context and its document and page calls, for the print jobs.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "dialogs/print_job.h"

// Fills the printer dialog's record and runs it; true when a printer was
// confirmed. The caller frees hDevMode and hDevNames.
bool choose_printer(HWND owner, PRINTDLGA* pd);
// The device context of the chosen printer; null when it cannot be made.
HDC create_printer_dc(const PRINTDLGA* pd);
// The logical page of 530 × 750 onto the printable width and height.
void set_print_mapping(HDC dc, int width, int height);

class win_print_port : public print_port {
 public:
  bool choose(void* owner) override;
  const char* printer_name() override;
  bool create_dc() override;
  void device_area(int* horz, int* vert) override;
  bool start_doc(const char* name) override;
  bool start_page() override;
  bool end_page() override;
  bool end_doc() override;
  void abort_doc() override;
  void set_mapping(int width, int height) override;
  void delete_dc() override;
  void free_choice() override;

  HDC dc() const { return dc_; }

 protected:
  HDC dc_ = nullptr;

 private:
  PRINTDLGA pd_{};
  char name_[64] = "";
};
