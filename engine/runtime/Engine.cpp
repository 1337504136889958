/*
 * Runs one engine from construction through its frames to teardown. Requests made during a frame
 * are parked and applied at fixed points: LoadScene leaves an index for EndOfFrame, PostMessage a
 * queue entry for DeliverMessages, and destroyed objects wait in a queue of their own. Callbacks
 * may add objects, components or messages at almost any moment, so the loops that call them work
 * on a swapped-out list, a copy or a count taken beforehand. RunFrame fixes the order of the
 * steps, and later steps rely on what earlier ones have set.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Drawn.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/io/WebRequest.h"
#include "engine/media/Resources.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/ui/TouchDispatch.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// A configured seed makes runs repeatable; 0 takes the low 32 bits of the steady clock's tick
// count, which differs from run to run.
std::uint32_t RandomSeed(std::uint32_t configured) {
    return configured ? configured
                      : static_cast<std::uint32_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

Engine::Engine(Backend& backend, EngineConfig config)
    : World(RandomSeed(config.randomSeed)),
      backend_(backend),
      dataFolder_(std::make_unique<DataFolder>(config.dataDir)),
      spriteTexelsPerUnit_(config.spriteTexelsPerUnit) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    // Remembered here so that the first RunFrame reports a resize only if the size has changed
    // since construction.
    screenSize_ = backend_.ScreenSize();
    // The folder has to exist before the preference store is given a file inside it.
    dataFolder_->CreateDirectory("");
    preferences_ = std::make_unique<PreferenceStore>(dataFolder_->root() / "prefs.json");
    resources_ = std::make_unique<ResourceStore>(std::move(config.assetRoots));
    web_ = std::make_unique<WebClient>(std::move(config.certificateAuthorities));
    // What the areas below reach through their facades.
    DataFolder::SetCurrent(dataFolder_.get());
    Preferences::SetStore(preferences_.get());
    Resources::SetStore(resources_.get());
    WebRequest::SetClient(web_.get());
    Input::SetState(&input_);
    FollowScreenWithSprites();
}

// The scale is screen pixels per canvas unit over file pixels per canvas unit. With a screen 2000
// pixels high and 4 file pixels per unit, that is 2000 / 1000 / 4 = 0.5. A setting of 0 leaves the
// store's scale untouched.
void Engine::FollowScreenWithSprites() {
    if (spriteTexelsPerUnit_ > 0)
        resources_->SetSpriteScale(static_cast<float>(screenSize().y) / 1000.f /
                                   spriteTexelsPerUnit_);
}

Engine::~Engine() {
    // Objects go first (their components may still read services), then the services.
    std::vector<std::shared_ptr<GameObject>> roots = roots_;
    for (auto& r : roots) ReleaseSubtree(*r);
    roots.clear();
    roots_.clear();
    // After the objects are released, so that preferences their components set on the way out are
    // written too.
    preferences_->Flush();
    WebRequest::SetClient(nullptr);
    web_.reset();  // every request has its answer now, and the work queued behind it runs
    // Waits while the preference, resource and data folder facades are still set, so that a job
    // still running can use them.
    Workers::Shared().WaitUntilIdle();
    Input::SetState(nullptr);
    Resources::SetStore(nullptr);
    Preferences::SetStore(nullptr);
    DataFolder::SetCurrent(nullptr);
    g_current = nullptr;
    // Routines of no object end before the services they may hold go (the World's scheduler
    // itself is destroyed after them).
    routines_.StopAllOf(nullptr);
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

Vec2i Engine::screenSize() const {
    return backend_.ScreenSize();
}

SafeInsets Engine::safeArea() const {
    return backend_.SafeArea();
}

double Engine::realTime() const {
    return backend_.RealTime();
}

// --- scenes --------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// Only records the choice, so the calling object lives on until the frame ends. A later call in
// the same frame replaces an earlier one, and of two scenes with the same name the first
// registered is taken.
void Engine::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pendingScene_ = static_cast<int>(i);
            return;
        }
    assert(false && "no scene by that name");
}

void Engine::LoadScene(int index) {
    assert(index >= 0 && index < static_cast<int>(scenes_.size()));
    pendingScene_ = index;
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingScene_ < 0) return;
    const SceneEntry& scene = scenes_[static_cast<std::size_t>(pendingScene_)];
    // Cleared before the build: a LoadScene made by the builder itself then stays pending for a
    // later call instead of being lost.
    pendingScene_ = -1;

    // Holds the departing roots alive while their subtrees are released, and keeps the loop
    // independent of changes to roots_.
    std::vector<std::shared_ptr<GameObject>> leaving;
    for (auto& r : roots_)
        if (!r->keptAcrossScenes()) leaving.push_back(r);
    for (auto& r : leaving) ReleaseSubtree(*r);
    std::erase_if(roots_, [](auto& r) { return !r->keptAcrossScenes(); });
    leaving.clear();

    // Set before the builder runs, so that code it calls already sees the new scene's name.
    activeScene_ = scene.name;
    BuildScope scope(*this);
    scene.build(*this);
}

// --- frames --------------------------------------------------------------------------

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::DeliverMessages() {
    // Swapping empties the queue first, so a message posted by a handler waits for the next frame.
    // The target is looked up per message, after the earlier ones were handled; a message for an
    // absent object is dropped.
    std::vector<Message> batch;
    batch.swap(messages_);
    for (const Message& m : batch) {
        GameObject* target = Find(m.object);
        if (!target) continue;
        auto components = target->components();
        for (auto& c : components)
            if (c->created_) c->OnMessage(m.method, m.argument);
    }
}

// Two passes, so that components starting together have all had OnStart before any of them gets
// OnFrame. With 3 components at entry, one added during the passes gets index 3 and is not
// reached. Entries are fetched by index because an addition may reallocate the list, and the
// locked pointer keeps the component alive during its call. A disabled component is started on the
// first frame that finds it active.
void Engine::StartAndUpdate() {
    // Snapshots by index: components added while this runs start on the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = components_[i].lock();
        if (!c || c->started_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStart();
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto c = components_[i].lock();
        if (c && c->started_ && c->IsActiveAndEnabled()) c->OnFrame();
    }
}

void Engine::EndOfFrame() {
    std::vector<Handle<GameObject>> queue;
    // Destructions requested while these run land in the emptied queue and wait for the next
    // frame. A handle gives null when its object is already gone.
    queue.swap(destroyQueue_);
    for (auto& h : queue)
        if (GameObject* o = h.get()) DestroyNow(*o);
    ApplyPendingSceneLoad();
    // Last, so that components dropped by the destructions or the scene change are swept out in
    // the same frame.
    std::erase_if(components_, [](auto& w) { return w.expired(); });
}

void Engine::RunFrame() {
    ++frame_;
    deltaTime_ = static_cast<float>(backend_.NextFrameDelta());
    time_ += deltaTime_;
    // The clock is set before any callback, so the whole frame sees one time and one frame number.
    routines_.SetClock(time_, backend_.RealTime(), frame_);

    FrameEvents events;
    backend_.Poll(events);
    if (events.quit) quitRequested_ = true;
    if (events.focus && *events.focus != hasFocus_) {
        hasFocus_ = *events.focus;
        TellComponents([this](Component& c) { c.OnFocus(hasFocus_); });
        // A phone may end a paused app without a word: a save that failed is tried again.
        if (!hasFocus_) preferences_->RetryAtOnce(time_);
    }
    if (backend_.ScreenSize() != screenSize_) {
        // Updated before the handlers run, and the sprite scale with it, so that components lay
        // themselves out against the new size.
        screenSize_ = backend_.ScreenSize();
        MarkSceneChanged();  // every root's rectangle is the screen's
        FollowScreenWithSprites();
        TellComponents([](Component& c) { c.OnScreenResize(); });
    }
    input_.BeginFrame(events.pointers, events.backKey);
    DispatchTouches(*this, input_.touches().touches());
    DeliverMessages();

    // Before the components update, so that they can see a finished transfer's result in the same
    // frame.
    web_->Poll();
    StartAndUpdate();
    routines_.ResumeDue();
    EndOfFrame();
    lastFrameDrawn_ = backend_.Present(*this);
    // Written once the frame is shown: a slow disk never holds up what the player sees. A
    // full disk is not asked again every frame.
    preferences_->FlushWhenDue(time_);
}

void Engine::Shutdown() {
    hasFocus_ = false;
    TellComponents([](Component& c) { c.OnFocus(false); });
    // After the handlers, so that what components store on losing focus is written as well.
    preferences_->Flush();
}

// The conditions are checked at each component's turn: one whose object an earlier handler marked
// for destruction is skipped. Disabled components and those not started yet are told too.
void Engine::TellComponents(const std::function<void(Component&)>& handler) {
    auto all = components_;  // a handler may add components
    for (auto& w : all)
        if (auto c = w.lock(); c && c->created_ && !c->gameObject().destroyPending()) handler(*c);
}

// A quit request lets the current frame finish and stops the loop before the next one.
void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

}  // namespace engine
