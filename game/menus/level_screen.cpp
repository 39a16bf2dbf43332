/*
 * Builds the spa menu from one table and turns touches into delayed screen changes. init places
 * the sprites, starts the pop-in of the boxes and sets touch_lock, which touch_manage clears
 * later. onTouchBegan tests the boxes first and then the two buttons; a picked box leads to
 * open_box after a short delay. Both open_box and leave_for_title finish in scenes::go_to, and
 * leaving_for_title_ decides between them when both were asked for.
 */
#include "game/menus/level_screen.h"

#include <functional>

#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"

namespace {

constexpr const char* kPopSound = "band_aid.mp3";
constexpr const char* kDropSound = "Button_Drop_Sound.mp3";
constexpr const char* kMoreSound = "button_touch.mp3";
constexpr float kBoxScale = 0.8f;  // × s once popped
constexpr int kPoppedZ = 10;
constexpr const char* kTitleMenu = "Main_Screen";

struct BoxRow {
  const char* picture;
  engine::Vec2 place;  // design point of the box's top centre
  float drop;          // pixels, added after the design scaling
  const char* screen;  // opened by a touch
};

// Row order matters: the index sets the slot in spa_boxes, the moment of the pop and the screen
// open_box looks up. The drop is not scaled with the layout, so Back_Spa_Box sits -155 pixels off
// its scaled point on every window size.
constexpr BoxRow kBoxes[level_screen::kBoxCount] = {
    {.picture = "BacK_Treatment_Box.png",
     .place = {180, 1005},
     .drop = -145,
     .screen = "BackTreatment"},
    {.picture = "Back_Spa_Box.png",
     .place = {570, 1005},
     .drop = -10 - 145,
     .screen = "Backspaview"},
    {.picture = "Back_Massage_Box.png",
     .place = {200, 653},
     .drop = 20 - 105,
     .screen = "Backmassageview"},
    {.picture = "Bath_Box.png", .place = {556, 686}, .drop = -20 - 105, .screen = "BathView"},
    {.picture = "Leg-Spa_Box.png", .place = {200, 330}, .drop = -50, .screen = "LegSpaview"},
    {.picture = "Face_Spa_Box.png",
     .place = {544.799011f, 330},
     .drop = -50,
     .screen = "Facespaview"},
};

}  // namespace

bool level_screen::init() {
  using namespace engine::act;
  banner_watch(this);
  Plomero::hideRectangleBanner();
  Plomero::showBannerAdsTop();

  const DesignLayout l = DesignLayout::current();
  auto sprite = [&](const char* picture, engine::Vec2 at) {
    auto* node = add_child(engine::Sprite::create(picture));
    node->set_position(at);
    node->set_scale(l.s);
    return node;
  };

  background = sprite("Level_Screen_Bg.png", l.at(384, 512));

  for (int k = 0; k < kBoxCount; ++k) {
    const BoxRow& row = kBoxes[k];
    engine::Sprite* box = sprite(row.picture, l.at(row.place.x, row.place.y) + engine::Vec2{0, row.drop});
    // With the anchor on the top edge, the box grows downwards from its place. Scale 0 replaces
    // the scale set by the helper and hides the box until its pop.
    box->set_anchor({0.5f, 1});
    box->set_scale(0);
    spa_boxes[k] = box;
  }
  // Box k pops 0.5 + k s in, comes to the front and wobbles from then on.
  for (int k = 0; k < kBoxCount; ++k) {
    engine::Sprite* box = spa_boxes[k];
    // Box 0 starts at 0.5 s and has full size at 1.0 s; box 5 starts at 5.5 s and is done at 6.0
    // s, just when kLockSeconds runs out. More boxes or a longer pop need a longer lock.
    box->run_action(sequence({
        delay(0.5f + static_cast<float>(k)),
        spawn({call([] { nav::play(kPopSound); }), call([box] { box->set_local_z(kPoppedZ); }),
               scale_to(0.5f, kBoxScale * l.s)}),
        nav::swing_loop(1, -2, 2),
    }));
  }

  home_button = sprite("Home_Button.png", l.at(292.799255f, 950.985718f) + engine::Vec2{0, -20});
  more_button = sprite("More_Games_Button.png", l.at(453.599091f, 950.985718f) + engine::Vec2{0, -20});
  more_button->run_action(nav::scale_loop(0.5f, 0.9f * l.s, l.s));

  ad_frame = icon_ad_block(this, 660, 935, "Frame.png");

  listen_touches(/*swallow=*/true);
  listen_keys();

  // The lock covers the boxes only; Home and More answer from the start.
  touch_lock = kLocked;
  schedule_once("touch_manage", [this](float seconds) { touch_manage(seconds); }, kLockSeconds);
  return true;
}

void level_screen::touch_manage(float) { touch_lock = 0; }

void level_screen::list_links(std::vector<Link>& links) const {
  for (const BoxRow& row : kBoxes) links.push_back({row.screen});
  links.push_back({kTitleMenu});
}

bool level_screen::onTouchBegan(const engine::Touch& touch) {
  using namespace engine::act;
  touch_point = nav::touch_point(this, touch);
  if (touch_lock == 0) {
    // Every free box under the finger is a pick of its own.
    for (int k = 0; k < kBoxCount; ++k) {
      engine::Sprite* box = spa_boxes[k];
      if (!nav::hits(box, touch_point) || !is_free(box) || !box->is_visible())
        continue;
      nav::play(kDropSound);
      Plomero::showInterstitialAds();
      // Marking the box before the delay keeps a second touch within that half second from queuing
      // another open_box. The action runs on the screen, so the box's own actions are left alone.
      mark_done(box);
      run_action(sequence({delay(kOpenDelaySeconds), call([this, k] { open_box(k); })}));
    }
  }
  if (nav::hits(home_button, touch_point)) {
    nav::play(kDropSound);
    leave_for_title();
  }
  if (nav::hits(more_button, touch_point)) {
    nav::play(kMoreSound);
    Plomero::showMoreApps();
  }
  return true;
}

void level_screen::open_box(int index) {
  // Home (or the back key) may already have asked for the title menu: a pick
  // still waiting out its delay must not overrule the player's way out.
  if (leaving_for_title_) return;
  scenes::go_to(kBoxes[index].screen);
}

void level_screen::leave_for_title() {
  // Set before the move and not cleared here, so an open_box that fires later returns early.
  leaving_for_title_ = true;
  scenes::go_to(kTitleMenu);
}

void level_screen::onTouchMoved(const engine::Touch& touch) {
  touch_point = nav::touch_point(this, touch);
}

void level_screen::onTouchEnded(const engine::Touch& touch) {
  touch_point = nav::touch_point(this, touch);
}

void level_screen::onKeyReleased(int) { leave_for_title(); }
