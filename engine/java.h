// Static Java calls by class path, method name and signature with int
// arguments, returning nothing or a UTF-8 string. When the method cannot be
// found the call does nothing and a string result is absent.
//
// Backends: JNI with an embedded JVM (desktop host; java_jni.cpp) and a test
// double with scripted answers, a call log and a missing-method mode.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class JavaBackend {
 public:
  virtual ~JavaBackend() = default;
  // False when the method cannot be found (the call then did nothing).
  virtual bool call_void(const std::string& class_path, const std::string& method,
                         const std::string& signature, const std::vector<int>& args) = 0;
  virtual std::optional<std::string> call_string(const std::string& class_path,
                                                 const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<int>& args) = 0;
};

namespace java {
// The backend in use; a JavaDouble until a host sets another.
JavaBackend& backend();
void set_backend(std::unique_ptr<JavaBackend> backend);

void call_static_void(const std::string& class_path, const std::string& method,
                      const std::string& signature, const std::vector<int>& args = {});
std::optional<std::string> call_static_string(const std::string& class_path,
                                              const std::string& method,
                                              const std::string& signature,
                                              const std::vector<int>& args = {});
}  // namespace java

// Test double: answers per method name, every call logged.
class JavaDouble : public JavaBackend {
 public:
  struct Call {
    std::string class_path, method, signature;
    std::vector<int> args;
  };
  bool call_void(const std::string& class_path, const std::string& method,
                 const std::string& signature, const std::vector<int>& args) override;
  std::optional<std::string> call_string(const std::string& class_path,
                                         const std::string& method,
                                         const std::string& signature,
                                         const std::vector<int>& args) override;

  // The text `method` returns from now on.
  void set_answer(const std::string& method, std::string text) { answers_[method] = std::move(text); }
  // Makes `method` unfindable (or every method with "*").
  void set_missing(const std::string& method) { missing_.insert(method); }
  const std::vector<Call>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }
  // Method names of the calls in order.
  std::vector<std::string> methods_called() const;
  void set_observer(std::function<void(const Call&)> fn) { observer_ = std::move(fn); }
  // Whether calls() keeps each call (default); off, calls go only to the
  // observer, so a long run does not grow.
  void set_keeps_calls(bool keep) {
    keeps_calls_ = keep;
    if (!keep) calls_.clear();
  }

 private:
  bool is_missing(const std::string& method) const;
  void record(const Call& call);
  std::map<std::string, std::string> answers_;
  std::set<std::string> missing_;
  std::vector<Call> calls_;
  bool keeps_calls_ = true;
  std::function<void(const Call&)> observer_;
};

// A design-space box centred at `center` with `size`, converted to frame
// pixels (left, top from the frame's top edge, width, height), each
// truncated toward zero. `frame` in pixels, `design` the window size.
struct PixelBox {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelBox&) const = default;
};
PixelBox design_box_to_frame_pixels(Vec2 center, Size size, Size frame, Size design);

}  // namespace engine
