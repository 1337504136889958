#pragma once
// A scene object: a name, an active flag, a layout rectangle, components and children.
// Created and destroyed only through the World (the running engine), which owns every object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    std::string name;
    RectTransform rect{*this};

    explicit GameObject(std::string objectName) : name(std::move(objectName)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Handle<GameObject> handle() { return Handle<GameObject>(weak_from_this()); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Survives scene loads (only meaningful on a root object; children go with it).
    void KeepAcrossScenes();
    bool keptAcrossScenes() const { return keepAcrossScenes_; }
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* Child(std::size_t i) const { return children_.at(i).get(); }
    // Direct child by name, or a "/"-separated path of names.
    GameObject* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetAsLastSibling();
    // Moves under a new parent (nullptr: a root of the current scene); by default the
    // object keeps its place and size on screen.
    void SetParent(GameObject* newParent, bool keepScreenPlace = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        auto found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        Visit([&](GameObject& o) {
            if (!includeInactive && !o.active_) return false;
            for (auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            return true;
        });
        return found;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Depth-first over this object and its children; `f` returns false to skip a subtree.
    template <class F>
    void Visit(F&& f) {
        if (!f(*this)) return;
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f);
    }

private:
    friend class World;
    void Attach(std::shared_ptr<Component> c);
    void NotifyActivation(bool nowActive);

    World* world_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool keepAcrossScenes_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine
