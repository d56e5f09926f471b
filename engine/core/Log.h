#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to stderr (unless muted) and to the current runtime's capture,
// which tests read. Never pass a password, key or token here.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Process-wide switch for stderr echo; the capture always records.
    static void SetEchoToStderr(bool echo);
};

// Per-runtime record of every line, for tests and the headless app.
class LogCapture {
public:
    void Add(LogLevel level, std::string_view text);
    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
};

const char* ToString(LogLevel level);

}  // namespace engine
