// A Backspaview opened on its own in the headless harness, with a player who
// knows each step: drags tools onto targets, rubs, zaps, stirs. Tests play
// the screen up to the step they look at instead of forging its state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/spa/Backspaview.h"
#include "host/headless/harness.h"
#include "tests/support/screen_fixture.h"

namespace backspa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using screen_test::near;
using S = Backspaview;

class BackspaTest : public screen_test::ScreenTest<Backspaview> {
 protected:
  // ---- time ----------------------------------------------------------------
  // The shared wait, with 30 s as this screen's default bound.
  bool advance_until(const std::function<bool()>& done, double seconds = 30) {
    return ScreenTest::advance_until(done, seconds);
  }
  bool wait_step(int step, double seconds = 30) {
    return advance_until([&] { return v->step_no == step; }, seconds);
  }
  // Frames until `tool` is free to be picked up again.
  bool wait_free(const Sprite* tool) {
    return advance_until([&] { return tool->opacity() == OPACITY_FREE && tool->is_visible(); }, 10);
  }
  // Frames until `tool` has come to rest on screen.
  void settle(const Node* tool) {
    ASSERT_TRUE(advance_until(
        [&] {
          const float x = Harness::center_of(tool).x;
          return tool->running_action_count() == 0 && x > 0 && x < 768;
        },
        15));
  }

  // ---- touches ---------------------------------------------------------------
  void tap_on(const Node* n) { h.tap(Harness::center_of(n)); }
  // Picks `tool` up and drags it in `moves` moves until the finger is at `to`.
  void drag_to(const Node* tool, Vec2 to, int moves = 6, bool release = true) {
    const Vec2 from = Harness::center_of(tool);
    h.touch_down(from);
    for (int i = 1; i <= moves; ++i) h.touch_move(from + (to - from) * (float(i) / moves));
    if (release) up();
  }
  // Picks `tool` up and moves the finger over `targets` (plus `offset`) in
  // turn until `done` or `max_moves`; returns the moves made.
  int rub_with(const Node* tool, const std::vector<Sprite*>& targets,
               const std::function<bool()>& done, Vec2 offset = {}, int max_moves = 600) {
    down_on(tool);
    int moves = 0;
    while (!done() && moves < max_moves) {
      h.touch_move(Harness::center_of(targets[moves % targets.size()]) + offset);
      ++moves;
    }
    up();
    return moves;
  }
  std::vector<Sprite*> spots() const { return v->rub_spots; }

  // ---- the player's road, one step at a time -----------------------------------
  // Plays from where the screen stands until step_no is `target` (a ready
  // value). Each block assumes its step is ready when it starts.
  void play_to(int target) {
    while (v->step_no != target && !::testing::Test::HasFatalFailure()) {
      const int before = v->step_no;
      play_step();
      if (v->step_no == before) {
        ADD_FAILURE() << "step " << before << " did not move on";
        return;
      }
    }
  }
  void play_step();
  void next_ready(int from) {
    ASSERT_TRUE(advance_until([&] { return v->step_no > from && ready(v->step_no); }, 30))
        << "no ready value after " << from;
  }
  static bool ready(int step) {
    static const std::vector<int> values = {1,  2,  4,  6,  8,  9,  11, 13, 15, 16, 18, 19, 21,
                                            23, 25, 27, 29, 30, 32, 34, 35, 38, 39, 41, 43, 45,
                                            47, 49, 50, 52, 54, 56, 58, 59};
    return std::find(values.begin(), values.end(), step) != values.end();
  }

  // ---- records -------------------------------------------------------------------
  bool has_java_call(const std::string& method) {
    const auto m = h.java().methods_called();
    return std::find(m.begin(), m.end(), method) != m.end();
  }

  Backspaview*& v = screen;
  double done_at = 0;  // when play_step finished its step
};

// Where the finger goes so that the acne remover's tip (30 left of and 95
// above the finger) sits on spot k.
inline Vec2 finger_for_acne(const Sprite* spot) { return Harness::center_of(spot) + Vec2{30, -95}; }

inline void BackspaTest::play_step() {
  const int s = v->step_no;
  switch (s) {
    case 0:
      ASSERT_TRUE(wait_step(S::kSteamButton, 2));
      return;
    case S::kSteamButton:
      settle(v->steam_button);
      drag_to(v->steam_button, Harness::center_of(v->steamer));
      break;
    case S::kSteamer: {
      // Back and forth over the back until the steam is done.
      const Vec2 a = Harness::center_of(v->steam_overlay) + Vec2{-60, 0};
      const Vec2 b = Harness::center_of(v->steam_overlay) + Vec2{60, 0};
      h.touch_down(a);
      for (int i = 0; i < 200 && v->step_no == S::kSteamer; ++i) h.touch_move(i % 2 ? a : b);
      up();
      break;
    }
    case S::kCleanser:
      settle(v->cleanser_button);
      drag_to(v->cleanser_button, Harness::center_of(v->cleanser_bottle));
      break;
    case S::kLotion:
      settle(v->lotion_button);
      drag_to(v->lotion_button, Harness::center_of(v->lotion_bottle));
      break;
    case S::kEmulsion:
      settle(v->emulsion_button);
      drag_to(v->emulsion_button, Harness::center_of(v->emulsion_bottle));
      break;
    case S::kCleanserRub: case S::kMaskRub: case S::kClayRub: case S::kLotionRub:
    case S::kEmulsionRub:
      settle(v->massage_hand);
      rub_with(v->massage_hand, spots(), [&] { return v->step_no != s; });
      break;
    case S::kMaskBrush:
      settle(v->mask_brush);
      rub_with(v->mask_brush, spots(), [&] { return v->step_no != s; });
      break;
    case S::kClayBrush:
      settle(v->clay_brush);
      rub_with(v->clay_brush, spots(), [&] { return v->step_no != s; });
      break;
    case S::kMaskTowel:
      settle(v->towel_button_1);
      rub_with(v->towel_button_1, spots(), [&] { return v->step_no != s; });
      break;
    case S::kLotionTowel:
      settle(v->towel_button_3);
      rub_with(v->towel_button_3, spots(), [&] { return v->step_no != s; });
      break;
    case S::kShower:
      settle(v->shower_button);
      rub_with(v->shower_button, spots(), [&] { return v->step_no != s; }, {0, -60});
      break;
    case S::kDropsTowel: {
      std::vector<Sprite*> drops(v->water_drops.begin(), v->water_drops.end());
      settle(v->towel_button_2);
      rub_with(v->towel_button_2, drops, [&] { return v->step_no != s; });
      break;
    }
    case S::kMaskBowl:
      settle(v->mask_bowl_1);
      tap_on(v->mask_bowl_1);
      break;
    case S::kClayBowl:
      settle(v->mask_bowl_2);
      tap_on(v->mask_bowl_2);
      break;
    case S::kMaskPowder:
      settle(v->mask_powder_button);
      drag_to(v->mask_powder_button, Harness::center_of(v->bowl_probe_1));
      break;
    case S::kMaskWater:
      settle(v->water_bottle_1_button);
      drag_to(v->water_bottle_1_button, Harness::center_of(v->bowl_probe_1));
      break;
    case S::kPinkLiquid:
      settle(v->pink_bottle_button);
      drag_to(v->pink_bottle_button, Harness::center_of(v->bowl_probe_1));
      break;
    case S::kClayPowder:
      settle(v->clay_powder_button);
      drag_to(v->clay_powder_button, Harness::center_of(v->bowl_probe_2));
      break;
    case S::kClayWater:
      settle(v->water_bottle_2_button);
      drag_to(v->water_bottle_2_button, Harness::center_of(v->bowl_probe_2));
      break;
    case S::kMaskSpoonIn:
      settle(v->spoon_1_button);
      drag_to(v->spoon_1_button, Harness::center_of(v->bowl_probe_1));
      done_at = h.now();
      return;  // stirring is ready at once
    case S::kClaySpoonIn:
      settle(v->spoon_2_button);
      drag_to(v->spoon_2_button, Harness::center_of(v->bowl_probe_2));
      done_at = h.now();
      return;
    case S::kMaskStir: case S::kClayStir: {
      Sprite* spoon = s == S::kMaskStir ? v->spoon_1 : v->spoon_2;
      const Vec2 c = Harness::center_of(spoon);
      down_on(spoon);
      for (int i = 0; i < 300 && v->step_no == s; ++i) h.touch_move(c + Vec2{i % 2 ? -20.f : 20.f, 0});
      up();
      break;
    }
    case S::kMaskClose:
      settle(v->popup_1_close);
      tap_on(v->popup_1_close);
      break;
    case S::kClayClose:
      settle(v->popup_2_close);
      tap_on(v->popup_2_close);
      break;
    case S::kMaskBrushDip:
      settle(v->mask_brush_button);
      drag_to(v->mask_brush_button, Harness::center_of(v->mask_bowl_1));
      break;
    case S::kClayBrushDip:
      settle(v->clay_brush_button);
      drag_to(v->clay_brush_button, Harness::center_of(v->mask_bowl_2));
      break;
    case S::kAcne:
      for (Sprite* spot : v->acne_spots) {
        if (spot->opacity() != OPACITY_FREE) continue;
        ASSERT_TRUE(wait_free(v->acne_remover_button));
        settle(v->acne_remover_button);
        drag_to(v->acne_remover_button, finger_for_acne(spot));
      }
      break;
    case S::kStones:
      for (Sprite* place : v->placed_stones) {
        if (place->opacity() != OPACITY_FREE) continue;
        ASSERT_TRUE(advance_until([&] { return v->step_no == S::kStones && v->stone_button->opacity() == OPACITY_FREE; }, 10));
        settle(v->stone_button);
        drag_to(v->stone_button, Harness::center_of(place));
      }
      break;
    default:
      FAIL() << "no player for step " << s;
  }
  done_at = h.now();  // touches take no time: the step was finished now
  next_ready(s);
}

}  // namespace backspa_test
