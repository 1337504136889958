#include "platform/NativeBridge.h"

#include "engine/core/Engine.h"

namespace platform {

namespace {
NativeBridge* g_bridge = nullptr;
}

NativeBridge* NativeBridge::Current() {
    return g_bridge;
}
void NativeBridge::SetCurrent(NativeBridge* bridge) {
    g_bridge = bridge;
}

void SendInboundMessage(std::string object, std::string method, std::string argument) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine::Current().PostMessage(std::move(object), std::move(method),
                                          std::move(argument));
}

std::string ToText(const NativeValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<std::int32_t>(value));
}

}  // namespace platform
