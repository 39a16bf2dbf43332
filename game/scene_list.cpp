// The list of screens by name, and the loaders' chains. This is the only
// file that includes every screen header: a new screen is added here (one
// include, one row), and a screen a loader opens gets a row in its chain.
// An explicit list, not self-registering statics, which a static library
// drops when nothing else references their file.
#include "game/app/Scenes.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/log.h"
#include "engine/stage.h"
#include "game/menus/HandLeg_Sublvl.h"
#include "game/menus/Loding_Screen_Quenvaro.h"
#include "game/menus/Lvel_Scr.h"
#include "game/menus/MainLvl.h"
#include "game/menus/Main_Screen.h"
#include "game/menus/SubLevelScreen.h"
#include "game/menus/Tatoo_selectionSCr.h"
#include "game/menus/level_screen.h"
#include "game/menus/sub_LevelScr.h"
#include "game/salon/HandManicure.h"
#include "game/salon/HandNailArtView.h"
#include "game/salon/Hand_Treatment.h"
#include "game/salon/HanddecorationView.h"
#include "game/salon/LegDecorationView.h"
#include "game/salon/LegNailArtView.h"
#include "game/salon/LegPedicure.h"
#include "game/salon/Leg_Treatment.h"
#include "game/shell/Loading_AD.h"
#include "game/shell/loading_screen.h"
#include "game/spa/BackTreatment.h"
#include "game/spa/Backmassageview.h"
#include "game/spa/Backspaview.h"
#include "game/spa/BathView.h"
#include "game/spa/Facespaview.h"
#include "game/spa/LegSpaview.h"
#include "game/tattoo/TAtooPartFinalAnimal.h"
#include "game/tattoo/TAtooPartFinalButterfly.h"
#include "game/tattoo/TAtooPartFinalDoll.h"
#include "game/tattoo/TAtooPartFinalFish.h"
#include "game/tattoo/TAtooPartFinalFlower.h"
#include "game/tattoo/Tatoo_Draw_Animal.h"
#include "game/tattoo/Tatoo_Draw_Butterfly.h"
#include "game/tattoo/Tatoo_Draw_Doll.h"
#include "game/tattoo/Tatoo_Draw_Fish.h"
#include "game/tattoo/Tatoo_Draw_Flower.h"

namespace {

struct Entry {
  std::string_view name;
  std::unique_ptr<engine::Scene> (*make)();
};

// The row's name is the class name itself, so it is the name a dump prints.
#define SCENE(Name) Entry{#Name, &Name::createScene}

constexpr auto kScenes = std::to_array<Entry>({
    // menus
    SCENE(Loding_Screen_Quenvaro),
    SCENE(Main_Screen),
    SCENE(SubLevelScreen),
    SCENE(level_screen),
    SCENE(MainLvl),
    SCENE(HandLeg_Sublvl),
    SCENE(Lvel_Scr),
    SCENE(sub_LevelScr),
    SCENE(Tatoo_selectionSCr),
    // loaders
    SCENE(loading_screen),
    SCENE(Loading_AD),
    // spa
    SCENE(BackTreatment),
    SCENE(Backspaview),
    SCENE(Backmassageview),
    SCENE(BathView),
    SCENE(LegSpaview),
    SCENE(Facespaview),
    // salon
    SCENE(HanddecorationView),
    SCENE(LegDecorationView),
    SCENE(HandNailArtView),
    SCENE(LegNailArtView),
    SCENE(Hand_Treatment),
    SCENE(Leg_Treatment),
    SCENE(HandManicure),
    SCENE(LegPedicure),
    // tattoo
    SCENE(Tatoo_Draw_Animal),
    SCENE(Tatoo_Draw_Butterfly),
    SCENE(Tatoo_Draw_Doll),
    SCENE(Tatoo_Draw_Fish),
    SCENE(Tatoo_Draw_Flower),
    SCENE(TAtooPartFinalAnimal),
    SCENE(TAtooPartFinalButterfly),
    SCENE(TAtooPartFinalDoll),
    SCENE(TAtooPartFinalFish),
    SCENE(TAtooPartFinalFlower),
});

#undef SCENE

constexpr auto kNames = [] {
  std::array<std::string_view, kScenes.size()> names{};
  for (size_t k = 0; k < kScenes.size(); ++k) names[k] = kScenes[k].name;
  return names;
}();

// The numbers are the ones the screens have always stored: dumps and
// scripts show them.
constexpr scenes::ChainStop kSpaChain[] = {
    {.link = 1, .screen = "Backspaview"}, {.link = 2, .screen = "Backmassageview"},
    {.link = 3, .screen = "BathView"},    {.link = 4, .screen = "LegSpaview"},
    {.link = 5, .screen = "Facespaview"},
};

constexpr scenes::ChainStop kSalonChain[] = {
    {.link = 1, .screen = "Lvel_Scr"},        {.link = 2, .screen = "LegDecorationView"},
    {.link = 3, .screen = "HandNailArtView"}, {.link = 4, .screen = "LegNailArtView"},
    {.link = 5, .screen = "Hand_Treatment"},  {.link = 6, .screen = "Leg_Treatment"},
    {.link = 7, .screen = "HandManicure"},    {.link = 8, .screen = "LegPedicure"},
};

}  // namespace

namespace scenes {

std::unique_ptr<engine::Scene> make(std::string_view name) {
  for (const Entry& e : kScenes)
    if (e.name == name) return e.make();
  engine::log_warning("scenes", "no screen named \"" + std::string(name) + "\"; none opened");
  return nullptr;
}

std::span<const std::string_view> names() { return kNames; }

void go_to(std::string_view name) {
  if (auto scene = make(name)) engine::stage().replace_scene(std::move(scene));
}

void fade_to(std::string_view name, float seconds) {
  if (auto scene = make(name)) engine::stage().replace_scene_with_fade(seconds, std::move(scene));
}

std::span<const ChainStop> spa_chain() { return kSpaChain; }
std::span<const ChainStop> salon_chain() { return kSalonChain; }

int32_t link_of(std::span<const ChainStop> chain, std::string_view screen) {
  if (screen.empty()) return 0;
  const auto it = std::ranges::find(chain, screen, &ChainStop::screen);
  if (it != chain.end()) return it->link;
  engine::log_warning("scenes", "\"" + std::string(screen) + "\" is in no chain; link 0 stored");
  return 0;
}

std::string_view screen_of(std::span<const ChainStop> chain, int32_t link) {
  const auto it = std::ranges::find(chain, link, &ChainStop::link);
  return it != chain.end() ? it->screen : std::string_view{};
}

}  // namespace scenes
