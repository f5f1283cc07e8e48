// The update worker thread, driven by the dialog.
#pragma once

// Creates the worker, which starts by fetching the server's update.cfg.
void CheckForUpdates();
// Asks the worker to download and install the newer files.
void DownloadUpdates();
// Whether a worker exists (from CheckForUpdates to FinishUpdates).
int UpdateRunning();
// Stops the worker after its current step and frees its lists.
void FinishUpdates();
