#include "game/app/DesignLayout.h"

#include "engine/stage.h"

namespace {
constexpr float kDesignShort = 768;   // the design window's width
constexpr float kDesignLong = 1024;   // and its height
}  // namespace

DesignLayout DesignLayout::current() {
  DesignLayout layout;
  // Without a stage there is no window to fit: design units as they stand.
  if (!engine::Stage::has_current()) return layout;
  const engine::Size win = engine::stage().window_size();
  layout.sx = win.width / (win.width < win.height ? kDesignShort : kDesignLong);
  layout.sy = win.height / (win.width > win.height ? kDesignShort : kDesignLong);
  layout.s = (layout.sx + layout.sy) / 2;
  return layout;
}
