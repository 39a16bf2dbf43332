// What BathView's files share: the bursts' places, the set helpers and the
// usual rub hand-off.
#pragma once

#include "game/spa/BathView.h"
#include "game/spa/spa_names.h"

namespace bath_parts {

using namespace spa::names;

// Design points where the bursts go.
inline constexpr Vec2 kOpenHairAt{364.799194f, 582.309875f};
inline constexpr Vec2 kTiedHairAt{381.599182f, 666.140869f};
inline constexpr Vec2 kBodyAt{387.599182f, 375.887329f};
inline constexpr Vec2 kLatherAt{388.799194f, 387.605652f};
inline constexpr Vec2 kTubAt{385, 345};

inline constexpr Vec2 kGelHome{122.399330f, 128.000000f};
inline constexpr Vec2 kShowerHome{116.399338f, 72.112679f};
inline constexpr Vec2 kShampooHome{126.0f, 137.014084f};
inline constexpr Vec2 kConditionerHome{123.599327f, 117.183098f};
inline constexpr Vec2 kHairOilHome{123.599327f, 124.394371f};
inline constexpr Vec2 kDropsAt{386.399170f,
                               671.549316f};  // shampoo, conditioner and oil drops start here

// The rub hand raises the lather while a bubble is at most this.
inline constexpr int kLatherCeiling = 229;

// The rub hand is held inside this box over the hair (layer space).
inline constexpr float kHandTop = 715, kHandBottom = 500, kHandRight = 450, kHandLeft = 314;

inline const Vec2 kLeft{-spa::kPark, 0};
inline const Vec2 kRight{spa::kPark, 0};

// A done burst at 0.8 of the layout scale, as most of this screen's are.
inline Burst small_burst(const char* sound, const char* file, Vec2 at) {
  return {.sound = sound, .file = file, .at = at, .scale = 0.8f};
}

inline void set_all(const std::vector<Sprite*>& set, int opacity) {
  for (Sprite* s : set) s->set_opacity(opacity);
}
template <size_t N>
inline std::vector<Sprite*> list(const std::array<Sprite*, N>& a) {
  return {a.begin(), a.end()};
}

// A rub tool's usual hand-off: home onto its button in 0.5 s, the button
// shown at 0.5 s, the bar out at 1 s, the tool out at 2 s, the next one in
// at 3.5 s, its hint and its ready value at 4 s.
struct RubEnd {
  Sprite* in_hand = nullptr;
  Sprite* button = nullptr;
  Vec2 burst_at{};         // design point
  Sprite* next = nullptr;  // arrives at 3.5 s (null: none)
  int hint = 0;
  int next_step = 0;
  bool bar_comes = false;  // progressbar_Come at 4 s
};
inline Handoff rub_handoff(const RubEnd& e) {
  return {.in_hand = e.in_hand,
          .return_onto = e.button,
          .button_shows = e.button,
          .burst = small_burst("coloring_selected.mp3", "newParticles_3.plist", e.burst_at),
          .bar_goes = true,
          .leaving = {e.button},
          .arriving = e.next ? std::vector<engine::Node*>{e.next} : std::vector<engine::Node*>{},
          .bar_comes_at = e.bar_comes ? 4.0f : -1.0f,  // -1: the bar stays away
          .hint = e.hint,
          .next_step = e.next_step};
}

}  // namespace bath_parts
