// Debug log lines with a tag. Standard error unless a sink is set.
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

using Sink = std::function<void(LogLevel, const std::string&, const std::string&)>;

Sink& sink() {
  static Sink s;
  return s;
}

void emit(LogLevel level, const std::string& tag, const std::string& text) {
  if (sink()) {
    sink()(level, tag, text);
    return;
  }
  std::fprintf(stderr, "%c/%s: %s\n", level == LogLevel::warning ? 'W' : 'D', tag.c_str(),
               text.c_str());
}

}  // namespace

void log_debug(const std::string& tag, const std::string& text) {
  emit(LogLevel::debug, tag, text);
}

void log_warning(const std::string& tag, const std::string& text) {
  emit(LogLevel::warning, tag, text);
}

void set_log_sink(Sink s) { sink() = std::move(s); }

}  // namespace engine
