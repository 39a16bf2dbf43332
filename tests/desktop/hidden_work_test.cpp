// Nothing a player must take or work on lies under a solid placeholder
// card, on every play screen, step after step: a player follows the hint
// hand as far as it leads (a tap where it jumps; else down where its
// gesture starts, the held tool's working point brought to where it ends
// and rubbed about there). Where the hand only swings beside a tool, or
// its way leaves the work undone, the player takes the picture it points
// at and brings the working point over every picture in the window, the
// tool's targets among them, until the screen moves on. Where no hint
// shows while the screen waits, the tool last taken is taken again; a
// screen ends when several tries in a row bring it to no play state it
// has not shown before. What the press there takes up, and what the
// working point meets and changes, must not lie under a card drawn above
// it (the catalogue marks such a card `overlay`, so the window draws it
// translucent). The held tool's own card counts where its working point
// lies outside it: there it only hides what lies ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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
constexpr int kHints = 200;       // hints followed per screen at most
constexpr double kHintWait = 12;  // seconds a hint may take to show
constexpr int kIdle = 6;          // hints in a row that change nothing end the screen
constexpr int kChoices = 8;       // choices made per screen at most

// The screen's play state (its step and counters), as a dump lists it: a
// hint followed to some purpose changes it.
std::string state_of(Layer* l) {
  PlayState state;
  if (auto* screen = dynamic_cast<Screen*>(l)) screen->list_state(state);
  std::string text;
  for (const auto& e : state.entries) text += e.name + "=" + std::to_string(e.value) + ",";
  return text;
}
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

// A node seen under a solid card (pointers only compared: either may be
// gone by the time they are).
struct Covered {
  const Node* node;
  const Node* cover;
  std::string picture, cover_picture;
};

class HiddenWork : public AwkwardTouches {
 protected:
  // Every small sprite in the window under a solid card now, but the held tool's own.
  void note_covers(std::vector<Covered>& covered, const std::set<const Node*>& held) {
    const auto items = desktop::build_draw_list(h->scene());
    const auto covers = desktop::solid_covers(items);
    for (size_t i = 0; i < items.size(); ++i) {
      const Node* n = items[i].node;
      if (items[i].kind != desktop::ItemKind::sprite || n->opacity() == 0 || held.count(n))
        continue;
      const Node* cover = covers[i];
      if (cover && !held.count(cover))
        covered.push_back({n, cover, picture_of(n), picture_of(cover)});
    }
  }
  // Each of `nodes` that a solid card drawn above it in `items` hides, once per pair.
  void check(const std::string& screen, const std::string& when,
             const std::vector<desktop::DrawItem>& items, const std::vector<const Node*>& nodes) {
    for (const Node* n : nodes) {
      const Node* cover = desktop::solid_cover(items, n);
      if (!cover) continue;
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
  // What a hand swinging in place points at: the nearest picture beside it
  // that a press takes up (it follows the finger to `to`), tried nearest
  // first; the hand's own place when none does. Each try is let go where
  // it was taken.
  Vec2 pointed_at(const Sprite* hand, Vec2 to) {
    const engine::Rect at = hand->world_bounding_box();
    const Vec2 c{at.mid_x(), at.mid_y()};
    std::vector<std::pair<float, Vec2>> near;
    for (const Look& w : looks(h->scene())) {
      const Vec2 p{w.box.mid_x(), w.box.mid_y()};
      const float d = std::hypot(p.x - c.x, p.y - c.y);
      if (w.node != hand && d < 200 && !w.box.contains(c) &&
          w.box.size.width * w.box.size.height < kWindow.width * kWindow.height / 4)
        near.push_back({d, p});
    }
    std::sort(near.begin(), near.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < near.size() && i < 4; ++i) {
      const Vec2 p = near[i].second;
      h->touch_down(p);
      h->touch_move(p + Vec2{2, 2});
      const auto from = looks(h->scene());
      h->touch_move(to);
      const auto there = looks(h->scene());
      h->touch_move(p);
      h->touch_up(p);
      h->advance(0.5);
      for (const Look& f : from) {
        for (const Look& t : there) {
          if (t.node == f.node && std::abs(t.box.mid_x() - f.box.mid_x() - (to.x - p.x - 2)) < 1 &&
              std::abs(t.box.mid_y() - f.box.mid_y() - (to.y - p.y - 2)) < 1)
            return p;
        }
      }
    }
    return c;
  }
  // A screen that waits on a choice with no hint beside it (the nail-art
  // paints once the base coat is on, and its diamonds; the decoration
  // categories after the first), or whose hinted tap ended a step without
  // work (the decoration brush, parked by the tap the hint asked for, is
  // the tool to take): the choice made as a player makes it, by taps on
  // its buttons, or the tool to take next (a placed diamond) set in `take`. `turn` counts the
  // screen's choices from 1. False where the screen waits on none.
  bool choose(Layer* l, int turn, std::optional<Vec2>& take) {
    if (auto* n = dynamic_cast<NailArtScreen*>(l)) {
      if (n->art_stage == art_stage_no::kDecorating && n->diamond_state == 0) {
        // A diamond, placed for the finger to take to a nail.
        h->tap(world(n->decor_buttons[0]));
        h->advance(1.2 + 2 * kFrameSlack);
        h->tap(world(n->diamond_items[0]));
        h->advance(1.2 + 2 * kFrameSlack);
        if (const Node* placed = n->placed_item(n->item_tag_base[0])) take = world(placed);
        return true;
      }
      if (n->art_stage != art_stage_no::kPainting) return false;
      if (n->paint_tool == 0) {  // a colour: its brush comes in with a hint beside it
        h->tap(world(n->paint_buttons[NailArtScreen::kColour - 1]));
        h->advance(1.2 + 2 * kFrameSlack);
        h->tap(world(n->colour_items[0]));
        h->advance(0.4 + 0.2 + 3 * kFrameSlack);
      } else {  // painted: on to the decorations
        h->tap(world(n->done_button));
        h->advance(0.5 + 0.2 + 0.8 + 3 * kFrameSlack);
      }
      return true;
    }
    if (auto* d = dynamic_cast<DecorationScreen*>(l)) {
      if (turn == 1 && d->brush_state == DecorationScreen::BRUSH_PARKED) {
        take = world(d->deco_brush);
        return true;
      }
      // The first category was the opening choice: the others in turn.
      if (d->deco_mode != DecorationScreen::DECO_IDLE || turn > d->data().category_count)
        return false;
      h->tap(world(d->category_buttons[turn - 1]));
      h->advance(0.4 + 1.0 + 2 * kFrameSlack);
      h->tap(world(d->panel_thumbs[turn - 1][0]));
      h->advance(0.4 + 0.8 + 2 * kFrameSlack);
      return true;
    }
    return false;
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
    int followed = 0, idle = 0, chosen = 0;
    std::optional<Vec2> last_take;
    std::set<std::string> states{state_of(l)};  // each play state the screen has shown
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
      if (h->screen() != l) break;
      // No hint while a step is still undone (a tool with more targets than
      // the hand shows): the tool last taken is taken again.
      const bool hinted = shows(hand);
      if (!hinted && (!last_take || idle >= 2)) {
        // Nothing left to take again: the next choice, if the screen waits on one.
        std::optional<Vec2> take;
        if (chosen == kChoices || !choose(l, ++chosen, take) || h->screen() != l) break;
        states.insert(state_of(l));  // a worn design may bring back a state seen before
        // A choice that gives no tool to take leaves none to take again: a
        // screen that shows no hint after it goes on to its next choice.
        if (take) last_take = *take;
        idle = take ? 0 : 2;
        continue;
      }
      const auto [start, end] = hinted ? hint_way(hand) : std::pair{*last_take, *last_take};
      const std::string at = "hint " + std::to_string(k + 1);
      // Follow it: take what it starts on and bring the working point to its end.
      const auto items_before = desktop::build_draw_list(h->scene());
      const auto before = looks(h->scene());
      const std::string state_then = state_of(l);
      // A hand that only jumps in place asks for a tap, or swings beside a
      // tool to take: tapped first, and taken when the tap does nothing.
      const bool in_place = std::hypot(end.x - start.x, end.y - start.y) < 40;
      if (in_place && hinted) {
        h->touch_down(start);
        check(s.name, at + ", what it takes", items_before,
              changed_at(before, looks(h->scene()), start, nullptr));
        h->touch_up(start);
        h->advance(0.5);
        ++followed;
        if (h->screen() != l || state_of(l) != state_then) {
          if (h->screen() != l || states.insert(state_of(l)).second) idle = 0;
          continue;
        }
      }
      // Where the tool works from the finger, read from its mark mid-screen.
      const Vec2 middle{384, 512};
      const Vec2 take = in_place && hinted ? pointed_at(hand, middle) : start;
      last_take = take;
      if (h->screen() != l) break;
      const auto items_at_take = in_place ? desktop::build_draw_list(h->scene()) : items_before;
      const auto at_take = in_place ? looks(h->scene()) : before;
      ProbeMarks marks;
      marks.update(h->scene(), true, kWindow);
      h->touch_down(take);
      h->touch_move(take + Vec2{2, 2});
      check(s.name, at + ", what it takes", items_at_take,
            changed_at(at_take, looks(h->scene()), take, nullptr));
      h->touch_move(middle);
      const auto boxes = marks.update(h->scene(), true, kWindow);
      const Vec2 tip = boxes.empty() ? middle : Vec2{boxes[0].mid_x(), boxes[0].mid_y()};
      // Where the hand does not lead, the working point goes below the middle
      // first and then over the whole window.
      const Vec2 reach = in_place ? middle + Vec2{0, -150} : end - (tip - middle);
      const Vec2 work_end = reach + (tip - middle);
      const auto at_middle = looks(h->scene());
      const std::string state_held = state_of(l);
      for (int i = 1; i <= 6; ++i) h->touch_move(middle + (reach - middle) * (i / 6.0f));
      // What the finger carries is the held tool: over its working point its
      // card works as the real art does (a sponge over what it wipes); off
      // it, it only hides what lies ahead.
      std::set<const Node*> held;
      const auto at_reach = looks(h->scene());
      for (const Look& m : at_middle) {
        for (const Look& r : at_reach) {
          if (r.node != m.node) continue;
          const Vec2 moved{r.box.mid_x() - m.box.mid_x(), r.box.mid_y() - m.box.mid_y()};
          if (std::abs(moved.x - (reach.x - middle.x)) < 1 &&
              std::abs(moved.y - (reach.y - middle.y)) < 1 &&
              (reach.x != middle.x || reach.y != middle.y) && r.box.contains(work_end))
            held.insert(r.node);
        }
      }
      const auto at_work = looks(h->scene());
      // Rub about the end in widening turns, as a player does until the work
      // is done; what the working point met and changed is what the tool works on.
      std::vector<engine::Rect> met;
      std::vector<Covered> covered;
      for (int i = 0; i < (in_place ? 0 : 480) && h->screen() == l; ++i) {
        if (i % 20 == 0) note_covers(covered, held);
        const float a = static_cast<float>(i) * 0.5f, r = 2.5f * static_cast<float>(i % 60);
        h->touch_move(reach + Vec2{r * std::cos(a), r * std::sin(a)});
        for (const engine::Rect& b : marks.update(h->scene(), true, kWindow)) met.push_back(b);
      }
      // Still undone: the working point visits every picture in the window,
      // the tool's targets among them, in the order they are drawn, and
      // rubs a little at each (a tool that works by strokes).
      if (h->screen() == l && state_of(l) == state_held) {
        std::vector<Vec2> points;
        for (const auto& item : desktop::build_draw_list(h->scene())) {
          if (item.kind != desktop::ItemKind::sprite || held.count(item.node)) continue;
          const engine::Rect b = item.node->world_bounding_box();
          if (b.size.width * b.size.height > kWindow.width * kWindow.height / 4 ||
              !b.intersects({{0, 0}, kWindow}))
            continue;
          points.push_back({b.mid_x(), b.mid_y()});
        }
        for (size_t i = 0; i < points.size() && h->screen() == l; ++i) {
          if (i % 20 == 0) note_covers(covered, held);
          for (int j = 0; j < 6 && h->screen() == l; ++j) {
            const float a = static_cast<float>(j) * 1.05f;
            h->touch_move(points[i] - (tip - middle) + Vec2{8 * std::cos(a), 8 * std::sin(a)});
            for (const engine::Rect& b : marks.update(h->scene(), true, kWindow)) met.push_back(b);
          }
        }
      }
      if (h->screen() == l) {
        const auto after = looks(h->scene());
        std::set<const Node*> worked;
        for (const Look& w : at_work) {
          if (held.count(w.node) ||
              w.box.size.width * w.box.size.height > kWindow.width * kWindow.height / 4)
            continue;
          if (std::find(after.begin(), after.end(), w) != after.end()) continue;
          if (std::any_of(met.begin(), met.end(),
                          [&](const engine::Rect& b) { return b.intersects(w.box); }))
            worked.insert(w.node);
        }
        // Targets the design lays over one another are as placed.
        for (const Covered& c : covered) {
          if (!worked.count(c.node) || worked.count(c.cover)) continue;
          const std::string pair = s.name + ": " + c.picture + " under " + c.cover_picture;
          if (reported_.insert(pair).second)
            ADD_FAILURE() << pair << " (" << at << ", what the held tool works on)";
        }
      }
      if (h->screen() == l) h->touch_move(reach);
      h->touch_up(reach);
      h->advance(0.5);
      if (!in_place) ++followed;
      // A screen the hint and the tool no longer move on is as far as they lead.
      if (h->screen() == l && !states.insert(state_of(l)).second) {
        if (++idle == kIdle) break;
      } else {
        idle = 0;
      }
    }
    EXPECT_GT(followed, 0) << "no hint to follow";
  }
}

}  // namespace
