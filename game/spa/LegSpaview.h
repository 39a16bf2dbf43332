// The leg spa, fifth screen of the spa chain: the player fills the tub with
// the hot and the cold tap, pours bath gel, then treats the leg one tool at
// a time (green mask, shower, towel, purple mask, sponge, shower, towel,
// soap, shower, towel, a clay mask mixed in a pop-up, razor, shower, towel,
// cream), with clock waits while the masks act; Next leads on to the spa
// loading screen with LEVELNO 5.
// Files: LegSpaview.cpp (frame, scene, touch dispatch), legspa_data.cpp (the
// tables), legspa_steps.cpp (touch work and follow-ups), legspa_common.h.
#pragma once

#include <array>
#include <vector>

#include "game/spa/SpaScreen.h"

// Places the build and the touch work share (design points).
namespace legspa {
inline constexpr engine::Vec2 kGelHome{122.40f, 128.00f};
inline constexpr engine::Vec2 kGreenBottleHome{126.00f, 122.59f};
inline constexpr engine::Vec2 kPurpleBottleHome{124.80f, 152.34f};
inline constexpr engine::Vec2 kBrushRest{480.00f, 389.41f};      // where the mask brushes return
inline constexpr engine::Vec2 kPurpleBrushStart{355.20f, 374.08f};
inline constexpr engine::Vec2 kBrushButtonHome{122.40f, 300.00f};  // clay and cream brush buttons
inline constexpr engine::Vec2 kClayBrushPlace{139.20f, 140.48f};
inline constexpr engine::Vec2 kCreamBrushPlace{195.60f, 186.59f};
inline constexpr engine::Vec2 kPowderHome{613.20f, 482.25f};
inline constexpr engine::Vec2 kWaterBottleHome{614.40f, 518.31f};
inline constexpr engine::Vec2 kSpoonButtonHome{616.80f, 477.75f};
inline constexpr engine::Vec2 kLegAt{393.60f, 345.24f};
inline constexpr engine::Vec2 kPuddleAt{442.80f, 337.13f};
}  // namespace legspa

class LegSpaview : public spa::SpaScreen {
 public:
  SCREEN_CLASS(LegSpaview)
  LegSpaview();

  // Values of step_no. Ready values wait for the player; the others are busy
  // while a step's animations run. 37 is never used; 50 is the busy value of
  // both the third towel and the cream dip.
  enum Step : int {
    kStarting = 0, kHotTap = 1, kColdTap = 2, kGelArriving = 3, kGel = 4, kGelPouring = 5,
    kGreenBottle = 6, kGreenPouring = 7, kGreenRub = 8, kGreenActing = 9,
    kShower1 = 10, kShower1Done = 11, kTowel1 = 12, kTowel1Done = 13,
    kPurpleBottle = 14, kPurplePouring = 15, kPurpleRub = 16, kPurpleActing = 17,
    kSponge = 18, kSpongeDone = 19, kShower2 = 20, kShower2Done = 21,
    kTowel2 = 22, kTowel2Done = 23, kSoap = 24, kSoapDone = 25,
    kShower3 = 26, kShower3Done = 27, kTowel3 = 28, kClayBowl = 29,
    kPowder = 30, kPowderPouring = 31, kWater = 32, kWaterPouring = 33,
    kSpoonIn = 34, kStir = 35, kMixed = 36, kClose = 38,
    kClayDip = 39, kClayDipping = 40, kClayRub = 41, kClayActing = 42,
    kRazor = 43, kRazorDone = 44, kShower4 = 45, kShower4Done = 46,
    kTowel4 = 47, kTowel4Done = 48, kCreamDip = 49, kTowel3DoneOrCreamDipping = 50,
    kCreamRub = 51, kCreamActing = 52,
  };

  // handaction values beyond the gestures 1..11, 100 and 1010.
  // Hint gestures: handaction(n) shows gestures[n - 1].
  enum Hint : int {
    kTapHot = 1,              // the hot tap
    kTapCold = 2,             // the cold tap
    kGelOverTub = 3,          // gel over the tub
    kTrayOntoLeg = 4,         // a tool from the tray onto the leg
    kBrushAlongLeg = 5,       // a brush along the leg
    kTapClayBowl = 6,         // the clay bowl
    kIntoPopupBowl = 7,       // a pop-up tool into the bowl
    kClayBrushIntoBowl = 8,   // the clay brush into the bowl
    kClayBrushOntoLeg = 9,    // the clay brush onto the leg
    kCreamBrushIntoJar = 10,  // the cream brush into the jar
    kCreamBrushOntoLeg = 11,  // the cream brush onto the leg
  };
  enum Followup : int {
    kAfterHotTap = 101, kAfterColdTap = 102, kClockWait = 103,
    kAfterGreenWait = 104, kAfterPurpleWait = 105, kAfterClayWait = 106,
    kAfterCreamWait = 107, kFinale = 108,
  };

  // ---- values -------------------------------------------------------------
  int tap_sound_id = 0, brush_sound_id = 0, shower_sound_id = 0, towel_sound_id = 0,
      sponge_sound_id = 0, soap_sound_id = 0, powder_sound_id = 0, pour_sound_id = 0,
      mix_sound_id = 0;

  // ---- tub and leg ----------------------------------------------------------
  engine::Sprite *background = nullptr, *tap_fitting = nullptr, *cold_tap = nullptr,
                 *hot_tap = nullptr, *tub_back = nullptr, *tub_water = nullptr,
                 *leg = nullptr, *tub_front = nullptr, *front_hair = nullptr,
                 *back_hair_1 = nullptr, *back_hair_2 = nullptr;
  engine::ParticleSystem* tap_stream = nullptr;
  std::array<engine::Sprite*, 10> bubbles{};
  std::array<engine::Sprite*, 3> gel_drops{}, green_drops{}, purple_drops{};
  std::array<engine::Sprite*, 30> water_drops{}, soap_bubbles{};
  engine::Sprite *green_puddle = nullptr, *purple_puddle = nullptr, *green_mask = nullptr,
                 *purple_mask = nullptr, *sponge_foam = nullptr, *clay_mask = nullptr,
                 *cream_mask = nullptr;

  // ---- tools ------------------------------------------------------------------
  engine::Sprite *gel_button = nullptr, *shower_button = nullptr, *towel_button = nullptr,
                 *green_bottle_button = nullptr, *purple_bottle_button = nullptr,
                 *sponge_button = nullptr, *soap_button = nullptr, *razor_button = nullptr;
  engine::Sprite *razor = nullptr, *sponge = nullptr, *soap = nullptr, *gel_bottle = nullptr,
                 *shower_head = nullptr, *towel = nullptr, *green_bottle = nullptr,
                 *green_brush = nullptr, *purple_bottle = nullptr, *purple_brush = nullptr;
  engine::ParticleSystem *shave_particles = nullptr, *shower_spray = nullptr;
  engine::Sprite *cream_jar = nullptr, *cream_brush_button = nullptr, *cream_brush = nullptr,
                 *clay_bowl = nullptr, *clay_brush_button = nullptr, *clay_brush = nullptr;

  // ---- clay-mixing pop-up -------------------------------------------------------
  engine::Layer* mix_popup = nullptr;  // the machinery's zoom layer: scale 0 closed
  engine::Sprite *popup_backdrop = nullptr, *popup_panel = nullptr, *popup_close = nullptr,
                 *bowl_back = nullptr, *bowl_powder = nullptr, *bowl_water = nullptr,
                 *bowl_mixture = nullptr, *bowl_front = nullptr, *bowl_probe = nullptr;
  engine::Sprite *powder_button = nullptr, *powder_pour = nullptr,
                 *water_bottle_button = nullptr, *water_pour = nullptr,
                 *spoon_button = nullptr, *spoon = nullptr;

  // The machinery's nodes under this screen's names.
  engine::Sprite*& progress_frame = bar_frame;
  engine::ProgressBar*& progress_bar = bar;
  engine::Sprite*& clock_body = clock_face;
  engine::Sprite*& clock_pin = clock_ring;
  engine::Sprite*& icon_frame = ad_frame;
  engine::Handle<engine::ParticleSystem>& finale_confetti = finale_particle;

  // The stir count: the water's opacity, 255 once poured, 2 less per stir.
  int mix_counter() const { return bowl_water->opacity(); }

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  void build_tub_and_leg();
  void build_tools();
  void build_popup();
  void make_tables();

  // Touch work (legspa_steps.cpp).
  void open_tap(engine::Sprite* tap, float water_scale, int followup_n);
  void move_gel();
  void move_bottle();
  void move_dip();
  void open_mix();
  void move_pour();
  void move_spoon_in();
  void stir();
  void close_mix();

  // Follow-ups of the taps and of the clock waits (null: the cream's, which
  // leads to the finale).
  void after_tap(bool cold);
  void after_clock_wait(engine::Sprite* next_tool);

  struct MoveBlock {
    int step = 0;
    engine::Sprite* held = nullptr;
    void (LegSpaview::*work)() = nullptr;
  };
  std::vector<spa::PickUp> pick_ups_;
  std::vector<spa::ReturnHome> returns_;
  std::vector<MoveBlock> move_blocks_;
};
