#pragma once
// The one log of the game and its engine. Nothing writes to stderr itself: a phone
// discards stderr, so every message goes through here to the sink the app installs
// (the Android log on the phone; stderr, the default, on the desktop and in the tools).
//
//   engine::log::Warn("preferences: %s was unreadable", path.c_str());
//
//   engine::log::Sink previous = engine::log::SetSink(
//       [](engine::log::Level level, std::string_view line) { ... });
//
// Rules:
//   - Any thread may write; lines reach the sink whole and one at a time.
//   - A line carries no trailing newline; the sink adds what its medium needs.
//   - SetSink(nullptr) puts the stderr sink back. Install sinks before threads start
//     writing (at start-up, or at the start of a test).
#include <functional>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view line)>;

// Installs `sink` and returns the one it replaces.
Sink SetSink(Sink sink);

// Writes "line" as stderr sink does: the text and a newline.
void WriteToStderr(Level level, std::string_view line);

void Write(Level level, std::string_view line);

[[gnu::format(printf, 1, 2)]] void Info(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Warn(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void Error(const char* format, ...);

}  // namespace engine::log
