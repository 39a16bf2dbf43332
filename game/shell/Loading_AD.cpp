/*
 * Sets up the shared Loader for the salon chain: looks, timing and ad switches are plain data in
 * one constant style, which init hands to build. Positions are design points, with raw pixels
 * added where an element needs a shift. The target screen is found through link and chain
 * together: level_count holds a link number that salon_chain turns into a name, so 5 opens
 * Hand_Treatment. A link number without a row there has no screen name.
 */
#include "game/shell/Loading_AD.h"

#include "game/app/SharedState.h"

namespace {

// Pixel offsets (60 up, 70 right, 30 down) are added after the design scaling.
const LoaderStyle kSalonLoader{
    .background_picture = "Bg.png",
    .background = {.design = {384, 512}},
    .bar_back_picture = "loadingscrloading-progress-back.png",
    .bar_back = {.design = {-384, 170.366409f}},
    .bar_back_slide_wait = 1,
    .bar_back_slide_to = {.design = {385.199188f, 170.366409f}, .pixels = {0, 60}},
    .load_bar_picture = "loadingscrloading-progress-up.png",
    .load_bar = {.design = {388.799164f, 172.169174f}, .pixels = {0, 60}},
    .label_font_size = 30,
    .label_color = {255, 0, 0},
    .label = {.design = {542.399048f, 278.535339f}},
    .label_hidden_at_start = true,
    .anim_pictures = {"loadingscrloading-Ani-1.png", "loadingscrloading-Ani-2.png",
                      "loadingscrloading-Ani-3.png"},
    .anim = {.design = {302.3992f, 221.746613f}, .pixels = {70, 60}},
    .anim_hidden_until_fill = true,
    .more_picture = "final_More_button.png",
    .more = {.design = {329.999207f, 145.000183f}, .pixels = {0, -30}},
    .more_sound = "coloring_selected.mp3",
    .icon = {140, 110},
    .frame_picture = "FrameAd.png",
    .frame_below_icon = 0,
    .fill_start_seconds = 2.0f,
    .clears_open_check = true,
    .link = &SharedState::level_count,
    .move_wait_seconds = 0,
    .end_ads = {LoaderAd::hide_rectangle_banner, LoaderAd::show_top_banner,
                LoaderAd::show_interstitial},
    .fade_seconds = 0,
    .chain = &scenes::salon_chain,
};

}  // namespace

// The result of build is passed on, so a failed build also fails init.
bool Loading_AD::init() { return build(kSalonLoader); }
