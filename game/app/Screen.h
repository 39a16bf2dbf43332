// The screen-class pattern: every screen is a layer with a static
// createScene that builds a new scene holding one initialised instance (the
// scene comes back empty when initialisation fails).
//
//   class level_screen : public Screen {
//    public:
//     SCREEN_CLASS(level_screen)
//     bool init() override;
//     ...
//   };
#pragma once

#include <memory>
#include <string_view>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/stage.h"

class Screen : public engine::Layer {
 public:
  // Builds the whole scene graph; false makes createScene return an empty scene.
  virtual bool init() = 0;

  // ---- touch and key handlers (the single-touch listener calls these) ----
  virtual bool onTouchBegan(const engine::Touch&) { return true; }
  virtual void onTouchMoved(const engine::Touch&) {}
  virtual void onTouchEnded(const engine::Touch&) {}
  virtual void onKeyReleased(int /*key_code*/) {}

  template <class T>
  static std::unique_ptr<engine::Scene> make_scene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_unique<T>();
    if (layer->init()) {
      const int tag = layer->tag();  // set by init; adding must not reset it
      scene->add_child(std::move(layer), 0, tag);
    }
    return scene;
  }

 protected:
  // One single-touch listener bound to the three touch handlers.
  void listen_touches(bool swallow = false);
  // One key listener bound to onKeyReleased.
  void listen_keys();

 private:
  engine::Touch last_seen_;  // the touch as the handlers last saw it
};

// Declares createScene, create-style construction and the class name.
#define SCREEN_CLASS(Name)                                                   \
  static std::unique_ptr<engine::Scene> createScene() {                      \
    return Screen::make_scene<Name>();                                       \
  }                                                                          \
  std::string_view class_name() const override { return #Name; }
