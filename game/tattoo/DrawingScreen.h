// The drawing screens: the player makes the stencil of the tattoo design
// she picked. She drags the paper from the tool box onto the work area,
// joins the design's dots in order with the pencil and comes back to dot 1,
// cuts the paper's border away in four strips with the scissors (the first
// cut dragged, the other three tapped), and rubs glue over the design. Then
// Next slides in and opens the category's finishing screen.
//
// Tatoo_Draw_Animal, Tatoo_Draw_Butterfly, Tatoo_Draw_Doll, Tatoo_Draw_Fish
// and Tatoo_Draw_Flower are this one code with a DrawingData table each
// (drawing_data.cpp).
//
// Shape of the screen:
//   - Flow is one int `step_no` (drawing_step below); a value no handler
//     answers is busy. Tracing has its own `trace_state`, cutting its
//     `cut_count`.
//   - Opacity as state: a trace dot is DOT_PENDING, DOT_TARGET or
//     DOT_REACHED; `scissors` is free until the first cut ends, held (parked)
//     after a cut; `glue_layer`'s opacity counts the glue moves up to 245.
//   - Numbered nodes sit in arrays indexed from 1, element 0 empty.
//   - Navigation (More, home, Next, back key), the bar, bursts and timed
//     sounds come from play::PlayScreen, with the drawing screens' own
//     navigation order and bar as its parameters.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/action.h"
#include "engine/leaf.h"
#include "engine/node.h"
#include "game/app/DesignLayout.h"
#include "game/play/PlayScreen.h"

// What differs between the five drawing screens.
struct DrawingData {
  struct Design {
    Place at;                        // the design picture
    float scale;                     // × the layout's uniform scale
    std::vector<engine::Vec2> dots;  // design points, tracing order from dot 1
  };
  struct Cut {
    engine::Vec2 from, to;  // the scissors' path, design points
  };
  struct Gesture {
    engine::Vec2 from, to;  // the hint hand's loop, design points
  };

  const char* design_pattern;    // "%d" is the design's number
  std::array<Design, 5> designs;  // Select_Tatoo 1-5
  Place paper_landing;
  float paper_landing_scale;
  float strip_scale;
  float strip_start_percentage;  // 100: the border shows before the paper is laid
  float glue_scale;
  engine::Vec2 cut_start;        // cut_start_marker, placed when the scissors are picked up
  std::array<Cut, 4> cuts;
  std::array<Gesture, 4> scissor_hints;  // by cut_count
  const char* next_screen;               // the category's finishing screen
};

extern const DrawingData kAnimalDrawing;
extern const DrawingData kButterflyDrawing;
extern const DrawingData kDollDrawing;
extern const DrawingData kFishDrawing;
extern const DrawingData kFlowerDrawing;

// Values of step_no. The numbers are the screen's protocol: tests and
// call-backs store them. Waiting values are answered by touch began, held
// values by touch moved and ended; the others are busy.
namespace drawing_step {
inline constexpr int kPaperWaits = 0;     // the paper waits in the box
inline constexpr int kPaperHeld = 1;      // the paper follows the finger
inline constexpr int kPaperLands = 2;     // busy: the paper lands (1 s)
inline constexpr int kPencilWaits = 3;
inline constexpr int kTracing = 4;        // pencil in hand
inline constexpr int kOutlineClosed = 5;  // busy: 0.1 s
inline constexpr int kScissorsWait = 6;   // in the box, or parked after a cut
inline constexpr int kScissorsHeld = 7;   // dragged to the first cut's start
inline constexpr int kCutting = 8;        // busy: a cut runs (2 s)
inline constexpr int kGlueWaits = 9;
inline constexpr int kGlueHeld = 10;
inline constexpr int kGlueDone = 11;      // busy
inline constexpr int kFinished = 12;      // only the navigation buttons answer
}  // namespace drawing_step

// Values of trace_state.
namespace trace_phase {
inline constexpr int kNotStarted = 0;
inline constexpr int kTracing = 1;
inline constexpr int kClosing = 2;  // back to dot 1
inline constexpr int kDone = 3;
}  // namespace trace_phase

// A trace dot's opacity is its tracing state.
inline constexpr int DOT_PENDING = 254;  // still to be touched
inline constexpr int DOT_TARGET = 253;   // the dot to reach next
inline constexpr int DOT_REACHED = 255;

class DrawingScreen : public play::PlayScreen {
 public:
  static constexpr int kDotSlots = 49;
  static constexpr int kCuts = 4;        // round the paper; the last one brings the glue
  static constexpr int kGlueFull = 245;  // glue_layer's opacity when the glue is done

  explicit DrawingScreen(const DrawingData& data) : data_(data) {}

  // A trace dot's state, asked by name.
  bool is_reached(const engine::Node* dot) const { return rests_at(dot, DOT_REACHED); }
  bool is_target(const engine::Node* dot) const { return rests_at(dot, DOT_TARGET); }

  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  bool init() override;
  // Touch began, the back key and the navigation buttons are the play
  // machinery's (More, home, then Next); the waiting step's block follows.
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;

  // Ends the phase that step_no names (2, 5, 8, 11); the argument is unused.
  void toolCompleted(float);
  // One of eight praise voices, random & 7; the argument is unused.
  void setRandom_Sound(float);
  // Loops the hint hand's gesture for the waiting step; restarts it from
  // its start on every call. The argument is unused.
  void HandIndicator(float);

  // The play state a dump lists: step_no (drawing_step), then these.
  int trace_state = 0;     // trace_phase
  int cut_count = 0;       // cuts finished, 0-4
  int glue_bar_shown = 0;  // 1 once the bar came in for the glue
  int last_dot = 0;        // last dot reached; 0 before dot 1
  int target_dot = 1;      // dot to reach next
  int dot_count = 0;       // the design's dots + 1 (the move back to dot 1)

  // ---- the project's own -------------------------------------------------------
  void list_state(PlayState& state) const override;
  const DrawingData& data() const { return data_; }
  // The design shown (Select_Tatoo when the screen opened, 1 if that was
  // not a design).
  int design() const { return design_; }

  // ---- nodes (non-owning; the layer owns them) ------------------------------
  engine::Sprite* backdrop = nullptr;
  engine::Sprite* icon_frame = nullptr;  // null when the icon ad is hidden
  engine::ParticleSystem* cover_particles = nullptr;
  engine::Handle<engine::ParticleSystem> last_burst;  // bursts remove themselves
  std::array<engine::Sprite*, 6> design_pictures{};  // only the shown design's entry
  engine::Sprite* box_bottom = nullptr;
  engine::Sprite* box_top = nullptr;  // touching it picks up the waiting tool
  engine::Sprite* paper_button = nullptr;
  engine::Sprite* scissor_button = nullptr;
  engine::Sprite* pencil_button = nullptr;
  engine::Sprite* glue_button = nullptr;
  engine::Sprite* paper = nullptr;       // in hand, later lying on the work area
  engine::Sprite* paper_zone = nullptr;  // hidden; the paper drops when it meets this
  engine::Sprite* pencil = nullptr;
  std::array<engine::Sprite*, kDotSlots + 1> trace_dots{};
  engine::Sprite* glue_layer = nullptr;
  engine::Sprite* glue_tool = nullptr;
  engine::Sprite* scissors = nullptr;
  engine::Sprite* cut_start_marker = nullptr;
  engine::DrawNode* trace_lines = nullptr;  // segments between reached dots
  engine::DrawNode* rubber_band = nullptr;  // last reached dot to the pencil's tip
  std::array<engine::ProgressBar*, 5> cut_strips{};  // the paper's four border strips

  // ---- state ------------------------------------------------------------------
  bool bar_shown = false;   // the bar is in, or on its way in
  float dot_total = 0;      // dot_count as a float

 private:
  void build_design();
  void build_dots();
  void build_strips();

  void pick_up(int step, engine::Sprite* button, engine::Sprite* tool);
  // A tool let go before its phase ends: back to pick_point, its button
  // and the hint again after 0.7 s.
  void send_back(engine::Sprite* tool, engine::Sprite* button);
  // A tool whose phase has ended flies home in `seconds` and hides.
  void fly_home(engine::Sprite* tool, float seconds);
  void start_cut(int cut);  // 1-4
  // The ends of the phases toolCompleted answers, in step order.
  void complete_paper();
  void complete_outline();
  void complete_cut();
  void complete_glue();
  void bar_in();
  void bar_out();
  // The whoosh, the fill set to `percentage`, and bar_in.
  void bring_bar_in(double percentage);
  void on_step_touch(engine::Vec2 p) override;
  // A burst that removes itself, kept in last_burst; without `seconds` it
  // lasts as its file says.
  void show_burst(const char* file, engine::Vec2 position, std::optional<float> seconds = {});
  void gesture(engine::Vec2 from, std::vector<engine::Vec2> to);

  void move_paper(engine::Vec2 p);
  void move_pencil(engine::Vec2 p);
  void move_scissors(engine::Vec2 p);
  void move_glue(engine::Vec2 p);

  const DrawingData& data_;
  int design_ = 1;
};
