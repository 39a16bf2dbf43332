// The application object: surface attributes, launch, background and
// foreground, and the banner adjustment every screen runs.
#pragma once

#include <string>

#include "engine/app.h"
#include "engine/node.h"

class AppShell : public engine::Application {
 public:
  AppShell() = default;
  ~AppShell() override;

  engine::SurfaceAttributes surface_attributes() const override;
  bool did_finish_launching() override;
  void did_enter_background() override;
  void will_enter_foreground() override;

  // Restarts the background music when it is not playing and squashes the
  // layer once for the top banner (banner_squash): while its scale y is
  // exactly 1, anchor (0.5, 0) and scale y 1 - banner / device height. A
  // banner of 0, or a layer built before launch (device height still 0),
  // changes only the anchor, so the next call tries again.
  static void GetBannerHeight(engine::Layer* layer);
};

inline constexpr const char* kBackgroundMusic = "background_new_baby.mp3";

// GetBannerHeight on `layer` now, then every second, forever.
void banner_watch(engine::Layer* layer);

// The icon-ad step of a screen's initialisation. With an icon ad loaded and
// a banner of at least 21 pixels: a frame 10 below the icon's design point
// (x, y), the icon shown lowered with the squashed layer, and (x, y) kept in
// StoreiconadX/Y; otherwise the icon ad is hidden. Returns the frame sprite
// it added to `layer` (the screen's `ad_frame`), or null when the icon ad is
// hidden. `frame_z` 100 everywhere but MainLvl (0, no pulse).
engine::Sprite* icon_ad_block(engine::Layer* layer, float x, float y,
                              const std::string& frame_picture, int frame_z = 100,
                              bool pulse = true);
// The tag of the frame icon_ad_block adds: StoreiconadX/Y are whichever
// screen last showed its icon, so ask the screen itself before showing it again.
inline constexpr int kIconAdFrameTag = 101;
// True when `screen` showed its icon ad when it was built (it holds the frame).
bool shows_icon_ad(const engine::Node* screen);
// The loading screens' variant: no banner test, no correction. The frame
// stands `frame_offset_y` below the icon's centre (10 or 0).
engine::Sprite* icon_ad_block_loading(engine::Layer* layer, float x, float y,
                                      const std::string& frame_picture,
                                      float frame_offset_y);
