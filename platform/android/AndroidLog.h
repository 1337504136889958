#pragma once
// The phone's system log as the game's log sink: each line a message of its own under the
// app's tag, at the priority of its level. Installed by the phone's entry point before
// anything else runs; the desktop keeps the engine's stderr sink.
#include "engine/core/Log.h"

namespace platform::android {

#ifdef __ANDROID__
engine::log::Sink SystemLogSink();
#endif

}  // namespace platform::android
