// Node's timer methods: each hands its call to the running stage's scheduler.
#include "engine/timer.h"

#include <utility>

#include "engine/internal/scheduler.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace engine {

void Node::schedule(const std::string& key, TimerCallback callback, const TimerOptions& options) {
  // A removed node's timers were stopped for good; it is destroyed at the end
  // of the frame, so a timer started now could never fire.
  if (is_removed()) return;
  if (!Stage::has_current()) {
    log_warning("timers", "no stage: timer '" + key + "' not scheduled");
    return;
  }
  Stage::current().scheduler().schedule(this, key, std::move(callback), options);
}

void Node::schedule_once(const std::string& key, TimerCallback callback, float delay_seconds) {
  TimerOptions once;
  once.runs = 1;
  once.first_delay = delay_seconds > 0 ? delay_seconds : 0;
  schedule(key, std::move(callback), once);
}

void Node::unschedule(const std::string& key) {
  if (Stage::has_current()) Stage::current().scheduler().unschedule(this, key);
}

void Node::unschedule_all() {
  if (Stage::has_current()) Stage::current().scheduler().unschedule_all(this);
}

bool Node::is_scheduled(const std::string& key) const {
  return Stage::has_current() && Stage::current().scheduler().is_scheduled(this, key);
}

int Node::pending_timer_count() const {
  return Stage::has_current() ? Stage::current().scheduler().pending_count(this) : 0;
}

}  // namespace engine
