/*
 * Drives five picture menus from constant tables: each init hands its PickerMenu to build, which
 * lays out the nodes and starts the arrivals. The last arriving item calls scene_effect, which
 * opens the menu for picks. onTouchBegan passes a hit on a free item to pick, whose sequence ends
 * in scene_change, and that asks the table's next_screen function where to go. Choices travel
 * between the menus through SharedState: ManageLvlscrNWL selects the hand or leg screen,
 * Select_SublvlCategory the design pictures and the drawing screen.
 */
#include "game/menus/item_picker.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/menus/HandLeg_Sublvl.h"
#include "game/menus/Lvel_Scr.h"
#include "game/menus/MainLvl.h"
#include "game/menus/Tatoo_selectionSCr.h"
#include "game/menus/sub_LevelScr.h"

namespace {

constexpr float kArrivalSeconds = 0.8f;
constexpr float kArrivalStagger = 0.1f;
constexpr float kWobbleDegrees = 5;
constexpr float kWobbleSeconds = 0.5f;
constexpr const char* kButtonSound = "particals sound 2_FINAL.mp3";
constexpr const char* kPickSound = "coloring_selected.mp3";
constexpr const char* kArrivalSound = "general_tools_back_to_place.mp3";
constexpr const char* kFrame = "FrameAd.png";

constexpr engine::Vec2 kBackgroundPoint{384, 512};
constexpr engine::Vec2 kCoverPoint{305.999207f, 493.070465f};
constexpr engine::Vec2 kMorePoint{687.998962f, 939.999817f};
constexpr engine::Vec2 kHomePoint{60.999363f, 939.999817f};
constexpr engine::Vec2 kTitlePoint{379.999176f, 850.999817f};
constexpr engine::Vec2 kMiddle{389.999146f, 503};
constexpr engine::Vec2 kNearTop{0.5f, 0.9f};

engine::Sprite* add_sprite(engine::Node* parent, const std::string& picture, engine::Vec2 at,
                           float scale, int z) {
  auto* sprite = parent->add_child(engine::Sprite::create(picture), z);
  sprite->set_position(at);
  sprite->set_scale(scale);
  return sprite;
}

}  // namespace

// ---- the shape ----------------------------------------------------------------

bool ItemPicker::build(const PickerMenu& menu, const char* item_pattern) {
  using namespace engine::act;
  // Set before all else, as the touch, key and link methods read the table through it. Only the
  // pointer is kept, so a table must outlive its screen.
  menu_ = &menu;
  const DesignLayout layout = DesignLayout::current();
  const float s = layout.s;

  banner_watch(this);
  // This runs when the menu is built, not at a pick, so coming back here drops the earlier
  // choices. 0 is no valid category: until the next category pick current_category returns null.
  if (menu.resets_tattoo_choice) {
    SharedState::Select_Tatoo = 0;
    SharedState::Select_SublvlCategory = 0;
    SharedState::Select_bodyPart = 0;
  }

  background = add_sprite(this, "Bg.png", layout.at(kBackgroundPoint.x, kBackgroundPoint.y), s, 0);

  cover_particle = add_child(engine::ParticleSystem::create("cover_final_.plist"), 50);
  cover_particle->set_position(layout.at(kCoverPoint.x, kCoverPoint.y));
  cover_particle->set_scale(s);
  cover_particle->set_duration(-1);

  // title_pixels is added after the layout has mapped the design point, so it is an offset in
  // plain pixels that does not grow with the window. target_pixels below works the same way.
  const engine::Vec2 title_at = layout.at(menu.title_point.x, menu.title_point.y) + menu.title_pixels;
  menu_title = add_sprite(this, menu.title_picture, title_at, menu.title_scale * s, 0);
  menu_title->run_action(nav::swing_loop(1, menu.title_swing, -menu.title_swing));

  // The caller's pattern goes before the table's. With neither, count is 0 and no items are made;
  // since scene_effect is called from the last item's sequence, nothing here opens the picks,
  // while More, Home and the keys still work.
  const char* pattern = item_pattern ? item_pattern : menu.item_pattern;
  const int count = pattern ? menu.item_count : 0;
  if (!pattern) engine::log_warning("item_picker", "no item pictures for this menu; none shown");
  const engine::Vec2 start = layout.at(menu.item_start.x, menu.item_start.y);
  auto target_of = [&](int k) {
    const engine::Vec2 t = menu.items[static_cast<size_t>(k)].target;
    return layout.at(t.x, t.y) + menu.target_pixels;
  };
  for (int k = 0; k < count; ++k) {
    auto* item = add_child(engine::Sprite::create(numbered(pattern, k + 1)), 0);
    item->set_position(start);
    // unroll starts at full width and no height, so set_scale_y must follow set_scale, which sets
    // both axes. fly starts from nothing at item_start.
    if (menu.arrival == PickerArrival::unroll) {
      item->set_scale(s);
      item->set_scale_y(0);
    } else {
      item->set_scale(0);
    }
    item->set_anchor(menu.item_anchor);
    menu_items.push_back(item);
  }
  if (menu.arrival == PickerArrival::unroll)
    for (int k = 0; k < count; ++k) menu_items[static_cast<size_t>(k)]->set_position(target_of(k));

  for (float seconds : menu.arrival_sounds)
    run_action(sequence({delay(seconds), call([] { nav::play(kArrivalSound); })}));

  for (int k = 0; k < count; ++k) {
    // Items set out 0.1 s apart and take 0.8 s each: item 1 arrives at 0.9 s, item 5 at 1.3 s.
    std::vector<engine::Action> steps{delay(kArrivalStagger * static_cast<float>(k + 1))};
    if (menu.arrival == PickerArrival::unroll) {
      // The width is already s, so only the height changes. This branch reads neither rest_scale
      // nor turn_degrees.
      steps.push_back(scale_to(kArrivalSeconds, s));
    } else {
      std::vector<engine::Action> together{scale_to(kArrivalSeconds, menu.rest_scale * s),
                                           move_to(kArrivalSeconds, target_of(k))};
      const float turn = menu.items[static_cast<size_t>(k)].turn_degrees;
      if (turn != 0) together.push_back(rotate_by(kArrivalSeconds, turn));
      steps.push_back(spawn(std::move(together)));
    }
    // The last item has the longest delay, so the others have landed when it opens the menu: at
    // 1.3 s with five items, at 1.0 s with two. A wobble started sooner would turn items that
    // rotate_by is still turning.
    if (k == count - 1) steps.push_back(call([this] { scene_effect(0); }));
    menu_items[static_cast<size_t>(k)]->run_action(sequence(std::move(steps)));
  }

  const engine::Action pulse = nav::scale_loop(1, 0.7f * s, 0.8f * s);
  more_button = add_sprite(this, "final_More_button.png", layout.at(kMorePoint.x, kMorePoint.y), s, 10);
  more_button->run_action(pulse);
  home_button = add_sprite(this, menu.home_picture, layout.at(kHomePoint.x, kHomePoint.y), s, 10);
  home_button->run_action(pulse);

  ad_frame = icon_ad_block(this, menu.icon.x, menu.icon.y, kFrame, menu.frame_z, menu.frame_pulses);

  listen_touches(false);
  listen_keys();
  return true;
}

// Setting touch_state to 1 is what lets onTouchBegan reach the items. Neighbours swing in opposite
// directions: items 1, 3 and 5 are given +5 degrees first, items 2 and 4 -5. The argument is
// ignored.
void ItemPicker::scene_effect(float) {
  using namespace engine::act;
  touch_state = 1;
  for (size_t k = 0; k < menu_items.size(); ++k) {
    const float first = k % 2 == 0 ? kWobbleDegrees : -kWobbleDegrees;
    menu_items[k]->run_action(nav::swing_loop(kWobbleSeconds, first, -first));
  }
}

// More and Home come first and return, so a touch on either does not also pick an item under it.
// They answer during the arrivals and after a pick as well, the items only while touch_state is 1.
bool ItemPicker::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 point = nav::touch_point(this, touch);
  if (nav::hits(more_button, point)) {
    Plomero::showMoreApps();
    nav::play(kButtonSound);
    return true;
  }
  if (nav::hits(home_button, point)) {
    // limb_screen takes 0 as no activity and returns null, so the hand or leg screens stay closed
    // until MainLvl stores a new one. The key handler does not clear this value.
    if (menu_->back_clears_activity) SharedState::ManageLvlscrNWL = 0;
    nav::play(kButtonSound);
    scenes::go_to(menu_->back_to);
    return true;
  }
  if (touch_state != 1) return true;
  // Every item is tested; once one is picked the others fail the latch test.
  for (size_t k = 0; k < menu_items.size(); ++k) {
    engine::Sprite* item = menu_items[k];
    if (nav::hits(item, point) && is_free(item)) pick(k);
  }
  return true;
}

// Turns the index from 0 into the item number from 1 that the shared state and the next_screen
// functions use. All the items are latched, not just the picked one, so no second pick can start
// before scene_change.
void ItemPicker::pick(size_t index) {
  using namespace engine::act;
  const int number = static_cast<int>(index) + 1;
  const float s = DesignLayout::current().s;
  // A menu with store_when first or after_latch must name a pick_store, as it is dereferenced
  // without a test. The two differ only in whether the number is stored before or after the items
  // are latched.
  if (menu_->store_when == PickerStore::first) *menu_->pick_store = number;
  if (menu_->locks_on_pick) touch_state = 2;
  nav::play(kPickSound);
  for (engine::Sprite* item : menu_items) {
    // The wobble is a loop, so it is stopped before the rotation is set to 0; otherwise it would
    // tilt the item again.
    item->stop_all_actions();
    item->set_rotation(0);
    mark_held(item);  // latched
  }
  if (menu_->store_when == PickerStore::after_latch) *menu_->pick_store = number;
  picked_item = number;

  engine::Sprite* picked = menu_items[index];
  // 0.5 + 0.5 + 0.2 s gives 1.2 s from the pick to scene_change. The item ends at full s whatever
  // its rest_scale. This must come after the loop above, whose stop_all_actions would end it.
  picked->run_action(sequence({scale_to(0.5f, 0.7f * s), scale_to(0.5f, s), delay(0.2f),
                               call([this] { scene_change(0); })}));

  pick_burst = add_child(engine::ParticleSystem::create("FINAL_DONUT_MAIN.plist"), 5);
  pick_burst->set_position(picked->position());
  pick_burst->set_duration(1);
}

// next_screen may be null, or return null for a choice out of range; then the menu stays up,
// though the interstitial call has already been made.
void ItemPicker::scene_change(float) {
  if (menu_->interstitial_on_change) Plomero::showInterstitialAds();
  const char* next = menu_->next_screen ? menu_->next_screen(picked_item) : nullptr;
  if (next) scenes::go_to(next);
}

void ItemPicker::onKeyReleased(int) {
  if (menu_->key_clears_body_part) SharedState::Select_bodyPart = 0;
  if (menu_->key_sound) nav::play(kButtonSound);
  scenes::go_to(menu_->key_to);
}

// ---- the five menus -------------------------------------------------------------

namespace {

constexpr const char* kCategoryMenuScreen = "sub_LevelScr";
constexpr const char* kDesignMenuScreen = "Tatoo_selectionSCr";

// MainLvl: decoration, nail art, tattoo, manicure/pedicure, treatment. The
// four salon activities name themselves in ManageLvlscrNWL for HandLeg_Sublvl.
struct Activity {
  int32_t manage_value = 0;  // 0: ManageLvlscrNWL left as it is
  const char* screen;
};
// Rows are in item order, but item number and stored value part after the tattoo: item 2 stores 2,
// item 3 nothing, item 4 stores 3 and item 5 stores 4.
constexpr std::array<Activity, 5> kActivities{{
    {.manage_value = 1, .screen = "HandLeg_Sublvl"},
    {.manage_value = 2, .screen = "HandLeg_Sublvl"},
    {.screen = "Lvel_Scr"},
    {.manage_value = 3, .screen = "HandLeg_Sublvl"},
    {.manage_value = 4, .screen = "HandLeg_Sublvl"},
}};

// Has a side effect: it stores the activity for the next menu, so it belongs to a real pick.
// list_links reads kActivities itself and leaves the state alone.
const char* activity_screen(int picked) {
  if (picked < 1 || picked > static_cast<int>(kActivities.size())) return nullptr;
  const Activity& a = kActivities[static_cast<size_t>(picked - 1)];
  if (a.manage_value != 0) SharedState::ManageLvlscrNWL = a.manage_value;
  return a.screen;
}

// HandLeg_Sublvl: the hand (item 1) or leg (item 2) screen of the activity.
constexpr std::array<std::array<const char*, 2>, 4> kLimbScreens{{
    {"HanddecorationView", "LegDecorationView"},
    {"HandNailArtView", "LegNailArtView"},
    {"HandManicure", "LegPedicure"},
    {"Hand_Treatment", "Leg_Treatment"},
}};

// Row by activity, column by item, both counted from 1: activity 3 and item 2 give row 2, column
// 1, which is LegPedicure. An activity of 0 gives null.
const char* limb_screen(int picked) {
  const int activity = SharedState::ManageLvlscrNWL;
  if (activity < 1 || activity > 4 || picked < 1 || picked > 2) return nullptr;
  return kLimbScreens[static_cast<size_t>(activity - 1)][static_cast<size_t>(picked - 1)];
}

// The number is ignored because pick has already stored it in the shared state.
const char* category_menu(int) { return kCategoryMenuScreen; }
const char* design_menu(int) { return kDesignMenuScreen; }

// Tatoo_selectionSCr, by Select_SublvlCategory: 1 animal, 2 doll,
// 3 butterfly, 4 fish, 5 flower.
struct Category {
  // The %d takes the item number, so the third fish is Sub4Fish_3.png.
  const char* design_pattern;
  const char* drawing_screen;
};
constexpr std::array<Category, 5> kCategories{{
    {.design_pattern = "Sub1Animal_%d.png", .drawing_screen = "Tatoo_Draw_Animal"},
    {.design_pattern = "Sub2Doll_%d.png", .drawing_screen = "Tatoo_Draw_Doll"},
    {.design_pattern = "Sub3Butterfly_%d.png", .drawing_screen = "Tatoo_Draw_Butterfly"},
    {.design_pattern = "Sub4Fish_%d.png", .drawing_screen = "Tatoo_Draw_Fish"},
    {.design_pattern = "Sub5Flower_%d.png", .drawing_screen = "Tatoo_Draw_Flower"},
}};

// Null when no category is chosen, as after Lvel_Scr has reset it to 0. Otherwise it points into a
// constant table and stays valid.
const Category* current_category() {
  const int c = SharedState::Select_SublvlCategory;
  if (c < 1 || c > static_cast<int>(kCategories.size())) return nullptr;
  return &kCategories[static_cast<size_t>(c - 1)];
}

const char* drawing_screen(int) {
  const Category* c = current_category();
  return c ? c->drawing_screen : nullptr;
}

// Seconds from build, each 0.2 s before an item lands: 0.7 for item 1, which lands at 0.9. The
// number of sounds is not tied to the number of items.
const std::vector<float> kFourArrivals{0.7f, 0.8f, 0.9f, 1.0f};
const std::vector<float> kFiveArrivals{0.7f, 0.8f, 0.9f, 1.0f, 1.1f};

const PickerMenu kMainLvl{
    .item_pattern = "tatoontDecoration%d.png",
    .item_count = 5,
    .items = {{{.target = {184.999298f, 761.999878f}, .turn_degrees = 360},
               {.target = {587.999023f, 757.999939f}, .turn_degrees = 360},
               {.target = {389.999146f, 505.000031f}, .turn_degrees = 360},
               {.target = {182.999283f, 250.000153f}},
               {.target = {588.999084f, 252.000137f}, .turn_degrees = 360}}},
    .item_start = kMiddle,
    .item_anchor = kNearTop,
    .arrival = PickerArrival::fly,
    .rest_scale = 0.8f,
    .arrival_sounds = kFourArrivals,
    // Kept out of sight: the icon ad sits over the title's place here.
    .title_picture = "Catgory_Title.png",
    .title_point = kTitlePoint,
    .title_scale = 0,
    .title_swing = 3,
    .home_picture = "final_Home.png",
    .icon = {394, 924},
    .interstitial_on_change = true,
    .next_screen = &activity_screen,
    .back_to = "Main_Screen",
    .key_clears_body_part = true,
    .key_sound = true,
    .key_to = "Main_Screen",
};

const PickerMenu kHandLeg{
    .item_pattern = "lvlscrfor_selection-hand%d.png",
    .item_count = 2,
    .items = {{{.target = {361.199188f, 752.675964f}, .turn_degrees = 360},
               {.target = {361.199188f, 311.887451f}, .turn_degrees = 360}}},
    .item_start = kMiddle,
    .item_anchor = kNearTop,
    .target_pixels = {70, 0},
    .arrival = PickerArrival::fly,
    .rest_scale = 0.7f,
    .arrival_sounds = {0.7f, 0.8f},
    .title_picture = "Catgory_Title.png",
    .title_point = kTitlePoint,
    .title_scale = 1,
    .title_swing = 3,
    .home_picture = "final_Level_sc_button.png",
    .icon = {88, 715},
    .frame_z = 100,
    .frame_pulses = true,
    .locks_on_pick = true,
    .next_screen = &limb_screen,
    .back_clears_activity = true,
    .back_to = "MainLvl",
    .key_clears_body_part = true,
    .key_sound = true,
    .key_to = "MainLvl",
};

const PickerMenu kBodyParts{
    .item_pattern = "Girl_Hand%d.png",
    .item_count = 4,
    .items = {{{.target = {215.999268f, 516}, .turn_degrees = 720},
               {.target = {560.999023f, 647.999939f}, .turn_degrees = 720},
               {.target = {211.999252f, 145.000183f}, .turn_degrees = 720},
               {.target = {557.999084f, 251.000153f}, .turn_degrees = 720}}},
    .item_start = {409.999146f, 438.000061f},
    .item_anchor = {0.5f, 0.5f},
    .arrival = PickerArrival::fly,
    .rest_scale = 1,
    .arrival_sounds = kFourArrivals,
    .title_picture = "Body_partTitle.png",
    .title_point = kTitlePoint,
    .title_pixels = {40, 0},
    .title_scale = 0.6f,
    .title_swing = 5,
    .home_picture = "final_Level_sc_button.png",
    .icon = {91, 802},
    .frame_z = 100,
    .frame_pulses = true,
    .resets_tattoo_choice = true,
    .pick_store = &SharedState::Select_bodyPart,
    .store_when = PickerStore::after_latch,
    .next_screen = &category_menu,
    .back_to = "MainLvl",
    .key_to = "MainLvl",
};

// The pick must be stored before the next screen is built, because Tatoo_selectionSCr::init
// chooses its pictures by Select_SublvlCategory. pick does so 1.2 s ahead of scene_change.
const PickerMenu kCategoryMenu{
    .item_pattern = "CatagorySub%d.png",
    .item_count = 5,
    .items = {{{.target = {184.999298f, 761.999878f}, .turn_degrees = 360},
               {.target = {587.999023f, 757.999939f}, .turn_degrees = 360},
               {.target = {389.999146f, 505.000031f}, .turn_degrees = 360},
               {.target = {182.999283f, 250.000153f}},
               {.target = {588.999084f, 252.000137f}, .turn_degrees = 360}}},
    .item_start = kMiddle,
    .item_anchor = kNearTop,
    .arrival = PickerArrival::fly,
    .rest_scale = 1,
    .arrival_sounds = kFiveArrivals,
    // Kept out of sight: the icon ad sits over the title's place here.
    .title_picture = "Catgory_Title.png",
    .title_point = kTitlePoint,
    .title_scale = 0,
    .title_swing = 3,
    .home_picture = "final_Level_sc_button.png",
    .icon = {383, 913},
    .frame_z = 100,
    .frame_pulses = true,
    .pick_store = &SharedState::Select_SublvlCategory,
    .store_when = PickerStore::after_latch,
    .next_screen = &design_menu,
    .back_to = "Lvel_Scr",
    .key_clears_body_part = true,
    .key_sound = true,
    .key_to = "Lvel_Scr",
};

// Its item pattern is the category's, see kCategories.
const PickerMenu kDesignMenu{
    .item_count = 5,
    .items = {{{.target = {183.999268f, 759.999878f}},
               {.target = {585.999084f, 763.999878f}},
               {.target = {384.999146f, 508.000031f}},
               {.target = {185.999283f, 251.000153f}},
               {.target = {586.999084f, 252.000137f}}}},
    .item_start = kMiddle,
    .item_anchor = kNearTop,
    .arrival = PickerArrival::unroll,
    .rest_scale = 1,
    .arrival_sounds = kFiveArrivals,
    .title_picture = "sub_catgory_title.png",
    .title_point = kTitlePoint,
    .title_scale = 1,
    .title_swing = 3,
    .home_picture = "final_Level_sc_button.png",
    .icon = {85, 424},
    .frame_z = 100,
    .frame_pulses = true,
    .pick_store = &SharedState::Select_Tatoo,
    .store_when = PickerStore::first,
    .next_screen = &drawing_screen,
    .back_to = "Lvel_Scr",
    .key_to = "Lvel_Scr",
};

}  // namespace

// Every screen the menus' tables name: the ways back and, for the picks,
// all of them (a pick's screen depends on the choices made before it).
void ItemPicker::list_links(std::vector<Link>& links) const {
  // Reads menu_, so build must have run. Names may repeat: back_to and key_to agree in all five
  // tables, and HandLeg_Sublvl comes four times from kActivities.
  links.push_back({menu_->back_to});
  links.push_back({menu_->key_to});
  for (const Activity& a : kActivities) links.push_back({a.screen});
  for (const auto& limbs : kLimbScreens)
    for (const char* screen : limbs) links.push_back({screen});
  links.push_back({kCategoryMenuScreen});
  links.push_back({kDesignMenuScreen});
  for (const Category& c : kCategories) links.push_back({c.drawing_screen});
}

bool MainLvl::init() { return build(kMainLvl); }
bool HandLeg_Sublvl::init() { return build(kHandLeg); }
bool Lvel_Scr::init() { return build(kBodyParts); }
bool sub_LevelScr::init() { return build(kCategoryMenu); }
// The pictures follow the category as it is at this moment; drawing_screen looks it up again at
// the pick. With none chosen, build gets null and shows no items.
bool Tatoo_selectionSCr::init() {
  const Category* category = current_category();
  return build(kDesignMenu, category ? category->design_pattern : nullptr);
}
