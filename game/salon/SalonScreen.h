// The salon screens' base: the play machinery (game/play/PlayScreen.h) with
// what only the salon screens have: their spoken praise, the tray and bar
// places of the treatment and manicure screens and their tool changes. The
// treatment, manicure, pedicure, nail-art and decoration screens derive
// from it.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/play/PlayScreen.h"

// One change of tools on a salon screen, answering a finished value in
// step_no: what leaves (0.5 s), what arrives (0.8 s, after `wait`; the last
// one to arrive starts the hint as it lands), the bar sliding into sight
// and the whooshes. The nodes are the screen's members, so that a screen's
// rows can stand in a constexpr table.
template <class Screen>
struct ToolArrival {
  using Node = engine::Sprite* Screen::*;
  struct Move {
    Node node = nullptr;        // null: a free slot
    std::optional<Place> to{};  // leaving without one: straight up above the screen
    bool show_first = false;    // shown as it starts to arrive
    bool hide_after = false;    // hidden once it has left
  };
  // The bar's move to kBarInSight.
  struct BarMove {
    float wait = 0;
    float seconds = 0;      // 0: no move
    bool back_out = false;  // eased back-out, else back-in
  };
  int answers = 0;  // the finished value
  int next = 0;     // step_no as the tools start to move
  std::array<Move, 3> leaving{};
  float wait = 0;  // seconds before the arrivals start
  std::array<Move, 3> arriving{};
  std::array<BarMove, 2> bar{};
  std::array<float, 2> whooshes{-1, -1};  // seconds; negative: none
  bool raise_bar = false;                 // the bar over a zoomed view
  void (Screen::*prepare)() = nullptr;    // what the screen sets up as the tools come
};

class SalonScreen : public play::PlayScreen {
 public:
  // Where the tool tray and the progress bar stand on the treatment and
  // manicure screens, in sight and waiting off to the left.
  static constexpr Place kTrayInSight{666, 125.3f};
  static constexpr Place kBarInSight{366, 951.9f};
  static constexpr Place kBarOffLeft{-600, 951.9f};

  // ---- names fixed from outside (see Screen.h) ----------------------------------
  // One of the seven praise voices, arc4random() % 7; the argument is unused.
  void setRandom_Sound(float);

 protected:
  // The tool change `row` of `screen` (this screen); `hint` runs as the last
  // arriving node lands.
  template <class S>
  void bring_tools(S& screen, const ToolArrival<S>& row, void (S::*hint)(float)) {
    step_no = row.next;  // first, so the touch blocks answer the tools as they fly in
    if (row.raise_bar) progress_bar->set_local_z(10);
    if (row.prepare) (screen.*row.prepare)();
    for (const auto& m : row.leaving) {
      if (m.node) send_away(screen.*m.node, m.to, m.hide_after);
    }
    int last = -1;
    for (int k = 0; k < static_cast<int>(row.arriving.size()); ++k) {
      if (row.arriving[k].node) last = k;
    }
    for (int k = 0; k <= last; ++k) {
      const auto& m = row.arriving[k];
      engine::Sprite* node = screen.*m.node;
      if (m.show_first) node->set_visible(true);
      std::function<void()> then;
      if (k == last) then = [&screen, hint] { (screen.*hint)(0); };
      arrive(node, row.wait, 0.8f, at(m.to.value_or(Place{})), std::move(then));
    }
    for (const auto& b : row.bar) {
      if (b.seconds > 0) bar_into_sight(b.wait, b.seconds, b.back_out);
    }
    for (float t : row.whooshes) {
      if (t >= 0) whoosh(t);
    }
  }
  // A tool change's parts: a node leaving in 0.5 s (straight up above the
  // screen when `to` is none), and the bar's eased move into sight.
  void send_away(engine::Node* node, std::optional<Place> to, bool hide_after);
  void bar_into_sight(float wait, float seconds, bool back_out);
};
