/*
 * Switches a component on and off and ties its routines to that state, so a routine starts only
 * while the component is enabled on an active object that is not about to be destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/Drawn.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Read before the flag changes: handlers run only when the effective state flips, so enabling
    // a component under an inactive parent calls nothing.
    const bool wasActive = IsActiveAndEnabled();
    enabled_ = on;
    MarkSceneChanged();
    if (!created_) return;
    if (wasActive && !on) {
        World::Current().routines().StopAllOf(this);
        OnDeactivate();
    } else if (!wasActive && IsActiveAndEnabled()) {
        OnActivate();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->destroyPending();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like the objects they belong to, inactive components run no routines.
    if (!IsActiveAndEnabled()) return {};
    return World::Current().routines().Start(std::move(routine), this);
}

void Component::DestroyOwnObject() {
    World::Current().Destroy(*object_);
}

void Component::KeepOwnObjectAcrossScenes() {
    object_->KeepAcrossScenes();
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAllOf(this);
}

}  // namespace engine
