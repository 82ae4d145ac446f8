/*
 * Runs the game frame by frame and owns the tree of scene objects the frame works on. Frame goes
 * from the clock through input, first frames, physics, pointer events, frame hooks, routines and
 * drawing to the scene change and the freeing of memory. Destroying takes an object out of the
 * tree at once but keeps its memory until the frame ends, and lists of behaviours carry life
 * tokens, so a hook may destroy objects in the middle of a pass. LiveBehaviours caches its list
 * against treeVersion_, which is why changes to the tree are followed by TreeChanged.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/SceneBuilder.h"

namespace platform {

namespace {
// Set by the constructor, so the engine made last is the current one.
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      log_([this](LogLevel level, std::string_view text) {
          recorder_.Record("log", {{"level", Log::LevelName(level)}, {"text", std::string(text)}});
      }),
      assets_(*this, options_.assetsDir),
      scheduler_(*this) {
    // With the root "data" the default becomes "data/streaming".
    if (options_.streamingAssetsDir.empty()) {
        options_.streamingAssetsDir = assets_.PathOf("streaming");
    }
    recorder_.SetTimeSource([this] { return std::make_pair(clock_.time, clock_.frameCount); });
    g_current = this;
    LoadSceneList();
}

Engine::~Engine() {
    // Behaviours go first, while every system they may call is still there.
    for (SceneObject* root : Roots()) {
        // Roots returns a list of its own, so roots may leave the engine's lists during the loop.
        // One that another root's hook destroyed already waits in the graveyard, so its pointer
        // still holds.
        DestroyTree(*root);
    }
    graveyard_.clear();
    removedComponents_.clear();
    sceneRoots_.clear();
    keptRoots_.clear();
    templates_.clear();
    // A newer engine may have taken the place; then its pointer is left alone.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    // An engine must exist here; HasCurrent tells whether one does.
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::ReportError(std::string_view what, std::string_view message) {
    log_.Error(std::string(what) + ": " + std::string(message));
}

std::size_t Engine::NextSystemQuery() {
    // Counts from 0 across all engines of the process, so no two calls get the same number.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string Engine::HookLabel(Behaviour& behaviour, const char* hook, bool withPath) {
    // For a type named "Lid" and the hook "OnFrame" this gives "Lid.OnFrame"; the path is added on
    // request to tell apart objects with the same behaviour.
    std::string label = behaviour.TypeName() + "." + hook;
    if (withPath) {
        label += " on '" + behaviour.Object().Path() + "'";
    }
    return label;
}

void Engine::SetScreenSize(int width, int height) {
    DeviceInfo& device = options_.device;
    if (width <= 0 || height <= 0 ||
        (device.screenWidth == width && device.screenHeight == height)) {
        return;
    }
    device.screenWidth = width;
    device.screenHeight = height;
    recorder_.Record("screen", {{"width", width}, {"height", height}});
    // The device info is up to date by now, so the hooks can read the new size from it.
    ForEachRunningBehaviour([this](Behaviour& behaviour) {
        RunHook(behaviour, "OnScreenSizeChanged", [&] { behaviour.OnScreenSizeChanged(); });
    });
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::LoadSceneList() {
    const std::string path = assets_.PathOf("scenes/list.json");
    // A package without a list is allowed: sceneList_ stays empty, and LoadSceneNow then refuses
    // every name.
    if (!assets_.Has("scenes/list.json")) {
        return;
    }
    const nlohmann::json list = SceneBuilder::ReadJsonFile(path, "scenes/list.json");
    // The order counts: a scene's index is its place in this list, and the first scene is the one
    // a failed load goes back to.
    for (const auto& name : list.at("scenes")) {
        sceneList_.push_back(name.get<std::string>());
    }
}

int Engine::ActiveSceneIndex() const {
    auto it = std::find(sceneList_.begin(), sceneList_.end(), activeScene_);
    // A document loaded under a name that is not in the list gives -1.
    return it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin());
}

void Engine::LoadScene(std::string name) {
    // Only noted here; the end of Frame carries it out, so the hook that asks is not torn down
    // while it runs. A later request in the same frame replaces this one.
    pendingScene_ = std::move(name);
}

void Engine::ApplyPendingSceneLoad() {
    if (!pendingScene_) {
        return;
    }
    // Emptied before the load, so a request made by a hook of the new scene is kept for the next
    // frame.
    const std::string name = std::exchange(pendingScene_, std::nullopt).value();
    if (Guard("loading scene '" + name + "'", [&] { LoadSceneNow(name); })) {
        return;
    }
    // A scene that cannot be built would leave the child where they were (a loading screen)
    // with no way on: the first scene is the menu, and the way back.
    if (sceneList_.empty() || name == sceneList_.front()) {
        return;
    }
    log_.Warning("scene '" + name + "' failed to load; back to '" + sceneList_.front() + "'");
    Guard("loading scene '" + sceneList_.front() + "'", [&] { LoadSceneNow(sceneList_.front()); });
}

void Engine::LoadSceneNow(const std::string& name) {
    if (std::find(sceneList_.begin(), sceneList_.end(), name) == sceneList_.end()) {
        throw SceneFileError("scene '" + name + "' is not in scenes/list.json");
    }
    // For "menu" this is "scenes/menu.json", used both as the path in the package and as the name
    // in error messages.
    const std::string label = "scenes/" + name + ".json";
    LoadSceneDocument(name, SceneBuilder::ReadJsonFile(assets_.PathOf(label), label), label);
}

// Replaces the scene in an order that matters. The new objects are built while the old scene still
// stands, so a failure there leaves it untouched. Fields are read once the new roots are in place,
// because references are looked up by path in the live tree. Behaviours are created last, when
// every reference is resolved.
void Engine::LoadSceneDocument(const std::string& name, const nlohmann::json& file,
                               const std::string& label) {
    if (!file.is_object()) {
        throw SceneFileError(label + ": a scene file holds one JSON object");
    }
    SceneBuilder builder(*this, label);
    auto roots = builder.BuildObjects(file.value("objects", nlohmann::json::array()));

    for (SceneObject* root : Roots()) {
        // Roots marked by KeepAlive stay for the new scene, and the loop at the end does not
        // create them anew.
        if (!root->keptAlive_) {
            DestroyTree(*root);
        }
    }
    sceneRoots_ = std::move(roots);
    activeScene_ = name;
    TreeChanged();
    try {
        // FindPath searches the scene's roots before the kept ones, so on equal paths the new
        // scene's object wins.
        builder.ReadFields([this](std::string_view path) { return FindPath(path); });
    } catch (...) {
        // Half-read behaviours must never run: the broken scene goes before anything starts.
        for (SceneObject* root : Roots()) {
            if (!root->keptAlive_) {
                DestroyTree(*root);
            }
        }
        throw;
    }
    // Game time stopped by one scene (a rewarded video that never got its answer) must not
    // stop the next one from the start.
    if (clock_.gameTimeScale != 1.0f) {
        log_.Warning("game time was stopped as scene '" + name + "' started; it runs again");
        clock_.gameTimeScale = 1.0f;
    }
    recorder_.Record("scene", {{"name", name}, {"index", ActiveSceneIndex()}});
    for (SceneObject* root : Roots()) {
        if (!root->keptAlive_) {
            CreateBehaviours(*root);
        }
    }
    // Told last, so a system finds the scene with its OnCreate and OnShown hooks already run.
    for (auto& system : systems_) {
        Guard("scene loaded", [&] { system->SceneLoaded(); });
    }
}

// ---- objects ------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

// Takes over a finished tree, below the parent or as a scene root. It must be in the tree before
// its behaviours are created, as their hooks may look for other objects.
SceneObject& Engine::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        sceneRoots_.push_back(std::move(object));
    }
    TreeChanged();
    CreateBehaviours(ref);
    return ref;
}

// Makes a copy that is not in the scene yet; Spawn places it. Cloned behaviours begin with
// created_ and started_ false, so they get their first hooks again, and children already destroyed
// are left out.
std::unique_ptr<SceneObject> Engine::CloneTree(const SceneObject& original) {
    auto copy = std::make_unique<SceneObject>(*this, original.name_);
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copy->shown_ = original.shown_;
    for (const auto& component : original.components_) {
        copy->AddComponent(component->Clone());
    }
    for (const auto& child : original.children_) {
        if (child->destroyed_) {
            continue;
        }
        auto childCopy = CloneTree(*child);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject& Engine::Spawn(const SceneObject& original, Vec3 position, float rotation,
                           SceneObject* parent) {
    auto copy = CloneTree(original);
    // Only the top object is renamed: "Egg" becomes "Egg(Clone)", while its children keep their
    // names.
    copy->name_ += "(Clone)";
    SceneObject& ref = *copy;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        sceneRoots_.push_back(std::move(copy));
    }
    TreeChanged();
    // Set after the parent is known and before the behaviours are created, so OnCreate finds the
    // object in its place.
    ref.SetPosition(position);
    ref.SetRotation(rotation);
    CreateBehaviours(ref);
    return ref;
}

// Read at the first use and kept until the engine goes. A template is in neither root list, so the
// frame does not run it and searches do not find it; Spawn makes the live copy.
const SceneObject& Engine::Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        return *it->second;
    }
    const std::string label = "templates/" + name + ".json";
    const nlohmann::json file = SceneBuilder::ReadJsonFile(assets_.PathOf(label), label);
    SceneBuilder builder(*this, label);
    std::unique_ptr<SceneObject> root = builder.BuildTemplate(file);
    builder.ReadFields([this](std::string_view path) { return FindPath(path); });
    // Stored only after its fields are read, so a file that fails is tried again at the next call.
    return *templates_.emplace(name, std::move(root)).first->second;
}

void Engine::CreateAdded(Component& component) {
    Behaviour* behaviour = component.As<Behaviour>();
    if (behaviour && !behaviour->created_) {
        // The same path as for whole trees, so a behaviour added later gets OnCreate and, if
        // shown, OnShown too.
        Create({{behaviour, behaviour->LifeToken()}});
    }
}

void Engine::CreateBehaviours(SceneObject& root) {
    // Gathered before any hook runs, because hooks may add or destroy objects, which must not
    // happen during the walk.
    std::vector<LiveBehaviour> created;
    root.ForEach([&](SceneObject& object) {
        object.live_ = true;
        for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
            if (!behaviour->created_) {
                created.push_back({behaviour, behaviour->LifeToken()});
            }
        }
    });
    Create(created);
}

// Every behaviour is created before any is shown, so OnShown may rely on the others' OnCreate.
// The hooks capture `target` by value because clang before 16 cannot capture a structured
// binding (the readers' fuzzers are built with clang).
void Engine::Create(const std::vector<LiveBehaviour>& created) {
    for (const auto& [behaviour, life] : created) {
        if (life.expired()) {
            continue;
        }
        // Set before the hook, so a behaviour that destroys its own object in OnCreate still gets
        // OnDestroyed.
        behaviour->created_ = true;
        RunHook(*behaviour, "OnCreate", [target = behaviour] { target->OnCreate(); });
    }
    for (const auto& [behaviour, life] : created) {
        if (!life.expired() && behaviour->Enabled() && behaviour->Object().IsShown()) {
            RunHook(*behaviour, "OnShown", [target = behaviour] { target->OnShown(); });
        }
    }
}

void Engine::NotifyShown(SceneObject& object) {
    std::vector<LiveBehaviour> shown;
    object.ForEach([&](SceneObject& o) {
        if (!o.IsShown()) {
            return;
        }
        for (Behaviour* behaviour : o.GetAll<Behaviour>()) {
            // Behaviours not created yet are left out, since Create calls their OnShown itself.
            if (behaviour->created_ && behaviour->Enabled()) {
                shown.push_back({behaviour, behaviour->LifeToken()});
            }
        }
    });
    for (const auto& [behaviour, life] : shown) {
        // An earlier OnShown in this pass may have destroyed this one.
        if (!life.expired()) {
            RunHook(*behaviour, "OnShown", [target = behaviour] { target->OnShown(); });
        }
    }
}

void Engine::Destroy(SceneObject& object) {
    // A second call in the same frame does nothing; after the frame the memory is gone and the
    // reference must not be used.
    if (!object.destroyed_) {
        DestroyTree(object);
    }
}

void Engine::DestroyTree(SceneObject& object) {
    // Hooks first, while the whole tree is still intact.
    std::vector<LiveBehaviour> behaviours;
    object.ForEach([&](SceneObject& o) {
        for (Behaviour* behaviour : o.GetAll<Behaviour>()) {
            behaviours.push_back({behaviour, behaviour->LifeToken()});
        }
    });
    for (const auto& [behaviour, life] : behaviours) {
        if (life.expired()) {
            continue;
        }
        scheduler_.StopAll(*behaviour);
        // A behaviour that never got OnCreate gets no OnDestroyed either.
        if (behaviour->created_) {
            RunHook(*behaviour, "OnDestroyed", [target = behaviour] { target->OnDestroyed(); });
        }
    }
    if (object.destroyed_) {
        return;  // an OnDestroyed hook destroyed it already
    }
    object.ForEach([&](SceneObject& o) {
        for (auto& system : systems_) {
            // Systems hear of the object while its life token and its place in the tree still
            // stand.
            system->ObjectDestroyed(o);
        }
        o.destroyed_ = true;
        // Dropping the tokens makes the entries in lists of behaviours expire, so passes under way
        // skip them although the memory is still there.
        o.life_.reset();
        for (auto& component : o.components_) {
            component->life_.reset();
        }
    });
    // Out of the tree now; the memory goes at the end of the frame.
    if (std::unique_ptr<SceneObject> owned = Detach(object)) {
        graveyard_.push_back(std::move(owned));
    }
    TreeChanged();
}

void Engine::DestroyAfter(SceneObject& object, double seconds) {
    ObjectRef ref(object);
    // Tied to the object's life token, and the reference is asked again when the time comes, so an
    // object destroyed earlier is passed over.
    scheduler_.After(object.LifeToken(), seconds, [this, ref] {
        if (SceneObject* target = ref.Get()) {
            Destroy(*target);
        }
    });
}

// Ends one component as DestroyTree ends an object: routines, hook, systems, then the token. It
// leaves its object's list at once, but its memory stays until the frame ends, so a behaviour may
// remove itself from its own hook. The component must be on an object.
void Engine::RemoveComponent(Component& component) {
    if (component.IsRemoved()) {
        return;
    }
    if (auto* behaviour = component.As<Behaviour>()) {
        scheduler_.StopAll(*behaviour);
        if (behaviour->created_) {
            RunHook(
                *behaviour, "OnDestroyed", [&] { behaviour->OnDestroyed(); }, false);
        }
    }
    for (auto& system : systems_) {
        system->ComponentRemoved(component);
    }
    component.life_.reset();
    auto& list = component.Object().components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        removedComponents_.push_back(std::move(*it));
        list.erase(it);
        TreeChanged();
    }
}

void Engine::KeepAlive(SceneObject& object) {
    // The mark goes to the root, so the whole tree around the object is kept, not the object
    // alone.
    SceneObject& root = object.Root();
    root.keptAlive_ = true;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](const auto& r) { return r.get() == &root; });
    if (it != sceneRoots_.end()) {
        keptRoots_.push_back(std::move(*it));
        sceneRoots_.erase(it);
        TreeChanged();
    }
}

// Hands over ownership from the parent or from the root list that holds the object. A parentless
// object in neither list, such as a template, gives null.
std::unique_ptr<SceneObject> Engine::Detach(SceneObject& object) {
    if (object.parent_) {
        return object.parent_->DetachChild(object);
    }
    for (auto* roots : {&sceneRoots_, &keptRoots_}) {
        auto it = std::find_if(roots->begin(), roots->end(),
                               [&](const auto& r) { return r.get() == &object; });
        if (it != roots->end()) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            roots->erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Moves a tree without create or destroy hooks. The new parent must not lie inside the moved
// object, or the tree would own itself.
void Engine::Reparent(SceneObject& object, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned = Detach(object);
    if (!owned) {
        return;
    }
    if (parent) {
        owned->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        (owned->keptAlive_ ? keptRoots_ : sceneRoots_).push_back(std::move(owned));
    }
    TreeChanged();
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> roots;
    // Scene roots come before kept ones, an order that decides which object the searches find
    // first.
    for (const auto* list : {&sceneRoots_, &keptRoots_}) {
        for (const auto& root : *list) {
            if (!root->destroyed_) {
                roots.push_back(root.get());
            }
        }
    }
    return roots;
}

SceneObject* Engine::FindObject(std::string_view name) const {
    for (SceneObject* root : Roots()) {
        // A root's own name is tried before its descendants, and its whole tree before the next
        // root.
        if (root->Name() == name) {
            return root;
        }
        if (SceneObject* found = root->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* Engine::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // For "Room/Box/Lid" the root must be named "Room", and "Box/Lid" is looked up below it. Roots
    // may share a name, so one without the rest does not end the search.
    for (SceneObject* root : Roots()) {
        if (root->Name() == first) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (SceneObject* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// ---- the frame ----------------------------------------------------------------------------

std::shared_ptr<const std::vector<Engine::LiveBehaviour>> Engine::LiveBehaviours() const {
    // The list also holds hidden and switched-off behaviours, so showing one needs no rebuild;
    // Runs sorts them out at each use.
    if (liveBehaviours_ && liveBehavioursVersion_ == treeVersion_) {
        return liveBehaviours_;
    }
    // A new list, not the old one refilled: a pass still walking the old one keeps it.
    auto list = std::make_shared<std::vector<LiveBehaviour>>();
    for (SceneObject* root : Roots()) {
        root->ForEach([&](SceneObject& object) {
            for (Behaviour* behaviour : object.GetAll<Behaviour>()) {
                list->push_back({behaviour, behaviour->LifeToken()});
            }
        });
    }
    liveBehaviours_ = std::move(list);
    liveBehavioursVersion_ = treeVersion_;
    return liveBehaviours_;
}

bool Engine::Runs(const LiveBehaviour& entry) const {
    // The token is asked first, because the other questions read the behaviour, whose memory may
    // be gone once it has expired.
    return !entry.life.expired() && entry.behaviour->created_ && entry.behaviour->Enabled() &&
           entry.behaviour->Object().IsShown();
}

void Engine::StartPendingBehaviours() {
    const std::shared_ptr<const std::vector<LiveBehaviour>> live = LiveBehaviours();
    for (const LiveBehaviour& entry : *live) {
        // Most have started long ago: that is asked first, before the walk up the tree.
        if (!entry.life.expired() && !entry.behaviour->started_ && Runs(entry)) {
            // Set before the hook, so a first frame that fails is not tried again.
            entry.behaviour->started_ = true;
            RunHook(*entry.behaviour, "OnFirstFrame",
                    [target = entry.behaviour] { target->OnFirstFrame(); });
        }
    }
}

void Engine::Frame(double seconds) {
    clock_.frameCount += 1;
    clock_.realFrameTime = static_cast<float>(seconds);
    clock_.realTime += seconds;
    // At scale 0 a frame of 0.016 s adds nothing to game time or physics, while real time and the
    // frame count go on.
    const double scale = clock_.EffectiveScale();
    clock_.frameTime = static_cast<float>(seconds * scale);
    clock_.time += seconds * scale;

    for (auto& system : systems_) {
        Guard("input", [&] { system->BeginFrame(); });
    }
    StartPendingBehaviours();

    physicsAccumulator_ += seconds * scale;
    int steps = 0;
    // With a step of 0.02 s, a frame of 0.05 s runs two steps and leaves about 0.01 s for the
    // next. The 1e-9 lets a remainder that rounding left just short of a step count as whole.
    while (physicsAccumulator_ + 1e-9 >= clock_.physicsStep) {
        physicsAccumulator_ -= clock_.physicsStep;
        // A frame of 0.5 s runs eight steps, 0.16 s, and drops the other 0.34 s.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // a stalled frame must not snowball
            break;
        }
        ForEachRunningBehaviour([this](Behaviour& behaviour) {
            RunHook(
                behaviour, "OnPhysicsStep", [&] { behaviour.OnPhysicsStep(); }, false);
        });
        for (auto& system : systems_) {
            Guard("physics step", [&] { system->PhysicsStep(clock_.physicsStep); });
        }
    }

    // Every press and release of the frame reaches the interface and the world in the order
    // they came, so quick taps are neither dropped nor left to lag behind.
    for (bool more = true; more;) {
        // The body runs at least once, so systems get their delivery in a frame without pointer
        // events too.
        for (auto& system : systems_) {
            Guard("pointer", [&] { system->DeliverPointer(); });
        }
        more = false;
        for (auto& system : systems_) {
            // The call stands left of the ||, so each system moves on to its next event even when
            // another has already said there is more.
            more = system->NextPointerEvent() || more;
        }
    }
    ForEachRunningBehaviour([this](Behaviour& behaviour) {
        RunHook(behaviour, "OnFrame", [&] { behaviour.OnFrame(); });
    });
    scheduler_.RunDue();
    for (auto& system : systems_) {
        Guard("tweens", [&] { system->AfterRoutines(); });
    }
    for (auto& system : systems_) {
        Guard("drawing", [&] { system->Draw(); });
    }
    scheduler_.RunEndOfFrame();
    // The frame's hooks are done, so the scene can go. This comes before the graveyard is emptied,
    // which frees the old scene's objects in the same frame.
    ApplyPendingSceneLoad();
    graveyard_.clear();
    removedComponents_.clear();
}

void Engine::RunFor(double gameSeconds, double frameStep) {
    const double end = clock_.time + gameSeconds - 1e-9;
    // Counted in frames, so a stopped game clock cannot stall the run.
    const auto frames = static_cast<long>(std::ceil((gameSeconds - 1e-9) / frameStep));
    // One second at steps of 0.02 s gives 50 frames, the 1e-9 keeping rounding from adding one
    // more. At a time scale of 2 the clock ends the run after 25.
    for (long i = 0; i < frames && clock_.time < end && !quitRequested_; ++i) {
        Frame(frameStep);
    }
}

void Engine::RunFrames(int frames, double frameStep) {
    // Runs the full count even when quitting was requested, unlike RunFor.
    for (int i = 0; i < frames; ++i) {
        Frame(frameStep);
    }
}

// ---- leaving ------------------------------------------------------------------------------

void Engine::RequestQuit() {
    // Only a mark: the frame under way finishes, and the loop that drives the frames has to look
    // at it.
    quitRequested_ = true;
    recorder_.Record("quit");
}

void Engine::AddSuspendHandler(std::function<void()> handler) {
    suspendHandlers_.push_back(std::move(handler));
}

void Engine::Suspend() {
    for (auto& handler : suspendHandlers_) {
        // Guarded one by one, so a handler that fails does not keep the later ones from running.
        Guard("suspend", handler);
    }
}

void Engine::OpenUrl(const std::string& url) {
    recorder_.Record("url", {{"url", url}});
    // Without an opener the request is only recorded; the warning is for an opener that answered
    // false.
    if (urlOpener_ && !urlOpener_(url)) {
        log_.Warning("could not open " + url);
    }
}

}  // namespace platform
