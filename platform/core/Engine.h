#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Recorder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

namespace platform {

struct EngineOptions {
    std::string assetsDir;           // the asset package: scenes, pictures, sounds, texts
    std::string dataDir;             // the persistent data folder
    std::string streamingAssetsDir;  // default: assetsDir + "/streaming"
    std::string cacheDir;            // what later runs may reuse (rasters); empty: none kept
    std::uint64_t seed = 1;
    bool headless = true;
    DeviceInfo device;
};

// The engine context of one run: clock, random source, log, recorder, scenes and objects,
// routines and scheduled calls, and the systems that take part in every frame.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run, for the game's process-wide classes.
    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& Options() const { return options_; }
    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    Random& Rng() { return random_; }
    Log& GetLog() { return log_; }
    Recorder& GetRecorder() { return recorder_; }
    Assets& GetAssets() { return assets_; }
    ComponentRegistry& Registry() { return registry_; }
    DeviceInfo& Device() { return options_.device; }
    // Sets the screen's size in pixels; when it changed, every running behaviour hears of it
    // (OnScreenSizeChanged) and the recorder gets a "screen" event.
    void SetScreenSize(int width, int height);

    // Systems.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemOfType_.clear();
        return ref;
    }
    // The first system that is a T, or none; found once per type until a system is added.
    template <class T>
    T* System() const {
        const std::size_t query = SystemQueryOf<T>();
        if (query >= systemOfType_.size()) {
            systemOfType_.resize(query + 1);
        }
        FoundSystem& found = systemOfType_[query];
        if (!found.known) {
            for (const auto& s : systems_) {
                if (auto* typed = dynamic_cast<T*>(s.get())) {
                    found.system = typed;
                    break;
                }
            }
            found.known = true;
        }
        return static_cast<T*>(found.system);
    }

    // Scenes. The scene list comes from assets/scenes/list.json; index 0 is the first scene.
    const std::vector<std::string>& SceneList() const { return sceneList_; }
    // Asks for the scene to replace the current one at the end of this frame.
    void LoadScene(std::string name);
    // Replaces the current scene now (start-up and tests).
    void LoadSceneNow(const std::string& name);
    // Replaces the current scene now with one read from a scene document; `label` names it in
    // errors. A document that cannot be built throws, leaving no half-built scene behind.
    void LoadSceneDocument(const std::string& name, const nlohmann::json& file,
                           const std::string& label);
    const std::string& ActiveSceneName() const { return activeScene_; }
    int ActiveSceneIndex() const;
    bool HasPendingSceneLoad() const { return pendingScene_.has_value(); }

    // Objects.
    // Creates an empty object at the top level of the active scene, or under a parent.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Adds a built object tree to the active scene (or under a parent) and creates its
    // behaviours.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
    // Copies an object tree (live or a template) to a world position and rotation; the copy's
    // name carries "(Clone)" and its behaviours are created at once.
    SceneObject& Spawn(const SceneObject& original, Vec3 position, float rotation,
                       SceneObject* parent = nullptr);
    // A template object tree from assets/templates/NAME.json; templates never run.
    const SceneObject& Template(const std::string& name);
    // Destroys the object and its children now.
    void Destroy(SceneObject& object);
    // Destroys the object after the given seconds of game time.
    void DestroyAfter(SceneObject& object, double seconds);
    // Removes a component from its object now; its memory goes at the end of the frame.
    void RemoveComponent(Component& component);
    // Moves an object tree to the kept-alive set.
    void KeepAlive(SceneObject& object);

    // The top-level objects: the active scene's, then the kept-alive ones.
    std::vector<SceneObject*> Roots() const;
    // The first object of that name in the loaded scenes (depth first), or none.
    SceneObject* FindObject(std::string_view name) const;
    // The object at a path from the top level ("Canvas/Panel/Dialog"), or none.
    SceneObject* FindPath(std::string_view path) const;
    // The first live behaviour or component of the kind in the loaded scenes, or none.
    template <class T>
    T* Find() const {
        const std::vector<Component*>& all = Indexed<T>();
        return all.empty() ? nullptr : all.front()->template As<T>();
    }
    // Every live behaviour or component of the kind in the loaded scenes, in tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        const std::vector<Component*>& all = Indexed<T>();
        std::vector<T*> result;
        result.reserve(all.size());
        for (Component* component : all) {
            result.push_back(component->template As<T>());
        }
        return result;
    }

    // Counts the changes to the shape of the loaded scenes: objects and components added,
    // removed or moved. Lists kept by type are made anew when it moves.
    std::uint64_t TreeVersion() const { return treeVersion_; }
    // Called wherever the shape changes (the engine, scene objects).
    void TreeChanged() { ++treeVersion_; }

    // Calls the function for every behaviour that runs this frame (created, started, switched
    // on, its object shown), in tree order; a behaviour gone meanwhile is skipped.
    template <class F>
    void ForEachRunningBehaviour(F&& visit) {
        const std::shared_ptr<const std::vector<LiveBehaviour>> live = LiveBehaviours();
        for (const LiveBehaviour& entry : *live) {
            if (Runs(entry) && entry.behaviour->started_) {
                visit(*entry.behaviour);
            }
        }
    }

    // Runs one hook of a behaviour inside the error guard; the label that names it in the log
    // ("Type.Hook on 'path'", or "Type.Hook" without the path) is made only when it fails.
    template <class F>
    bool RunHook(Behaviour& behaviour, const char* hook, F&& call, bool withPath = true) {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            ReportError(HookLabel(behaviour, hook, withPath), error.what());
        } catch (...) {
            ReportError(HookLabel(behaviour, hook, withPath), "unknown error");
        }
        return false;
    }

    // Routines and scheduled calls.
    Scheduler& GetScheduler() { return scheduler_; }

    // The frame. `seconds` is the real time the frame stands for.
    void Frame(double seconds);
    // Runs frames of the fixed step until the given game time has passed (headless).
    void RunFor(double gameSeconds, double frameStep = 1.0 / 60.0);
    // Runs a number of frames of the fixed step (headless).
    void RunFrames(int frames, double frameStep = 1.0 / 60.0);

    // Runs a step of game code inside the error guard: an exception is logged as an error
    // and the step is abandoned. Returns whether the step completed.
    template <class F>
    bool Guard(std::string_view what, F&& step) {
        try {
            step();
            return true;
        } catch (const std::exception& error) {
            ReportError(what, error.what());
        } catch (...) {
            ReportError(what, "unknown error");
        }
        return false;
    }
    void ReportError(std::string_view what, std::string_view message);

    // Quitting and leaving.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    // Runs before the app ends or goes to the background (the collection saves here).
    void AddSuspendHandler(std::function<void()> handler);
    void Suspend();
    // Opens a web address with the platform's opener (recorded as a "url" event).
    void OpenUrl(const std::string& url);
    void SetUrlOpener(std::function<bool(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }

    // Called by SceneObject when an object turns from hidden to shown.
    void NotifyShown(SceneObject& object);
    // Creates a behaviour added to an object of a running scene.
    void CreateAdded(Component& component);
    // Moves an object under another parent, or to the top level of its scene.
    void Reparent(SceneObject& object, SceneObject* parent);

private:
    // A behaviour with the token that tells when it is gone.
    struct LiveBehaviour {
        Behaviour* behaviour;
        std::weak_ptr<void> life;
    };
    // Components of one kind in tree order, as of one tree version.
    struct TypeIndexEntry {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<Component*> items;
    };

    template <class T>
    const std::vector<Component*>& Indexed() const {
        const auto query = static_cast<std::size_t>(ComponentKind::QueryOf<T>());
        if (query >= typeIndex_.size()) {
            typeIndex_.resize(query + 1);
        }
        if (!typeIndex_[query]) {
            typeIndex_[query] = std::make_unique<TypeIndexEntry>();
        }
        TypeIndexEntry& entry = *typeIndex_[query];
        if (entry.version != treeVersion_) {
            entry.items.clear();
            for (SceneObject* root : Roots()) {
                root->ForEach([&](SceneObject& object) {
                    for (const auto& component : object.Components()) {
                        if (component->template As<T>()) {
                            entry.items.push_back(component.get());
                        }
                    }
                });
            }
            entry.version = treeVersion_;
        }
        return entry.items;
    }
    // A system type's answer to System<T>(), once looked up.
    struct FoundSystem {
        bool known = false;
        void* system = nullptr;  // the T*, or null for none
    };
    // A number of its own for each system type that is looked up.
    static std::size_t NextSystemQuery();
    template <class T>
    static std::size_t SystemQueryOf() {
        static const std::size_t query = NextSystemQuery();
        return query;
    }
    static std::string HookLabel(Behaviour& behaviour, const char* hook, bool withPath);

    void LoadSceneList();
    void ApplyPendingSceneLoad();
    void DestroyTree(SceneObject& object);
    // Takes the object out of its parent or the top-level lists, handing over its ownership.
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void CreateBehaviours(SceneObject& root);
    // Creates the behaviours (OnCreate for all, then OnShown for those shown).
    void Create(const std::vector<LiveBehaviour>& created);
    void StartPendingBehaviours();
    // Every behaviour of the loaded scenes in tree order; kept until the tree changes, so
    // the frame's passes share one list.
    std::shared_ptr<const std::vector<LiveBehaviour>> LiveBehaviours() const;
    bool Runs(const LiveBehaviour& entry) const;
    std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

    EngineOptions options_;
    Clock clock_;
    Random random_;
    Recorder recorder_;
    Log log_;
    Assets assets_;
    ComponentRegistry registry_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<FoundSystem> systemOfType_;

    std::vector<std::string> sceneList_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> removedComponents_;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates_;
    double physicsAccumulator_ = 0;
    std::uint64_t treeVersion_ = 0;
    mutable std::vector<std::unique_ptr<TypeIndexEntry>> typeIndex_;
    mutable std::shared_ptr<const std::vector<LiveBehaviour>> liveBehaviours_;
    mutable std::uint64_t liveBehavioursVersion_ = ~std::uint64_t{0};

    bool quitRequested_ = false;
    std::vector<std::function<void()>> suspendHandlers_;
    std::function<bool(const std::string&)> urlOpener_;
};

}  // namespace platform
