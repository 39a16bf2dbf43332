#include "engine/java.h"

#include <climits>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::unique_ptr<JavaBackend>& backend_slot() {
  static std::unique_ptr<JavaBackend> slot = std::make_unique<JavaDouble>();
  return slot;
}

// A float cast to int is undefined outside the int range and for NaN.
int truncate_to_int(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v < -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

namespace java {

JavaBackend& backend() { return *backend_slot(); }

// A null backend puts a fresh test double back, so backend() is never empty.
void set_backend(std::unique_ptr<JavaBackend> backend) {
  backend_slot() = backend ? std::move(backend) : std::make_unique<JavaDouble>();
}

void call_static_void(const std::string& class_path, const std::string& method,
                      const std::string& signature, const std::vector<int>& args) {
  backend().call_void(class_path, method, signature, args);
}

std::optional<std::string> call_static_string(const std::string& class_path,
                                              const std::string& method,
                                              const std::string& signature,
                                              const std::vector<int>& args) {
  return backend().call_string(class_path, method, signature, args);
}

}  // namespace java

// Calls to missing methods are logged too: a test can see that the game tried.
bool JavaDouble::call_void(const std::string& class_path, const std::string& method,
                           const std::string& signature, const std::vector<int>& args) {
  record({class_path, method, signature, args});
  return !is_missing(method);
}

std::optional<std::string> JavaDouble::call_string(const std::string& class_path,
                                                   const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<int>& args) {
  record({class_path, method, signature, args});
  if (is_missing(method)) return std::nullopt;
  // A found method with no scripted answer returns the empty text.
  auto it = answers_.find(method);
  return it == answers_.end() ? std::string() : it->second;
}

void JavaDouble::record(const Call& call) {
  if (keeps_calls_) calls_.push_back(call);
  // The observer gets its own copy: it may clear the log or make further calls.
  if (observer_) observer_(Call(call));
}

std::vector<std::string> JavaDouble::methods_called() const {
  std::vector<std::string> names;
  names.reserve(calls_.size());
  for (const Call& c : calls_) names.push_back(c.method);
  return names;
}

bool JavaDouble::is_missing(const std::string& method) const {
  return missing_.contains("*") || missing_.contains(method);
}

// Float arithmetic on purpose: the result must match the engine's own
// screen conversion bit for bit, truncations included.
PixelBox design_box_to_frame_pixels(Vec2 center, Size size, Size frame, Size design) {
  if (!(design.width > 0) || !(design.height > 0)) return {};
  const float kx = frame.width / design.width;
  const float ky = frame.height / design.height;
  const float left = frame.width / 2 + (center.x - size.width / 2 - design.width / 2) * kx;
  const float top = frame.height / 2 - (center.y + size.height / 2 - design.height / 2) * ky;
  return {truncate_to_int(left), truncate_to_int(top), truncate_to_int(size.width * kx),
          truncate_to_int(size.height * ky)};
}

}  // namespace engine
