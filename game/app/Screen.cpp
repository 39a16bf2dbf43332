#include "game/app/Screen.h"

#include <algorithm>

#include "engine/action.h"
#include "game/app/SharedState.h"

void Screen::listen_touches(bool swallow) {
  engine::TouchListener l;
  l.on_began = [this](const engine::Touch& t) {
    last_seen_ = t;
    return onTouchBegan(t);
  };
  // A finger that was down when an exit pop-up opened does no work under it:
  // the player cannot see what it would do. Let go there, it lets go where
  // the screen last saw it, so a held tool goes home as on any release and
  // after No the play stands where it stood.
  l.on_moved = [this](const engine::Touch& t) {
    if (SharedState::open_check != 0) return;
    last_seen_ = t;
    onTouchMoved(t);
  };
  l.on_ended = [this](const engine::Touch& t) {
    onTouchEnded(SharedState::open_check != 0 ? last_seen_ : t);
  };
  l.swallow = swallow;
  l.single_touch = true;
  add_touch_listener(std::move(l));
}

void Screen::after(float seconds, std::function<void()> fn) {
  using namespace engine::act;
  run_action(sequence({delay(seconds), call(std::move(fn))}));
}

void Screen::listen_keys() {
  add_key_listener([this](int key_code) { onKeyReleased(key_code); });
}

void Screen::send_on_way(engine::Node* tool, engine::Action action, ToolWay way) {
  namespace act = engine::act;
  const Out out{.tool = tool, .number = ++way_count_, .keeps = way.keeps};
  auto set_out = [this, out] {
    end_way(out.tool);
    ways_.push_back(out);
  };
  std::vector<engine::Action> steps;
  if (way.wait > 0) {
    steps.push_back(act::delay(way.wait));
    steps.push_back(act::call(set_out));
  } else {
    set_out();  // at once: the action takes its first step only next frame
  }
  steps.push_back(std::move(action));
  steps.push_back(act::call([this, out, landed = std::move(way.landed)] {
    if (std::erase(ways_, out) == 0) return;  // ended or replaced meanwhile
    if (landed) landed();
  }));
  tool->run_action(act::sequence(std::move(steps)));
}

void Screen::end_way(const engine::Node* tool) {
  std::erase_if(ways_, [tool](const Out& w) { return w.tool == tool; });
}

bool Screen::on_its_way(const engine::Node* tool) const {
  // A way whose action was stopped (stop_all_actions) is over, and so is a
  // flight whose tool was given another state meanwhile.
  if (tool->running_action_count() == 0) return false;
  return std::any_of(ways_.begin(), ways_.end(), [tool](const Out& w) {
    return w.tool == tool && (!w.keeps || tool->opacity() == *w.keeps);
  });
}
