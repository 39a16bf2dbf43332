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
//
// Names fixed from outside: screen class names, createScene, the on…
// handlers, the step members that take an ignored float (ToolsCome), the
// handaction codes and the shared-state fields keep the spelling of the
// game's own documents, misspellings included, because dumps, the scenario
// runner and tests read them by name. Everything in snake_case is the
// project's own and may be renamed freely.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/stage.h"
#include "game/app/Navigation.h"
#include "game/app/Scenes.h"

// A screen's own play state by name (its step value, counters and flags),
// in the order the screen lists them: what a tester's dump shows.
struct PlayState {
  struct Entry {
    std::string name;
    double value;
  };
  std::vector<Entry> entries;
  void add(std::string name, double value) { entries.push_back({std::move(name), value}); }
};

// How a tool goes on its way (Screen::send_on_way).
struct ToolWay {
  float wait = 0;                  // seconds before the tool sets out
  std::optional<int> keeps{};      // the state value a flight keeps: set to another, it is over
  std::function<void()> landed{};  // run as it ends, unless it was ended before
};

class Screen : public engine::Layer {
 public:
  // Builds the whole scene graph; false makes createScene return an empty scene.
  virtual bool init() = 0;

  // ---- touch and key handlers (the single-touch listener calls these) ----
  virtual bool onTouchBegan(const engine::Touch&) { return true; }
  virtual void onTouchMoved(const engine::Touch&) {}
  virtual void onTouchEnded(const engine::Touch&) {}
  virtual void onKeyReleased(int /*key_code*/) {}

  // Adds the screen's play state to `state`: the shared machinery lists its
  // own and a screen with counters of its own adds them after. Menus have none.
  virtual void list_state(PlayState& /*state*/) const {}

  // A screen this one opens by name from its tables (its Next, its choices,
  // its way back), with the chain its number comes from when a loader opens
  // it. A test resolves every one against the registry.
  struct Link {
    std::string_view screen;
    std::span<const scenes::ChainStop> (*chain)() = nullptr;
  };
  virtual void list_links(std::vector<Link>& /*links*/) const {}

  // The hidden boxes the screen moves with a held tool and tests its targets
  // against (where the tool works), so a viewer can show them. Menus have none.
  virtual void list_probes(std::vector<const engine::Node*>& /*probes*/) const {}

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
  // What a screen's listeners do once it has asked to be replaced (the
  // change is applied at the next frame). A menu goes on hearing (a pick
  // during its fade still latches); a play screen hears nothing more, so a
  // touch in the frame of its Next or of the pop-up's Yes takes no tool and
  // starts no sound on the way out.
  enum class WhileLeaving { heard, ignored };
  // One single-touch listener bound to the three touch handlers.
  void listen_touches(bool swallow = false, WhileLeaving leaving = WhileLeaving::heard);
  // One key listener bound to onKeyReleased.
  void listen_keys(WhileLeaving leaving = WhileLeaving::heard);
  // Runs `fn` on this layer after `seconds`.
  void after(float seconds, std::function<void()> fn);

  // ---- tool states ------------------------------------------------------------
  // A tool's state is its opacity at rest: OPACITY_FREE, _HELD, _DONE or a
  // screen's own values. While an action the screen started carries it (a
  // flight home, a fade back to free) it is on its way and in no state at
  // all, whatever opacity the fade passes through on the way.
  //
  // Runs `action` on `tool` after `way.wait`; from then until the action
  // ends the tool is on its way. Stopped (stop_all_actions), the way is over
  // for good, without its landing, whatever the tool runs later; a later
  // way of the same tool, once it sets out, replaces it.
  void send_on_way(engine::Node* tool, engine::Action action, ToolWay way = {});
  // The tool stops being on its way now (taken up again, or its state set by hand).
  void end_way(const engine::Node* tool);
  bool on_its_way(const engine::Node* tool) const;
  // At rest with state `opacity`.
  bool rests_at(const engine::Node* tool, int opacity) const {
    return tool->opacity() == opacity && !on_its_way(tool);
  }
  bool is_free(const engine::Node* tool) const { return rests_at(tool, OPACITY_FREE); }
  bool is_held(const engine::Node* tool) const { return rests_at(tool, OPACITY_HELD); }
  bool is_done(const engine::Node* tool) const { return rests_at(tool, OPACITY_DONE); }

 private:
  engine::Touch last_seen_;  // the touch as the handlers last saw it
  // Tools on their way, each way numbered so that a late end finds its own.
  struct Out {
    const engine::Node* tool = nullptr;
    int number = 0;
    std::optional<int> keeps{};
    std::weak_ptr<const engine::ActionDef> carrier{};  // the sequence that carries the tool
    bool carried() const;  // the sequence still runs: neither ended nor stopped
  };
  std::vector<Out> ways_;
  int way_count_ = 0;
};

// Declares createScene, create-style construction and the class name.
#define SCREEN_CLASS(Name)                                                   \
  static std::unique_ptr<engine::Scene> createScene() {                      \
    return Screen::make_scene<Name>();                                       \
  }                                                                          \
  std::string_view class_name() const override { return #Name; }
