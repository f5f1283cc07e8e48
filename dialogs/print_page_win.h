// The printed deal page on a printer's device context, the print job of the
// print dialog, and the printing seam that the test harness replaces.
#pragma once

#include <windows.h>

#include <functional>

#include "dialogs/print_port_win.h"

// Draws the page (and its explanations) for the form and options onto the
// job's device context, starting sheets through the job.
void print_page(print_job& job, HDC dc, int form, int options);

// A whole job: the printer dialog (a cancel ends it silently), the wait
// cursor, the device context and document, what draw puts on the sheets,
// the document's end; a failure is reported and nothing stays open.
void run_printing(HWND owner, const std::function<void(print_job&, HDC)>& draw);
// The job of the print dialog: the deal page in the form and options.
void run_print_job(HWND owner, int form, int options);

// The seam a job runs over; null restores the system's printers. The port
// stays the caller's.
void set_print_port_for_test(win_print_port* port);
