// What BackTreatment's files share: the done bursts and the tools' places.
#pragma once

#include "game/spa/BackTreatment.h"
#include "game/spa/spa_names.h"

namespace backtreatment_parts {

using namespace spa::names;

// Done bursts of the rub and drop steps.
inline const Burst kB1{.sound = "coloring_selected.mp3",
                       .file = "progressDone.plist",
                       .at = {355.199188f, 416.450745f},
                       .scale = 0.8f};
// Same place family and scale as kB1; the scale of 0.8 is written out because kB4 and the bursts
// after it leave scale and place to the struct's defaults.
inline const Burst kB2{.sound = "coloring_selected.mp3",
                       .file = "newParticles_3.plist",
                       .at = {353.999176f, 417.352173f},
                       .scale = 0.8f};
inline const Burst kB3{.sound = "Change_Sound.mp3",
                       .file = "newParticles_1.plist",
                       .at = {370.799194f, 509.295807f},
                       .scale = 0.8f};
// dipped() passes the vessel's position to done_burst along with this one, so the same value
// serves both the lemon bowl and the cream jar.
inline const Burst kB4{.sound = "Change_Sound.mp3",
                       .file = "newParticles_3.plist"};  // at the bowl or jar
// Shared by the laser and the white cream, whose target rules carry it without a place.
inline const Burst kB5{.sound = "Change_Sound.mp3",
                       .file = "plimsorvane.plist"};  // at the target taken
// Used by both pimple removers and the cotton; kP2 is the band-aid's.
inline const Burst kP1{.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"};
inline const Burst kP2{.sound = "Change_Sound.mp3", .file = "plimsor.plist"};
// Done bursts of the counted tools' finishes.
inline const Burst kLaserDone{.sound = "coloring_selected.mp3",
                              .file = "newParticles_3.plist",
                              .at = {347.999207f, 418.253601f},
                              .scale = 0.8f};
// Goes off 0.5 s after the last band-aid check passes, when the zoomed view has already been told
// to close.
inline const Burst kPimpleDone{.sound = "coloring_selected.mp3",
                               .file = "progressDone.plist",
                               .at = {376.799194f, 517.408447f},
                               .scale = 0.8f};

// Where the laser rests while it zaps each dirt spot.
inline constexpr Vec2 kLaserAt[4] = {{607.199036f, 512},
                                     {405.599152f, 172.169174f},
                                     {439.199158f, 301.971893f},
                                     {377.999176f, 520.112671f}};
// The white cream's strokes over each scratch.
inline constexpr Vec2 kCreamStart[2] = {{501.599091f, 511.098572f}, {440.399139f, 674.253479f}};
inline constexpr Vec2 kCreamStrokes[2][4] = {{{508.799103f, 555.267578f},
                                              {508.799103f, 542.647888f},
                                              {493.199127f, 542.647888f},
                                              {501.599091f, 554.366211f}},
                                             {{479.999115f, 657.12677f},
                                              {466.799164f, 640.901367f},
                                              {440.399139f, 650.816895f},
                                              {442.799164f, 672.450623f}}};
// Fade-in time of patch i. The first patch is full at 2 s, before the 2.8 s of strokes end; the
// second is full at 3 s, just after them.
inline constexpr float kCreamPatchSeconds[2] = {2, 3};
// The pimple remover's squeeze and the cotton's dab at each small pimple.
inline constexpr Vec2 kRemoverStart[4] = {{550.799011f, 647.211243f},
                                          {279.599243f, 640.901367f},
                                          {301.199219f, 363.26767f},
                                          {573.599121f, 370.478973f}};
// Pairs by index with kRemoverStart. For pimple 0 the tool glides from (550.8, 647.2) to (573.6,
// 622.0), which is 22.8 to the right and 25.2 down.
inline constexpr Vec2 kRemoverEnd[4] = {{573.599121f, 621.971802f},
                                        {299.999207f, 612.056274f},
                                        {323.999207f, 338.929657f},
                                        {599.999023f, 343.436768f}};
// Entry i is read with the index of the zoomed pimple that was hit, so the order must match
// zoom_pimples, and a longer pimple array needs more entries here.
inline constexpr Vec2 kCottonAt[4] = {{503.999115f, 706.704102f},
                                      {226.799255f, 694.084473f},
                                      {247.199265f, 417.352173f},
                                      {527.999084f, 431.774719f}};
// Two entries for the two big pimples, again read by target index.
inline constexpr Vec2 kBigRemoverAt[2] = {{554.399109f, 511.098572f}, {410.39917f, 640.901367f}};

inline constexpr Vec2 kMagnifierHome{104.399345f, 273.126923f};
inline constexpr Vec2 kBrushButtonHome{83.999344f, 544.450745f};
inline constexpr Vec2 kLemonBrushHome{151.19928f, 433.577515f};
inline constexpr Vec2 kFinalBrushHome{176.399292f, 401.126831f};
inline constexpr Vec2 kLemonBrushRest{139.199280f, 370.478973f};

}  // namespace backtreatment_parts
