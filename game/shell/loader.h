// The loading screens that link the play screens of a chain: a bar fills in
// about five seconds under the rectangle banner, then the top banner comes
// back, an interstitial shows and the screen moves on to the link that a
// shared variable names. loading_screen (spa chain, LEVELNO) and Loading_AD
// (salon chain and tattoo branch, level_count) are this one Loader with their
// own LoaderStyle. Neither squashes for the banner nor listens to keys.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/leaf.h"
#include "game/app/Scenes.h"
#include "game/app/Screen.h"

// How a node is scaled: not at all, by the design factors per axis (sx, sy),
// or by the uniform sprite scale s.
enum class LoaderScale { unscaled, axes, uniform };

struct LoaderPlace {
  engine::Vec2 design;        // design point
  engine::Vec2 pixels{0, 0};  // offset added after the design scaling
  LoaderScale scale = LoaderScale::uniform;
};

enum class LoaderAd { hide_rectangle_banner, show_top_banner, show_interstitial };

struct LoaderStyle {
  const char* background_picture{};
  LoaderPlace background{};

  // The animated title bar; null picture: none.
  const char* title_picture = nullptr;
  engine::Vec2 title_point{};

  const char* bar_back_picture{};
  LoaderPlace bar_back{};
  // Where the bar frame slides in to after a wait; no slide when the wait is < 0.
  float bar_back_slide_wait = -1;
  LoaderPlace bar_back_slide_to{};

  const char* load_bar_picture{};
  LoaderPlace load_bar{};
  engine::Vec2 load_bar_anchor{0.5f, 0.5f};

  float label_font_size{};
  engine::Color3 label_color{};
  LoaderPlace label{};
  bool label_hidden_at_start{};

  std::array<const char*, 3> anim_pictures{};
  LoaderPlace anim{};
  bool anim_hidden_until_fill = false;  // shown by progressbar_fill_start
  bool anim_hidden_at_end = false;

  const char* more_picture{};
  LoaderPlace more{};
  bool more_pulses = false;             // scale to s, to 0.9·s, 0.5 s each, forever
  bool more_stops_effects = false;      // before its sound
  const char* more_sound{};
  bool more_bounces = false;            // scale to 0.9 and back, 0.1 s each

  engine::Vec2 icon;                    // design centre of the icon ad
  const char* frame_picture{};
  float frame_below_icon;               // design units

  float fill_start_seconds;             // wait before the ticks start
  bool clears_open_check = false;
  bool swallows_touches = false;

  // The end.
  int32_t* link;                        // the shared variable naming the next screen
  bool idle_on_zero = false;            // 0: no ads calls, nothing happens
  float move_wait_seconds;              // after the tick that finds the bar full
  std::vector<LoaderAd> end_ads;        // in this order
  float fade_seconds;                   // 0: replaced at once
  // The screens by link value (see game/app/Scenes.h); a value it does not
  // hold opens nothing and the loader stays.
  std::span<const scenes::ChainStop> (*chain)();
};

// The label's text for a percentage: the value right-aligned in three
// characters, then "%" ("  2%", " 40%", "100%").
std::string loading_percent_text(float percentage);

class Loader : public Screen {
 public:
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  // Schedules progress_done every 0.1 s (and shows the animation where the
  // style says so).
  void progressbar_fill_start(float);
  // One tick: 2 % more, or at 100 the end of loading.
  void progress_done(float);
  // The move to the screen the link names (or staying put).
  void ReplaceScene(float);

  bool onTouchBegan(const engine::Touch& touch) override;

  // ---- the project's own -------------------------------------------------------
  engine::Label* percent_label = nullptr;
  engine::ProgressBar* title = nullptr;
  engine::Sprite* ad_frame = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* more_button = nullptr;
  engine::Sprite* bar_back = nullptr;
  engine::ProgressBar* load_bar = nullptr;
  engine::Sprite* loading_anim = nullptr;

 protected:
  bool build(const LoaderStyle& style);

 private:
  const LoaderStyle* style_ = nullptr;
};
