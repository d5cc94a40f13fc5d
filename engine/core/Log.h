#pragma once
// One log sink for the whole process. The player prints it; tests capture it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qiv {

enum class LogLevel { Info, Warning, Error };

using LogHandler = std::function<void(LogLevel, const std::string&)>;

void Log(LogLevel level, std::string_view text);
inline void LogInfo(std::string_view text) {
    Log(LogLevel::Info, text);
}
inline void LogWarning(std::string_view text) {
    Log(LogLevel::Warning, text);
}
inline void LogError(std::string_view text) {
    Log(LogLevel::Error, text);
}

// Replaces the sink; returns the previous one. An empty handler restores the default (stderr).
LogHandler SetLogHandler(LogHandler handler);

// Collects every line written while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    LogHandler previous_;
};

}  // namespace qiv
