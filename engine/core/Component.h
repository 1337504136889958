#pragma once
// Behaviour attached to a scene object. The engine calls the handlers:
//   OnCreate    at once when the component is added, or when the template or scene that
//               adds it has been fully built (so wired fields are set by then);
//   OnStart     after every component of its scene was created, before its first frame;
//   OnFrame     once per frame while enabled and its object is active;
//   OnActivate  on creation when active, and each time its object becomes active;
//   OnDeactivate each time its object stops being active (its routines stop first);
//   OnFocus     when the app gains or loses focus, and (lost) once more when it quits;
//   OnScreenResize  when the screen's size has changed since the last frame (a window
//               resized, a phone turned), before the frame's touches are handled;
//   OnDestroy   when the object is destroyed, at the end of the frame;
//   OnMessage   for a message addressed to its object by name (the native bridge).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active with all its parents.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    template <class T>
    Handle<T> handle() {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

protected:
    Component() = default;

    // For a component that lives once per process: when another instance already lives,
    // destroys this component's object and returns false; otherwise claims `instance` and
    // keeps the object across scene loads. Called from the creation handler.
    template <class T>
    bool ClaimSingleInstance(Handle<T>& instance) {
        if (instance && instance.get() != this) {
            DestroyOwnObject();
            return false;
        }
        instance = handle<T>();
        KeepOwnObjectAcrossScenes();
        return true;
    }

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnScreenResize() {}
    virtual void OnDestroy() {}
    // Returns whether the component took the message.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*argument*/) {
        return false;
    }

private:
    void DestroyOwnObject();
    void KeepOwnObjectAcrossScenes();

    friend class GameObject;
    friend class World;
    friend class Engine;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
};

}  // namespace engine
