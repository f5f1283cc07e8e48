// Pending: the information and name boxes are framed stand-ins.
#include <string>

#include "core/monitor.h"
#include "graphics/card_sets.h"
#include "graphics/graphics_services.h"
#include "shell/hand_window.h"
#include "shell/screen_metrics.h"

// ---- stand-ins of the information boxes and the name boxes -------------------
// A framed rectangle carrying the box's name; the play window places it.
namespace {

class framed_stand_in : public TWindow {
 public:
  framed_stand_in(TWindow* parent, std::string name) : TWindow(parent, name.c_str()) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
  }
  void Paint(HDC dc, bool, const RECT&) override {
    RECT r;
    GetClientRect(handle_, &r);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 3, 2, GetCaption().c_str(), static_cast<int>(GetCaption().size()));
  }
};

}  // namespace

TWindow* create_framed_stand_in(TWindow* parent, const char* name) {
  monitor_print(CH_DEBUG, "pending: %s\n", name);
  return new framed_stand_in(parent, name);
}
