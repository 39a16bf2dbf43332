// The play screens the awkward-touch tables run over: how to open each one
// and bring a tool within reach, and a fixture with one stage at a time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/salon/DecorationScreen.h"
#include "game/salon/HandManicure.h"
#include "game/salon/HandNailArtView.h"
#include "game/salon/Hand_Treatment.h"
#include "game/salon/HanddecorationView.h"
#include "game/salon/LegDecorationView.h"
#include "game/salon/LegNailArtView.h"
#include "game/salon/LegPedicure.h"
#include "game/salon/Leg_Treatment.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/spa/BackTreatment.h"
#include "game/spa/Backmassageview.h"
#include "game/spa/Backspaview.h"
#include "game/spa/BathView.h"
#include "game/spa/Facespaview.h"
#include "game/spa/LegSpaview.h"
#include "game/tattoo/DrawingScreen.h"
#include "game/tattoo/FinishingScreen.h"
#include "game/tattoo/TAtooPartFinalAnimal.h"
#include "game/tattoo/TAtooPartFinalButterfly.h"
#include "game/tattoo/TAtooPartFinalDoll.h"
#include "game/tattoo/TAtooPartFinalFish.h"
#include "game/tattoo/TAtooPartFinalFlower.h"
#include "game/tattoo/Tatoo_Draw_Animal.h"
#include "game/tattoo/Tatoo_Draw_Butterfly.h"
#include "game/tattoo/Tatoo_Draw_Doll.h"
#include "game/tattoo/Tatoo_Draw_Fish.h"
#include "game/tattoo/Tatoo_Draw_Flower.h"
#include "host/headless/harness.h"

namespace awkward {

using engine::Layer;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using State = engine::RecordingAudio::State;

// Taps and touches in the tests take this point, so a node must have reached its place before it
// is asked for.
inline Vec2 world(const Node* n) { return Harness::center_of(n); }

// One play screen: how to open it, and how to bring a tool within reach
// (returns the point where the finger goes down to take it up).
struct PlayScreen {
  std::string name;
  // Called afresh on each open, so one row can be opened several times in a test.
  std::function<std::unique_ptr<engine::Scene>()> make;
  // May run the clock and tap its way through earlier choices, but leaves no finger down. It casts
  // the layer unchecked, so it must belong to the same screen as `make`.
  std::function<Vec2(Harness&, Layer*)> ready;
};

template <class T>
std::function<std::unique_ptr<engine::Scene>()> maker(int tattoo_part = 0) {
  // The part is set when the scene is made, not when the table is built, so it comes after the
  // reset in open() and before createScene(). With 0 the shared value stays as the reset left it.
  return [tattoo_part] {
    if (tattoo_part) SharedState::Select_bodyPart = tattoo_part;
    return T::createScene();
  };
}

// A spa tool in its step: past the first second, the tool slid `by` into
// sight (0: it has come in by itself).
template <class T>
std::function<Vec2(Harness&, Layer*)> spa_tool(int step, Sprite* T::*tool, float by = 0,
                                               std::function<void(T*)> also = {}) {
  // Captures by copy, since the table keeps this function long after spa_tool has returned.
  return [=](Harness& h, Layer* l) {
    h.advance(1.1);
    auto* s = static_cast<T*>(l);
    Sprite* t = s->*tool;
    // The shift is added to where the tool stands after 1.1 s: 500 moves it right, -500 left.
    t->set_position(t->position() + Vec2{by, 0});
    // Set directly, so the steps before this one need not be played.
    s->step_no = step;
    // Runs before the point is taken, so a layer it moves or scales is already in place. An empty
    // function is skipped.
    if (also) also(s);
    return world(t);
  };
}

// The order matters: the bar arrival test pairs these rows by index with its table of sounds and
// checks the names, so a new row needs one there too.
inline std::vector<PlayScreen> spa_screens() {
  return {
      {"BackTreatment", maker<BackTreatment>(),
       spa_tool<BackTreatment>(BackTreatment::kLaser, &BackTreatment::laser_button)},
      {"Backspaview", maker<Backspaview>(),
       spa_tool<Backspaview>(Backspaview::kSteamButton, &Backspaview::steam_button)},
      {"Backmassageview", maker<Backmassageview>(),
       spa_tool<Backmassageview>(Backmassageview::kCreamTube, &Backmassageview::cream_tube)},
      {"Facespaview", maker<Facespaview>(),
       spa_tool<Facespaview>(Facespaview::kCleanser, &Facespaview::cleanser_sponge)},
      {"BathView", maker<BathView>(),
       spa_tool<BathView>(BathView::kGel, &BathView::gel_button, 500,
                          [](BathView* b) {
                            b->tool_tray->set_position(b->tool_tray->position() + Vec2{500, 0});
                          })},
      {"LegSpaview", maker<LegSpaview>(),
       spa_tool<LegSpaview>(LegSpaview::kGel, &LegSpaview::gel_button, 500)},
  };
}

// Six spa rows, then eighteen others. Each screen needs a Next button that next_of can find, as
// the tests fail on null.
inline std::vector<PlayScreen> play_screens() {
  std::vector<PlayScreen> all = spa_screens();
  auto treatment = [](Harness& h, Layer* l) {
    auto* s = static_cast<TreatmentScreen*>(l);
    // The waits are written as sums of their parts, with some frame slack on top; here 0.9 s and
    // two slacks. Each tap needs the wait before it, or its target may not be ready.
    h.advance(0.1 + 0.8 + 2 * kFrameSlack);
    h.tap(world(s->bottle_panel));
    h.advance(0.3 + 2 * kFrameSlack);
    h.tap(world(s->bottle_use));
    h.advance(1.0 + 2 * kFrameSlack);
    return world(s->cotton_panel);
  };
  auto manicure = [](Harness& h, Layer* l) {
    h.advance(1.3 + 2 * kFrameSlack);
    return world(static_cast<ManicureScreen*>(l)->clipper_panel);
  };
  // Two rounds of pick and Done, first a skin and then a shape, lead to the base coat.
  auto nail_art = [](Harness& h, Layer* l) {
    auto* s = static_cast<NailArtScreen*>(l);
    h.advance(0.1 + 0.3 + 0.8 + 2 * kFrameSlack);
    h.tap(world(s->skin_buttons[0]));
    h.advance(0.8 + 2 * kFrameSlack);
    h.tap(world(s->done_button));
    h.advance(0.5 + 0.3 + 0.8 + 3 * kFrameSlack);
    h.tap(world(s->shape_buttons[0]));
    h.advance(0.8 + 2 * kFrameSlack);
    h.tap(world(s->done_button));
    h.advance(0.5 + 0.1 + 0.8 + 3 * kFrameSlack);
    return world(s->base_coat);
  };
  auto decoration = [](Harness& h, Layer* l) {
    auto* s = static_cast<DecorationScreen*>(l);
    h.advance(0.1 + 0.5 + 0.8 + 2 * kFrameSlack);
    h.tap(world(s->category_buttons[0]));
    h.advance(0.4 + 1.0 + 2 * kFrameSlack);
    // deco_category counts from 1, so category 1 reads panel_thumbs[0]. It is read only after the
    // category tap and its wait; at 0 the index would be out of range.
    h.tap(world(s->panel_thumbs[s->deco_category - 1][0]));
    h.advance(0.4 + 0.8 + 2 * kFrameSlack);
    const auto& d = s->data();
    // The finger goes down off the nail by the tip offset: a nail at (300, 400) with an offset of
    // (10, 20) gives (290, 380), which is then turned from the layer's space to the world's.
    const Vec2 nail{d.nail_points[0].x, d.nail_points[0].y};
    return s->to_world_space(nail - Vec2{d.tip_offset.x, d.tip_offset.y});
  };
  auto drawing = [](Harness& h, Layer* l) {
    h.advance(0.1);
    return world(static_cast<DrawingScreen*>(l)->paper_button);
  };
  auto finishing = [](Harness& h, Layer* l) {
    auto* s = static_cast<FinishingScreen*>(l);
    h.advance(0.7 + 2 * kFrameSlack);
    // The thumb is picked by the screen's own design, so one function serves all five finishing
    // screens.
    return world(s->transfer_thumb[s->design()]);
  };
  std::vector<PlayScreen> salon = {
      {"Hand_Treatment", maker<Hand_Treatment>(), treatment},
      {"Leg_Treatment", maker<Leg_Treatment>(), treatment},
      {"HandManicure", maker<HandManicure>(), manicure},
      {"LegPedicure", maker<LegPedicure>(), manicure},
      {"HandNailArtView", maker<HandNailArtView>(), nail_art},
      {"LegNailArtView", maker<LegNailArtView>(), nail_art},
      {"HanddecorationView", maker<HanddecorationView>(), decoration},
      {"LegDecorationView", maker<LegDecorationView>(), decoration},
      {"Tatoo_Draw_Animal", maker<Tatoo_Draw_Animal>(), drawing},
      {"Tatoo_Draw_Butterfly", maker<Tatoo_Draw_Butterfly>(), drawing},
      {"Tatoo_Draw_Doll", maker<Tatoo_Draw_Doll>(), drawing},
      {"Tatoo_Draw_Fish", maker<Tatoo_Draw_Fish>(), drawing},
      {"Tatoo_Draw_Flower", maker<Tatoo_Draw_Flower>(), drawing},
      {"TAtooPartFinalAnimal", maker<TAtooPartFinalAnimal>(1), finishing},
      {"TAtooPartFinalButterfly", maker<TAtooPartFinalButterfly>(1), finishing},
      {"TAtooPartFinalDoll", maker<TAtooPartFinalDoll>(1), finishing},
      {"TAtooPartFinalFish", maker<TAtooPartFinalFish>(1), finishing},
      {"TAtooPartFinalFlower", maker<TAtooPartFinalFlower>(1), finishing},
  };
  all.insert(all.end(), salon.begin(), salon.end());
  return all;
}

// A play screen's Next button.
inline Sprite* next_of(Layer* l) {
  // A spa screen's button is returned even if its config names no next screen; a caller that minds
  // must check that itself. The play::PlayScreen below is the game's class, not the table row of
  // this namespace.
  if (auto* s = dynamic_cast<spa::SpaScreen*>(l)) return s->next_button;
  if (auto* s = dynamic_cast<play::PlayScreen*>(l)) return s->next_button;
  return nullptr;
}

// Finger moves that cross the whole screen, so whatever target a held tool
// has is met many times over.
inline std::vector<Vec2> sweep() {
  std::vector<Vec2> points;
  // Rows run from y 40 to 985 and columns from x 30 to 750, so 22 rows of 17 make 374 points. Each
  // row goes left to right, and the last point, where the tests let go, is (750, 985).
  for (float y = 40; y < 1000; y += 45) {
    for (float x = 30; x < 760; x += 45) points.push_back({x, y});
  }
  return points;
}

class AwkwardTouches : public ::testing::Test {
 protected:
  // The layer returned, and any node taken from it, must not be used after the next open(), which
  // destroys the harness it came from.
  Layer* open(const PlayScreen& s) {
    SharedState::reset();
    h.reset();  // one stage at a time
    // Assigning alone would build the new harness while the old one still lived, hence the reset
    // first.
    h = std::make_unique<Harness>(engine::Size{768, 1024});
    h->stage().set_design_resolution({768, 1024});
    // The scene is made last, once the shared state is reset and the design resolution is set.
    h->stage().run_with_scene(s.make());
    return h->screen();
  }
  ExitPopUp* popup() const {
    // Looks only at the screen's direct children; null means no pop-up is open.
    for (Node* c : h->screen()->children()) {
      if (auto* p = dynamic_cast<ExitPopUp*>(c)) return p;
    }
    return nullptr;
  }
  // A paused loop is a leak once its tool is let go.
  int paused_loops() const {
    int n = 0;
    // Walks the ids up from 1 and stops at the first that has no effect, so it relies on ids
    // without gaps.
    for (int id = 1; const auto* e = h->audio().effect(id); ++id) {
      if (e->loop && e->state == State::paused) ++n;
    }
    return n;
  }
  // Null until open() is called, so popup() and paused_loops() need an open screen.
  std::unique_ptr<Harness> h;
};

}  // namespace awkward
