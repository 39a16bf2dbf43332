/*
 * Gives the salon screens a random praise voice and the eased moves with which bring_tools sends
 * tools away and slides the bar in.
 */
#include "game/salon/SalonScreen.h"

#include "engine/action.h"
#include "engine/random.h"

namespace {

constexpr const char* kPraise[7] = {"amezing.mp3",   "wonderful.mp3", "great.mp3",  "wow.mp3",
                                    "fantastic.mp3", "welldone.mp3",  "perfect.mp3"};

}  // namespace

void SalonScreen::setRandom_Sound(float) { play(kPraise[engine::random_u32() % 7]); }

void SalonScreen::send_away(engine::Node* node, std::optional<Place> to, bool hide_after) {
  using namespace engine::act;
  // Without a target the node keeps its present x and leaves through the top.
  const engine::Vec2 target = to ? at(*to) : engine::Vec2{node->position().x, at({0, -500}).y};
  if (hide_after) {
    node->run_action(sequence({move_to(0.5f, target), hide()}));
  } else {
    node->run_action(move_to(0.5f, target));
  }
}

void SalonScreen::bar_into_sight(float wait, float seconds, bool back_out) {
  using namespace engine::act;
  // Back-out overshoots the place and settles; back-in first pulls away from it.
  const engine::Action move = move_to(seconds, at(kBarInSight));
  progress_bar->run_action(
      sequence({delay(wait), back_out ? ease_back_out(move) : ease_back_in(move)}));
}
