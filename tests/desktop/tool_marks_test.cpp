// The window's mark of where a held tool works sits where the game tests:
// with the finger put so that the mark lies on a target, the target is
// met; with the finger itself on the target (the tool's picture there) it
// is not. And nothing is marked without a press, nor for a probe the press
// has not moved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/probe_marks.h"
#include "tests/awkward/play_screens.h"

namespace {

using namespace awkward;
using desktop::ProbeMarks;

// The screen's play state as a dump lists it.
std::string play_state(const Layer* l) {
  PlayState state;
  static_cast<const Screen*>(l)->list_state(state);
  std::string text;
  for (const auto& e : state.entries) text += e.name + "=" + std::to_string(e.value) + " ";
  return text;
}

struct HeldTool {
  std::string name;
  PlayScreen screen;  // make; ready brings the tool within reach and says where to take it
  std::function<const Node*(Layer*)> target;
};

std::vector<HeldTool> held_tools() {
  const auto first_tool = [](const std::string& name) {
    for (const PlayScreen& s : play_screens()) {
      if (s.name == name) return s;
    }
    ADD_FAILURE() << name << " is no play screen";
    return PlayScreen{};
  };
  PlayScreen pencil = first_tool("Tatoo_Draw_Animal");
  pencil.ready = [](Harness& h, Layer* l) {
    auto* s = static_cast<DrawingScreen*>(l);
    h.advance(0.1);
    h.touch_down(world(s->paper_button));
    h.touch_move(world(s->paper_zone));
    h.touch_up(world(s->paper_zone));
    h.advance(1.0 + 0.7 + 2 * kFrameSlack);
    return world(s->pencil_button);
  };
  PlayScreen needle = first_tool("TAtooPartFinalAnimal");
  needle.ready = [](Harness& h, Layer* l) {
    auto* s = static_cast<FinishingScreen*>(l);
    Sprite* thumb = s->transfer_thumb[s->design()];
    h.advance(0.7 + 2 * kFrameSlack);
    h.touch_down(world(thumb));
    h.touch_move(world(s->target_marker));
    h.touch_up(world(s->target_marker));
    h.advance(0.3 + 0.7 + 3 * kFrameSlack);
    h.touch_down(world(s->towel_button));
    for (int i = 0; i < 400 && s->step_no == finishing_step::kRubbing; ++i) {
      h.touch_move(s->to_world_space(thumb->position() - Vec2{35, 10}) +
                   Vec2{static_cast<float>(i % 2), 0});
    }
    h.touch_up(world(s->towel_button));
    h.advance(0.5 + 0.7 + 4 * kFrameSlack);
    return world(s->needle_button);
  };
  return {
      {"the pencil on the first dot", pencil,
       [](Layer* l) { return static_cast<DrawingScreen*>(l)->trace_dots[1]; }},
      {"the tattoo machine on the first dot", needle,
       [](Layer* l) { return static_cast<FinishingScreen*>(l)->trace_dots[1]; }},
      {"the laser on a spot of dirt", first_tool("BackTreatment"),
       [](Layer* l) { return static_cast<BackTreatment*>(l)->laser_dirt[0]; }},
      {"the clipper on a long nail", first_tool("HandManicure"),
       [](Layer* l) { return static_cast<ManicureScreen*>(l)->long_nails[0]; }},
  };
}

class ToolMarks : public AwkwardTouches {
 protected:
  // The tool taken up and moved once, the finger resting at `finger`: the
  // one box marked this frame, if any.
  std::optional<engine::Rect> held_at(const HeldTool& t, Vec2 finger) {
    Layer* l = open(t.screen);
    const Vec2 take = t.screen.ready(*h, l);
    marks_ = ProbeMarks{};
    EXPECT_TRUE(marks_.update(h->scene(), false, kWindow).empty());
    h->touch_down(take);
    EXPECT_TRUE(marks_.update(h->scene(), true, kWindow).empty()) << "marked before any move";
    h->touch_move(finger);
    const auto boxes = marks_.update(h->scene(), true, kWindow);
    if (boxes.size() != 1) {
      ADD_FAILURE() << boxes.size() << " boxes marked";
      return std::nullopt;
    }
    return boxes.front();
  }
  // Whether the play state changes when the finger goes to `finger`.
  bool meets_from(const HeldTool& t, Vec2 finger) {
    Layer* l = open(t.screen);
    const Vec2 take = t.screen.ready(*h, l);
    h->touch_down(take);
    h->touch_move(take + Vec2{1, 1});
    const std::string before = play_state(l);
    h->touch_move(finger);
    return play_state(l) != before;
  }
  static constexpr engine::Size kWindow{768, 1024};
  ProbeMarks marks_;
};

TEST_F(ToolMarks, SitWhereTheGameTests) {
  for (const HeldTool& t : held_tools()) {
    SCOPED_TRACE(t.name);
    Layer* l = open(t.screen);
    t.screen.ready(*h, l);
    const Vec2 target = world(t.target(h->screen()));
    const Vec2 somewhere{384, 400};
    const auto box = held_at(t, somewhere);
    ASSERT_TRUE(box);
    const Vec2 tip_from_finger = Vec2{box->mid_x(), box->mid_y()} - somewhere;
    EXPECT_GT(std::abs(tip_from_finger.x) + std::abs(tip_from_finger.y), 20)
        << "the mark is on the finger";
    EXPECT_TRUE(meets_from(t, target - tip_from_finger)) << "the mark on the target misses it";
    EXPECT_FALSE(meets_from(t, target)) << "the finger on the target meets it";
  }
}

TEST_F(ToolMarks, OnlyWhileThePressMovesAProbe) {
  const HeldTool t = held_tools().front();
  Layer* l = open(t.screen);
  const Vec2 take = t.screen.ready(*h, l);
  h->touch_down(take);
  EXPECT_TRUE(marks_.update(h->scene(), true, kWindow).empty());
  h->touch_move(take + Vec2{40, 40});
  EXPECT_EQ(marks_.update(h->scene(), true, kWindow).size(), 1u);
  h->touch_move(take);  // back where the press began: still the tool's point
  EXPECT_EQ(marks_.update(h->scene(), true, kWindow).size(), 1u);
  h->touch_up(take);
  EXPECT_TRUE(marks_.update(h->scene(), false, kWindow).empty());
  // A new press that takes nothing leaves the probe where it was: no mark.
  h->touch_down({745, 500});
  EXPECT_TRUE(marks_.update(h->scene(), true, kWindow).empty());
  h->touch_move({745, 520});
  EXPECT_TRUE(marks_.update(h->scene(), true, kWindow).empty());
  // A probe moved out of the window marks nothing.
  EXPECT_TRUE(marks_.update(nullptr, true, kWindow).empty());
}

}  // namespace
