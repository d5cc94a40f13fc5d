/*
 * Passes every log line to one handler kept in a function-local static, which exists from its
 * first use, so logging works even during static initialisation. LogCapture installs itself when
 * built and puts back the handler it found when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace qiv {
namespace {

void DefaultSink(LogLevel level, const std::string& text) {
    const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}

LogHandler& Sink() {
    static LogHandler sink = DefaultSink;
    return sink;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
    Sink()(level, std::string(text));
}

LogHandler SetLogHandler(LogHandler handler) {
    LogHandler previous = std::move(Sink());
    // The slot was just moved from, so it is refilled in both cases.
    Sink() = handler ? std::move(handler) : LogHandler(DefaultSink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ =
        SetLogHandler([this](LogLevel level, const std::string& text) { lines_.emplace_back(level, text); });
}

LogCapture::~LogCapture() {
    SetLogHandler(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& [level, text] : lines_)
        if (text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace qiv
