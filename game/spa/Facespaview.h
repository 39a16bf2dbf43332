// The face spa, last link of the spa chain: the girl's face fills the
// screen. The player cleanses, showers and dries it, peels it (a clock
// wait), clears the stray brow hairs, lays eye patches (a second clock
// wait), pops the pimples, pulls a nose strip, puts on a green mask, showers
// and dries it again, creams it, lays lemon slices on the eyes, steams it and
// brushes the cream off. There is no Next: after the finale the player leaves
// through home or the back key and the exit pop-up.
// Files: Facespaview.cpp (frame, scene, touch dispatch), facespa_data.cpp (the
// tables), facespa_steps.cpp (touch work and follow-ups), facespa_common.h.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/spa/SpaScreen.h"

class Facespaview : public spa::SpaScreen {
 public:
  SCREEN_CLASS(Facespaview)
  Facespaview();

  // Values of step_no. Ready values are answered by a touch block; the
  // others are busy. kTowelDone follows both the cleanser and the second
  // towel.
  enum Step : int {
    kCleanser = 1, kShower = 3, kShowerDone = 4, kTowel = 5, kTowelDone1 = 6, kPeel = 7,
    kPeelWait = 8, kBrows = 9, kBrowsDone = 10, kPimples = 11, kPimplePopped = 14, kStrip = 15,
    kStripLaid = 16, kStripTap = 17, kGreenBrush = 18, kGreenLoaded = 19, kGreenMask = 20,
    kGreenDone = 21, kShower2 = 22, kShower2Done = 23, kTowel2 = 24, kTowelDone = 25,
    kCreamBrush = 26, kCreamLoaded = 27, kCream = 28, kCreamDone = 29, kRightLemon = 30,
    kLeftLemon = 31, kLemonsDone = 32, kSteamer = 34, kSteamDone = 35, kFinalBrush = 36,
    kDone = 37, kLeftPatch = 101, kLeftPatchLaid = 102, kRightPatch = 103, kPatchWait = 104,
  };
  // A brush load stores step + 1 as its busy value.
  static_assert(kGreenBrush + 1 == kGreenLoaded && kCreamBrush + 1 == kCreamLoaded);
  // Hint gestures: handaction(n) shows gestures[n - 1].
  enum Hint : int {
    kSpongeOverFace = 1,     // a sponge over the face
    kPanelToFace = 2,        // a tool from the panel to the face
    kLeftEyePatch = 3,       // the left eye patch
    kRightEyePatch = 4,      // the right eye patch
    kTapStrip = 5,           // tap the strip (turns the hand)
    kBrushIntoBowl = 6,      // a brush into its bowl or jar
    kBrushOverFace = 7,      // a loaded brush over the face
    kRightLemonSlice = 8,    // the right lemon slice
    kLeftLemonSlice = 9,     // the left lemon slice
    kSteamerToFace = 10,     // the steamer
    kFinalBrushToFace = 11,  // the final brush
  };
  // handaction values past the gestures.
  enum Followup : int {
    kClock = 103, kBrowRemoverComes = 104, kBrowCleared = 105, kPimplePoppedOver = 106,
    kPimpleRemoverComes = 107, kFinale = 108,
  };
  // The patch box counts its two uses in its opacity.
  static constexpr int kLeftPatchFree = 255, kLeftPatchHeld = 254, kRightPatchFree = 253,
                       kRightPatchHeld = 252, kPatchesPlaced = 251;
  // A brow marker waits at 255 and is taken (254) once its brow is cleared.
  static constexpr int kBrowMarked = OPACITY_FREE, kBrowTaken = OPACITY_HELD;

  static constexpr int kBrowSides = 2, kPimpleCount = 9;

  // ---- values -------------------------------------------------------------
  int brow_count = 0;    // brows cleared; kBrowSides + 1 once the step is over
  int pimple_count = 0;  // pimples popped; kPimpleCount + 1 once the step is over
  void list_state(PlayState& state) const override;
  int sponge_sound_id = 0, shower_sound_id = 0, towel_sound_id = 0, scissors_sound_id = 0,
      brush_sound_id = 0, steam_sound_id = 0;

  // ---- the face ------------------------------------------------------------
  engine::Sprite *background = nullptr, *eyes = nullptr, *face_base = nullptr,
                 *left_lashes = nullptr, *right_lashes = nullptr, *eye_blink = nullptr,
                 *brows = nullptr, *hair = nullptr, *lips = nullptr;
  std::array<engine::Sprite*, 3> left_brow_hairs{}, right_brow_hairs{};
  engine::Sprite *left_brow_marker = nullptr, *right_brow_marker = nullptr;
  std::array<engine::Sprite*, kPimpleCount> pimples{}, pimple_markers{};
  engine::Sprite *left_eye_blackheads = nullptr, *right_eye_blackheads = nullptr,
                 *nose_blackheads = nullptr;
  engine::Sprite *dirt_mask = nullptr, *green_mask = nullptr, *face_cream_mask = nullptr,
                 *foam_mask = nullptr, *peel_mask = nullptr;
  std::array<engine::Sprite*, 20> water_drops{};

  // ---- tools ----------------------------------------------------------------
  engine::Sprite *tool_panel = nullptr, *cleanser_tube = nullptr, *cleanser_sponge = nullptr,
                 *cleanser_sponge_in_hand = nullptr, *peel_tube = nullptr, *peel_sponge = nullptr,
                 *peel_sponge_in_hand = nullptr, *shower_button = nullptr,
                 *shower_in_hand = nullptr, *towel_button = nullptr, *towel_in_hand = nullptr,
                 *brow_remover_button = nullptr, *brow_remover_in_hand = nullptr,
                 *pimple_remover_button = nullptr, *pimple_remover_in_hand = nullptr,
                 *patch_button = nullptr, *left_patch = nullptr, *right_patch = nullptr,
                 *strip_button = nullptr, *nose_strip = nullptr, *mask_bowl = nullptr,
                 *green_brush_button = nullptr, *green_brush = nullptr, *cream_jar = nullptr,
                 *cream_brush_button = nullptr, *cream_brush = nullptr, *lemon_plate = nullptr,
                 *left_lemon = nullptr, *right_lemon = nullptr, *left_eye_lemon = nullptr,
                 *right_eye_lemon = nullptr, *steamer_button = nullptr,
                 *steamer_in_hand = nullptr, *final_touch_prop = nullptr,
                 *final_brush_button = nullptr, *final_brush_in_hand = nullptr;
  engine::ParticleSystem *shower_spray = nullptr, *brow_sparks = nullptr, *steam_cloud = nullptr;

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  // An empty brush dragged into its bowl or jar.
  struct BrushLoad {
    int step = 0;
    engine::Sprite *button = nullptr, *container = nullptr, *loaded = nullptr;
  };
  // A lemon slice dropped over the eyes.
  struct LemonDrop {
    int step = 0;
    engine::Sprite *slice = nullptr, *on_eye = nullptr;
  };

  void build_face();
  void build_tools();
  void make_tables();

  void move_brow_remover();
  bool brow_waits(const engine::Sprite* marker) const { return rests_at(marker, kBrowMarked); }
  void clear_brow(engine::Sprite* marker, const std::array<engine::Sprite*, 3>& hairs,
                  engine::Vec2 working_place);
  // The box in hand for its left or right patch (at rest: not flying home).
  bool left_patch_in_hand() const { return rests_at(patch_button, kLeftPatchHeld); }
  bool right_patch_in_hand() const { return rests_at(patch_button, kRightPatchHeld); }
  // The patch under the finger; laid on its blackheads it stores `placed`
  // in the box and `busy` in step_no.
  void move_patch(engine::Sprite* patch, engine::Sprite* blackheads, int placed, int busy,
                  engine::Vec2 landing);
  void move_strip();
  void peel_strip();
  void move_brush_load(const BrushLoad& b);
  void move_lemon(const LemonDrop& l);
  // The panel and `tools` slide down (the first with its sound).
  std::vector<spa::Cue> slide_down(float at, float seconds, std::vector<engine::Node*> tools);
  std::vector<spa::Cue> slide_up(float at, float seconds, std::vector<engine::Node*> tools);

  std::vector<spa::PickUp> pick_ups_;
  std::vector<BrushLoad> brush_loads_;
  std::vector<LemonDrop> lemon_drops_;
  std::vector<spa::ReturnHome> returns_;
  spa::TargetRule pimple_rule_;
  spa::CountedTool pimple_tool_, brow_tool_;
};
