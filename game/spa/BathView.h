// The bath, fourth link of the spa chain: the girl sits in a tub. The player
// turns on the cold and the hot tap, drops bubble gel into the water, washes
// the hair (shower, shampoo, hand rub, shower, conditioner, hand rub, a clock
// wait), then showers, dries, soaps and sponges, wraps and dries the hair,
// oils and combs it; Next leads on to the spa loading screen with LEVELNO 4.
// Files: BathView.cpp (frame, scene, touch dispatch), bath_data.cpp (the
// tables), bath_steps.cpp (touch work and follow-ups), bath_common.h.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/spa/SpaScreen.h"

class BathView : public spa::SpaScreen {
 public:
  SCREEN_CLASS(BathView)
  BathView();

  // Ready values of step_no. Each busy value is its ready value + 1, but
  // the conditioner rub holds 17, then kClockWait (busy) until the shower is
  // back; kDone (busy) is the end.
  enum Step : int {
    kColdTap = 1, kHotTap = 2, kGel = 4, kShowerHair = 6, kShampoo = 8, kShampooRub = 10,
    kShowerLather = 12, kConditioner = 14, kConditionerRub = 16, kClockWait = 18,
    kShowerRinse = 19, kTowel = 21, kHairTowel = 23, kShowerBody = 25, kSoap = 27,
    kSponge = 29, kShowerSoap = 31, kTowelOff = 33, kDryer = 35, kHairOil = 37, kComb = 39,
    kDone = 40,
  };
  static_assert(spa::busy_values_free({kHotTap, kGel, kShowerHair, kShampoo, kShampooRub, kShowerLather,
                                       kConditioner, kConditionerRub, kClockWait}));
  static_assert(spa::busy_values_free({kShowerRinse, kTowel, kHairTowel, kShowerBody, kSoap, kSponge,
                                       kShowerSoap, kTowelOff, kDryer, kHairOil, kComb}));
  static_assert(kComb + 1 == kDone);  // the comb's busy value is the end
  // Hint gestures: handaction(n) shows gestures[n - 1].
  enum Hint : int {
    kTapCold = 1,         // the cold tap
    kTapHot = 2,          // the hot tap
    kGelToWater = 3,      // gel to the water
    kTrayToHair = 4,      // a tool from the tray to the hair
    kHandUpHair = 5,      // the hand up the hair
    kTrayToBody = 6,      // a tool from the tray to the body
    kTapTowelOnHead = 7,  // the towel on the head
  };
  // handaction values past the gestures.
  enum Followup : int {
    kColdTapDone = 101, kHotTapDone = 102, kClock = 103, kClockOver = 104, kFinale = 105,
  };

  // ---- values -------------------------------------------------------------
  int tap_sound_id = 0, shower_sound_id = 0, hand_sound_id = 0, towel_sound_id = 0,
      soap_sound_id = 0, sponge_sound_id = 0, dryer_sound_id = 0, comb_sound_id = 0;

  // ---- the bathroom and the girl ------------------------------------------
  engine::Sprite *background = nullptr, *wall_shower = nullptr, *hot_tap = nullptr,
                 *cold_tap = nullptr, *tub_back = nullptr, *bath_water = nullptr,
                 *character_body = nullptr, *tub_front = nullptr, *open_hair = nullptr,
                 *tied_hair = nullptr, *head_towel = nullptr;
  engine::ParticleSystem* tap_stream = nullptr;
  std::array<engine::Sprite*, 10> bath_bubbles{}, water_drops{}, body_drops{};
  std::array<engine::Sprite*, 15> hair_bubbles{};
  std::array<engine::Sprite*, 5> hair_spots{}, body_spots{};
  std::array<engine::Sprite*, 3> gel_drops{}, shampoo_drops{}, conditioner_drops{}, oil_drops{};
  engine::Sprite *conditioner_overlay = nullptr, *soap_overlay = nullptr,
                 *sponge_overlay = nullptr, *oil_overlay = nullptr;

  // ---- tools ----------------------------------------------------------------
  engine::Sprite *gel_button = nullptr, *shower_button = nullptr, *towel_button = nullptr,
                 *hair_towel_button = nullptr, *soap_button = nullptr, *sponge_button = nullptr,
                 *dryer_button = nullptr, *hair_oil_button = nullptr, *comb_button = nullptr,
                 *shampoo_button = nullptr, *conditioner_button = nullptr;
  engine::Sprite *gel_bottle = nullptr, *shower_in_hand = nullptr, *shampoo_bottle = nullptr,
                 *conditioner_bottle = nullptr, *towel_in_hand = nullptr,
                 *hair_towel_in_hand = nullptr, *soap_in_hand = nullptr, *sponge_in_hand = nullptr,
                 *dryer_in_hand = nullptr, *oil_bottle = nullptr, *comb_in_hand = nullptr,
                 *rub_hand = nullptr, *hand_probe = nullptr;
  engine::ParticleSystem *shower_spray = nullptr, *dryer_air = nullptr;
  void list_probes(std::vector<const engine::Node*>& probes) const override;

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  // A bottle dragged onto its hidden twin: the drops fall, the bottle flies
  // home, the tool leaves, the next one comes.
  struct DropTool {
    int step = 0;
    engine::Sprite* button = nullptr;
    engine::Sprite* bottle = nullptr;
    std::array<engine::Sprite*, 3> drops{};
    std::array<engine::Vec2, 3> landing{};  // layer space
    engine::Vec2 home{};                    // design point of the button in sight
    spa::Burst burst{};                     // at 3.5 s, with the praise
    float bar_comes_at = -1;
    std::vector<spa::Cue> further{};
  };
  void build_room();
  void build_tools();
  void make_tables();

  void turn_tap(engine::Sprite* tap, float water_scale, int done);
  void tap_done(int ready_after, const char* burst_file);
  void move_drop_tool(const DropTool& d);
  void place_hand();  // the rub hand in its box over the hair
  void move_hair_towel();
  void take_towel_off();
  // A done burst `seconds` from now.
  spa::Cue burst_after(float seconds, const spa::Burst& b);

  std::vector<spa::PickUp> pick_ups_;
  spa::PickUp hand_pick_up_;
  std::vector<DropTool> drop_tools_;
  std::vector<spa::ReturnHome> returns_;
  size_t hand_return_ = 0;  // its row in returns_: its home is where it was let go
};
