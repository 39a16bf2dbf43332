/*
 * Tracks the most recently constructed application; destroying that one leaves none current, even
 * if an older one lives.
 */
#include "engine/app.h"

namespace engine {
namespace {
Application* g_current_app = nullptr;
}

Application::Application() { g_current_app = this; }
Application::~Application() {
  if (g_current_app == this) g_current_app = nullptr;
}
Application* Application::current() { return g_current_app; }

}  // namespace engine
