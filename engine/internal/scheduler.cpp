// Timers per target node, due times in whole ticks.
//
// A timer's clock runs only while its target is on stage (`Node::is_running`).
// Time its target spends off stage (a scene built but not yet shown) moves the
// due time on by the same amount, so such a timer neither fires nor makes up
// for firings it missed: it picks up where it was when the target arrives.
// The stage's pause needs nothing here, since no update happens while paused.
#include "engine/internal/scheduler.h"

#include <algorithm>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/internal/entry_list.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace engine {

namespace {

int64_t ticks_of(float seconds) {
  if (!(seconds > 0)) return 0;
  return seconds_to_ticks(std::min(static_cast<double>(seconds), 1e9));
}

struct TimerEntry {
  Node* target;
  std::string key;
  TimerCallback callback;
  int64_t interval;      // ticks; 0 = once per frame
  int runs_left;         // < 0: until unscheduled
  int64_t due;           // ticks on the scheduler's clock
  int64_t last;          // previous firing (or scheduling) time, for the call-back's argument
  int64_t scheduled_at;  // clock time of the schedule call
  uint64_t order;        // scheduling order, breaks ties between equal due times
  bool removed = false;
};

struct Due {
  int64_t due;
  uint64_t order;
  TimerEntry* entry;
  // Min-heap on (due, order).
  bool operator<(const Due& o) const { return due != o.due ? due > o.due : order > o.order; }
};

}  // namespace

struct Scheduler::Impl : EntryList<TimerEntry> {
  const Scheduler* owner = nullptr;
  int64_t now = 0;  // time of the last update
  uint64_t next_order = 0;
  std::vector<Due> heap;  // reused between updates

  // A schedule call made between updates or during the frame's earlier
  // steps (an action's call-back) counts from the stage's current time.
  int64_t clock() const {
    if (Stage::has_current() && &Stage::current().scheduler() == owner)
      return std::max(now, Stage::current().now_ticks());
    return now;
  }

  void retire(TimerEntry* e) {
    e->removed = true;
    ++removed_count;
    // Its call-back may be the one running: inside a pass it is destroyed
    // only once the pass is over.
    if (!in_pass) e->callback = nullptr;
  }

};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, const std::string& key, TimerCallback callback,
                         const TimerOptions& options) {
  if (target == nullptr || !callback) return;
  if (options.runs == 0) return;  // no firings asked for
  Impl& s = *impl_;
  auto e = std::make_unique<TimerEntry>();
  const int64_t now = s.clock();
  e->target = target;
  e->key = key;
  e->callback = std::move(callback);
  e->interval = ticks_of(options.interval);
  e->runs_left = options.runs < 0 ? -1 : options.runs;
  e->due = now + (options.first_delay >= 0 ? ticks_of(options.first_delay) : e->interval);
  e->last = now;
  e->scheduled_at = now;
  e->order = s.next_order++;
  s.by_target[target].push_back(e.get());
  s.entries.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  Impl& s = *impl_;
  auto it = s.by_target.find(target);
  if (it == s.by_target.end()) return;
  std::erase_if(it->second, [&](TimerEntry* e) {
    if (e->key != key) return false;
    s.retire(e);
    return true;
  });
  if (it->second.empty()) s.by_target.erase(it);
}

void Scheduler::unschedule_all(Node* target) {
  Impl& s = *impl_;
  auto it = s.by_target.find(target);
  if (it == s.by_target.end()) return;
  for (TimerEntry* e : it->second) s.retire(e);
  s.by_target.erase(it);
  if (!s.in_pass && s.removed_count > 64 && s.removed_count * 2 > s.entries.size()) s.compact();
}

bool Scheduler::is_scheduled(const Node* target, const std::string& key) const {
  auto it = impl_->by_target.find(target);
  if (it == impl_->by_target.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const TimerEntry* e) { return e->key == key; });
}

int Scheduler::pending_count(const Node* target) const {
  auto it = impl_->by_target.find(target);
  return it == impl_->by_target.end() ? 0 : static_cast<int>(it->second.size());
}

void Scheduler::update(int64_t now_ticks) {
  Impl& s = *impl_;
  if (s.in_pass) {
    log_warning("timers", "update called from inside a timer; ignored");
    return;
  }
  s.compact();
  const int64_t previous = s.now;
  if (now_ticks < previous) now_ticks = previous;
  s.now = now_ticks;

  struct PassGuard {
    Impl& s;
    explicit PassGuard(Impl& impl) : s(impl) { s.in_pass = true; }
    ~PassGuard() {
      s.in_pass = false;
      s.compact();
    }
  } guard(s);

  // Only entries that exist now take part: one scheduled by a call-back of
  // this pass waits for the next update even when it is already due.
  s.heap.clear();
  for (const auto& owned : s.entries) {
    TimerEntry* e = owned.get();
    if (e->removed) continue;
    if (!e->target->is_running()) {
      const int64_t waited = now_ticks - std::max(previous, e->scheduled_at);
      if (waited > 0) {
        e->due += waited;
        e->last += waited;
      }
      continue;
    }
    // An entry never fires in the update of the instant it was made.
    if (e->due <= now_ticks && e->scheduled_at < now_ticks) s.heap.push_back({e->due, e->order, e});
  }
  std::make_heap(s.heap.begin(), s.heap.end());

  while (!s.heap.empty()) {
    std::pop_heap(s.heap.begin(), s.heap.end());
    const Due next = s.heap.back();
    s.heap.pop_back();
    TimerEntry* e = next.entry;
    if (e->removed || !e->target->is_running()) continue;

    const float seconds = static_cast<float>(ticks_to_seconds(next.due - e->last));
    e->last = next.due;
    if (e->runs_left > 0 && --e->runs_left == 0) {
      // Retired before the call, so the call-back sees itself unscheduled
      // and may schedule its key again.
      s.forget(e);
      s.retire(e);
    } else if (e->interval > 0) {
      e->due = next.due + e->interval;
      // A frame spanning several intervals fires once per elapsed interval.
      if (e->due <= now_ticks) {
        s.heap.push_back({e->due, e->order, e});
        std::push_heap(s.heap.begin(), s.heap.end());
      }
    } else {
      e->due = now_ticks;  // every frame: once per update
    }
    e->callback(seconds);
  }
}

}  // namespace engine
