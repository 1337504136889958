/*
 * Keeps the scene's object tree, runs the components' creation and destruction handlers, and
 * answers the Time and Random facades. A component passes through Attach to Create, at once or,
 * inside a BuildScope, when the outermost scope closes. Destroy only marks and queues a subtree,
 * while DestroyNow runs its handlers and unlinks it. The facades reach the one registered World
 * through Current, so a World must exist before they are used.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <random>

#include "engine/core/Drawn.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
World* g_world = nullptr;
}

// Defined here, so the constructor and destructor must stay in this file too: unique_ptr needs the
// complete type to delete it.
struct World::RandomNumbers {
    std::mt19937 generator;
};

World::World(std::uint32_t randomSeed)
    : random_(std::make_unique<RandomNumbers>(RandomNumbers{std::mt19937(randomSeed)})) {
    assert(!g_world && "only one world at a time");
    g_world = this;
}

World::~World() {
    g_world = nullptr;
}

World& World::Current() {
    assert(g_world && "no engine is running");
    return *g_world;
}

bool World::HasCurrent() {
    return g_world != nullptr;
}

// The height is fixed and the width follows the aspect ratio: 1920 by 1080 gives about 1777.8 by
// 1000. A zero height gives width 0 instead of a division by zero.
Vec2 World::screenSizeUI() const {
    const Vec2i px = screenSize();
    return {px.y > 0 ? static_cast<float>(px.x) / static_cast<float>(px.y) * 1000.f : 0.f, 1000.f};
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    object->world_ = this;
    object->parent_ = parent;
    // Taken before the moves below, which leave `object` empty.
    GameObject& ref = *object;
    MarkSceneChanged();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    return ref;
}

GameObject& World::Instantiate(const ObjectTemplate& recipe, GameObject* parent) {
    // Declared first so that it closes last: the handlers run after recipe.build has finished,
    // and, when this is the outermost scope, before the caller gets the object.
    BuildScope scope(*this);
    GameObject& object = CreateObject(recipe.name, parent);
    if (recipe.build) recipe.build(object);
    return object;
}

World::BuildScope::~BuildScope() {
    // Only the outermost scope drains the queue: a template built inside a scene takes the depth
    // from 1 to 2 and back to 1, and its components go on waiting.
    if (--world_.buildDepth_ > 0) return;
    // Creation handlers may build more objects; those join the end of the queue.
    for (std::size_t i = 0; i < world_.awaitingCreation_.size(); ++i) {
        Component* c = world_.awaitingCreation_[i];
        world_.Create(*c);
    }
    // A handler that opens its own scope drains and clears the whole queue itself; the loop above
    // then ends because the size is 0.
    world_.awaitingCreation_.clear();
}

void World::Attach(GameObject& /*object*/, std::shared_ptr<Component> c) {
    MarkSceneChanged();
    // Neither list owns the component, so a queued one must stay alive until the outermost scope
    // closes.
    components_.push_back(c);
    if (buildDepth_ > 0)
        awaitingCreation_.push_back(c.get());
    else
        Create(*c);
}

void World::Create(Component& c) {
    if (c.created_) return;
    // Set before the handler runs, because a nested drain can reach this component again while its
    // OnCreate is still running.
    c.created_ = true;
    c.OnCreate();
    // The creation handler may have destroyed or deactivated its own object.
    if (c.IsActiveAndEnabled()) c.OnActivate();
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.Visit([](GameObject& o) {
        o.destroyPending_ = true;
        return true;
    });
    // Only the top of the subtree is queued. Its descendants are already marked, so a later
    // Destroy on one of them returns at once.
    destroyQueue_.push_back(object.handle());
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (auto& root : roots_) {
        root->Visit([&](GameObject& o) {
            // Testing `found` keeps the first match even if the walk goes on to other branches.
            if (found || !o.active_) return false;
            if (o.name == name && !o.destroyPending_) found = &o;
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::shared_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == &object; });
    if (it == siblings.end()) return nullptr;
    // Takes over the tree's reference before the erase, so the object lives on until the caller
    // drops the result.
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    MarkSceneChanged();
    return self;
}

void World::ReleaseSubtree(GameObject& object) {
    object.Visit([&](GameObject& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            routines_.StopAllOf(c.get());
            // A component still waiting for creation gets no OnDestroy, as its OnCreate never ran.
            if (c->created_) c->OnDestroy();
        }
        return true;
    });
}

void World::DestroyNow(GameObject& object) {
    // Handlers run first, while the subtree is still linked to its parent.
    ReleaseSubtree(object);
    std::shared_ptr<GameObject> keep = Detach(object);  // freed at the end of this scope
}

// --- facades -------------------------------------------------------------------------

float Time::deltaTime() {
    return World::Current().deltaTime();
}
double Time::time() {
    return World::Current().time();
}
double Time::realtimeSinceStartup() {
    return World::Current().realTime();
}
std::uint64_t Time::frameCount() {
    return World::Current().frameCount();
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without drawing a number. Past this check
    // maxExclusive - 1 cannot overflow.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(3, 7) picks from 3 to 6.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(World::Current().random_->generator);
}

float Random::Value() {
    std::uniform_real_distribution<float> pick(0.f, 1.f);
    return pick(World::Current().random_->generator);
}

void Random::Seed(std::uint32_t seed) {
    World::Current().random_->generator.seed(seed);
}

}  // namespace engine
