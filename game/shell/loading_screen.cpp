/*
 * Supplies the spa chain's loading screen as one constant table of pictures, places, timings and
 * ad calls, which init passes to Loader::build.
 */
#include "game/shell/loading_screen.h"

#include "game/app/SharedState.h"

namespace {

// With these timings the ticks start at 0.5 s, the bar is full at about 5.5 s, the next tick
// notices it at 5.6 s and the move follows at about 6.1 s. No slide wait is given, so it stays at
// -1 and the bar frame does not move.
const LoaderStyle kSpaLoader{
    .background_picture = "Loading_Screen_Bg.png",
    .background = {.design = {384, 512}, .scale = LoaderScale::axes},
    .title_picture = "loading_Title.png",
    .title_point = {157.19928f, 496.676117f},
    .bar_back_picture = "load_Progress_Bar_Down.png",
    // 100 - 50 pixels above the design y
    .bar_back = {.design = {384, 155}, .pixels = {0, 100 - 50}, .scale = LoaderScale::axes},
    .load_bar_picture = "load_Progress_Bar_Up.png",
    .load_bar = {.design = {101.999329f, 241.577606f}, .scale = LoaderScale::axes},
    .load_bar_anchor = {0, 1},
    .label_font_size = 50,
    .label_color = {255, 255, 255},
    .label = {.design = {397.199188f, 279.436768f}, .scale = LoaderScale::unscaled},
    .anim_pictures = {"Loading_01.png", "Loading_02.png", "Loading_03.png"},
    .anim = {.design = {417.599121f, 126.197418f}, .scale = LoaderScale::axes},
    .anim_hidden_at_end = true,
    .more_picture = "load_More_Games_Button.png",
    .more = {.design = {627.59906f, 89.239655f}, .scale = LoaderScale::axes},
    .more_pulses = true,
    .more_stops_effects = true,
    .more_sound = "button_sound.mp3",
    .more_bounces = true,
    .icon = {135, 375},
    .frame_picture = "Frame.png",
    .frame_below_icon = 10,
    .fill_start_seconds = 0.5f,
    .swallows_touches = true,
    .link = &SharedState::LEVELNO,
    .idle_on_zero = true,
    .move_wait_seconds = 0.5f,
    .end_ads = {LoaderAd::hide_rectangle_banner, LoaderAd::show_interstitial,
                LoaderAd::show_top_banner},
    .fade_seconds = 0.5f,
    .chain = &scenes::spa_chain,
};

}  // namespace

// Loader keeps the table's address, which stays valid because kSpaLoader lives as long as the
// program.
bool loading_screen::init() { return build(kSpaLoader); }
