#pragma once
// The bridge to the phone's native code. Outbound, the game makes an instance of a native
// class by its full name and calls that instance's methods by name with an argument array
// (texts, 32-bit integers and floats, booleans); the method's signature follows from the
// arguments' types. Inbound, the native side addresses a scene object by name
// and names a method to call on it with one text argument; the engine delivers such
// messages on the main thread at the start of the next frame.
//
// On Android this is the JNI bridge; on desktop a stand-in (platform/desktop/DesktopSdk.h)
// answers to the native SDK's class. When no bridge is installed, no native object can be
// made and the game runs without the native side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using NativeValue = std::variant<std::string, std::int32_t, float, bool>;
using NativeArgs = std::vector<NativeValue>;

// One instance of a native class.
class NativeObject {
public:
    virtual ~NativeObject() = default;
    // A method that returns nothing.
    virtual void Call(std::string_view method, const NativeArgs& args) = 0;
    // A method that returns a text; "" when it has none to give.
    virtual std::string CallString(std::string_view method, const NativeArgs& args) = 0;
};

class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // A new instance of the named class, made with its constructor without arguments;
    // nullptr when the class cannot be made.
    virtual std::shared_ptr<NativeObject> NewObject(std::string_view className) = 0;

    // The installed bridge, or nullptr. The installer keeps it alive while installed.
    static NativeBridge* Current();
    static void SetCurrent(NativeBridge* bridge);
};

// An inbound message from the native side: queued in the running engine for the scene
// object named `object` (dropped when no engine runs). Main thread only: a native thread
// must hand its messages to the main thread first.
void SendInboundMessage(std::string object, std::string method, std::string argument);

// How a native argument reads in a log line or a test: texts as they are, numbers written,
// booleans as "true" and "false".
std::string ToText(const NativeValue& value);

}  // namespace platform
