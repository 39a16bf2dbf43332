// The tattoo screens' spoken praise: the salon voices with "awesome.mp3"
// before "perfect.mp3", one drawn at random with a mask of 7.
#pragma once

#include "engine/audio.h"
#include "engine/random.h"

namespace tattoo {

inline constexpr const char* kPraise[8] = {"amezing.mp3",   "wonderful.mp3", "great.mp3",
                                           "wow.mp3",       "fantastic.mp3", "welldone.mp3",
                                           "awesome.mp3",   "perfect.mp3"};

inline void play_praise() { engine::audio().play_effect(kPraise[engine::random_u32() & 7]); }

}  // namespace tattoo
