// The finishing screens: the player puts the stencil she made on the drawing
// screen onto the girl's body part. She drags the design's thumbnail onto
// the pulsing marker, rubs it in with the towel until the outline shows,
// goes over the outline's dots one by one with the tattoo machine, then
// colours the design part by part (a part button, then a colour box). When
// every part has its target colour, Next slides in and leads through the
// salon loading screen back to the body-part menu.
//
// TAtooPartFinalAnimal, TAtooPartFinalButterfly, TAtooPartFinalDoll,
// TAtooPartFinalFish and TAtooPartFinalFlower are this one code with a
// FinishingData table each (finishing_animal.cpp, finishing_butterfly.cpp,
// finishing_doll.cpp, finishing_fish.cpp, finishing_flower.cpp).
//
// Shape of the screen:
//   - Flow is one int `step_no` (finishing_step below); a value no handler
//     answers is busy, and only the navigation buttons and the back key
//     work then.
//   - Opacity as state: the outline's opacity counts the rubbing moves up to
//     kOutlineFull; a tattoo part's tag is COLOURED_TAG once it has been
//     coloured (its opacity rests at kColouredOpacity then).
//   - Numbered nodes sit in arrays indexed from 1, element 0 empty.
//   - Navigation (Next, More, home, back key), timed sounds, bursts, the
//     rubbing-loop marker and the bar come from PlayScreen.
#pragma once

#include <array>
#include <vector>

#include "engine/leaf.h"
#include "engine/node.h"
#include "game/app/DesignLayout.h"
#include "game/play/PlayScreen.h"

// What differs between the finishing screens of the design families.
struct FinishingData {
  struct Part {
    engine::Vec2 at;  // centre, in the outline picture's own space
    int z;            // local z among the outline's children; 0: none set
  };
  struct Design {
    float progress_step;               // percent per part that has its target colour
    float part_scale;                  // × s when the parts join the outline
    std::vector<Place> boxes;          // colour box k at boxes[k - 1]
    std::vector<Place> buttons;        // part button i (one per part)
    std::vector<Part> parts;           // tattoo part i
    std::vector<int> z_order{};        // the parts whose z is set, in the order it is set
    std::vector<engine::Color3> palette;  // colour of box k at palette[k - 1]
    std::vector<int> targets;          // the box whose colour part i must take
  };
  // One design on one body part.
  struct Placement {
    Place landing;                     // body_target: where the thumbnail lands
    std::vector<engine::Vec2> dots;    // the tattoo machine's dots, in inking order
  };
  struct BodyPart {
    Place outline;                     // the outline's place; the marker stands there too
    std::array<Placement, 5> designs;  // Select_Tatoo 1-5
  };

  // The screen's own places (design units). The defaults are the animal,
  // doll and butterfly screens' whole-number values; the fish and flower
  // screens give theirs as they stand (finishing_kit::kFishFlowerPoints).
  struct Points {
    Place cover{306, 493.07f};   // the cover particles
    Place body{386, 552};        // the body picture
    Place bar_start{1500, 962};  // the bar frame, off the right edge
    Place bar_in{458, 962};
    Place bar_away{1500, 885};
    Place fill_in_frame{188, 32};  // the fill, in the frame's own space
    Place thumb_start{-500, 203};
    Place thumb_rest{174, 176};  // where the thumbnail's slide ends: its home
    Place card_start{-400, 838};
    Place card_point{96.712639f, 301};  // where the hint card rests while colouring
    Place towel_start{1200, 65};
    Place towel_rest{267, 65};
    Place needle_start{1200, 65};
    Place needle_rest{585, 65};
    Place home{61, 940};
    Place more{180, 940};
    Place next_start{1200, 925};
    Place next_in{600, 932.06f};
    Place opening_burst{533, 503};  // the sparkle as the colouring opens
    // The hint gestures' start points.
    Place thumb_hint{215, 155};
    Place towel_hint{261, 70};
    Place needle_hint{533, 40};
  };

  // Picture patterns; "%d" is the design, then (where there are two) the
  // box, button or part number.
  const char* outline_pattern;
  const char* thumb_pattern;
  const char* hint_card_pattern;
  const char* box_pattern;
  const char* button_pattern;
  const char* part_pattern;
  float kit_scale;  // × s: what the boxes and buttons grow to when the colouring opens
  std::array<Design, 5> designs;       // Select_Tatoo 1-5
  std::array<BodyPart, 4> body_parts;  // Select_bodyPart 1-4
  Points points{};
  // The end-of-tool sparkles leave when done (fish, flower) or stay, empty.
  bool sparkles_remove_themselves = false;
};

extern const FinishingData kAnimalFinishing;
extern const FinishingData kButterflyFinishing;
extern const FinishingData kDollFinishing;
extern const FinishingData kFishFinishing;
extern const FinishingData kFlowerFinishing;

// Values of step_no. The numbers are the screen's protocol: tests and
// call-backs store them. Waiting values are answered by touch began, held
// values by touch moved and ended; the others are busy.
namespace finishing_step {
inline constexpr int kThumbWaits = 0;       // the thumbnail waits beside the body
inline constexpr int kThumbHeld = 1;        // the thumbnail follows the finger
inline constexpr int kThumbLanded = 2;      // busy: 0.3 s
inline constexpr int kTowelWaits = 3;
inline constexpr int kRubbing = 4;          // towel in hand
inline constexpr int kRubbed = 5;           // busy
inline constexpr int kTowelGoesHome = 6;    // busy: 0.5 s
inline constexpr int kNeedleWaits = 7;
inline constexpr int kInking = 8;           // tattoo machine in hand
inline constexpr int kInked = 9;            // busy
inline constexpr int kNeedleGoesHome = 10;  // busy: 0.5 s
inline constexpr int kToolsLeave = 11;      // busy: 0.9 s
inline constexpr int kCardComes = 12;       // busy: 1 s
inline constexpr int kColouring = 13;
inline constexpr int kFinished = 16;        // only the navigation buttons answer
}  // namespace finishing_step

class FinishingScreen : public play::PlayScreen {
 public:
  static constexpr int kDotSlots = 50;   // trace_dots 1-50
  static constexpr int kPartSlots = 49;  // parts, buttons and boxes 1-49
  static constexpr int COLOURED_TAG = 0;     // a part's tag once it has been coloured
  static constexpr int kOutlineFull = 245;   // rubbing moves that bring the outline in
  static constexpr int kColouredOpacity = 253;
  static constexpr int kDimmedOpacity = 40;  // the other parts while one is chosen

  explicit FinishingScreen(const FinishingData& data) : data_(data) {}

  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  // (step_no, the bar and navigation come from PlayScreen.)
  bool init() override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;

  // Loops the hint hand's gesture for the waiting step; restarts it from its
  // start on every call. The argument is unused.
  void HandIndicator(float);
  // Ends the phase that step_no names (2, 5, 6, 9, 10, 11, 12); other values
  // do nothing. The argument is unused.
  void toolCompleted(float);
  // One of eight praise voices, random & 7 (hides the salon screens' seven).
  void setRandom_Sound(float);
  // Tints the selected part with the selected box's colour, praises, and
  // runs tatoodone. The argument is unused.
  void ColorDone(float);
  // Marks the selected part coloured, counts it in or out of the bar, and
  // finishes the screen once every part has its target colour.
  void tatoodone(float);

  // The play state a dump lists after PlayScreen's.
  int selected_part = 0;    // 0: none chosen yet
  int selected_colour = 0;  // 0: a box may be picked; 5 from the finish on
  int part_count = 0;       // tattoo parts (= part buttons)
  int box_count = 0;
  int dot_index = 1;       // the dot to ink next; 0 once all are inked
  int dot_count = 0;       // dots + 1
  int box_hint_shown = 0;  // 1 once the hand has pointed at colour box 1

  // ---- the project's own -------------------------------------------------------
  void list_state(PlayState& state) const override;
  const FinishingData& data() const { return data_; }
  // The design and body part shown (Select_Tatoo and Select_bodyPart when
  // the screen opened; 1 where that was out of range).
  int design() const { return design_; }
  int body_part() const { return body_part_; }

  // ---- nodes (non-owning; the layer owns them) ------------------------------
  engine::Sprite* backdrop = nullptr;
  engine::ParticleSystem* cover_particles = nullptr;
  engine::ParticleSystem* needle_sparks = nullptr;
  std::array<engine::Sprite*, 5> body_pictures{};   // only the shown body part's entry
  std::array<engine::Sprite*, 6> design_outline{};  // only the shown design's entry
  std::array<engine::Sprite*, 6> transfer_thumb{};
  std::array<engine::Sprite*, 6> hint_card{};
  engine::Sprite* target_marker = nullptr;
  engine::Sprite* towel_button = nullptr;
  engine::Sprite* towel = nullptr;  // the towel in hand
  engine::ParticleSystem* towel_sparkle = nullptr;
  std::array<engine::Sprite*, kDotSlots + 1> trace_dots{};
  engine::Sprite* needle_button = nullptr;
  engine::Sprite* needle = nullptr;  // the tattoo machine in hand
  std::array<engine::Sprite*, kPartSlots + 1> part_buttons{};
  std::array<engine::Sprite*, kPartSlots + 1> colour_boxes{};
  std::array<engine::Sprite*, kPartSlots + 1> tattoo_parts{};  // children of the outline
  engine::ParticleSystem* finish_sparkle = nullptr;  // the latest burst (not read after it ends)

  // ---- state ------------------------------------------------------------------
  float progress_step = 0;
  std::array<int, kPartSlots + 1> part_matches{};  // 1 while part i has its target colour
  engine::Vec2 body_target;      // where the thumbnail lands
  engine::Vec2 hint_card_point;  // where the hint card rests while colouring
  bool thumb_was_held = false;   // from then on an action on the thumbnail is its flight back

 private:
  void on_step_touch(engine::Vec2 point) override;
  void build_scene();
  void build_kit();
  void place_on_body();
  void pick_tool(engine::Sprite* button, engine::Sprite* tool, int step);
  // The tool flies home in `seconds` turning once and hides; its button
  // shows after the same time and then runs `then`.
  void tool_return(engine::Sprite* tool, engine::Sprite* button, float seconds,
                   std::function<void()> then);
  void move_thumb(engine::Vec2 p);
  void rub(engine::Vec2 p);
  void ink(engine::Vec2 p);
  void choose_part(engine::Vec2 p);
  void choose_colour(engine::Vec2 p);
  void finish();
  void gesture(engine::Vec2 from, engine::Vec2 to);
  // A phase is done: the jump sound, a praise and a sparkle at the outline.
  void cheer();
  // The ends of the phases toolCompleted answers, in step order.
  void complete_landing();
  void complete_rubbing();
  void complete_towel_home();
  void complete_inking();
  void complete_needle_home();
  void complete_tools_leave();
  void complete_card();
  // The next tool's button slides into the row; the hand points at it then.
  // Caught on the way, it lands at once (PlayScreen::take_up).
  void offer(engine::Sprite* button, Place rest);
  void bar_in();
  void bar_out();
  void press(engine::Node* item);
  bool is_coloured(int part) const;
  engine::Sprite* outline() const { return design_outline[design_]; }
  engine::Sprite* thumb() const { return transfer_thumb[design_]; }
  const FinishingData::Design& kit() const { return data_.designs[design_ - 1]; }
  const FinishingData::Points& pt() const { return data_.points; }

  const FinishingData& data_;
  int design_ = 1;
  int body_part_ = 1;
};
