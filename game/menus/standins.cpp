// Stand-ins for the screens that are not built yet, one block per screen.
// A subsystem that builds its screen deletes its block here.
#include "game/menus/standin.h"

#include "engine/audio.h"
#include "engine/leaf.h"
#include "game/app/SharedState.h"
#include "game/menus/Loading_AD.h"
#include "game/menus/loading_screen.h"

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

namespace standin {

inline constexpr const char* kNextPicture = "Next_Button.png";

// Puts the class name in the middle of the window and, if there is a next, a button at a quarter
// of the height. In a 768 by 1024 window that is (384, 512) and (384, 256).
bool build(Screen* screen, std::function<void()> next) {
  const auto win = engine::stage().window_size();
  auto title = engine::Label::create(std::string(screen->class_name()) + ": not built yet",
                                     "arial.ttf", 40);
  title->set_position({win.width / 2, win.height / 2});
  screen->add_child(std::move(title), 1);
  // An empty std::function tests false, and calling one would throw, so the button and its
  // listener are created only when there is something to call.
  if (!next) return true;

  auto* button = screen->add_child(engine::Sprite::create(kNextPicture), 3);
  button->set_position({win.width / 2, win.height / 4});
  engine::TouchListener l;
  // The listener holds a plain pointer to the button, so the button has to stay in the screen's
  // tree as long as touches can arrive. next is copied because the parameter ends with build.
  l.on_began = [button, next](const engine::Touch& t) {
    // Once a scene change is pending, further touches are taken without effect; otherwise a quick
    // second tap would run next, with its store and its scene change, again.
    if (engine::stage().is_replacement_pending()) return true;
    // The box is compared in the parent's space, so the touch is converted with the parent and not
    // with the button itself.
    if (button->bounding_box().contains(button->parent()->to_node_space(t.location))) next();
    return true;
  };
  screen->add_touch_listener(std::move(l));
  return true;
}

}  // namespace standin

namespace {

// The spa screens' Next: button sound, the next link in LEVELNO, the loader.
[[maybe_unused]] std::function<void()> spa_next(int levelno) {
  // The number is captured by value because the closure runs long after spa_next has returned.
  // LEVELNO is written before createScene, so the loader is built with the new link in place.
  return [levelno] {
    engine::audio().play_effect("button_touch.mp3");
    SharedState::LEVELNO = levelno;
    engine::stage().replace_scene(loading_screen::createScene());
  };
}

// The salon and tattoo screens' Next: the next link in level_count, the loader.
[[maybe_unused]] std::function<void()> salon_next(int level_count) {
  return [level_count] {
    // Stored ahead of createScene for the same reason as in spa_next, but in the separate
    // level_count that belongs to this chain.
    SharedState::level_count = level_count;
    engine::audio().play_effect("particals sound 2_FINAL.mp3");
    engine::stage().replace_scene(Loading_AD::createScene());
  };
}

// T needs a static createScene whose result replace_scene accepts. Nothing is stored and no loader
// is shown on the way.
template <class T>
std::function<void()> go_to() {
  return [] { engine::stage().replace_scene(T::createScene()); };
}

}  // namespace

// ---- menus ------------------------------------------------------------------

// ---- spa ----------------------------------------------------------------------

// ---- salon --------------------------------------------------------------------

// ---- tattoo -------------------------------------------------------------------
