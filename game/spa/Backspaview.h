// The back spa, second link of the spa chain: the girl lies on her front and
// the player steams her back, drips and massages in a cleanser, mixes a
// resurfacing mask in a pop-up bowl, brushes it on, sets it by hand and
// wipes it off, zaps ten acne spots with a laser, mixes and brushes on a clay
// mask, sets it, showers it off and dries the back, lays four hot stones
// (then a clock wait), and finishes with a lotion (massage, towel) and an
// emulsion (massage). Next leads on to the spa loading screen with LEVELNO 2.
// Files: Backspaview.cpp (frame, scene, touch dispatch), backspa_data.cpp
// (the tables), backspa_steps.cpp (touch work and follow-ups),
// backspa_common.h.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/spa/SpaScreen.h"

class Backspaview : public spa::SpaScreen {
 public:
  SCREEN_CLASS(Backspaview)
  Backspaview();

  // Ready values of step_no (what the player is waiting to do). A busy value
  // is its ready value + 1 unless the table below says otherwise.
  enum Step : int {
    kSteamButton = 1,   // drag the steam button onto the steamer
    kSteamer = 2,       // pass the steamer over the back
    kCleanser = 4,      // drag the cleanser bottle over the back
    kCleanserRub = 6,   // massage the cleanser in
    kMaskBowl = 8,      // tap the bowl: the resurfacing-mask pop-up opens
    kMaskPowder = 9, kMaskWater = 11, kPinkLiquid = 13,  // into the bowl
    kMaskSpoonIn = 15,  // the spoon into the bowl (no busy value)
    kMaskStir = 16,     // stir; busy 17
    kMaskClose = 18,    // Close
    kMaskBrushDip = 19, kMaskBrush = 21, kMaskRub = 23, kMaskTowel = 25,
    kAcne = 27,         // ten spots, one per pick-up
    kClayBowl = 29,     // tap the clay bowl: the clay pop-up opens
    kClayPowder = 30, kClayWater = 32,
    kClaySpoonIn = 34,  // no busy value
    kClayStir = 35,     // busy 36 (37 is never used)
    kClayClose = 38,
    kClayBrushDip = 39, kClayBrush = 41, kClayRub = 43, kShower = 45, kDropsTowel = 47,
    kStones = 49,       // four stones; stays 49 while each one lands
    kLotion = 50,       // also the value through the clock wait
    kLotionRub = 52, kLotionTowel = 54, kEmulsion = 56, kEmulsionRub = 58,
    kFinale = 59,       // only the navigation buttons answer
  };
  static_assert(spa::busy_values_free({kSteamer, kCleanser, kCleanserRub, kMaskBowl}));
  static_assert(spa::busy_values_free({kMaskPowder, kMaskWater, kPinkLiquid, kMaskSpoonIn}));
  static_assert(spa::busy_values_free({kMaskStir, kMaskClose}));
  static_assert(spa::busy_values_free({kMaskBrushDip, kMaskBrush, kMaskRub, kMaskTowel, kAcne, kClayBowl}));
  static_assert(spa::busy_values_free({kClayPowder, kClayWater, kClaySpoonIn}));
  static_assert(spa::busy_values_free({kClayStir, kClayClose}));
  static_assert(spa::busy_values_free({kClayBrushDip, kClayBrush, kClayRub, kShower, kDropsTowel, kStones}));
  static_assert(spa::busy_values_free({kLotion, kLotionRub, kLotionTowel, kEmulsion, kEmulsionRub}));
  static_assert(kEmulsionRub + 1 == kFinale);  // the last rub's busy value is the end
  // Hint gestures: handaction(n) shows gestures[n - 1].
  enum Hint : int {
    kSteamOntoSteamer = 1,  // the steam button onto the steamer
    kSteamerAlongBack = 2,  // steamer and hand along the back
    kBottleOntoBack = 3,    // a bottle from the tray to the back
    kTapMaskBowl = 4,       // tap a mask bowl
    kIntoPopupBowl = 5,     // a pop-up tool into the bowl
    kBrushIntoBowl = 6,     // a brush button into its bowl
    kTrayOntoBack = 7,      // a tool from the tray over the back
  };
  // handaction values past the gestures.
  enum Followup : int { kStonesCheck = 102, kClockWait = 103, kLotionArrives = 104, kFinaleNow = 105 };

  static constexpr int kAcneSpots = 10, kStonePlaces = 4;

  // ---- values -------------------------------------------------------------
  int acne_count = 0;   // spots zapped; kAcneSpots + 1 once the last is done
  int stone_count = 0;  // stones laid; kStonePlaces + 1 once the check has seen the last
  void list_state(PlayState& state) const override;
  void list_probes(std::vector<const engine::Node*>& probes) const override;
  int steam_sound_id = 0, pour_sound_id = 0, mix_sound_id = 0, brush_sound_id = 0,
      towel_sound_id = 0, powder_sound_id = 0, laser_sound_id = 0, shower_sound_id = 0,
      massage_sound_id = 0;

  // ---- the girl and what lies on her back ------------------------------------
  engine::Sprite *backdrop = nullptr, *girl_body = nullptr, *eye_blink = nullptr,
                 *blanket = nullptr;
  engine::Sprite* steam_overlay = nullptr;  // never shown; its opacity counts the steam
  engine::Sprite *cleanser_mask = nullptr, *resurfacing_mask = nullptr, *clay_mask = nullptr,
                 *lotion_mask = nullptr, *clay_mask_set = nullptr,
                 *resurfacing_mask_set = nullptr, *emulsion_mask = nullptr;
  std::array<engine::Sprite*, kAcneSpots> acne_spots{}, target_marker{};
  std::array<engine::Sprite*, 5> water_drops{};
  std::array<engine::Sprite*, kStonePlaces> stone_hints{}, placed_stones{};

  // ---- tools on the tray and in the hand ---------------------------------------
  engine::ParticleSystem *steam_particles = nullptr, *shower_particles = nullptr;
  engine::Sprite *steam_button = nullptr, *steamer = nullptr, *steamer_tip = nullptr;
  engine::Sprite *cleanser_button = nullptr, *cleanser_bottle = nullptr,
                 *lotion_button = nullptr, *lotion_bottle = nullptr,
                 *emulsion_button = nullptr, *emulsion_bottle = nullptr;
  std::array<engine::Sprite*, 3> cleanser_drops{}, lotion_drops{}, emulsion_drops{};
  engine::Sprite *towel_button_1 = nullptr, *towel_1 = nullptr, *towel_button_2 = nullptr,
                 *towel_2 = nullptr, *towel_button_3 = nullptr, *towel_3 = nullptr;
  engine::Sprite *acne_remover_button = nullptr, *acne_remover = nullptr;
  engine::Sprite *mask_bowl_1 = nullptr, *mask_bowl_2 = nullptr;
  engine::Sprite *mask_brush_button = nullptr, *mask_brush = nullptr,
                 *clay_brush_button = nullptr, *clay_brush = nullptr;
  engine::Sprite *shower_button = nullptr, *shower = nullptr;
  engine::Sprite *stone_button = nullptr, *stone = nullptr;
  engine::Sprite *massage_hand = nullptr, *hand_tip = nullptr;

  // ---- the resurfacing-mask pop-up (children of mix_popup_1) and its tools ---
  engine::Layer* mix_popup_1 = nullptr;
  engine::Sprite *popup_1_backdrop = nullptr, *popup_1_panel = nullptr,
                 *popup_1_close = nullptr, *bowl_back_1 = nullptr, *powder_in_bowl = nullptr,
                 *water_in_bowl_1 = nullptr, *pink_liquid_in_bowl = nullptr,
                 *resurfacing_mix = nullptr, *bowl_front_1 = nullptr, *bowl_probe_1 = nullptr;
  engine::Sprite *mask_powder_button = nullptr, *mask_powder_fall = nullptr,
                 *water_bottle_1_button = nullptr, *water_bottle_1_pour = nullptr,
                 *pink_bottle_button = nullptr, *pink_bottle_pour = nullptr,
                 *spoon_1_button = nullptr, *spoon_1 = nullptr;

  // ---- the clay-mask pop-up (children of mix_popup_2) and its tools ----------
  engine::Layer* mix_popup_2 = nullptr;
  engine::Sprite *popup_2_backdrop = nullptr, *popup_2_panel = nullptr,
                 *popup_2_close = nullptr, *bowl_back_2 = nullptr,
                 *clay_powder_in_bowl = nullptr, *water_in_bowl_2 = nullptr, *clay_mix = nullptr,
                 *bowl_front_2 = nullptr, *bowl_probe_2 = nullptr;
  engine::Sprite *clay_powder_button = nullptr, *clay_powder_fall = nullptr,
                 *water_bottle_2_button = nullptr, *water_bottle_2_pour = nullptr,
                 *spoon_2_button = nullptr, *spoon_2 = nullptr;

  // The machinery's nodes under this screen's names.
  engine::Sprite*& progress_bar = bar_frame;
  engine::ProgressBar*& progress_fill = bar;
  engine::Sprite*& clock_body = clock_face;
  engine::Sprite*& clock_big_hand = clock_hand_big;
  engine::Sprite*& clock_small_hand = clock_hand_small;
  engine::Sprite*& icon_frame = ad_frame;
  engine::Handle<engine::ParticleSystem>& finale_burst = finale_particle;

  // Where the remover rests while it zaps acne spot k (design points).
  static const std::array<engine::Vec2, kAcneSpots> zap_points;

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  // One ingredient of a mixing pop-up: dragged from its place to the bowl.
  struct Ingredient {
    int step = 0;
    engine::Sprite* button = nullptr;
    engine::Vec2 place{};               // design point in the pop-up
    engine::Sprite* pour = nullptr;     // plays its frames over the bowl
    std::vector<std::string> frames{};
    engine::Sprite* content = nullptr;  // scales up in the bowl
    engine::Sprite* probe = nullptr;    // the bowl's target box
    int* loop_id = nullptr;
    engine::Sprite* next_button = nullptr;
    int next_ready = 0;
  };
  // One mixing pop-up, from the tap on its bowl to its Close button.
  struct MixPopup {
    int open_step = 0, first_step = 0, spoon_step = 0, stir_step = 0, stir_busy = 0,
        close_step = 0, brush_step = 0;
    engine::Sprite* bowl = nullptr;         // on the tray
    engine::Layer* layer = nullptr;
    engine::Sprite* first_button = nullptr;
    engine::Sprite* spoon_button = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* probe = nullptr;
    engine::Sprite* counter = nullptr;      // its opacity counts the stirring
    engine::Sprite* mix = nullptr;
    std::vector<std::pair<int, const char*>> mix_frames{};  // counter value, picture
    const char* mixed_picture = nullptr;
    engine::Sprite* close = nullptr;
    const char* bowl_mixed = nullptr;       // the tray bowl's picture once closed
    engine::Sprite* brush_button = nullptr;
  };
  // A bottle dragged over the back drips three drops (cleanser, lotion, emulsion).
  struct Bottle {
    int step = 0;
    engine::Sprite* button = nullptr;
    engine::Sprite* bottle = nullptr;
    std::array<engine::Sprite*, 3>* drops = nullptr;
    int next_ready = 0;
  };
  // A brush button dipped into its bowl on the tray loads the brush.
  struct Dip {
    int step = 0;
    engine::Sprite* button = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* brush = nullptr;
    int next_ready = 0;
  };
  struct MoveBlock {
    int step = 0;
    void (Backspaview::*work)() = nullptr;
  };

  // Places that both the scene and the steps use (design points).
  static constexpr engine::Vec2 kBottlePlace{115.199341f, 347.943756f};  // on the tray
  static constexpr engine::Vec2 kBrushRest{139.19928f, 370.478973f};     // a loaded brush
  static constexpr engine::Vec2 kSpoonPlace{326.39917f, 610.253479f};    // in the bowl

  void build_body();
  void build_back_tools();
  void build_mask_popup();
  void build_clay_popup();
  void build_late_tools();
  void make_tables();
  engine::Sprite* hidden(const std::string& picture, engine::Vec2 design,
                         engine::Node* parent = nullptr);
  engine::Sprite* parked_right(const std::string& picture, engine::Vec2 place);
  engine::Vec2 design_of(engine::Vec2 layer_point) const;

  // Touch work (backspa_steps.cpp).
  void move_steam_button();
  void move_steamer();
  void move_bottle();
  void place_hand();  // the massage hand on its line down the spine
  void move_brush_dip();
  void move_acne();
  void move_ingredient();
  void move_spoon_in();
  void move_stir();
  void move_stone();
  void open_popup(const MixPopup& p);
  void close_popup(const MixPopup& p);
  void release_hand();
  void release_spoon(engine::Sprite* spoon);
  void zap(int k);
  void stones_check();
  void lotion_arrives();
  const MixPopup* popup_at(int step) const;

  std::vector<spa::PickUp> pick_ups_;
  // Touch ended: every held tool goes home, tested in this order.
  std::vector<std::function<void()>> releases_;
  std::vector<MoveBlock> move_blocks_;    // in descending step order
  std::vector<Ingredient> ingredients_;
  std::vector<MixPopup> popups_;
  std::vector<Bottle> bottles_;
  std::vector<Dip> dips_;
};
