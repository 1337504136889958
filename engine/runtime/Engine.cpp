#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Time.h"
#include "engine/ui/TouchDispatch.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Backend& backend, EngineConfig config)
    : backend_(backend),
      dataFolder_(config.dataDir),
      random_(config.randomSeed ? config.randomSeed
                                : static_cast<std::uint32_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count())),
      spriteTexelsPerUnit_(config.spriteTexelsPerUnit) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    screenSize_ = backend_.ScreenSize();
    dataFolder_.CreateDirectory("");
    preferences_ = std::make_unique<PreferenceStore>(dataFolder_.root() / "prefs.json");
    resources_ = std::make_unique<ResourceStore>(std::move(config.assetRoots));
    web_ = std::make_unique<WebClient>(std::move(config.certificateAuthorities));
    FollowScreenWithSprites();
}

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
    preferences_->Flush();
    web_.reset();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

Vec2 Engine::screenSizeUI() const {
    const Vec2i px = screenSize();
    return {px.y > 0 ? static_cast<float>(px.x) / static_cast<float>(px.y) * 1000.f : 0.f, 1000.f};
}

// --- objects -------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    object->engine_ = this;
    object->parent_ = parent;
    GameObject& ref = *object;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    return ref;
}

GameObject& Engine::Instantiate(const ObjectTemplate& recipe, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& object = CreateObject(recipe.name, parent);
    if (recipe.build) recipe.build(object);
    return object;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Creation handlers may build more objects; those join the end of the queue.
    for (std::size_t i = 0; i < engine_.awaitingCreation_.size(); ++i) {
        Component* c = engine_.awaitingCreation_[i];
        engine_.Create(*c);
    }
    engine_.awaitingCreation_.clear();
}

void Engine::Attach(GameObject& /*object*/, std::shared_ptr<Component> c) {
    components_.push_back(c);
    if (buildDepth_ > 0)
        awaitingCreation_.push_back(c.get());
    else
        Create(*c);
}

void Engine::Create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.OnCreate();
    // The creation handler may have destroyed or deactivated its own object.
    if (c.IsActiveAndEnabled()) c.OnActivate();
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.Visit([](GameObject& o) {
        o.destroyPending_ = true;
        return true;
    });
    destroyQueue_.push_back(object.handle());
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (auto& root : roots_) {
        root->Visit([&](GameObject& o) {
            if (found || !o.active_) return false;
            if (o.name == name && !o.destroyPending_) found = &o;
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::shared_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == &object; });
    if (it == siblings.end()) return nullptr;
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

// Runs the destruction handlers of a subtree and stops its routines; the objects
// themselves are freed when their owner lets go of them.
void Engine::ReleaseSubtree(GameObject& object) {
    object.Visit([&](GameObject& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            routines_.StopAllOf(c.get());
            if (c->created_) c->OnDestroy();
        }
        return true;
    });
}

void Engine::DestroyNow(GameObject& object) {
    ReleaseSubtree(object);
    std::shared_ptr<GameObject> keep = Detach(object);  // freed at the end of this scope
}

// --- scenes --------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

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
    pendingScene_ = -1;

    std::vector<std::shared_ptr<GameObject>> leaving;
    for (auto& r : roots_)
        if (!r->keepAcrossScenes_) leaving.push_back(r);
    for (auto& r : leaving) ReleaseSubtree(*r);
    std::erase_if(roots_, [](auto& r) { return !r->keepAcrossScenes_; });
    leaving.clear();

    activeScene_ = scene.name;
    BuildScope scope(*this);
    scene.build(*this);
}

// --- frames --------------------------------------------------------------------------

void Engine::PostMessage(std::string objectName, std::string method, std::string argument) {
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::DeliverMessages() {
    std::vector<Message> batch;
    batch.swap(messages_);
    for (const Message& m : batch) {
        GameObject* target = Find(m.object);
        if (!target) continue;
        auto components = target->components_;
        for (auto& c : components)
            if (c->created_) c->OnMessage(m.method, m.argument);
    }
}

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
    queue.swap(destroyQueue_);
    for (auto& h : queue)
        if (GameObject* o = h.get()) DestroyNow(*o);
    ApplyPendingSceneLoad();
    std::erase_if(components_, [](auto& w) { return w.expired(); });
}

void Engine::RunFrame() {
    ++frame_;
    deltaTime_ = static_cast<float>(backend_.NextFrameDelta());
    time_ += deltaTime_;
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
        screenSize_ = backend_.ScreenSize();
        FollowScreenWithSprites();
        TellComponents([](Component& c) { c.OnScreenResize(); });
    }
    backKeyDown_ = events.backKey;
    for (const PointerEvent& e : events.pointers) touches_.Queue(e);
    touches_.BeginFrame();
    SortGameTouches();
    DispatchTouches(*this);
    DeliverMessages();

    web_->Poll();
    StartAndUpdate();
    routines_.ResumeDue();
    EndOfFrame();
    lastFrameDrawn_ = backend_.Present(*this);
    // Written once the frame is shown: a slow disk never holds up what the player sees. A
    // full disk is not asked again every frame.
    preferences_->FlushWhenDue(time_);
}

void Engine::SortGameTouches() {
    const std::vector<Touch>& all = touches_.touches();
    auto down = [&](int id) {
        return std::any_of(all.begin(), all.end(),
                           [id](const Touch& t) { return t.fingerId == id; });
    };
    std::erase_if(coveredFingers_, [&](int id) { return !down(id); });
    if (coverings_ > 0)
        for (const Touch& t : all)
            if (!std::count(coveredFingers_.begin(), coveredFingers_.end(), t.fingerId))
                coveredFingers_.push_back(t.fingerId);
    gameTouches_.clear();
    for (const Touch& t : all)
        if (!std::count(coveredFingers_.begin(), coveredFingers_.end(), t.fingerId))
            gameTouches_.push_back(t);
}

void Engine::Shutdown() {
    hasFocus_ = false;
    TellComponents([](Component& c) { c.OnFocus(false); });
    preferences_->Flush();
}

void Engine::TellComponents(const std::function<void(Component&)>& handler) {
    auto all = components_;  // a handler may add components
    for (auto& w : all)
        if (auto c = w.lock(); c && c->created_ && !c->gameObject().destroyPending()) handler(*c);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

// --- facades -------------------------------------------------------------------------

float Time::deltaTime() {
    return Engine::Current().deltaTime();
}
double Time::time() {
    return Engine::Current().time();
}
double Time::realtimeSinceStartup() {
    return Engine::Current().realTime();
}
std::uint64_t Time::frameCount() {
    return Engine::Current().frameCount();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Engine::Current().random());
}

float Random::Value() {
    std::uniform_real_distribution<float> pick(0.f, 1.f);
    return pick(Engine::Current().random());
}

}  // namespace engine
