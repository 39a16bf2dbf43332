// Debug log lines with a tag, to standard error or a test sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { debug, warning };

void log_debug(const std::string& tag, const std::string& text);
void log_warning(const std::string& tag, const std::string& text);
// Replaces where lines go; an empty function restores standard error.
void set_log_sink(std::function<void(LogLevel, const std::string& tag, const std::string& text)> sink);

}  // namespace engine
