/*
 * Keeps the tree of scene objects: who is active, who is whose child, and in what order. An object
 * counts as active only if it and all its ancestors are, so switching or moving one reports to its
 * subtree only when that combined state flips. Parents own their children and the world owns the
 * roots, so a move hands ownership from one list to another.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Drawn.h"
#include "engine/core/World.h"

namespace engine {

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent the flag is stored, but nothing in the subtree changes its
    // effective state, so no handler runs.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    MarkSceneChanged();
    if (parentActive) NotifyActivation(active);
}

// Tells every component of this subtree that became (in)active in the hierarchy.
void GameObject::NotifyActivation(bool nowActive) {
    Visit([&](GameObject& o) {
        if (&o != this && !o.active_) return false;  // stays inactive either way
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            // Indexing and a copied pointer keep the loop valid if a handler adds components and
            // the vector reallocates.
            auto c = o.components_[i];
            if (!c->created_ || !c->enabled_) continue;
            if (nowActive) {
                c->OnActivate();
            } else {
                world_->routines().StopAllOf(c.get());
                c->OnDeactivate();
            }
        }
        return true;
    });
}

void GameObject::KeepAcrossScenes() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->keepAcrossScenes_ = true;
}

// Takes one name per step: "A/B" finds child A, then B below it. The first of equally named
// siblings wins; an empty path gives this object, a missing name null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == this; });
    if (it == siblings.end() || it + 1 == siblings.end()) return;
    // Moves this one to the end and keeps the others in order: B in A B C becomes A C B.
    std::rotate(it, it + 1, siblings.end());
    MarkSceneChanged();
}

void GameObject::SetParent(GameObject* newParent, bool keepScreenPlace) {
    if (newParent == parent_) return;
    // Starting at the new parent itself also refuses making an object its own parent.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under one's own child
    const Vec2 screenPlace = rect.CanvasPosition();
    const Vec2 screenScale = rect.CanvasScale();
    const bool wasActive = activeInHierarchy();

    // Holds the object alive while it is in neither list.
    std::shared_ptr<GameObject> self = world_->Detach(*this);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));

    if (keepScreenPlace) {
        const Vec2 parentScale = newParent ? newParent->rect.CanvasScale() : Vec2{1, 1};
        const Vec2 own = rect.scale;
        // Screen scale 2 under a parent of scale 4 gives 0.5; an axis where the parent's is 0
        // keeps its own scale, avoiding a division by zero.
        rect.scale = {parentScale.x != 0 ? screenScale.x / parentScale.x : own.x,
                      parentScale.y != 0 ? screenScale.y / parentScale.y : own.y};
        rect.SetCanvasPosition(screenPlace);
    }
    if (activeInHierarchy() != wasActive) NotifyActivation(!wasActive);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    components_.push_back(c);
    world_->Attach(*this, std::move(c));
}

}  // namespace engine
