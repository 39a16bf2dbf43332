/*
 * Turns SDL events into stage touches, back key releases and application lifecycle calls. A left
 * press is given to the ads or to the game when it goes down, and press_ keeps that choice until
 * the button comes up, so later motion and release follow it wherever the pointer is.
 */
#include "host/desktop/input_router.h"

#include <SDL.h>

namespace desktop {

void InputRouter::enter_background() {
  // Minimising can report both a minimise and a focus loss; the flag lets only the first reach the
  // application.
  if (in_background_) return;
  in_background_ = true;
  app_.did_enter_background();
}

void InputRouter::enter_foreground() {
  if (!in_background_) return;
  in_background_ = false;
  app_.will_enter_foreground();
}

void InputRouter::cancel(engine::Vec2 p) {
  if (press_ == Press::game) {
    stage_.touch_in_view(engine::TouchPhase::cancelled, 0, p);
    // Not none: the button is still down, so its later motion and release must send nothing.
    press_ = Press::ignored;
  }
}

void InputRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        enter_background();
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        enter_foreground();
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT || press_ != Press::none) break;
      const engine::Vec2 p = to_frame_(e.button.x, e.button.y);
      // An empty ads_press_ leaves every press to the game.
      if (ads_press_ && ads_press_(static_cast<int>(p.x), static_cast<int>(p.y))) {
        press_ = Press::ads;
      } else {
        press_ = Press::game;
        stage_.touch_in_view(engine::TouchPhase::began, 0, p);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (press_ == Press::game) {
        stage_.touch_in_view(engine::TouchPhase::moved, 0, to_frame_(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // A touch ends where it began: one that began on the game ends there
      // even if its press opened an ad meanwhile.
      if (press_ == Press::game) {
        stage_.touch_in_view(engine::TouchPhase::ended, 0, to_frame_(e.button.x, e.button.y));
      }
      // Also ends presses that were ignored or went to the ads; without this no new press would be
      // accepted.
      press_ = Press::none;
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE) {
        stage_.key_released(kBackKeyCode);
      }
      break;
    default:
      break;
  }
}

}  // namespace desktop
