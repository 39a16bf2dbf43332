#include "game/app/Screen.h"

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

void Screen::listen_keys() {
  add_key_listener([this](int key_code) { onKeyReleased(key_code); });
}
