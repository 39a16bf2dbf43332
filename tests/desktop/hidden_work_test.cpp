// Nothing a player must take or work on lies under a solid placeholder
// card, on every play screen, step after step: a player follows the hint
// hand (down where its gesture starts, the held tool's working point to
// where it ends, rubbing there), and at each hint the nodes it points at,
// and while the tool is held the nodes at its working point, must not be
// covered by a card drawn above them (the catalogue marks such a card
// `overlay`, so the window draws it translucent).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/desktop/cover.h"
#include "host/desktop/probe_marks.h"
#include "tests/awkward/play_screens.h"

namespace {

using namespace awkward;
using desktop::ProbeMarks;

constexpr engine::Size kWindow{768, 1024};
constexpr int kHints = 40;        // hints followed per screen at most
constexpr double kHintWait = 12;  // seconds a hint may take to show

const Sprite* hint_hand(Layer* l) {
  if (auto* p = dynamic_cast<play::PlayScreen*>(l)) return p->hint_hand;
  if (auto* s = dynamic_cast<spa::SpaScreen*>(l)) return s->hint_hand;
  return nullptr;
}

std::string picture_of(const Node* n) {
  if (auto* s = dynamic_cast<const Sprite*>(n)) return s->picture();
  return "?";
}

// What a sprite shows: its place, picture, opacity and whether it is drawn.
struct Look {
  const Node* node;
  engine::Rect box;
  std::string picture;
  int opacity;
  bool operator==(const Look& o) const {
    return node == o.node && picture == o.picture && opacity == o.opacity &&
           box.origin.x == o.box.origin.x && box.origin.y == o.box.origin.y;
  }
};
std::vector<Look> looks(Node* scene) {
  std::vector<Look> all;
  for (const auto& item : desktop::build_draw_list(scene)) {
    if (item.kind != desktop::ItemKind::sprite || item.node->opacity() == 0) continue;
    all.push_back(
        {item.node, item.node->world_bounding_box(), picture_of(item.node), item.node->opacity()});
  }
  return all;
}
// The sprites of `before` at `p` that `after` shows otherwise or not at all:
// what the touch there took up or worked on.
std::vector<const Node*> changed_at(const std::vector<Look>& before, const std::vector<Look>& after,
                                    Vec2 p, const Node* except) {
  const float window_area = kWindow.width * kWindow.height;
  std::vector<const Node*> found;
  for (const Look& b : before) {
    if (b.node == except || !b.box.contains(p) ||
        b.box.size.width * b.box.size.height > window_area / 4)
      continue;
    if (std::find(after.begin(), after.end(), b) == after.end()) found.push_back(b.node);
  }
  return found;
}

class HiddenWork : public AwkwardTouches {
 protected:
  // Each of `nodes` that a solid card drawn above it in `items` hides, once per pair.
  void check(const std::string& screen, const std::string& when,
             const std::vector<desktop::DrawItem>& items, const std::vector<const Node*>& nodes,
             const Node* held) {
    for (const Node* n : nodes) {
      const Node* cover = desktop::solid_cover(items, n);
      // The held tool's own card over its working point works as the real art does.
      if (!cover || cover == held) continue;
      const std::string pair = screen + ": " + picture_of(n) + " under " + picture_of(cover);
      if (reported_.insert(pair).second) ADD_FAILURE() << pair << " (" << when << ")";
    }
  }
  // The hint hand's way over one loop of its gesture: where it starts and
  // the point farthest from there.
  std::pair<Vec2, Vec2> hint_way(const Sprite* hand) {
    const Vec2 start = world(hand);
    Vec2 end = start;
    for (int f = 0; f < 150; ++f) {
      h->advance_frames(1);
      if (!shows(hand)) continue;
      const Vec2 p = world(hand);
      if (std::hypot(p.x - start.x, p.y - start.y) > std::hypot(end.x - start.x, end.y - start.y))
        end = p;
    }
    return {start, end};
  }
  static bool shows(const Sprite* hand) {
    const Vec2 p = world(hand);
    return hand->is_visible() && p.x >= 0 && p.y >= 0 && p.x <= kWindow.width &&
           p.y <= kWindow.height;
  }
  std::set<std::string> reported_;
};

TEST_F(HiddenWork, NoSolidCardOverWhatTheHintOrTheHeldToolMeets) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    Layer* l = open(s);
    const Sprite* hand = hint_hand(l);
    ASSERT_NE(hand, nullptr);
    int followed = 0;
    for (int k = 0; k < kHints; ++k) {
      double waited = 0;
      while (!shows(hand) && waited < kHintWait && h->screen() == l) {
        h->advance_frames(1);
        waited += kFrameSlack;
      }
      if (k == 0 && !shows(hand) && h->screen() == l) {
        // A screen that opens on a choice: made as a player makes it.
        s.ready(*h, l);
        for (waited = 0; !shows(hand) && waited < kHintWait; waited += kFrameSlack)
          h->advance_frames(1);
      }
      if (h->screen() != l || !shows(hand)) break;
      const auto [start, end] = hint_way(hand);
      const std::string at = "hint " + std::to_string(k + 1);
      // Follow it: take what it starts on and bring the working point to its end.
      const auto items_before = desktop::build_draw_list(h->scene());
      const auto before = looks(h->scene());
      ProbeMarks marks;
      marks.update(h->scene(), true, kWindow);
      h->touch_down(start);
      h->touch_move(start + Vec2{2, 2});
      check(s.name, at + ", what it takes", items_before,
            changed_at(before, looks(h->scene()), start, nullptr), nullptr);
      const auto boxes = marks.update(h->scene(), true, kWindow);
      const Vec2 tip =
          boxes.empty() ? start + Vec2{2, 2} : Vec2{boxes[0].mid_x(), boxes[0].mid_y()};
      const Vec2 reach = end - (tip - (start + Vec2{2, 2}));
      for (int i = 1; i <= 6; ++i) h->touch_move(start + (reach - start) * (i / 6.0f));
      // The card under the finger is the held tool's own.
      const Node* held = nullptr;
      for (const auto& item : desktop::build_draw_list(h->scene())) {
        if (item.kind == desktop::ItemKind::sprite && std::abs(world(item.node).x - reach.x) < 1 &&
            std::abs(world(item.node).y - reach.y) < 1)
          held = item.node;
      }
      const auto items_held = desktop::build_draw_list(h->scene());
      const auto at_work = looks(h->scene());
      // Rub about the end, as a player does until the work is done.
      for (int i = 0; i < 120 && h->screen() == l; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        h->touch_move(reach + Vec2{30 * std::cos(a), 30 * std::sin(a)});
      }
      if (h->screen() == l)
        check(s.name, at + ", what the held tool works on", items_held,
              changed_at(at_work, looks(h->scene()), end, held), held);
      h->touch_up(reach);
      h->advance(0.5);
      ++followed;
    }
    EXPECT_GT(followed, 0) << "no hint to follow";
  }
}

}  // namespace
