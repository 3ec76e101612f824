#pragma once
// The one small interface between the toolkit and a terminal (or a test).
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace zembra::toolkit {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen now; called for every change, so it must send only what
  // changed.
  virtual void present(const Screen& screen) = 0;
  // Blocks until the next input event.
  virtual InputEvent next_event() = 0;
  virtual void bell() = 0;
};

}  // namespace zembra::toolkit
