// The application object's life-cycle interface. The host creates the game
// through its entry function, asks the current application for its surface
// attributes, then reports launch, background and foreground.
#pragma once

namespace engine {

struct SurfaceAttributes {
  int red_bits = 8, green_bits = 8, blue_bits = 8, alpha_bits = 8;
  int depth_bits = 24, stencil_bits = 8;
  int multisampling = 0;
};

class Application {
 public:
  // The newest application registers itself as current.
  Application();
  virtual ~Application();
  static Application* current();

  virtual SurfaceAttributes surface_attributes() const = 0;
  // Returns true on success.
  virtual bool did_finish_launching() = 0;
  virtual void did_enter_background() = 0;
  virtual void will_enter_foreground() = 0;
};

}  // namespace engine

// The game's entry function, called once by the host when it "loads the
// library". Defined by the game.
void application_main();
