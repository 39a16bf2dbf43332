// The exit pop-ups: the "leave this screen?" question a play screen adds over
// itself after freezing its timers, actions and sounds. Yes leaves for the
// area choice, No unfreezes the screen and puts the question away, More opens
// the page of more apps. The spa screens use Exit_PopUp_Ad_View, the salon
// and tattoo screens Exit_PopUp_Ad_View_Tavik; both are ExitPopUp with their
// own ExitPopUpStyle. Play screens open them through exit_popup.h.
#pragma once

#include <memory>
#include <string_view>

#include "engine/input.h"
#include "engine/node.h"

// What the two pop-ups do differently.
struct ExitPopUpStyle {
  std::string_view class_name;
  int screen_z;                  // local z in the play screen that opens it
  const char* backdrop_picture;  // expected to cover the window
  const char* box_picture;
  const char* yes_picture;
  const char* no_picture;
  const char* more_picture;
  float box_drop;      // pixels below the box's design y
  float button_drop;   // pixels below the buttons' design y
  float nodes_global_z = 0;
  const char* button_sound = nullptr;  // played on No and after More; null: none
  // The salon flavour: banners switched before anything is resumed, and Yes
  // clears the pop-up and stops the music (the next screen restarts it).
  bool salon_flow = false;
};

class ExitPopUp : public engine::Layer {
 public:
  explicit ExitPopUp(const ExitPopUpStyle& style) : style_(style) {}
  std::string_view class_name() const override { return style_.class_name; }
  const ExitPopUpStyle& style() const { return style_; }

  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  // Opens the pop-up: open_check 1, ads switched, nodes built. False when the
  // window has no size to lay the pop-up out on (nothing is changed then).
  bool init();

  // Button handlers; each acts only when a touch begins on its button.
  void Yes_touchEvent(engine::ImageButton* sender, engine::ImageButton::Event kind);
  void No_touchEvent(engine::ImageButton* sender, engine::ImageButton::Event kind);
  void More_touchEvent(engine::ImageButton* sender, engine::ImageButton::Event kind);
  // The backdrop's handler: the backdrop only swallows touches.
  void touchEvent(engine::ImageButton* sender, engine::ImageButton::Event kind);

  // ---- the project's own -------------------------------------------------------
  // Where No parks the nodes.
  static constexpr engine::Vec2 kParked{10000, 10000};

  engine::Size win_size;      // window size read by init
  engine::Vec2 popup_scale;   // (W / 768, H / 1024)
  engine::Sprite* popup_box = nullptr;
  engine::ImageButton* backdrop_button = nullptr;
  engine::ImageButton* yes_button = nullptr;
  engine::ImageButton* no_button = nullptr;
  engine::ImageButton* more_button = nullptr;

 private:
  engine::ImageButton* add_button(const char* picture, engine::Vec2 at,
                                  void (ExitPopUp::*handler)(engine::ImageButton*,
                                                             engine::ImageButton::Event));
  const ExitPopUpStyle& style_;
};

extern const ExitPopUpStyle kSpaExitPopUp;
extern const ExitPopUpStyle kSalonExitPopUp;

// The spa screens' pop-up (z 100).
class Exit_PopUp_Ad_View : public ExitPopUp {
 public:
  Exit_PopUp_Ad_View() : ExitPopUp(kSpaExitPopUp) {}
  // A new, opened pop-up, or null when it cannot be built.
  static std::unique_ptr<Exit_PopUp_Ad_View> create();
};

// The salon and tattoo screens' pop-up (z 500, drawn above global z 0).
class Exit_PopUp_Ad_View_Tavik : public ExitPopUp {
 public:
  Exit_PopUp_Ad_View_Tavik() : ExitPopUp(kSalonExitPopUp) {}
  static std::unique_ptr<Exit_PopUp_Ad_View_Tavik> create();
};
