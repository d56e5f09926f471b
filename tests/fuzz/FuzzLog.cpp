// The fuzzers link the record codecs without a runtime, so the log lines go nowhere: printing
// thousands of refusals a second would only slow the search down.
#include "engine/core/Log.h"

namespace engine {

void Log::SetEchoToStderr(bool) {}
void Log::Write(LogLevel, std::string_view) {}
void Log::Info(std::string_view) {}
void Log::Warning(std::string_view) {}
void Log::Error(std::string_view) {}

}  // namespace engine
