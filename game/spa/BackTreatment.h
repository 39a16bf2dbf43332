// The first spa screen: the girl lies on her front and the player cleans
// and treats her back with fifteen tools, one after another (laser, lemon
// mask, towel, magnifier view with spray, pimple remover, cotton, band-aids
// and big-pimple remover, white cream, a clock wait, razor, towel, shower,
// towel, final cream, a second clock wait), then Next leads on to the spa
// loading screen with LEVELNO 1.
// Files: BackTreatment.cpp (frame, scene, touch dispatch),
// backtreatment_data.cpp (the tables), backtreatment_steps.cpp (touch work
// and follow-ups), backtreatment_common.h.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "game/spa/SpaScreen.h"

class BackTreatment : public spa::SpaScreen {
 public:
  SCREEN_CLASS(BackTreatment)
  BackTreatment();

  // Ready values of step_no (what the player is waiting to do). Each busy
  // value is its ready value + 1, but for the two clock waits.
  enum Step : int {
    kLaser = 1, kLemonDip = 3, kLemonRub = 5, kTowelLemon = 7, kMagnifier = 9,
    kSpray = 11, kPimpleRemover = 13, kCotton = 15, kBandAid = 17,
    kBigPimpleRemover = 19, kBandAidsOff = 21, kWhiteCream = 23,
    kFirstClockWait = 25, kRazor = 26, kTowelHair = 28, kShower = 30,
    kTowelDrops = 32, kFinalDip = 34, kFinalRub = 36, kLastClockWait = 38,
  };
  static_assert(spa::busy_values_free({kLaser, kLemonDip, kLemonRub, kTowelLemon, kMagnifier, kSpray,
                                       kPimpleRemover, kCotton, kBandAid, kBigPimpleRemover,
                                       kBandAidsOff, kWhiteCream, kFirstClockWait}));
  static_assert(spa::busy_values_free({kRazor, kTowelHair, kShower, kTowelDrops, kFinalDip, kFinalRub,
                                       kLastClockWait}));

  // Hint gestures: handaction(n) shows gestures[n - 1].
  // handaction values past the gestures: a counted tool's next target or
  // its end, and the steps that follow a wait.
  enum Followup : int {
    kLaserSpot = 101,
    kPimpleOut = 102,
    kCottonDabbed = 103,
    kBandAidOn = 104,
    kBigPimpleOut = 105,
    kBandAidsOffCheck = 106,
    kWhiteCreamOn = 107,
    kFirstWait = 108,
    kRazorComes = 109,
    kLastWait = 110,
    kLastWaitOver = 111,
    kFinale = 112,
  };
  enum Hint : int {
    kLaserToSpot = 1,        // the laser to its first spot
    kBrushIntoBowl = 2,      // a brush into its bowl or jar
    kBrushOntoBack = 3,      // a dipped brush onto the back
    kTrayOntoBack = 4,       // a tool from the tray onto the back (towel, magnifier)
    kSprayFromTray = 5,      // the same drag for the spray
    kLaterTrayOntoBack = 6,  // the same drag for the later tools
    kSpareTrayOntoBack = 7,  // the same drag, unused
    kTapTrayButton = 8,      // tap the button on the tray
    kTapFirstBandAid = 9,    // tap the first band-aid
    kRazorOntoBack = 10,     // the razor onto the back
  };
  // What the counted tools work through, one target a pick-up.
  static constexpr int kLaserDirt = 4, kSmallPimples = 4, kBigPimples = 2, kScratches = 2;

  // ---- values -------------------------------------------------------------
  int laser_sound_id = 0, brush_sound_id = 0, towel_sound_id = 0, spray_sound_id = 0,
      cream_sound_id = 0, cotton_sound_id = 0, shower_sound_id = 0;
  int laser_count = 0, pimple_count = 0, cotton_count = 0, band_aid_count = 0,
      band_aid_off_count = 0, big_pimple_count = 0, white_cream_count = 0;
  void list_state(PlayState& state) const override;

  // ---- body and overlays --------------------------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* girl = nullptr;
  engine::Sprite* eye_blink = nullptr;
  engine::Sprite* blanket = nullptr;
  std::array<engine::Sprite*, kLaserDirt> laser_dirt{}, laser_markers{};
  std::array<engine::Sprite*, kScratches> scratches{}, cream_markers{}, cream_patches{};
  std::array<engine::Sprite*, 3> back_hairs{};
  std::array<engine::Sprite*, 5> body_drops{};
  engine::Sprite* cream_dirt = nullptr;
  engine::Sprite* makeup_dirt = nullptr;
  engine::Sprite* lemon_mask = nullptr;
  engine::Sprite* final_cream_mask = nullptr;

  // ---- magnifier view -----------------------------------------------------
  engine::Sprite* zoom_backdrop = nullptr;
  engine::Sprite* magnifier_frame = nullptr;
  engine::Sprite* zoom_spray_mist = nullptr;
  std::array<engine::Sprite*, 5> zoom_spots{};
  std::array<engine::Sprite*, kScratches> zoom_scratches{};
  std::array<engine::Sprite*, 3> zoom_hairs{};
  engine::Sprite* zoom_cream_dirt = nullptr;
  engine::Sprite* zoom_makeup_dirt = nullptr;
  std::array<engine::Sprite*, kSmallPimples> zoom_pimples{}, pimple_markers{}, zoom_band_aids{},
      band_aid_markers{}, cotton_markers{};
  std::array<engine::Sprite*, kBigPimples> zoom_big_pimples{}, big_pimple_markers{};

  // ---- tools ----------------------------------------------------------------
  engine::Sprite *laser_button = nullptr, *lemon_bowl = nullptr, *final_cream_jar = nullptr,
                 *lemon_brush_button = nullptr, *final_brush_button = nullptr,
                 *towel_button = nullptr, *magnifier_button = nullptr, *spray_button = nullptr,
                 *pimple_remover_button = nullptr, *cotton_button = nullptr,
                 *band_aid_button = nullptr, *big_pimple_remover_button = nullptr,
                 *white_cream_button = nullptr, *razor_button = nullptr,
                 *shower_button = nullptr;
  engine::Sprite *laser_use = nullptr, *laser_light = nullptr, *lemon_brush_use = nullptr,
                 *final_brush_use = nullptr, *towel_use = nullptr, *spray_use = nullptr,
                 *pimple_remover_use = nullptr, *cotton_use = nullptr, *band_aid_use = nullptr,
                 *big_pimple_remover_use = nullptr, *white_cream_use = nullptr,
                 *razor_use = nullptr, *shower_use = nullptr;
  engine::ParticleSystem *spray_particle = nullptr, *razor_particle = nullptr,
                         *shower_particle = nullptr;

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  void build_body();
  void build_zoom();
  void build_tools();
  void make_tables();

  // Touch work per step (the rubbing steps are rows of rub_steps).
  void move_laser();
  void move_lemon_dip();
  void move_magnifier();
  void move_pimple_remover();
  void move_cotton();
  void move_band_aid();
  void move_big_pimple_remover();
  void move_white_cream();
  void move_final_dip();
  void band_aids_off();
  // A drop step's dip: the dipped brush shows in the bowl or jar.
  void dipped(engine::Sprite* in_hand, engine::Sprite* vessel, int ready);

  struct MoveBlock {
    int step;
    engine::Sprite* held;
    void (BackTreatment::*work)();
  };
  std::vector<spa::PickUp> pick_ups_;
  std::vector<spa::ReturnHome> returns_;
  std::vector<MoveBlock> move_blocks_;
  std::map<int, spa::CountedTool> counted_;  // by handaction value: 101..105, 107
};
