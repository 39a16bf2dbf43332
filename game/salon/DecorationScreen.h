// The decoration screens: the player picks a category at the bottom of the
// screen (nail paint, ring, bracelet or anklet, henna, on the foot also a
// sandal), picks one of ten designs in a pop-up panel and sees it on the
// hand or foot at once; nail paint instead brings a brush in that colour
// to paint the five nails with. Nothing has to be finished: Next is there
// from the start. HanddecorationView and LegDecorationView are this one
// code with a table each (DecorationData).
#pragma once

#include <array>

#include "engine/leaf.h"
#include "game/salon/SalonScreen.h"
#include "game/salon/nail_paint.h"

// What a category button opens.
enum class DecoKind { nail_paint, ring, band, henna, sandal };

// What differs between the hand and the foot.
struct DecorationData {
  using Place = SalonScreen::Place;
  struct Category {
    DecoKind kind = DecoKind::nail_paint;
    const char* thumbs = nullptr;       // "%d" is the design, 1..10
    const char* overlay = nullptr;      // the design as worn (sandal: its bottom half)
    const char* overlay_top = nullptr;  // sandal only: the half over the foot
    Place overlay_at{};                 // design point; none for nail paint
  };

  const char* background = nullptr;
  const char* pillow = nullptr;     // hand only (null on the foot)
  const char* hand_back = nullptr;  // hand only
  const char* body = nullptr;       // the hand or the foot
  bool has_sandal = false;          // the hidden sandal bottom goes under the foot
  const char* nail_pattern = nullptr;  // "%d" is the nail, 1..5
  const char* shine_pattern = nullptr;
  std::array<Place, 5> nail_points{};
  int category_count = 4;                // 4 or 5 (its buttons, thumbnails and whooshes)
  std::array<Category, 5> categories{};  // by category number - 1
  // Build orders by category number: worn overlays, then panel thumbnails.
  std::array<int, 4> overlay_order{};
  int overlay_count = 0;
  std::array<int, 5> thumb_order{};
  float brush_rotation = 0;           // degrees
  bool hides_nails_for_paint = false;  // the foot shows only the paint at its nails
  Place tip_offset{};                 // brush working point from the finger, design units
  int icon_frame_z = 0;
  const char* next_screen = nullptr;  // Next leads there through Loading_AD
};

extern const DecorationData kHandDecoration;
extern const DecorationData kLegDecoration;

class DecorationScreen : public SalonScreen {
 public:
  // deco_mode values.
  static constexpr int DECO_IDLE = 0;      // the category buttons answer
  static constexpr int DECO_CATEGORY = 1;  // a category was tapped, the panel opens
  static constexpr int DECO_PANEL = 2;     // the panel is open, its thumbnails answer
  static constexpr int DECO_COLOUR = 3;    // a nail colour was tapped, the panel closes
  static constexpr int DECO_PAINTING = 4;  // the brush is in: any drag paints
  static constexpr int DECO_ITEM = 5;      // a worn design was tapped, the panel closes
  // brush_state values.
  static constexpr int BRUSH_NONE = 0;
  static constexpr int BRUSH_PARKED = 1;  // resting at brush_rest; a touch picks it up
  static constexpr int BRUSH_HELD = 2;    // picked up again: strokes paint

  static constexpr Place kBrushRest{654.0f, 255.1f};
  static constexpr float kButtonRestY = 62.2f;
  static constexpr std::array<float, 5> kButtonX{133.2f, 252.0f, 375.6f, 498.0f, 618.0f};
  static constexpr std::array<Place, 10> kThumbGrid{{{123.6f, 878.0f},
                                                     {294.0f, 876.2f},
                                                     {460.8f, 873.5f},
                                                     {631.2f, 872.6f},
                                                     {128.4f, 734.6f},
                                                     {295.2f, 727.4f},
                                                     {464.4f, 722.0f},
                                                     {633.6f, 726.5f},
                                                     {123.6f, 572.4f},
                                                     {294.0f, 573.3f}}};
  // Tints of nail colours 1..10.
  static constexpr std::array<engine::Color3, 10> kNailColours{{{212, 50, 117},
                                                                {50, 211, 130},
                                                                {211, 69, 50},
                                                                {50, 119, 211},
                                                                {152, 50, 211},
                                                                {211, 50, 168},
                                                                {50, 211, 58},
                                                                {186, 211, 50},
                                                                {211, 49, 75},
                                                                {49, 191, 211}}};

  explicit DecorationScreen(const DecorationData& data) : data_(data) {}

  // ---- names fixed from outside (see Screen.h) ----------------------------------
  // createScene comes with each view's SCREEN_CLASS.
  bool init() override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  // Member steps; the argument is ignored (call-backs pass 0).
  // The category buttons slide up, with a whoosh each.
  void BtnCome(float);
  // One whoosh, while no category is open.
  void Soundplay(float);
  // The follow-up of a deco_mode change once the panel has moved.
  void LayerManage(float);
  // The play state a dump lists, by these names.
  int deco_mode = DECO_IDLE;
  int deco_category = 0;  // 0 none; else the category number
  int deco_item = 0;      // 0 none; else the design tapped, 1..10
  int brush_state = BRUSH_NONE;

  // ---- the screen's own ------------------------------------------------------------
  void list_state(PlayState& state) const override;
  const DecorationData& data() const { return data_; }

  // ---- nodes, in the order the scene is built -------------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* sandal_bottom = nullptr;  // foot only
  engine::Sprite* pillow = nullptr;         // hand only
  engine::Sprite* hand_back = nullptr;      // hand only
  engine::Sprite* hand_body = nullptr;      // the hand, or on the foot leg_body
  engine::Sprite* leg_body = nullptr;
  std::array<engine::Sprite*, 5> nails{};
  std::array<engine::Sprite*, 5> nail_shines{};
  engine::Sprite* colour_holder = nullptr;            // never shown; its tint is the nail colour
  std::array<engine::Sprite*, 5> category_buttons{};  // by category number - 1
  engine::Sprite* henna_overlay = nullptr;
  engine::Sprite* ring_overlay = nullptr;
  engine::Sprite* bracelet_overlay = nullptr;  // hand only
  engine::Sprite* anklet_overlay = nullptr;    // foot only
  engine::Sprite* sandal_top = nullptr;        // foot only
  engine::Sprite* deco_brush = nullptr;
  engine::Layer* item_panel = nullptr;
  std::array<std::array<engine::Sprite*, 10>, 5> panel_thumbs{};  // [category - 1][design - 1]
  // The last burst made; never read. (It hides SalonScreen::burst, which
  // this class calls by its full name.)
  engine::ParticleSystem* burst = nullptr;
  // The newest set of painted nails; earlier sets stay under it.
  std::array<engine::DrawNode*, 5> nail_stencil{};
  std::array<engine::ClippingNode*, 5> nail_clip{};
  std::array<engine::Sprite*, 5> nail_tints{};

  // The worn overlay of a category (the sandal's bottom half); null for nail paint.
  engine::Sprite* overlay_of(int category) const;

 protected:
  void on_step_touch(engine::Vec2 point) override;

 private:
  void build_scene();
  void open_category(int category);
  void pick_item(int item);
  void restore_screen();
  void set_up_painting();
  void stroke(engine::Vec2 point);
  void park_brush();
  // Scale to 1.1 × s and back in 0.2 s each.
  void pop(engine::Node* node);

  const DecorationData& data_;
};
