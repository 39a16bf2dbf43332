// The stage's timers, kept per target node with due times in whole ticks.
// Game code never names it: it schedules through Node (schedule,
// schedule_once, unschedule, is_scheduled); timer.h gives the rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/timer.h"

namespace engine {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  void schedule(Node* target, const std::string& key, TimerCallback callback,
                const TimerOptions& options);
  void unschedule(Node* target, const std::string& key);
  void unschedule_all(Node* target);
  bool is_scheduled(const Node* target, const std::string& key) const;
  int pending_count(const Node* target) const;
  // Advances the scheduler's clock to `now_ticks` and fires what is due.
  void update(int64_t now_ticks);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
