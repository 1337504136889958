/*
 * Keeps the one installed bridge, passes inbound messages to the running engine's queue and turns
 * native arguments into text. The bridge pointer is not owned, so whoever installs it must clear
 * it before destroying the bridge.
 */
#include "platform/NativeBridge.h"

#include <charconv>

#include "engine/runtime/Engine.h"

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
    struct Writer {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(float number) const {
            char text[32];
            // Writes the shortest text that reads back as the same float, whatever the locale. No
            // terminating null is added, so `end` marks the length.
            const auto end = std::to_chars(text, text + sizeof text, number).ptr;
            return std::string(text, end);
        }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    return std::visit(Writer{}, value);
}

}  // namespace platform
