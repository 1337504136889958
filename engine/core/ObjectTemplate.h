#pragma once
// A stored object that is instantiated at run time: a named recipe that builds the
// object's components and children. An empty template reads as false, so code can ask
// whether one exists before using it.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
