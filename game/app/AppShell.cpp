#include "game/app/AppShell.h"

#include <cstdint>
#include <memory>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "game/app/DesignLayout.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"

namespace {

constexpr const char* kRenderViewName = "velquarin";
constexpr engine::Size kDesignSize{768, 1024};
constexpr float kMusicVolume = 0.4f;
constexpr float kEffectsVolume = 1.0f;
constexpr float kBannerWatchSeconds = 1.0f;
constexpr int kMinBannerForIcon = 21;  // pixels; a lower banner hides the icon ad
constexpr float kIconBox = 100;        // design units, unscaled
constexpr float kFrameDrop = 10;       // the frame stands this far below the icon's centre
constexpr int kFrameZ = 100;

void start_background_music() {
  auto& audio = engine::audio();
  audio.play_music(kBackgroundMusic, true);
  audio.set_music_volume(kMusicVolume);
  audio.set_effects_volume(kEffectsVolume);
}

// The frame's pulse: to 0.9·s in 0.5 s, back to s in 0.5 s, forever.
void pulse_frame(engine::Sprite* frame, float s) {
  using namespace engine::act;
  frame->run_action(repeat_forever(sequence({scale_to(0.5f, 0.9f * s), scale_to(0.5f, s)})));
}

engine::Sprite* add_ad_frame(engine::Layer* layer, const DesignLayout& layout, float x, float y,
                             const std::string& picture, int z, bool pulse) {
  auto* frame = layer->add_child(engine::Sprite::create(picture), z, kIconAdFrameTag);
  frame->set_position(layout.at(x, y));
  frame->set_scale(layout.s);
  if (pulse) pulse_frame(frame, layout.s);
  return frame;
}

// Where design height y lands on a layer squashed by banner / device height.
// The product is formed in 64 bits: an absurd banner height from the ads
// layer must not overflow it. Before launch the device height is 0 and no
// correction applies.
float banner_correction(int banner, float y) {
  const float device_height = SharedState::Device_Resosultion_Height;
  if (!(device_height > 0)) return 0;
  const int64_t product = int64_t{banner} * static_cast<int64_t>(y);
  return static_cast<float>(product) / device_height;
}

}  // namespace

// ---- entry ----------------------------------------------------------------------

void application_main() {
  engine::log_debug("main", __func__);
  // The one application; a second load replaces (and destroys) the first.
  static std::unique_ptr<AppShell> owner;
  owner = std::make_unique<AppShell>();
}

// ---- life cycle -----------------------------------------------------------------

AppShell::~AppShell() = default;

engine::SurfaceAttributes AppShell::surface_attributes() const {
  engine::SurfaceAttributes attributes;
  attributes.red_bits = attributes.green_bits = attributes.blue_bits = attributes.alpha_bits = 8;
  attributes.depth_bits = 24;
  attributes.stencil_bits = 8;
  attributes.multisampling = 0;
  return attributes;
}

bool AppShell::did_finish_launching() {
  if (!engine::Stage::has_current()) {
    engine::log_warning("main", "no stage to launch on: the game does not start");
    return false;
  }
  auto& stage = engine::stage();
  if (!stage.has_render_view()) stage.create_render_view(kRenderViewName);
  // Read before the design resolution: this is still the frame in pixels.
  SharedState::Device_Resosultion_Height = stage.window_size().height;
  stage.set_design_resolution(kDesignSize);
  stage.set_display_stats(false);
  stage.set_frame_interval(1.0 / 60);
  stage.run_with_scene(scenes::make("Loding_Screen_Quenvaro"));
  start_background_music();
  return true;
}

// The music is left alone both ways: only the frame loop stops.
void AppShell::did_enter_background() {
  if (engine::Stage::has_current()) engine::stage().stop_animation();
}

void AppShell::will_enter_foreground() {
  if (engine::Stage::has_current()) engine::stage().start_animation();
}

// ---- banner ---------------------------------------------------------------------

void AppShell::GetBannerHeight(engine::Layer* layer) {
  if (!engine::audio().is_music_playing()) start_background_music();
  if (!layer) return;
  // banner_squash: once only, while the layer is still unsquashed. A banner
  // height of 0 changes only the anchor, and the next tick tries again.
  if (layer->scale_y() != 1.0f) return;
  layer->set_anchor({0.5f, 0});
  const float scale_y = layer->scale_y();
  const int banner = Plomero::getBannerHeight();
  const float device_height = SharedState::Device_Resosultion_Height;
  // Built before launch: the device height is not known yet, so leave the
  // scale for a later tick instead of dividing by 0.
  if (!(device_height > 0)) return;
  layer->set_scale_y(scale_y - static_cast<float>(banner) / device_height);
}

void banner_watch(engine::Layer* layer) {
  using namespace engine::act;
  AppShell::GetBannerHeight(layer);
  if (!layer) return;
  layer->run_action(repeat_forever(sequence(
      {delay(kBannerWatchSeconds), call([layer] { AppShell::GetBannerHeight(layer); })})));
}

// ---- icon ad --------------------------------------------------------------------

engine::Sprite* icon_ad_block(engine::Layer* layer, float x, float y,
                              const std::string& frame_picture, int frame_z, bool pulse) {
  if (!layer || !Plomero::isIconADLoaded() || Plomero::getBannerHeight() < kMinBannerForIcon) {
    Plomero::hideIconAd();
    return nullptr;
  }
  const DesignLayout layout = DesignLayout::current();
  auto* frame = add_ad_frame(layer, layout, x, y - kFrameDrop, frame_picture, frame_z, pulse);
  const float icon_y = y - banner_correction(Plomero::getBannerHeight(), y);
  Plomero::showIconAd(layout.sx * x, layout.sy * icon_y, kIconBox, kIconBox);
  SharedState::StoreiconadX = x;
  SharedState::StoreiconadY = y;
  return frame;
}

bool shows_icon_ad(const engine::Node* screen) {
  return screen && screen->child_by_tag(kIconAdFrameTag) != nullptr;
}

engine::Sprite* icon_ad_block_loading(engine::Layer* layer, float x, float y,
                                      const std::string& frame_picture, float frame_offset_y) {
  if (!layer || !Plomero::isIconADLoaded()) {
    Plomero::hideIconAd();
    return nullptr;
  }
  const DesignLayout layout = DesignLayout::current();
  auto* frame = add_ad_frame(layer, layout, x, y - frame_offset_y, frame_picture, kFrameZ, true);
  Plomero::showIconAd(layout.sx * x, layout.sy * y, kIconBox, kIconBox);
  SharedState::StoreiconadX = x;
  SharedState::StoreiconadY = y;
  return frame;
}
