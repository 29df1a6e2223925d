/*
 * Drives the object lifecycle and the frame loop. Step advances the clocks, then runs pending
 * Starts, fixed steps, Updates, the scheduler, LateUpdates, queued destroys and at most one scene
 * activation, in that order. Changes to activity, enabling or parentage go through
 * RefreshActivation and RefreshComponent, which deliver Awake, OnEnable and OnDisable and keep the
 * hook lists in step. Destroy only queues an id; the object is torn down late in the frame and its
 * memory released by Reclaim. Scene and template builders run between BeginBuild and EndBuild, so
 * their objects wake only once fully assembled.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/store/InMemoryFileSystem.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
// The engine created last. Each engine keeps its predecessor in previous_ and puts it back when
// destroyed, so engines can nest.
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      scheduler_([this](ObjectId id) {
          // Delayed destroys come back here by id once due. An object that has gone in the
          // meantime no longer resolves, and the call does nothing.
          if (Object* o = ObjectDb::Resolve(id)) Destroy(o);
      }),
      random_(options_.seed) {
    previous_ = g_current;
    g_current = this;
    std::string dir = options_.saveDirectory.empty() ? SettingsStore::DefaultDirectory() : options_.saveDirectory;
    // Without persistence the store runs on a file system held in memory, which replaces any file
    // system passed in the options.
    if (!options_.persistSettings) {
        memoryFileSystem_ = std::make_unique<InMemoryFileSystem>();
        options_.fileSystem = memoryFileSystem_.get();
    }
    FileSystem& fs = options_.fileSystem ? *options_.fileSystem : FileSystem::Real();
    prefs_ = std::make_unique<SettingsStore>(dir, fs);  // loads the newest valid save
    activeScene_ = SceneRecord{nextSceneHandle_++, "Untitled", -1, true};
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use services and the store), then the
    // services in reverse order of creation.
    // By index: a last callback may still create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Only roots are notified here, since NotifyDestroy recurses into the children.
        GameObject* go = objects_[i].get();
        if (go && !go->reclaim_ && !go->transform()->parent()) NotifyDestroy(go);
    }
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
    if (options_.persistSettings && prefs_) {
        prefs_->Flush();
        if (prefs_->dirty()) prefs_->Save();
    }
    // An engine that is not the current one leaves g_current alone, so destroying an outer engine
    // first does not displace the inner one.
    if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// ---- frame loop -------------------------------------------------------------------------

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    ++time_.frameCount;
    const Ticks frameTicks = time_.frameMemo(dt);
    // The cap limits scaled time only. With a cap of 0.1 s at scale 1, a 0.5 s frame moves the
    // unscaled clock by 0.5 s but the scaled clock and the fixed steps by 0.1 s.
    const Ticks cappedTicks = std::min(frameTicks, time_.capMemo(time_.maximumDeltaTime));
    // The scale multiplies the frame's ticks, so a 0.02 s frame at scale 2 is exactly two
    // 0.02 s fixed steps.
    if (time_.timeScale != time_.scaleSeen) {
        time_.scaleSeen = time_.timeScale;
        // The decimal form keeps the float's error out of the product: a 1 s span at a scale of
        // 0.1f gives 100,000,000 ticks, where the raw float would give 100,000,001. It is
        // recomputed only when the scale changes.
        time_.scaleDecimal = DecimalValue(time_.timeScale);
    }
    const Ticks scaledTicks = time_.scaleDecimal == 1
                                  ? cappedTicks
                                  : static_cast<Ticks>(std::llround(static_cast<double>(cappedTicks) * time_.scaleDecimal));
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = static_cast<float>(TicksToSeconds(scaledTicks));
    time_.unscaled += frameTicks;
    time_.scaled += scaledTicks;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
    queue_.Drain();

    RunStarts();
    // What is left below one step carries over to the next frame. With 0.02 s steps, a 0.05 s
    // frame runs two steps and leaves 10,000,000 ticks.
    time_.accumulator += scaledTicks;
    // Read once, so a callback that changes the fixed step during the loop does not alter the
    // number of steps this frame.
    const Ticks fixedTicks = time_.fixedTicks();
    // A step of zero ticks would never drain the accumulator, and the loop would not end.
    if (fixedTicks > 0) {
        while (time_.accumulator >= fixedTicks) {
            time_.accumulator -= fixedTicks;
            time_.fixed += fixedTicks;
            time_.inFixedStep = true;
            // A component enabled by the previous step gets its Start before its first
            // FixedUpdate.
            RunStarts();
            fixedUpdates_.ForEach([](Component* c) { c->FixedUpdate(); });
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(time_.fixedDeltaTime);
            time_.inFixedStep = false;
        }
    }

    // Catches components enabled during the fixed steps, so that they start before this frame's
    // Update.
    RunStarts();
    updates_.ForEach([](Component* c) { c->Update(); });

    scheduler_.RunDue(clocks());

    lateUpdates_.ForEach([](Component* c) { c->LateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();

    ProcessDestroys();
    ProcessSceneLoad();
    // Builders, load listeners and completion callbacks may have queued further destroys; these
    // are carried out in the same frame.
    ProcessDestroys();
    if (options_.persistSettings) prefs_->Tick(TicksToSeconds(time_.unscaled));
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
}

// Walks by index because a Start may enable or create components, which append to the queue and
// are then started in this same pass.
void Engine::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        auto [id, c] = startQueue_[i];
        // The id is tested before the pointer is touched, since the component may have been
        // deleted while it waited.
        if (!ObjectDb::Alive(id)) continue;
        // Cleared even when Start is skipped below, so a component disabled while it waited is
        // queued again by Register when it is next enabled.
        c->startQueued_ = false;
        if (!c->enableNotified_ || c->started_) continue;
        c->started_ = true;
        c->Start();
        // Start may have disabled its own component, which must then stay out of the frame lists.
        if (ObjectDb::Alive(id) && c->enableNotified_) AddToHookLists(c);
    }
    startQueue_.clear();
}

// ---- lifecycle ----------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    int scene = parent ? parent->gameObject()->sceneHandle() : activeScene_.handle;
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    raw->sequence_ = NextSequence();
    raw->transform_->sequence_ = NextSequence();
    objects_.push_back(std::move(go));
    if (parent) {
        // Linked directly rather than through OnParentChanged: the new object already took the
        // parent's scene above and has not woken yet.
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->transform_->MarkDirty();
    }
    if (buildDepth_ > 0) {
        buildList_.push_back(raw);
    } else {
        // Outside a build the object is live at once, so a component added to it later gets Awake
        // as it is added, provided the object is active.
        raw->woken_ = true;
        RefreshActivation(raw);
    }
    return raw;
}

void Engine::BeginBuild() { ++buildDepth_; }

// Only the outermost EndBuild wakes anything. An Instantiate inside a scene builder takes the
// depth from 1 to 2 and back to 1, so its objects wait for the scene's own EndBuild.
void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // The list is taken out first because an Awake below may open a build of its own and fill
    // buildList_ again. The ids let the loop pass over objects deleted by then.
    std::vector<GameObject*> list;
    list.swap(buildList_);
    std::vector<ObjectId> ids;
    ids.reserve(list.size());
    for (GameObject* go : list) ids.push_back(go->id());
    // Objects join the lifecycle one by one in creation order; an object's activation
    // reaches only children that have joined already, so each wakes in its own turn.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!ObjectDb::Alive(ids[i])) continue;
        list[i]->woken_ = true;
        RefreshActivation(list[i]);
    }
}

// On an object still being built this does nothing; RefreshActivation visits all its components
// once the object has woken.
void Engine::OnComponentAdded(Component* c) {
    if (c->gameObject_->woken_) RefreshComponent(c);
}

void Engine::OnEnabledChanged(Component* c) {
    if (c->gameObject_->woken_) RefreshComponent(c);
}

void Engine::OnActiveChanged(GameObject* go) {
    if (go->woken_) RefreshActivation(go);
}

// The whole subtree moves to the new parent's scene. An object that becomes a root keeps the scene
// it had.
void Engine::OnParentChanged(GameObject* go) {
    GameObject* parent = go->transform_->parent_ ? go->transform_->parent_->gameObject() : nullptr;
    if (parent) SetSceneRecursive(go, parent->scene_);
    if (go->woken_) RefreshActivation(go);
}

void Engine::SetSceneRecursive(GameObject* go, int scene) {
    go->scene_ = scene;
    for (Transform* c : go->transform_->children_) SetSceneRecursive(c->gameObject(), scene);
}

// Recomputes whether an object is active from its own flag and its parent's state, then passes a
// change on to its components and children. If nothing changed it stops here, so the subtree is
// not walked again.
void Engine::RefreshActivation(GameObject* go) {
    if (!go->woken_) return;
    Transform* parent = go->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    bool now = go->activeSelf_ && parentActive;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    ObjectId id = go->id();
    // By index, since Awake and OnEnable may add components. Visiting one twice is harmless:
    // RefreshComponent acts only on a difference between its flags and the wanted state.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        RefreshComponent(go->components_[i].get());
        if (!ObjectDb::Alive(id)) return;
        if (go->activeInHierarchy_ != now) return;  // a callback flipped it back; that call finished the job
    }
    if (!now) {
        // True marks a deactivation, where the destroy paths pass false: awaited-delay tasks
        // outlive an inactive owner but not a destroyed one.
        for (std::size_t i = 0; i < go->components_.size(); ++i) scheduler_.StopAllOf(go->components_[i].get(), true);
    }
    // Callbacks may reparent children, so walk a copy of the list as it was.
    const std::vector<Transform*>& children = go->transform_->children_;
    // All recursion levels share this stack. Each uses only the entries from base to end and cuts
    // back to base when done: three children take slots 0 to 2, and the first child's own two take
    // 3 and 4. Entries are read by index because a nested insert may reallocate the vector.
    const std::size_t base = activationStack_.size();
    activationStack_.insert(activationStack_.end(), children.begin(), children.end());
    const std::size_t end = activationStack_.size();
    for (std::size_t i = base; i < end; ++i) {
        Transform* child = activationStack_[i];
        // An earlier callback moved this child elsewhere, and OnParentChanged has already
        // refreshed it there.
        if (child->parent_ != go->transform_) continue;
        RefreshActivation(child->gameObject());
        // Leaves the loop rather than the function, so that the stack is still trimmed below.
        if (go->activeInHierarchy_ != now) break;
    }
    activationStack_.resize(base);
}

// Brings one component in line with its object and its enabled flag. Each flag is set before its
// callback runs, so a callback that toggles the component re-enters here and sees the current
// state; this keeps OnEnable and OnDisable strictly paired.
void Engine::RefreshComponent(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy_ && !c->awakened_) {
        c->awakened_ = true;
        c->Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    bool want = go->activeInHierarchy_ && c->enabled_ && c->awakened_ && !c->destroyed_;
    if (want && !c->enableNotified_) {
        c->enableNotified_ = true;
        Register(c);
        c->OnEnable();
    } else if (!want && c->enableNotified_) {
        c->enableNotified_ = false;
        Unregister(c);
        c->OnDisable();
    }
}

void Engine::Register(Component* c) {
    // Application notifications reach every enabled component, started or not.
    if (c->hookMask_ & Hook_ApplicationPause) pauseHooks_.Add(c, c->sequence_);
    if (c->hookMask_ & Hook_ApplicationQuit) quitHooks_.Add(c, c->sequence_);
    // A component that has already started rejoins the frame lists at once. Otherwise it waits in
    // the queue, and startQueued_ prevents a second entry when it is disabled and enabled again
    // before its turn.
    if (c->started_) {
        AddToHookLists(c);
    } else if (!c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back({c->id(), c});
    }
}

// Reached only once started_ is set, so no Update, FixedUpdate or LateUpdate comes before Start.
void Engine::AddToHookLists(Component* c) {
    const std::uint32_t m = c->hookMask_;
    if (m & Hook_FixedUpdate) fixedUpdates_.Add(c, c->sequence_);
    if (m & Hook_Update) updates_.Add(c, c->sequence_);
    if (m & Hook_LateUpdate) lateUpdates_.Add(c, c->sequence_);
}

// Also called for a component disabled before its Start, which was never in the three frame lists.
// Its start queue entry stays behind, and RunStarts passes over it.
void Engine::Unregister(Component* c) {
    const std::uint32_t m = c->hookMask_;
    if (m & Hook_FixedUpdate) fixedUpdates_.Remove(c->sequence_);
    if (m & Hook_Update) updates_.Remove(c->sequence_);
    if (m & Hook_LateUpdate) lateUpdates_.Remove(c->sequence_);
    if (m & Hook_ApplicationPause) pauseHooks_.Remove(c->sequence_);
    if (m & Hook_ApplicationQuit) quitHooks_.Remove(c->sequence_);
}

// ---- destroy --------------------------------------------------------------------------------

void Engine::Destroy(Object* object, double delay) {
    if (!object) return;
    // destroyPending_ stays unset during the delay, so an immediate Destroy can still come first.
    if (delay > 0) {
        scheduler_.DestroyLater(object->id(), delay, clocks());
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyPending_ || dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(object->id());
}

// OnDisable and OnDestroy may queue more destroys, so rounds repeat until none are left. Game
// objects are freed only after the last round, which keeps their pointers valid throughout.
void Engine::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        destroyScratch_.clear();
        destroyScratch_.swap(destroyQueue_);
        for (ObjectId id : destroyScratch_)
            if (Object* o = ObjectDb::Resolve(id)) DestroyNow(o);
    }
    Reclaim();
}

void Engine::DestroyNow(Object* object) {
    if (auto* go0 = dynamic_cast<GameObject*>(object); go0 && go0->reclaim_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

// Delivers the callbacks for a whole subtree without freeing or detaching anything. OnDestroy goes
// only to components that were awoken, and destroyed_ is set first so that none gets it twice.
void Engine::NotifyDestroy(GameObject* go) {
    // OnDisable top-down as for a deactivation, then OnDestroy children first.
    if (go->activeInHierarchy_) {
        go->activeSelf_ = false;
        RefreshActivation(go);
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) NotifyDestroy(child->gameObject());
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        ++go->componentChanges_;
        c->destroyPending_ = true;
        scheduler_.StopAllOf(c, false);
        if (c->awakened_) c->OnDestroy();
    }
    go->destroyPending_ = true;
}

// The subtree is collected after the callbacks, so children they attached are included. Lookups
// such as Find skip objects marked reclaim_ until Reclaim deletes them.
void Engine::DestroyGameObjectNow(GameObject* go) {
    NotifyDestroy(go);
    go->transform_->DetachFromParent();
    std::vector<GameObject*> subtree{go};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->reclaim_ = true;
        for (Transform* child : subtree[i]->transform_->children_) subtree.push_back(child->gameObject());
    }
    reclaimPending_ = true;
}

void Engine::Reclaim() {
    if (!reclaimPending_) return;
    reclaimPending_ = false;
    // Detached first, deleted together: no destructor reaches another object.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p || p->reclaim_; });
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    // OnDisable is sent directly because RefreshComponent would see an enabled component on an
    // active object and change nothing.
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        Unregister(c);
        c->OnDisable();
    }
    if (!c->destroyed_) {
        c->destroyed_ = true;
        ++go->componentChanges_;
        scheduler_.StopAllOf(c, false);
        if (c->awakened_) c->OnDestroy();
    }
    auto& list = go->components_;
    // Searched for only now, as the callbacks may have changed the list. Erasing the entry deletes
    // the component, so c must not be used afterwards.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        list.erase(it);
        ++go->componentChanges_;
    }
}

// Applies to the whole tree, even when given a child. Unload collects roots by the active scene's
// handle and therefore passes these over.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform_->root();
    SetSceneRecursive(root->gameObject(), kPersistentScene);
}

// ---- lookups ----------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // A plain name matches at any depth, while "/Car" and "Car/Wheel" need Car to be a root. If a
    // match is inactive or lacks the rest of the path, the search goes on to the next object of
    // that name.
    for (const auto& go : objects_) {
        if (!go || go->reclaim_ || go->name_ != first) continue;
        if ((rooted || slash != std::string_view::npos) && go->transform_->parent_) continue;
        GameObject* target = go.get();
        if (slash != std::string_view::npos) {
            Transform* t = go->transform_->Find(path.substr(slash + 1));
            target = t ? t->gameObject() : nullptr;
        }
        if (target && target->activeInHierarchy()) return target;
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (go && !go->reclaim_ && go->activeInHierarchy() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->reclaim_ && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

// Inactive roots are included, unlike in the tag lookups, so Unload removes them with their scene.
std::vector<GameObject*> Engine::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && go->scene_ == sceneHandle && !go->transform_->parent_) out.push_back(go.get());
    return out;
}

// Position among the roots of the target's scene in creation order, or -1 if the target has a
// parent.
int Engine::RootIndexOf(const GameObject* target) const {
    int index = 0;
    for (const auto& go : objects_) {
        if (!go || go->scene_ != target->scene_ || go->transform_->parent_) continue;
        if (go.get() == target) return index;
        ++index;
    }
    return -1;
}

std::size_t Engine::objectCount() const {
    std::size_t n = 0;
    for (const auto& go : objects_)
        if (go) ++n;
    return n;
}

// ---- scenes and templates -------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    // Registering a known name replaces the entry in place. Entries are never removed or
    // reordered, so the indices held in pendingLoads_ stay valid.
    for (auto& s : scenes_) {
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

int Engine::SceneIndexByName(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Engine::SceneIndexByBuildIndex(int buildIndex) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].buildIndex == buildIndex) return static_cast<int>(i);
    return -1;
}

int Engine::sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

int Engine::ResolveScene(std::string_view name) const {
    int index = SceneIndexByName(name);
    if (index < 0) Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return index;
}

int Engine::ResolveScene(int buildIndex) const {
    int index = SceneIndexByBuildIndex(buildIndex);
    if (index < 0)
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
    return index;
}

bool Engine::LoadScene(std::string_view name) { return QueueImmediateLoad(ResolveScene(name)); }
bool Engine::LoadScene(int buildIndex) { return QueueImmediateLoad(ResolveScene(buildIndex)); }

bool Engine::QueueImmediateLoad(int sceneIndex) {
    if (sceneIndex < 0) return false;
    // Only one scene is active at a time: the last immediate request of a frame wins.
    std::erase_if(pendingLoads_, [](const PendingLoad& p) { return !p.operation; });
    // A null operation marks an immediate load. Async loads stay queued, and one that is ready
    // ahead of this entry is activated first, leaving this one for a later frame.
    pendingLoads_.push_back({sceneIndex, nullptr, 0});
    NotifyRequested(sceneIndex);
    return true;
}

void Engine::NotifyRequested(int sceneIndex) {
    if (sceneRequested.empty()) return;
    const SceneEntry& entry = scenes_[static_cast<std::size_t>(sceneIndex)];
    // The handle is 0 because a scene gets its own only in ActivateScene. Listeners run during the
    // request, before anything is unloaded.
    const SceneRecord record{0, entry.name, entry.buildIndex, false};
    for (auto& listener : sceneRequested) listener(record);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    return QueueAsyncLoad(ResolveScene(name));
}
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    return QueueAsyncLoad(ResolveScene(buildIndex));
}

std::shared_ptr<AsyncOperation> Engine::QueueAsyncLoad(int sceneIndex) {
    if (sceneIndex < 0) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({sceneIndex, op, asyncLoadFrames});
    NotifyRequested(sceneIndex);
    return op;
}

void Engine::ProcessSceneLoad() {
    // At most one scene is activated per frame: the first request that is ready.
    for (std::size_t i = 0; i < pendingLoads_.size();) {
        PendingLoad& load = pendingLoads_[i];
        if (load.operation) {
            if (load.framesLeft > 0) {
                --load.framesLeft;
                // With asyncLoadFrames at 3, progress reads 0.3, 0.6 and 0.9 on three successive
                // frames, and the scene can activate on the fourth.
                load.operation->progress =
                    0.9f * static_cast<float>(asyncLoadFrames - load.framesLeft) / static_cast<float>(std::max(asyncLoadFrames, 1));
                ++i;
                continue;
            }
            // Progress holds at 0.9 until the caller allows activation; requests behind this one
            // can overtake it meanwhile.
            load.operation->progress = 0.9f;
            if (!load.operation->allowSceneActivation) {
                ++i;
                continue;
            }
        }
        // Moved out and erased before activation, since builders and callbacks may queue loads and
        // so invalidate the reference into the vector.
        PendingLoad ready = std::move(load);
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<std::ptrdiff_t>(i));
        ActivateScene(ready.sceneIndex);
        if (ready.operation) {
            ready.operation->progress = 1.f;
            ready.operation->isDone = true;
            if (ready.operation->completed) ready.operation->completed();
        }
        return;
    }
}

void Engine::Unload(int sceneHandle) {
    for (GameObject* root : RootObjects(sceneHandle)) {
        if (ObjectDb::Resolve(root->id())) DestroyGameObjectNow(root);
    }
}

void Engine::ActivateScene(int sceneIndex) {
    const SceneEntry& entry = scenes_[static_cast<std::size_t>(sceneIndex)];
    Unload(activeScene_.handle);
    // The old scene's objects are freed before the new scene is built.
    ProcessDestroys();
    // Set before the builder runs, because CreateGameObject gives new root objects this handle.
    activeScene_ = SceneRecord{nextSceneHandle_++, entry.name, entry.buildIndex, true};
    Log::Info("scene loaded: " + entry.name);
    BeginBuild();
    if (entry.builder) entry.builder();
    EndBuild();
    if (options_.persistSettings) prefs_->SaveAsync();
    // Runs on a copy, so a listener may change sceneLoaded. By now the scene's active objects have
    // had Awake and OnEnable, but Start waits for the next frame.
    auto callbacks = sceneLoaded;
    for (auto& cb : callbacks)
        if (cb) cb(activeScene_);
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    for (auto& t : templates_) {
        if (t.first == name) {
            t.second = std::move(builder);
            return;
        }
    }
    templates_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasTemplate(std::string_view name) const {
    for (const auto& t : templates_)
        if (t.first == name) return true;
    return false;
}

GameObject* Engine::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    const TemplateBuilder* builder = nullptr;
    for (const auto& t : templates_)
        if (t.first == templateName) builder = &t.second;
    if (!builder) {
        Log::Error("no template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // The build bracket delays Awake until the root is placed and the builder has added its parts.
    // Inside an outer build, the returned root has not woken yet.
    BeginBuild();
    GameObject* root = CreateGameObject(std::string(templateName), parent);
    root->transform_->SetPositionAndRotation(position, rotation);
    TemplateBuilder copy = *builder;  // the builder may register templates
    copy(*root);
    EndBuild();
    return root;
}

// ---- application ------------------------------------------------------------------------------

void Engine::SetPaused(bool paused) {
    // Components hear only of real changes. Step does not test paused_, so pausing alone does not
    // stop the frame loop.
    if (paused_ == paused) return;
    paused_ = paused;
    pauseHooks_.ForEach([paused](Component* c) { c->OnApplicationPause(paused); });
    if (paused && options_.persistSettings) prefs_->SaveAsync();
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    quitHooks_.ForEach([](Component* c) { c->OnApplicationQuit(); });
    // Saved after the hooks, so settings written in OnApplicationQuit are included.
    if (options_.persistSettings) {
        prefs_->Flush();
        prefs_->Save();
    }
}

// ---- systems ------------------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* system) {
    // Null and duplicates are ignored, so a system gets each callback once, in the order of
    // adding. The engine holds a plain pointer and does not own the system, which must be removed
    // before it is deleted.
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

}  // namespace engine
