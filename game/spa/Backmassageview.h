// The back massage, third screen of the spa chain: five products go onto
// the girl's back one after another (a cream tube, a bottle filled in the
// beaker pop-up, a bottle filled in the bottle pop-up, the P brush and the
// G brush), each worked in by four passes of the massage slider along her
// spine; after the twentieth pass the finale shows Next, which leads on to
// the spa loading screen with LEVELNO 3.
//
// Files: Backmassageview.cpp (frame, scene, touch dispatch), massage_data.cpp
// (the tables), massage_steps.cpp (products and follow-ups), massage_slider.cpp
// (slider, passes, stage ends), massage_popups.cpp (the two mixing pop-ups),
// massage_common.h.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/spa/SpaScreen.h"

class Backmassageview : public spa::SpaScreen {
 public:
  SCREEN_CLASS(Backmassageview)
  Backmassageview();

  // Ready values of step_no; the values between are busy. A massage pass
  // runs on the pass's own value, which only the slider answers.
  enum Step : int {
    kCreamTube = 1,
    kStage1 = 3,            // passes 3..6, stage end 7
    kOpenBeaker = 8,
    kOil = 10, kPinkLiquid = 12, kSpoonButton = 14, kSpoonStir = 16,
    kBeakerPour = 20, kFirstCap = 22, kBeakerClose = 23,
    kPinkBottle = 24,
    kStage2 = 26,           // passes 26..29, end 30
    kOpenBottle = 31,
    kLiquid1 = 32, kLiquid2 = 34, kLiquid3 = 36, kStickStir = 38,
    kSecondCap = 40, kBottleClose = 41,
    kYellowBottle = 42,
    kStage3 = 44,           // passes 44..47, end 48
    kPBrushDip = 49, kPBrushRub = 51,
    kStage4 = 53,           // passes 53..56, end 57
    kGBrushDip = 58, kGBrushRub = 60,
    kStage5 = 62,           // passes 62..65, end 66
    kFinaleShown = 67,
  };
  // Busy values are computed (ready + 1, a brush's dip + 2, a stage's passes
  // first_pass + 0..4); these keep them off the next ready value.
  static_assert(spa::busy_values_free({kCreamTube, kStage1}));
  static_assert(spa::busy_values_free({kOil, kPinkLiquid, kSpoonButton, kSpoonStir, kBeakerPour, kFirstCap}));
  static_assert(kSpoonStir + 2 < kBeakerPour);
  static_assert(spa::busy_values_free({kPinkBottle, kStage2}));
  static_assert(spa::busy_values_free({kLiquid1, kLiquid2, kLiquid3, kStickStir, kSecondCap}));
  static_assert(spa::busy_values_free({kYellowBottle, kStage3}));
  static_assert(kPBrushDip + 2 == kPBrushRub && kGBrushDip + 2 == kGBrushRub);
  static_assert(kPBrushRub + 1 < kStage4 && kGBrushRub + 1 < kStage5);
  static_assert(kStage1 + 4 < kOpenBeaker && kStage2 + 4 < kOpenBottle && kStage3 + 4 < kPBrushDip &&
                kStage4 + 4 < kGBrushDip && kStage5 + 4 < kFinaleShown);
  // A stage's passes: the first kPassesIn work the product in, the rest work
  // it away.
  static constexpr int kPasses = 4, kPassesIn = 2;
  // The stirred beaker's mixture rises from 0 to this, 2 a stir.
  static constexpr int kBeakerMixed = 250;
  // handaction values beyond the gestures.
  static constexpr int kResetMassage = 101;  // every spot 255, hands hidden and home
  static constexpr int kBeakerDone = 102;    // the stirred beaker moves aside
  static constexpr int kFinale = 105;
  // A potion bottle's own states, its opacity at rest: empty, a touch opens
  // its pop-up, and it comes back from there filled; then it is carried to
  // its pour point and is used up.
  static constexpr int kBottleEmpty = OPACITY_FREE;
  static constexpr int kBottleFilled = 254;   // waits to be carried
  static constexpr int kBottleCarried = 253;  // a release sends it home, filled again
  static constexpr int kBottleUsed = 252;
  // slider_state
  static constexpr int kSliderIdle = 0, kSliderArmed = 1, kPassDone = 2;
  // The spoon button's picture name starts with the byte 0x10 (17 bytes in
  // all); the package file is looked up under exactly that name.
  static constexpr const char* kSpoonButtonPicture = "\x10" "Spoon_Button.png";

  // Hint gestures: handaction(n) shows gestures[n - 1].
  enum Hint : int {
    kTubeOntoBack = 1,         // the tube onto the back
    kSlideKnob = 2,            // the slider knob
    kTapBottle = 3,            // tap a bottle on the tray
    kIngredientIntoPopup = 4,  // an ingredient into the pop-up
    kBeakerIntoPopup = 5,      // the beaker
    kCapOn = 6,                // a cap
    kBottleOntoBack = 7,       // a filled bottle onto the back
    kStirWithStick = 8,        // stirring with the stick
    kBrushIntoCream = 9,       // a brush into its cream
    kBrushOntoBack = 10,       // a loaded brush on the back
  };
  // ---- values -------------------------------------------------------------
  int slider_state = kSliderIdle;
  void list_state(PlayState& state) const override;
  void list_probes(std::vector<const engine::Node*>& probes) const override;
  int tube_sound_id = 0, mix_sound_id = 0, slider_sound_id = 0, pour_sound_id = 0,
      brush_sound_id = 0;

  // ---- back and massage ---------------------------------------------------
  engine::Sprite *background = nullptr, *girl_body = nullptr, *eye_blink = nullptr,
                 *blanket = nullptr;
  std::array<engine::Sprite*, 5> spine_spots{};
  engine::Sprite* massage_probe = nullptr;
  // "Hand_02.png" .. "Hand_05.png", then "Hand_06.png".
  std::array<engine::Sprite*, 5> massage_hands{};
  engine::Layer* massage_slider = nullptr;
  engine::Sprite *slider_bar = nullptr, *slider_knob = nullptr;

  // ---- products -----------------------------------------------------------
  engine::Sprite *body_cream = nullptr, *cream_mask = nullptr, *pink_potion_mask = nullptr,
                 *yellow_potion_mask = nullptr, *p_cream_mask = nullptr, *g_cream_mask = nullptr;
  engine::Sprite *cream_tube = nullptr, *cream_tube_in_hand = nullptr, *tube_cream_blob = nullptr;
  engine::Sprite *potion_bottle_1 = nullptr, *pour_bottle_1 = nullptr;
  engine::Sprite *potion_bottle_2 = nullptr, *pour_bottle_2 = nullptr, *yellow_on_body = nullptr;
  std::array<engine::Sprite*, 3> pink_drops{}, yellow_drops{};
  engine::Sprite *p_brush = nullptr, *p_cream = nullptr, *p_brush_loaded = nullptr;
  engine::Sprite *g_brush = nullptr, *g_cream = nullptr, *g_brush_loaded = nullptr;

  // ---- mixing pop-ups -----------------------------------------------------
  engine::Layer *beaker_popup = nullptr, *bottle_popup = nullptr, *filling_layer = nullptr;
  std::array<engine::Sprite*, 2> popup_dim{}, popup_frame{};  // [0] beaker, [1] bottle
  engine::Sprite *beaker_close = nullptr, *beaker_back = nullptr, *oil_in_beaker = nullptr,
                 *pink_in_beaker = nullptr, *beaker_mix = nullptr, *beaker_mouth = nullptr,
                 *oil_pour = nullptr, *oil_stream = nullptr, *pink_pour = nullptr,
                 *spoon = nullptr, *beaker_pour = nullptr, *beaker_stream = nullptr,
                 *beaker_front = nullptr;
  std::array<engine::Sprite*, 3> beaker_drops{};
  engine::Sprite *bottle_close = nullptr, *base_liquid = nullptr, *swirl = nullptr,
                 *white_liquid = nullptr, *yellow_liquid = nullptr, *bottle_back = nullptr,
                 *stick = nullptr, *bottle_front = nullptr, *second_cap = nullptr;
  std::array<engine::Sprite*, 3> liquid_pours{};
  std::array<std::array<engine::Sprite*, 3>, 3> liquid_drops{};  // [pour][drop]
  engine::Sprite *bottle_liquid = nullptr, *filling_bottle = nullptr, *first_cap = nullptr;
  engine::Sprite *oil_button = nullptr, *pink_button = nullptr, *spoon_button = nullptr;
  std::array<engine::Sprite*, 3> liquid_buttons{};

  // ---- timed members (the argument is ignored) -----------------------------
  void sliderbar_Come(float);
  void sliderbar_go(float);
  void randromparticle(float);

 protected:
  void build_scene() override;
  void start_play() override;
  void step_began() override;
  void step_moved() override;
  void step_ended() override;
  void followup(int n) override;

 private:
  // One massage stage: the product's mask, what it left on the back, and
  // its passes' step values (first_pass .. first_pass + 3, end + 4).
  struct Stage {
    int first_pass = 0;
    engine::Sprite* mask = nullptr;
    std::vector<engine::Sprite*> worn{};       // each loses 1 per hit
    int last_hand = 0;                         // massage_hands index of pass 4's hand
    std::vector<engine::Node*> next_tools{};   // slide in with the tray 2 s after the end
    int next_ready = 0;                        // step_no 2 s after the end
    int next_hint = 0;                         // handaction 3 s after the end
  };
  // A touch-began block: the pick-up, then what the block does besides.
  struct Began {
    spa::PickUp pick{};
    std::function<void()> then{};
  };
  // A drop pour of the pop-ups: a button onto its box, three drops fall.
  struct Pour {
    int step = 0;
    engine::Sprite* tool = nullptr;
    engine::Sprite* target = nullptr;          // the box the button is dropped on
    engine::Sprite* tilted = nullptr;          // shown while pouring
    std::array<engine::Sprite*, 3> drops{};
    engine::Vec2 drops_from{};                 // design point; they fall 200 px
    std::function<void()> liquid{};            // the liquid coming in over 4 s
    engine::Vec2 burst_at{};                   // design point
    engine::Node* next_tool = nullptr;         // slides in at 5 s (null: the stick shows at 5.5 s)
    int next_ready = 0;
    int hint = 0;
  };

  // `s`, hidden or at opacity 0, for building in one line.
  static engine::Sprite* hide(engine::Sprite* s);
  static engine::Sprite* clear(engine::Sprite* s);

  void build_back();
  void build_products();
  void build_beaker_popup();
  void build_bottle_popup();
  void make_tables();

  // Slider (massage_slider.cpp).
  const Stage* stage_of(int step) const;
  bool knob_began();
  void knob_moved();
  void knob_ended();
  void pass_finished();
  void stage_end(const Stage& stage);
  // The slider and bar in and the first hand shown at `seconds`; the stage's
  // first pass armed half a second later.
  void arm_stage(float seconds, int first_pass);

  // Products (massage_steps.cpp).
  void move_cream_tube();
  // Carried to its pour point: dragged, not flying home.
  bool is_carried(const engine::Sprite* bottle) const { return rests_at(bottle, kBottleCarried); }
  void move_bottle(engine::Sprite* bottle);
  void move_brush_dip(engine::Sprite* brush, engine::Sprite* pot, engine::Sprite* loaded);

  // Pop-ups (massage_popups.cpp).
  void popup_moved();
  void popup_ended();
  void open_popup(engine::Layer* popup, engine::Sprite* first_tool, int ready);
  void oil_poured();
  void drops_poured(const Pour& p);
  void stir_spoon();
  void stir_stick();
  void beaker_done();
  void beaker_poured();
  void move_cap(engine::Sprite* cap, engine::Sprite* close, int capped);
  void close_popup(engine::Layer* popup, engine::Sprite* bottle, const char* filled_picture,
                   int ready);
  void let_go_stirrer(engine::Sprite* stirrer);

  void slide_in(engine::Node* tool, float at_seconds, float move_seconds);
  void burst_at(float seconds, const spa::Burst& b, engine::Vec2 raw_at);

  std::vector<Stage> stages_;
  std::vector<Began> began_;
  std::vector<Pour> pours_;
  std::vector<spa::ReturnHome> returns_;
};
