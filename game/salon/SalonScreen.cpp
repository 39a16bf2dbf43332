#include "game/salon/SalonScreen.h"

#include "engine/random.h"

namespace {

constexpr const char* kPraise[7] = {"amezing.mp3",   "wonderful.mp3", "great.mp3",  "wow.mp3",
                                    "fantastic.mp3", "welldone.mp3",  "perfect.mp3"};

}  // namespace

void SalonScreen::setRandom_Sound(float) { play(kPraise[engine::random_u32() % 7]); }
