// The nail-art screens: the player goes through a fixed row of sections,
// each closed by a Done button: a skin tone, a nail shape, a base coat
// rubbed onto the five nails, colours, glitter or patterns painted in from
// a pop-up grid, then diamonds and stickers placed on the limb, where they
// can be dragged, turned and resized and their edit frames put away.
// HandNailArtView and LegNailArtView are this one code with a table each
// (NailArtData); the nails are painted as on the decoration screens.
#pragma once

#include <array>
#include <string>

#include "engine/leaf.h"
#include "game/salon/SalonScreen.h"

// What differs between the hand and the foot.
struct NailArtData {
  using Place = SalonScreen::Place;

  const char* background = nullptr;
  const char* pillow = nullptr;        // hand only (null on the foot)
  const char* back_pattern = nullptr;  // hand only: the far side, "%d" the skin tone
  const char* skin_pattern = nullptr;  // "%d" is the skin tone, 1..3
  Place skin_at{};
  const char* shape_button_pattern = nullptr;  // "%d" is the shape, 1..3
  // Nail art pictures begin with this and go on "%d_Fin_%d_Use_%d.png"
  // (shape, nail, nail), "%d_Fin_%d_shining_Use.png", "%d_glitter_fin_%d.png"
  // and "%d_Fin_%d_pattern_use_%d.png" (shape, nail, pattern).
  const char* art_prefix = nullptr;
  std::array<Place, 5> nail_points{};
  std::array<Place, 5> shine_points{};  // also the markers and rub spots
  // The foot's shape-2 colour art of nail 1 stands one pixel lower.
  bool shape2_nail1_colour_lower = false;
  Place coat_tip_offset{};                 // working point from the finger while coating
  Place paint_tip_offset{};                // and while painting
  bool bottle_turns = false;               // the bottle tilts to -40 degrees while it works
  float painting_done_bottle_seconds = 0;  // the bottle's exit at the painting's Done
  const char* next_screen = nullptr;       // Next leads there through Loading_AD
};

extern const NailArtData kHandNailArt;
extern const NailArtData kLegNailArt;

// Values of art_stage. The numbers are the screen's protocol; the busy
// values hold while buttons move and no section button answers.
namespace art_stage_no {
inline constexpr int kStart = 0;          // busy; also the bottle's flight home
inline constexpr int kSkin = 1;           // skin tone buttons
inline constexpr int kSkinLeaving = 2;    // busy
inline constexpr int kShape = 3;          // nail shape buttons
inline constexpr int kShapeLeaving = 4;   // busy
inline constexpr int kCoatWaiting = 5;    // base coat: pick up the bottle
inline constexpr int kCoating = 6;        // base coat: rubbing
inline constexpr int kCoated = 7;         // base coat finished
inline constexpr int kCoatLeaving = 8;    // busy
inline constexpr int kPainting = 9;       // colour, glitter, pattern
inline constexpr int kPaintLeaving = 10;  // busy
inline constexpr int kDecorating = 11;    // diamonds or stickers
inline constexpr int kStickersCome = 12;  // busy
inline constexpr int kStickers = 13;      // sticker categories
inline constexpr int kStickerPage1 = 14;  // sticker pop-up, items 1-20
inline constexpr int kStickerPage2 = 15;  // sticker pop-up, items 21-30
inline constexpr int kFinished = 16;      // the finale plays
}  // namespace art_stage_no

class NailArtScreen : public SalonScreen {
 public:
  // Paint kinds (paint_flags index + 1, paint_tool values 1..3).
  static constexpr int kColour = 1, kGlitter = 2, kPattern = 3;
  // paint_tool is a kind plus this while that kind's brush is in the hand.
  static constexpr int kBrushInHand = 3;
  static constexpr int kPaintToolClosed = 10;  // the painting section is over
  static_assert(kColour < kGlitter && kGlitter < kPattern &&
                    kPattern + kBrushInHand < kPaintToolClosed,
                "a held brush's paint_tool must not meet a kind or the closed value");
  // Placed items: the first tag of each kind (diamonds, sticker categories 1..4).
  static constexpr std::array<int, 5> kTagBase{8000, 16000, 24000, 32000, 40000};
  static constexpr Place kPlacedStart{362.39917f, 831.09845f};
  static constexpr int kPlacedZ = 111;

  explicit NailArtScreen(const NailArtData& data) : data_(data) {}

  // ---- names fixed from outside (see Screen.h) ----------------------------------
  // createScene comes with each view's SCREEN_CLASS; art_stage takes the
  // values of art_stage_no.
  bool init() override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  // Member steps; the argument is ignored (call-backs pass 0).
  // The arrivals of the section in art_stage, then the painting nodes of a pick.
  void BtnCome(float);
  // One whoosh (a tick timer runs it while buttons slide).
  void Soundplay(float);
  // While a rotate handle is held: turns the selected item faster each tick.
  void RotateOn(float);
  // While a scale handle is held: shrinks the selected item to 0.5, then grows it to 1.
  void ScaleOn(float);
  // The play state a dump lists, by these names.
  int art_stage = art_stage_no::kStart;
  int coat_hint_mode = 0;  // 1: the next hint marks the nails still to coat
  int coated_count = 0;
  int nail_shape = 0;  // 1..3 once chosen
  int paint_tool = 0;
  int pattern_no = 0;
  int diamond_state = 0;  // 1 pop-up, 2 editable, 3 dragging
  int selected_tag = 0;
  int rotate_counter = 0;
  int scale_dir = 0;  // 0 ScaleOn shrinks, 1 it grows

  // ---- the screen's own ------------------------------------------------------------
  void list_state(PlayState& state) const override;
  const NailArtData& data() const { return data_; }
  // The skin sprite: hand_skin or foot_skin.
  engine::Sprite* skin() const { return hand_skin ? hand_skin : foot_skin; }
  // A placed item by its tag, or null.
  engine::Sprite* placed_item(int tag) const;
  // The start of a nail's art picture name: the prefix, "<shape>_Fin_<nail>_".
  std::string art_stem(int shape, int nail) const;
  // A nail's colour art (and its plain nail): the stem, "Use_<nail>.png".
  std::string colour_art(int shape, int nail) const;

  std::array<int, 3> paint_flags{};    // 0 idle, 1 shown, 2 picked, 3 built
  std::array<int, 4> sticker_state{};  // 1 page 1, 2 page 2, 3 editable, 4 dragging
  std::array<int, 5> item_tag_base{};  // the last tag given, per kind

  // ---- nodes, in the order the scene is built -----------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* pillow = nullptr;     // hand only
  engine::Sprite* hand_back = nullptr;  // hand only
  engine::Sprite* hand_skin = nullptr;  // hand only
  engine::Sprite* foot_skin = nullptr;  // foot only
  engine::Sprite* done_button = nullptr;
  std::array<engine::Sprite*, 2> skin_buttons{};
  std::array<engine::Sprite*, 3> shape_buttons{};
  std::array<engine::Sprite*, 3> paint_buttons{};
  std::array<engine::Sprite*, 2> decor_buttons{};
  std::array<engine::Sprite*, 4> sticker_buttons{};
  std::array<engine::Sprite*, 5> nails{};
  std::array<engine::Sprite*, 5> nail_shines{};
  engine::Sprite* base_coat = nullptr;  // the bottle, later the brush
  std::array<engine::Sprite*, 6> target_marker{};
  std::array<engine::Sprite*, 5> rub_spots{};  // opacity: the nail's coat budget
  engine::Sprite* colour_holder = nullptr;     // never shown; its tint is the picked colour
  std::array<engine::Sprite*, 5> nail_hit_copy{};
  engine::Layer* item_popup = nullptr;
  engine::Sprite* popup_dim = nullptr;
  engine::Sprite* popup_panel = nullptr;
  engine::Sprite* popup_next = nullptr;
  engine::Sprite* popup_prev = nullptr;
  std::array<engine::Sprite*, 20> colour_items{};
  std::array<engine::Sprite*, 20> pattern_items{};
  std::array<engine::Sprite*, 20> diamond_items{};
  std::array<std::array<engine::Sprite*, 30>, 4> sticker_items{};
  // The newest painting nodes per paint kind and nail; earlier sets stay under them.
  std::array<std::array<engine::DrawNode*, 5>, 3> nail_stencil{};
  std::array<std::array<engine::ClippingNode*, 5>, 3> nail_clip{};
  std::array<std::array<engine::Sprite*, 5>, 3> nail_paint{};
  // The last burst made; never read. (It hides SalonScreen::burst, which
  // this class calls by its full name.)
  engine::ParticleSystem* burst = nullptr;

 protected:
  void on_step_touch(engine::Vec2 point) override;

 private:
  void build_scene();
  void build_popup();
  // Soundplay `runs` times every `interval`, the first after `first_delay`.
  void tick_timer(int runs, float interval, float first_delay);
  // A section button: wait, then 0.8 s back-out to `target`; optionally pulsing.
  void slide_in(engine::Node* button, float wait, Place target, bool pulsing);
  // BtnCome's arrivals, one per section.
  void come_skin();
  void come_shapes();
  void come_coat();
  void come_paint();
  void come_decoration();
  void come_stickers();
  // Done in each section: its buttons leave and the next section follows.
  void complete_skin();
  void complete_shape();
  void complete_painting();
  void complete_decoration();
  void complete_stickers();
  void done_in();
  void done_out(float seconds);
  void sparkle(float seconds);
  void coat_hint();
  void end_coat();
  void build_paint_nodes();
  void finale();

  bool popup_closed() const { return item_popup->scale() == 0; }
  bool popup_open() const { return item_popup->scale() == s(); }
  bool item_counts(const engine::Sprite* item, engine::Vec2 point) const;
  void reset_items();
  void open_popup();
  void close_popup(bool then_btn_come);
  void show_icon_ad_again();
  void pop(engine::Node* node);

  // Touch began blocks, in their order; true ends the touch's handling.
  bool touch_done(engine::Vec2 p);
  void touch_skin(engine::Vec2 p);
  void touch_shape(engine::Vec2 p);
  void touch_bottle(engine::Vec2 p);
  void touch_paint_buttons(engine::Vec2 p);
  void touch_paint_items(engine::Vec2 p);
  bool touch_decoration(engine::Vec2 p);
  void touch_decor_buttons(engine::Vec2 p);
  bool touch_sticker_buttons(engine::Vec2 p);
  void show_sticker_page(int page);
  bool touch_diamonds(engine::Vec2 p);
  bool touch_stickers(engine::Vec2 p, int category);
  void touch_brush(engine::Vec2 p);
  // Selecting a placed item of one kind (0 diamonds, 1..4 sticker categories).
  bool touch_placed(engine::Vec2 p, int kind);
  void place_item(int kind, const std::string& picture);

  void move_coat(engine::Vec2 finger);
  void move_paint(engine::Vec2 finger);
  // Touch ended, in its order: placed items, the brush, the bottle.
  void release_placed();
  void release_brush();
  void release_coat();
  // The bottle at the finger (tilted on the hand) and the working point set.
  void hold_bottle(engine::Vec2 finger, Place tip_offset);

  const NailArtData& data_;
};
