#pragma once
// The scene objects of a run: every object (the roots own their children), the components in
// creation order, their routines, the frame clock and the random numbers (engine/core/Time.h).
// The engine (engine/runtime/Engine.h) is the one running world: it builds the scenes, runs
// the frames and tells the world its screen. Code in the areas below the engine that needs the
// running game (the screen's size, the roots, the clock) reaches it here, never through the
// engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class World {
public:
    explicit World(std::uint32_t randomSeed);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running world (there is one at a time).
    static World& Current();
    static bool HasCurrent();

    // --- objects -------------------------------------------------------------------
    // A new active object under `parent`, or a root of the current scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& recipe, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject& object);
    // The first active object with this name, searched depth-first from the roots.
    GameObject* Find(std::string_view name) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Inside a build (a scene or a template), creation handlers wait until the whole build
    // is done, so the builder can wire every field first.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // --- the screen and the clock ----------------------------------------------------
    virtual Vec2i screenSize() const = 0;
    // The screen in canvas units: 1000 high.
    Vec2 screenSizeUI() const;
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    virtual double realTime() const = 0;
    std::uint64_t frameCount() const { return frame_; }
    RoutineScheduler& routines() { return routines_; }

protected:
    friend class GameObject;
    friend class Component;
    friend class Random;

    void Attach(GameObject& object, std::shared_ptr<Component> c);
    void Create(Component& c);
    void DestroyNow(GameObject& object);
    // Runs the destruction handlers of a subtree and stops its routines; the objects
    // themselves are freed when their owner lets go of them.
    void ReleaseSubtree(GameObject& object);
    std::shared_ptr<GameObject> Detach(GameObject& object);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> components_;  // in creation order
    std::vector<Component*> awaitingCreation_;
    std::vector<Handle<GameObject>> destroyQueue_;
    int buildDepth_ = 0;
    RoutineScheduler routines_;

    struct RandomNumbers;  // what Random (engine/core/Time.h) draws from
    std::unique_ptr<RandomNumbers> random_;

    float deltaTime_ = 0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
