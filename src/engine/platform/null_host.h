#pragma once
// The host of a run with no window system: no events, nothing to show. The run
// loop falls back on it when no module provides a window or headless renderer.
#include "engine/platform/host.h"

namespace engine {

class NullHost : public Host {
 public:
  explicit NullHost(bool headless) : headless_(headless) {}
  bool PollEvents() override { return true; }
  bool IsHeadless() const override { return headless_; }

 private:
  bool headless_;
};

}  // namespace engine
