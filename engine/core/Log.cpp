/*
 * Sends each log line to stderr, if echo is on, and to the current runtime's capture, if there is
 * one. The severity helpers all pass through Write, and the capture stores its own copy of the
 * text for later searching and counting.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
bool g_echo = true;
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

void Log::SetEchoToStderr(bool echo) { g_echo = echo; }

void Log::Write(LogLevel level, std::string_view text) {
    if (g_echo) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision, which printf expects as an int.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    if (Runtime* rt = Runtime::TryCurrent()) rt->logCapture().Add(level, text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void LogCapture::Add(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

// An empty fragment matches as soon as one line has been recorded.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : _lines)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine
