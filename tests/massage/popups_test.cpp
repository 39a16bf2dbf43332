// The two mixing pop-ups: opening, the pours, the spoon and the stick, the
// beaker, the caps and closing.
#include <gtest/gtest.h>

#include "massage_fixture.h"

namespace massage_test {
namespace {

using State = RecordingAudio::State;

class PopUpTest : public MassageTest {
 protected:
  // The beaker pop-up open at `step`, its button `tool` (if any) in place.
  void in_beaker(int step, Sprite* tool = nullptr) {
    enter(step, {});
    open(bm->beaker_popup);
    if (tool) tool->set_position(tool->position() - Vec2{500, 0});
  }
  void in_bottle(int step, Sprite* tool = nullptr) {
    enter(step, {});
    open(bm->bottle_popup);
    if (tool) tool->set_position(tool->position() - Vec2{500, 0});
  }
};

// The tap on the tray's bottle opens its pop-up; the first tool slides in
// at 1 s and its step is ready at 2 s.
TEST_F(PopUpTest, TappingABottleOpensItsPopUp) {
  struct Row {
    const char* label;
    int step;
    Sprite* bottle;
    engine::Layer* popup;
    Sprite* first_tool;
    int ready;
  };
  const Row rows[] = {
      {"beaker", M::kOpenBeaker, bm->potion_bottle_1, bm->beaker_popup, bm->oil_button, M::kOil},
      {"bottle", M::kOpenBottle, bm->potion_bottle_2, bm->bottle_popup, bm->liquid_buttons[0], M::kLiquid1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    enter(r.step, {r.bottle});
    const float tool_x = r.first_tool->position().x;
    h.tap(Harness::center_of(r.bottle));
    EXPECT_EQ(r.bottle->opacity(), OPACITY_HELD);
    EXPECT_TRUE(played("button.mp3"));
    h.advance(0.5 + kFrameSlack);
    EXPECT_TRUE(played("pop_up_open.mp3"));
    EXPECT_FLOAT_EQ(r.popup->scale(), 1);
    h.tap(Harness::center_of(r.bottle));
    EXPECT_EQ(count_played("pop_up_open.mp3"), 1) << "a second tap opens nothing";
    h.advance(1.5 - 2 * kFrameSlack);
    EXPECT_EQ(bm->step_no, r.step);
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(bm->step_no, r.ready);
    EXPECT_NEAR(r.first_tool->position().x, tool_x - 500, 0.01f);
    EXPECT_TRUE(bm->hint_hand->is_visible());
  }
}

// The oil pours for 1.8 s, then leaves by way of a point beside its home;
// the pink liquid comes in at 3.3 s and its step at 4 s.
TEST_F(PopUpTest, OilPoursAndLeavesByItsOwnWay) {
  in_beaker(M::kOil, bm->oil_button);
  down_on(bm->oil_button);
  const int loop = bm->pour_sound_id;
  EXPECT_EQ(state_of(loop), State::paused);
  h.touch_move(Harness::center_of(bm->beaker_mouth));
  EXPECT_EQ(bm->step_no, M::kOil + 1);
  EXPECT_FALSE(bm->oil_button->is_visible());
  EXPECT_TRUE(bm->oil_pour->is_visible());
  EXPECT_EQ(state_of(loop), State::playing);
  up();
  h.advance(1.8 + kFrameSlack);
  EXPECT_EQ(state_of(loop), State::stopped);
  EXPECT_EQ(bm->oil_in_beaker->opacity(), 255);
  EXPECT_FALSE(bm->oil_stream->is_visible());
  EXPECT_TRUE(bm->oil_button->is_visible());
  h.advance(0.5);  // at the point beside its home, just setting off to the right
  EXPECT_FLOAT_EQ(bm->oil_button->position().y, 518.31f);
  EXPECT_NEAR(bm->oil_button->position().x, 614.40f, 1000 * kFrameSlack + 0.01f);
  EXPECT_TRUE(played("return_tool.mp3"));
  h.advance(1.7);  // 4 s
  EXPECT_NEAR(bm->oil_button->position().x, 1614.40f, 0.01f);
  EXPECT_TRUE(near(bm->pink_button->position(), {610.80f, 484.96f}));
  EXPECT_EQ(bm->step_no, M::kPinkLiquid);
}

// Let go short of the beaker, an ingredient goes home; the oil's unheard
// pour loop is stopped (it would hold its channel) and the next pick-up
// starts a new one.
TEST_F(PopUpTest, IngredientLetGoGoesHomeWithANewLoopNextTime) {
  in_beaker(M::kOil, bm->oil_button);
  down_on(bm->oil_button);
  const int first = bm->pour_sound_id;
  h.touch_move({500, 300});
  up();
  EXPECT_EQ(state_of(first), State::stopped);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(bm->oil_button->position(), {607.20f, 524.62f}));
  EXPECT_EQ(bm->oil_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(bm->hint_hand->is_visible());
  down_on(bm->oil_button);
  EXPECT_NE(bm->pour_sound_id, first);
  h.touch_move(Harness::center_of(bm->beaker_mouth));
  EXPECT_EQ(state_of(bm->pour_sound_id), State::playing);
  EXPECT_EQ(state_of(first), State::stopped) << "only the newest loop pours";
}

// Every drop pour: three drops, the liquid in over 4 s, the next tool at
// 5 s (the stick at 5.5 s), the next step at 6 s.
TEST_F(PopUpTest, DropPoursBringTheirLiquidAndTheNextTool) {
  struct Row {
    int step;
    Sprite* tool;
    Sprite* target;
    Sprite* tilted;
    std::array<Sprite*, 3> drops;
    std::function<bool()> liquid_in;
    Sprite* next;
    int ready;
  };
  const Row rows[] = {
      {M::kPinkLiquid, bm->pink_button, bm->beaker_mouth, bm->pink_pour, bm->beaker_drops,
       [this] { return bm->pink_in_beaker->scale() == 1; }, bm->spoon_button, M::kSpoonButton},
      {M::kLiquid1, bm->liquid_buttons[0], bm->liquid_pours[0], bm->liquid_pours[0], bm->liquid_drops[0],
       [this] { return bm->base_liquid->opacity() == 255; }, bm->liquid_buttons[1], M::kLiquid2},
      {M::kLiquid2, bm->liquid_buttons[1], bm->liquid_pours[1], bm->liquid_pours[1], bm->liquid_drops[1],
       [this] { return bm->white_liquid->opacity() == 255; }, bm->liquid_buttons[2], M::kLiquid3},
      {M::kLiquid3, bm->liquid_buttons[2], bm->liquid_pours[2], bm->liquid_pours[2], bm->liquid_drops[2],
       [this] { return bm->yellow_liquid->opacity() == 255; }, bm->stick, M::kStickStir},
  };
  h.advance(1.1);
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    bm->beaker_popup->set_scale(1);
    bm->bottle_popup->set_scale(1);
    bm->step_no = r.step;
    r.tool->set_position(r.tool->position() - Vec2{500, 0});
    const Vec2 next_from = r.next->position();
    h.audio().clear_calls();
    h.drag(Harness::center_of(r.tool), Harness::center_of(r.target), 8);
    EXPECT_EQ(bm->step_no, r.step + 1);
    EXPECT_TRUE(r.tilted->is_visible());
    EXPECT_FALSE(r.tool->is_visible());
    h.advance(1 + kFrameSlack);
    EXPECT_FLOAT_EQ(r.drops[0]->scale(), 1);
    EXPECT_EQ(count_played("drop.mp3"), 1);
    h.advance(2.5);  // 3.5 s
    EXPECT_EQ(count_played("drop.mp3"), 3);
    EXPECT_FALSE(r.drops[0]->is_visible());
    h.advance(0.5);  // 4 s
    EXPECT_TRUE(r.liquid_in());
    EXPECT_FALSE(r.tilted->is_visible());
    EXPECT_TRUE(r.tool->is_visible());
    h.advance(1.5);  // 5.5 s
    if (r.next == bm->stick) {
      EXPECT_TRUE(bm->stick->is_visible());
    } else {
      EXPECT_NEAR(r.next->position().x, next_from.x - 500, 0.01f);
    }
    EXPECT_EQ(bm->step_no, r.step + 1);
    h.advance(0.5);
    EXPECT_EQ(bm->step_no, r.ready);
    EXPECT_NEAR(r.tool->position().x, 610.80f + 1000, 0.01f) << "gone off to the right";
  }
}

// The spoon stirs on every move of its step, held or not, from the move
// after its button drops; 125 counted moves finish, and it keeps to its box.
TEST_F(PopUpTest, SpoonStirsOnEveryMoveWithinItsBox) {
  in_beaker(M::kSpoonButton, bm->spoon_button);
  down_on(bm->spoon_button);
  h.touch_move(Harness::center_of(bm->beaker_mouth));
  EXPECT_EQ(bm->step_no, M::kSpoonStir);
  EXPECT_TRUE(bm->spoon->is_visible());
  EXPECT_EQ(bm->beaker_mix->opacity(), 0) << "not on the dropping move itself";
  h.touch_move({600, 900});
  EXPECT_EQ(bm->beaker_mix->opacity(), 2) << "the resting spoon stirs";
  EXPECT_TRUE(near(bm->spoon->position(), {288.00f, 600.34f}));
  up();

  // Far right the spoon leaves the mixture: that move does not count.
  struct Corner {
    Vec2 finger, spoon;
    bool stirs;
  };
  const Corner corners[] = {{{100, 100}, {221, 581}, true}, {{700, 900}, {349, 624}, false},
                            {{222, 580}, {222, 580}, true}, {{300, 600}, {300, 600}, true}};
  down_on(bm->spoon);
  EXPECT_EQ(bm->spoon->opacity(), OPACITY_HELD);
  int counted = 1;
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.finger.x);
    const int before = bm->beaker_mix->opacity();
    h.touch_move(c.finger);
    EXPECT_TRUE(near(bm->spoon->position(), c.spoon));
    EXPECT_EQ(bm->beaker_mix->opacity() > before, c.stirs);
    counted += c.stirs;
  }
  for (int i = 0; bm->step_no == M::kSpoonStir && i < 200; ++i) {
    h.touch_move({280 + (i % 2) * 10.0f, 600});
    ++counted;
  }
  EXPECT_EQ(counted, 125);
  EXPECT_EQ(bm->beaker_mix->opacity(), 255);
  EXPECT_EQ(state_of(bm->mix_sound_id), State::stopped);
  up();
  h.advance(1 + kFrameSlack);
  EXPECT_EQ(bm->step_no, M::kSpoonStir + 2);
  EXPECT_FALSE(bm->oil_in_beaker->is_visible());
  EXPECT_FALSE(bm->pink_in_beaker->is_visible());
  h.advance(3);  // the beaker moves aside, the bottle comes in
  EXPECT_NEAR(bm->beaker_front->position().x, 286.80f + 250, 0.01f);
  EXPECT_NEAR(bm->filling_layer->position().x, 0, 0.01f);
  EXPECT_EQ(bm->step_no, M::kBeakerPour);
}

// The three beaker pieces follow the finger together and go back to their
// own places; dropped on the bottle it pours for 3 s and the cap comes.
TEST_F(PopUpTest, BeakerIsCarriedWholeAndPoursIntoTheBottle) {
  in_beaker(M::kBeakerPour);
  for (Sprite* s : {bm->beaker_front, bm->beaker_back, bm->beaker_mix})
    s->set_position(s->position() + Vec2{250, 0});
  bm->filling_layer->set_position({0, 0});
  down_on(bm->beaker_front);
  const int loop = bm->pour_sound_id;
  h.touch_move({500, 300});
  for (Sprite* s : {bm->beaker_front, bm->beaker_back, bm->beaker_mix}) EXPECT_TRUE(near(s->position(), {500, 300}));
  up();
  EXPECT_EQ(state_of(loop), State::stopped);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(bm->beaker_back->position(), {505.60f, 600.34f}));
  EXPECT_TRUE(near(bm->beaker_mix->position(), {511.60f, 464.23f}));
  EXPECT_TRUE(near(bm->beaker_front->position(), {536.80f, 492.17f}));
  EXPECT_EQ(bm->beaker_front->opacity(), OPACITY_FREE);
  EXPECT_EQ(count_played("tool_back_to_place.mp3"), 1);

  h.drag(Harness::center_of(bm->beaker_front), Harness::center_of(bm->beaker_pour), 8);
  EXPECT_EQ(bm->step_no, M::kBeakerPour + 1);
  EXPECT_FALSE(bm->beaker_front->is_visible());
  EXPECT_TRUE(bm->beaker_stream->is_visible());
  h.advance(3 + kFrameSlack);
  EXPECT_EQ(bm->bottle_liquid->opacity(), 255);
  EXPECT_FALSE(bm->beaker_stream->is_visible());
  EXPECT_EQ(state_of(bm->pour_sound_id), State::stopped);
  h.advance(0.5);
  EXPECT_TRUE(bm->first_cap->is_visible());
  h.advance(0.5);
  EXPECT_EQ(bm->step_no, M::kFirstCap);
}

// The stick moves sideways only; 123 counted moves bring the base liquid to
// 9, the swirl changing picture on its way.
TEST_F(PopUpTest, StickStirsTheBottleThroughItsColours) {
  in_bottle(M::kStickStir);
  bm->base_liquid->set_opacity(255);
  bm->white_liquid->set_opacity(255);
  bm->stick->set_visible(true);
  down_on(bm->stick);
  EXPECT_TRUE(played("button.mp3"));
  struct Seen {
    int at;
    const char* picture;
  };
  const Seen seen[] = {{229, "Liquid_Animation_01.png"},
                       {197, "Liquid_Animation_02.png"},
                       {153, "Yellow_LIquid_Animation_In_Bottle_01.png"},
                       {99, "Yellow_LIquid_Animation_In_Bottle_02.png"},
                       {45, "Yellow_LIquid_Animation_In_Bottle_03.png"}};
  bm->swirl->set_picture("none.png");
  int moves = 0;
  size_t next_seen = 0;
  while (bm->step_no == M::kStickStir && moves < 200) {
    const float x = moves % 3 == 0 ? 100 : (moves % 3 == 1 ? 400 : 262.5f);
    h.touch_move({x, 200});
    ++moves;
    EXPECT_FLOAT_EQ(bm->stick->position().y, 603);
    const float want_x = moves % 3 == 1 ? 232 : (moves % 3 == 2 ? 262 : 262.5f);
    EXPECT_FLOAT_EQ(bm->stick->position().x, want_x) << "move " << moves;
    if (next_seen < std::size(seen) && bm->base_liquid->opacity() == seen[next_seen].at) {
      EXPECT_EQ(harness::describe_picture(bm->swirl), seen[next_seen].picture);
      ++next_seen;
    }
  }
  EXPECT_EQ(moves, 123);
  EXPECT_EQ(next_seen, std::size(seen));
  EXPECT_EQ(bm->base_liquid->opacity(), 9);
  EXPECT_FALSE(bm->white_liquid->is_visible());
  EXPECT_FALSE(bm->stick->is_visible());
  EXPECT_NEAR(bm->swirl->position().y, 466.11f, 0.01f);
  up();
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(bm->second_cap->is_visible());
  h.advance(0.5);
  EXPECT_EQ(bm->step_no, M::kSecondCap);
}

// A cap goes on only over the bottle's mouth; Close answers from then on,
// a second before it shows, and fills the tray's bottle.
TEST_F(PopUpTest, CapThenCloseFillsTheTraysBottle) {
  struct Row {
    const char* label;
    int cap_step;
    Sprite* cap;
    Sprite* close;
    engine::Layer* popup;
    Sprite* bottle;
    const char* filled;
    int ready;
  };
  const Row rows[] = {
      {"beaker", M::kFirstCap, bm->first_cap, bm->beaker_close, bm->beaker_popup, bm->potion_bottle_1,
       "Pink_Liquid_Bottle_Buttonmasage.png", M::kPinkBottle},
      {"bottle", M::kSecondCap, bm->second_cap, bm->bottle_close, bm->bottle_popup, bm->potion_bottle_2,
       "Yellow_Liquid_Bottle_Button.png", M::kYellowBottle},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    enter(r.cap_step, {r.bottle});
    r.bottle->set_opacity(OPACITY_HELD);
    open(r.popup);
    bm->filling_layer->set_position({0, 0});
    bm->filling_layer->set_scale(1);
    r.cap->set_visible(true);
    down_on(r.cap);
    h.touch_move({244.80f, 670.65f + r.cap->bounding_box().size.height / 2 + 1});
    EXPECT_EQ(bm->step_no, r.cap_step) << "just above the mouth";
    h.touch_move({244.80f, 680});
    EXPECT_TRUE(near(r.cap->position(), {244.80f, 670.65f}));
    EXPECT_EQ(r.cap->opacity(), OPACITY_DONE);
    EXPECT_NE(bm->step_no, r.cap_step);
    up();
    EXPECT_FALSE(r.close->is_visible());
    h.audio().clear_calls();
    h.tap(Harness::center_of(r.close));
    EXPECT_EQ(r.close->opacity(), OPACITY_HELD) << "answers while still hidden";
    EXPECT_EQ(harness::describe_picture(r.bottle), r.filled);
    h.advance(0.5 + kFrameSlack);
    EXPECT_EQ(r.popup->scale(), 0);
    EXPECT_EQ(count_played("close_popup.mp3"), r.popup == bm->beaker_popup ? 2 : 1);
    h.advance(1.5);
    EXPECT_EQ(bm->step_no, r.ready);
    EXPECT_EQ(r.bottle->opacity(), OPACITY_HELD);
    EXPECT_TRUE(bm->hint_hand->is_visible()) << "hint 7";
  }
}

}  // namespace
}  // namespace massage_test
