// A stray finger while a tool flies or fades, on every play screen: a tool
// on its way (flying home, fading back free) is in no state at all, so a
// finger that goes down away from every tool at any frame of the way, and
// moves over the whole screen, the tool's targets included, changes nothing.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "play_screens.h"

namespace {

using namespace awkward;

// One tool on its way: `start` sets it out on a fresh screen, and it is at
// rest again `seconds` later.
struct Way {
  std::string name;
  std::function<std::unique_ptr<engine::Scene>()> make;
  std::function<void(Harness&, Layer*)> start;
  float seconds = 0.6f;
  Vec2 stray{745, 500};  // away from every tool
};

// The first line where two dumps differ, to say what the finger changed.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string la, lb;
  while (true) {
    const bool more_a = static_cast<bool>(std::getline(x, la));
    const bool more_b = static_cast<bool>(std::getline(y, lb));
    if (!more_a && !more_b) return {};
    if (!more_a || !more_b || la != lb) return "was: " + la + "\nnow: " + lb;
  }
}

// Moved into sight from where it waits parked (SpaConfig::park), shown.
void unpark(spa::SpaScreen* s, Sprite* tool) {
  tool->set_position(tool->position() - s->config().park);
}
Sprite* in_sight(spa::SpaScreen* s, Sprite* tool) {
  if (tool->position().x < 0 || tool->position().y < 0) unpark(s, tool);
  tool->set_visible(true);
  return tool;
}

// A spa tool of step `step` picked up and let go in place: it flies home.
template <class T>
Way spa_release(std::string name, int step, Sprite* T::*tool, int free = OPACITY_FREE) {
  return {name, maker<T>(), [=](Harness& h, Layer* l) {
            h.advance(1.1);
            auto* s = static_cast<T*>(l);
            Sprite* t = in_sight(s, s->*tool);
            t->set_opacity(free);
            s->step_no = step;
            h.tap(world(t));
          }};
}

// A counted spa tool done with one target in its step: its follow-up
// `followup` fades it back free (the step left ready, the strictest case).
template <class T>
Way counted_fade(std::string name, int step, Sprite* T::*tool, int followup,
                 std::function<void(T*)> also = {}) {
  return {name, maker<T>(), [=](Harness& h, Layer* l) {
            h.advance(1.1);
            auto* s = static_cast<T*>(l);
            mark_done(in_sight(s, s->*tool));
            s->step_no = step;
            if (also) also(s);
            s->handaction(followup);
          }};
}

std::vector<Way> ways() {
  using BT = BackTreatment;
  using FS = Facespaview;
  using BM = Backmassageview;
  std::vector<Way> all = {
      // Fades back free.
      {"Backspaview: the acne remover fades back free after a zap", maker<Backspaview>(),
       [](Harness& h, Layer* l) {
         auto* s = static_cast<Backspaview*>(l);
         h.advance(1.1);
         unpark(s, s->acne_remover_button);
         s->step_no = Backspaview::kAcne;
         const Vec2 from = world(s->acne_remover_button);
         const Vec2 spot = world(s->acne_spots[0]) + Vec2{30, -95};  // the tip on the spot
         h.touch_down(from);
         for (int i = 1; i <= 6; ++i) h.touch_move(from + (spot - from) * (i / 6.0f));
         h.touch_up(spot);
         h.advance(2);  // the fade starts 2 s after the zap
       },
       0.3f},
      counted_fade<BT>("BackTreatment: the laser fades back free", BT::kLaser, &BT::laser_button,
                       101),
      counted_fade<BT>("BackTreatment: the pimple remover fades back free", BT::kPimpleRemover,
                       &BT::pimple_remover_button, 102),
      counted_fade<BT>("BackTreatment: the cotton fades back free", BT::kCotton, &BT::cotton_button,
                       103),
      counted_fade<BT>("BackTreatment: the band-aid fades back free", BT::kBandAid,
                       &BT::band_aid_button, 104),
      counted_fade<BT>("BackTreatment: the big-pimple remover fades back free",
                       BT::kBigPimpleRemover, &BT::big_pimple_remover_button, 105),
      counted_fade<BT>("BackTreatment: the white cream fades back free", BT::kWhiteCream,
                       &BT::white_cream_button, 107),
      counted_fade<FS>("Facespaview: the brow remover fades back free", FS::kBrows,
                       &FS::brow_remover_button, FS::kBrowCleared,
                       [](FS* s) { s->brow_count = 1; }),
      counted_fade<FS>("Facespaview: the pimple remover fades back free", FS::kPimples,
                       &FS::pimple_remover_button, FS::kPimplePoppedOver),
      // Flights home with a screen's own state values.
      spa_release<BM>("Backmassageview: the pink bottle flies home filled", BM::kPinkBottle,
                      &BM::potion_bottle_1, BM::kBottleFilled),
      spa_release<BM>("Backmassageview: the yellow bottle flies home filled", BM::kYellowBottle,
                      &BM::potion_bottle_2, BM::kBottleFilled),
      spa_release<FS>("Facespaview: the patch box flies home for the left patch", FS::kLeftPatch,
                      &FS::patch_button, FS::kLeftPatchFree),
      spa_release<FS>("Facespaview: the patch box flies home for the right patch", FS::kRightPatch,
                      &FS::patch_button, FS::kRightPatchFree),
  };
  // Every play screen's first tool let go where it was taken up: it flies
  // home (a decoration jumps onto its nail).
  for (const PlayScreen& s : play_screens()) {
    auto ready = s.ready;
    all.push_back({s.name + ": its first tool let go", s.make,
                   [ready](Harness& h, Layer* l) { h.tap(ready(h, l)); }});
  }
  return all;
}

class StrayFinger : public AwkwardTouches {
 protected:
  // What the screen shows and plays from the way's start until a second
  // after it ends, with a stray finger `frames` frames into the way (or none).
  std::string play(const Way& w, int frames, bool stray) {
    PlayScreen screen{w.name, w.make, {}};
    Layer* l = open(screen);
    w.start(*h, l);
    const double end = h->now() + w.seconds + 1;
    h->audio().clear_calls();
    h->advance_frames(frames);
    if (stray) {
      h->touch_down(w.stray);
      for (Vec2 p : sweep()) h->touch_move(p);
      h->touch_up(sweep().back());
    }
    h->advance(end - h->now());
    std::string sounds;
    for (const std::string& e : h->audio().played_effects()) sounds += e + "\n";
    return h->dump() + "sounds:\n" + sounds;
  }
};

TEST_F(StrayFinger, ChangesNothingWhileAToolFliesOrFades) {
  for (const Way& w : ways()) {
    SCOPED_TRACE(w.name);
    const int frames = static_cast<int>(std::ceil(w.seconds / kFrameSlack));
    for (int f = 0; f <= frames; ++f) {
      const std::string without = play(w, f, false);
      const std::string with = play(w, f, true);
      if (with != without) {
        ADD_FAILURE() << "frame " << f << " of the way: the stray finger changed\n"
                      << first_difference(without, with);
        break;  // one frame a way is enough to show it
      }
    }
  }
}

}  // namespace
