#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SettingsStore;
class FileSystem;

// A part of the engine that takes its turn in the frame loop (physics, animation, audio,
// input, the SDK stand-ins). Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before the main-thread queue is drained.
    virtual void OnFrameBegin() {}
    // After the FixedUpdate hooks of one fixed step; `h` is the step in seconds.
    virtual void OnFixedStep(float /*h*/) {}
    // After the LateUpdate hooks.
    virtual void OnLateUpdate() {}
    // At the very end of the frame, after deferred destroys and scene loads.
    virtual void OnFrameEnd() {}
};

// Per-engine state of a module that the core does not know (physics world, input, ...).
class EngineService {
public:
    virtual ~EngineService() = default;
};

struct EngineOptions {
    // Where the settings store lives; empty: the user's data directory.
    std::string saveDirectory;
    // Without persistence the store lives in memory only (tests, throwaway runs).
    bool persistSettings = true;
    FileSystem* fileSystem = nullptr;
    std::uint64_t seed = 1;
};

struct TimeState {
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    // A long frame feeds at most this much scaled time to the fixed steps, which caps the
    // steps per frame (like the original engine's maximum delta time).
    float maximumDeltaTime = 1.f / 3.f;
    Ticks scaled = 0;
    Ticks unscaled = 0;
    Ticks fixed = 0;
    Ticks accumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    Ticks fixedTicks() const { return fixedMemo(fixedDeltaTime); }
    // Conversions kept between frames (see TickMemo).
    mutable TickMemo fixedMemo, frameMemo, capMemo;
    float scaleSeen = 1;
    double scaleDecimal = 1;
};

struct SceneRecord {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
};

// Asynchronous scene loading: progress climbs to 0.9 while the scene "loads" and reaches 1
// when it is activated (at once unless allowSceneActivation is cleared).
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

// The engine: objects, lifecycle, time, scheduling, scenes and the frame loop. One engine
// is current at a time (the last one constructed); the static facades (Time, GameObject,
// SceneManager, PlayerPrefs, ...) reach it.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // One frame of `dt` unscaled seconds:
    //  1. systems' frame begin, then the main-thread queue
    //  2. fixed steps while the scaled accumulator holds fixedDeltaTime: FixedUpdate, then
    //     the systems' fixed step (physics and its contact callbacks)
    //  3. Update
    //  4. the routine pass: delayed destroys, delayed calls, routines and tasks that are due
    //  5. LateUpdate, then the systems' late update (animation and IK)
    //  6. end of frame: deferred destroys, a pending scene load, settings autosave, then
    //     the systems' frame end
    // Pending Starts run before steps 2 and 3 and before each fixed step.
    void Step(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    ClockReading clocks() const { return {time_.scaled, time_.unscaled, time_.frameCount}; }

    // ---- objects -------------------------------------------------------------------
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delay` scaled seconds later).
    void Destroy(Object* object, double delay = 0);
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects(int sceneHandle) const;
    int RootIndexOf(const GameObject* go) const;
    std::size_t objectCount() const;

    // While a build batch is open, new objects and components wait; closing the outermost
    // batch wakes them in creation order (Awake, OnEnable), so every object a scene or
    // template builds exists before any of them awakes.
    void BeginBuild();
    void EndBuild();

    // ---- scheduling ----------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    // An awaited-delay task owned by no object, for steps that must outlive the scene that
    // asked for them (a scene load destroys every object of the old scene).
    RoutineHandle StartTask(Routine task) { return scheduler_.StartUnowned(std::move(task), clocks()); }
    // Thread-safe: runs `work` on the main thread at the start of the next frame.
    void Post(std::function<void()> work) { queue_.Post(std::move(work)); }
    MainThreadQueue& mainThreadQueue() { return queue_; }

    // ---- scenes and templates ------------------------------------------------------
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    // Loaded at the end of the frame; false for an unknown scene (logged).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    const SceneRecord& activeScene() const { return activeScene_; }
    int sceneCountInBuildSettings() const;
    // A load has been asked for and its scene is not active yet.
    bool sceneLoadPending() const { return !pendingLoads_.empty(); }
    // Called when a load of a known scene is queued, with that scene (not yet loaded).
    std::vector<std::function<void(const SceneRecord&)>> sceneRequested;
    // Called after each scene load with the new scene.
    std::vector<std::function<void(const SceneRecord&)>> sceneLoaded;
    // Frames an asynchronous load takes before it can be activated.
    int asyncLoadFrames = 2;

    using TemplateBuilder = std::function<void(GameObject& root)>;
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    GameObject* Instantiate(std::string_view templateName, const Vector3& position = {},
                            const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);

    // ---- application ---------------------------------------------------------------
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The thread that built the engine and steps it; the main-thread queue runs there.
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    SettingsStore& prefs() { return *prefs_; }
    Random& random() { return random_; }

    // ---- systems and services --------------------------------------------------------
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // ---- called by GameObject, Component and Transform --------------------------------
    void OnComponentAdded(Component* c);
    void OnEnabledChanged(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnParentChanged(GameObject* go);
    std::uint64_t NextSequence() { return ++sequence_; }

private:
    struct PendingLoad {
        int sceneIndex = -1;  // into scenes_
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft = 0;
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    void RefreshActivation(GameObject* go);
    void RefreshComponent(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void AddToHookLists(Component* c);
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void NotifyDestroy(GameObject* go);
    void Unload(int sceneHandle);
    void ProcessSceneLoad();
    int ResolveScene(std::string_view name) const;
    int ResolveScene(int buildIndex) const;
    bool QueueImmediateLoad(int sceneIndex);
    std::shared_ptr<AsyncOperation> QueueAsyncLoad(int sceneIndex);
    void ActivateScene(int sceneIndex);
    void NotifyRequested(int sceneIndex);
    int SceneIndexByName(std::string_view name) const;
    int SceneIndexByBuildIndex(int buildIndex) const;
    void Reclaim();
    void SetSceneRecursive(GameObject* go, int scene);

    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }

    EngineOptions options_;
    TimeState time_;
    Scheduler scheduler_;
    MainThreadQueue queue_;
    Random random_;
    std::unique_ptr<FileSystem> memoryFileSystem_;
    std::unique_ptr<SettingsStore> prefs_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null = deleted
    bool reclaimPending_ = false;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> destroyScratch_;
    std::vector<std::pair<ObjectId, Component*>> startQueue_;
    // The children an activation change walks, kept as a stack shared by nested changes
    // (a callback may activate other objects), so toggling an object allocates nothing
    // once the stack has grown.
    std::vector<Transform*> activationStack_;
    HookList fixedUpdates_, updates_, lateUpdates_, pauseHooks_, quitHooks_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineService>>> services_;

    std::vector<SceneEntry> scenes_;
    std::vector<std::pair<std::string, TemplateBuilder>> templates_;
    SceneRecord activeScene_;
    int nextSceneHandle_ = 2;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<GameObject*> buildList_;
    int buildDepth_ = 0;

    std::uint64_t sequence_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::thread::id mainThread_ = std::this_thread::get_id();
    Engine* previous_ = nullptr;

public:
    static constexpr int kPersistentScene = 1;
};

// ---- templates ------------------------------------------------------------------------

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->reclaim_) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : objects_) {
        if (!go || go->reclaim_) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T& Engine::Service() {
    if (T* found = FindService<T>()) return *found;
    auto service = std::make_unique<T>(*this);
    T* raw = service.get();
    services_.emplace_back(ServiceKey<T>(), std::move(service));
    return *raw;
}

template <class T>
T* Engine::FindService() const {
    for (const auto& [key, service] : services_)
        if (key == ServiceKey<T>()) return static_cast<T*>(service.get());
    return nullptr;
}

// Shorthands for game code, on the current engine.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::current().FindObjectsOfType<T>(includeInactive);
}
inline void Destroy(Object* object, double delay = 0) { Engine::current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(std::string_view templateName, const Vector3& position = {},
                               const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr) {
    return Engine::current().Instantiate(templateName, position, rotation, parent);
}

}  // namespace engine
