// Touch and key input, and the image button.
//
// A touch listener hears every touch wherever it lands (only image buttons
// hit-test); `on_began` returns whether it claims the touch, and moved,
// ended and cancelled go only to the claimer. Listeners are asked topmost
// first (the reverse of draw order). A swallowing listener that claims a
// touch hides it from the listeners below. Listeners of nodes outside the
// running scene hear nothing; a listener added during dispatch starts with
// the next event; one whose node is removed or moved off stage during
// dispatch hears nothing more, and the touches it held are dropped. Dispatch
// goes on while the stage is paused.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;           // world design units, y up
  Vec2 previous_location;  // world design units
  Vec2 start_location;     // world design units
};

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchListener {
  std::function<bool(const Touch&)> on_began;   // required; true claims
  std::function<void(const Touch&)> on_moved;
  std::function<void(const Touch&)> on_ended;
  // Without one, a cancelled touch arrives as ended at its last point.
  std::function<void(const Touch&)> on_cancelled;
  bool swallow = false;
  // true: tracks one touch at a time (others pass it by as if it were
  // absent); false: claims every touch separately.
  bool single_touch = true;
};

// A node with a normal and a pressed picture that hit-tests its own
// rectangle (the normal picture's box, in its node space) while visible and
// enabled, reports began / moved / ended / cancelled to its handler and
// swallows the touches it takes. No press animation. Squashed to nothing
// (scale 0 on it or above it) it has no area and takes no touch.
class ImageButton : public Node {
 public:
  enum class Event { began, moved, ended, cancelled };
  using Handler = std::function<void(ImageButton* sender, Event kind)>;

  ImageButton(std::string normal_picture, std::string pressed_picture);
  static std::unique_ptr<ImageButton> create(std::string normal_picture,
                                             std::string pressed_picture = {});
  std::string_view kind() const override { return "button"; }
  const std::string& picture() const { return normal_; }
  const std::string& pressed_picture() const { return pressed_; }
  void set_handler(Handler handler) { handler_ = std::move(handler); }
  bool is_enabled() const { return enabled_; }
  void set_enabled(bool e) { enabled_ = e; }
  bool is_pressed() const { return pressed_now_; }

 private:
  std::string normal_, pressed_;
  Handler handler_;
  bool enabled_ = true;
  bool pressed_now_ = false;
};

}  // namespace engine
