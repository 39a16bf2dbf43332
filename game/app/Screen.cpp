#include "game/app/Screen.h"

void Screen::listen_touches(bool swallow) {
  engine::TouchListener l;
  l.on_began = [this](const engine::Touch& t) { return onTouchBegan(t); };
  l.on_moved = [this](const engine::Touch& t) { onTouchMoved(t); };
  l.on_ended = [this](const engine::Touch& t) { onTouchEnded(t); };
  l.swallow = swallow;
  l.single_touch = true;
  add_touch_listener(std::move(l));
}

void Screen::listen_keys() {
  add_key_listener([this](int key_code) { onKeyReleased(key_code); });
}
