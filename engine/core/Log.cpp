/*
 * Formats printf-style messages and hands each finished line to one process-wide sink. Info, Warn
 * and Error build their text before the lock is taken; Write then holds the mutex while the sink
 * runs, and SetSink takes the same mutex to swap it. A sink must therefore neither log nor call
 * SetSink itself.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine::log {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Sink& CurrentSink() {
    static Sink sink = WriteToStderr;
    return sink;
}

void WriteFormatted(Level level, const char* format, std::va_list args) {
    // Measuring uses up the list it is given, so it gets a copy and args stays fresh for the
    // second pass.
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return;
    // "abc" measures 3 and needs 4 bytes for the terminating zero, which pop_back drops again.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, args);
    line.pop_back();
    Write(level, line);
}

}  // namespace

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), sink ? std::move(sink) : Sink(WriteToStderr));
}

void WriteToStderr(Level, std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Write(Level level, std::string_view line) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(level, line);
}

void Info(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    WriteFormatted(Level::Info, format, args);
    va_end(args);
}

void Warn(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    WriteFormatted(Level::Warning, format, args);
    va_end(args);
}

void Error(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    WriteFormatted(Level::Error, format, args);
    va_end(args);
}

}  // namespace engine::log
