#include "game/app/Screen.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/stage.h"
#include "game/app/SharedState.h"

namespace {

// Whether a listener that ignores a leaving screen hears nothing now.
bool deaf(bool ignores_when_leaving) {
  return ignores_when_leaving && engine::stage().is_replacement_pending();
}

}  // namespace

void Screen::listen_touches(bool swallow, WhileLeaving leaving) {
  const bool ignores = leaving == WhileLeaving::ignored;
  engine::TouchListener l;
  l.on_began = [this, ignores](const engine::Touch& t) {
    if (deaf(ignores)) return false;
    last_seen_ = t;
    return onTouchBegan(t);
  };
  // A finger that was down when an exit pop-up opened does no work under it:
  // the player cannot see what it would do. Let go there, it lets go where
  // the screen last saw it, so a held tool goes home as on any release and
  // after No the play stands where it stood.
  l.on_moved = [this, ignores](const engine::Touch& t) {
    if (deaf(ignores) || SharedState::open_check != 0) return;
    last_seen_ = t;
    onTouchMoved(t);
  };
  l.on_ended = [this, ignores](const engine::Touch& t) {
    if (deaf(ignores)) return;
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

void Screen::listen_keys(WhileLeaving leaving) {
  const bool ignores = leaving == WhileLeaving::ignored;
  add_key_listener([this, ignores](int key_code) {
    if (!deaf(ignores)) onKeyReleased(key_code);
  });
}

void Screen::send_on_way(engine::Node* tool, engine::Action action, ToolWay way) {
  namespace act = engine::act;
  const int number = ++way_count_;
  // The sequence that carries the tool, known to the way once it is built;
  // held weakly, as the sequence holds the way.
  auto carrier = std::make_shared<std::weak_ptr<const engine::ActionDef>>();
  auto set_out = [this, tool, number, keeps = way.keeps, carrier] {
    end_way(tool);
    ways_.push_back({.tool = tool, .number = number, .keeps = keeps, .carrier = *carrier});
  };
  std::vector<engine::Action> steps;
  if (way.wait > 0) {
    steps.push_back(act::delay(way.wait));
    steps.push_back(act::call(set_out));
  }
  steps.push_back(std::move(action));
  steps.push_back(act::call([this, number, landed = std::move(way.landed)] {
    // Ended or replaced meanwhile: no landing.
    if (std::erase_if(ways_, [number](const Out& w) { return w.number == number; }) == 0) return;
    if (landed) landed();
  }));
  const engine::Action sequence = act::sequence(std::move(steps));
  *carrier = sequence.def();
  if (way.wait <= 0) set_out();  // at once: the action takes its first step only next frame
  tool->run_action(sequence);
}

bool Screen::Out::carried() const {
  const auto def = carrier.lock();
  return def && tool->runs(engine::Action(def));
}

void Screen::end_way(const engine::Node* tool) {
  std::erase_if(ways_, [tool](const Out& w) { return w.tool == tool; });
}

bool Screen::on_its_way(const engine::Node* tool) const {
  // A way whose sequence was stopped (stop_all_actions) is over, whatever
  // the tool runs later, and so is a flight whose tool was given another
  // state meanwhile.
  return std::any_of(ways_.begin(), ways_.end(), [tool](const Out& w) {
    return w.tool == tool && w.carried() && (!w.keeps || tool->opacity() == *w.keeps);
  });
}
