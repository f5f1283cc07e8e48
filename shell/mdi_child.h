// The play-window frame: the one MDI child of the main client, sized to the
// play window, which the user can neither close, maximize nor resize.
#pragma once

#include "classlib/mdi.h"

class TMyMDIChild : public TMDIChild {
  DECLARE_RESPONSE_TABLE()

 public:
  TMyMDIChild(TMDIClient& parent, const char* title, TWindow* client_window, bool shrink_to_client = true,
              HINSTANCE module = nullptr);
  ~TMyMDIChild() override;
  void SetupWindow() override;
};

extern TMyMDIChild* main_child;
