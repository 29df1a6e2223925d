/*
 * Pins down the engine's object life cycle: the order of component hooks, activation, deferred
 * destruction, scene loading, templates and lookups. Most tests attach probes that write label and
 * hook name into one shared journal, which is cleared between phases so that each expectation
 * covers a single cause. Awake, OnEnable and OnDisable may run inside the call that triggers them,
 * while Start, destruction and scene loads need a frame, so a step follows those.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::Probe;

namespace {

class LifecycleTest : public testsupport::EngineTest {
protected:
    // All probes of a test write here, so the entries also show the order between different
    // objects.
    std::vector<std::string> journal;
    Probe* AddProbe(GameObject* go, const std::string& label, bool frames = false) {
        auto* p = go->AddComponent<Probe>(&journal, label);
        // Probes record frame hooks unless told otherwise, which would flood the journal. Setting
        // this after AddComponent is early enough, because Awake and OnEnable are recorded
        // regardless and frame hooks wait for the next step.
        p->recordFrames = frames;
        return p;
    }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    AddProbe(go, "a1", true);
    AddProbe(go, "a2", true);
    EXPECT_THAT(journal, ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable"));
    journal.clear();
    step(1, 0.02f);
    // Each phase goes through all components before the next begins, and Start comes even before
    // the first FixedUpdate. The 0.02 s frame holds exactly one fixed step.
    EXPECT_THAT(journal, ElementsAre("a1.Start", "a2.Start", "a1.FixedUpdate", "a2.FixedUpdate", "a1.Update",
                                     "a2.Update", "a1.LateUpdate", "a2.LateUpdate"));
}

TEST_F(LifecycleTest, SceneLoadAwakesEveryObjectBeforeAnyStart) {
    std::vector<std::string>* j = &journal;
    engine().RegisterScene("Level", 2, [j] {
        auto* root = GameObject::Create("Root");
        root->AddComponent<Probe>(j, "root")->recordFrames = false;
        auto* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Probe>(j, "child")->recordFrames = false;
        auto* hidden = GameObject::Create("Hidden");
        // Hidden before its probe is added, this object must not add any entry to the journal.
        hidden->SetActive(false);
        hidden->AddComponent<Probe>(j, "hidden")->recordFrames = false;
        auto* other = GameObject::Create("Other");
        other->AddComponent<Probe>(j, "other")->recordFrames = false;
        // Everything exists before the first Awake, even objects built later.
        j->push_back(engine::FindObjectOfType<Probe>() ? "built" : "missing");
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
    EXPECT_THAT(journal, IsEmpty()) << "loads at the end of the frame";
    step();
    // Awake and OnEnable come in pairs for each object, not as two separate passes. Start follows
    // only in the next frame.
    EXPECT_THAT(journal, ElementsAre("built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                     "other.Awake", "other.OnEnable"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Level");
    journal.clear();
    step();
    EXPECT_THAT(journal, ElementsAre("root.Start", "child.Start", "other.Start"));
}

// Looks up, in its Awake, objects built after it in the same scene.
class EarlyLooker : public engine::Behaviour {
public:
    std::vector<std::string> found;
    void Awake() override {
        // Stores the query's name with a plus for a hit or a minus for a miss, so that one list
        // comparison covers all lookups.
        auto note = [this](const char* what, bool hit) { found.push_back(std::string(what) + (hit ? "+" : "-")); };
        note("Find Later", GameObject::Find("Later"));
        note("Find Later/Part", GameObject::Find("Later/Part"));
        note("FindWithTag Spot", GameObject::FindWithTag("Spot"));
        note("Tagged", GameObject::FindGameObjectsWithTag("Spot").size() == 1);
        note("Find Hidden", GameObject::Find("Hidden"));
        note("Find Hidden/Inner", GameObject::Find("Hidden/Inner"));
        note("FindWithTag Gone", GameObject::FindWithTag("Gone"));
    }
};

TEST_F(LifecycleTest, AnAwakeFindsLaterActiveObjectsOfItsSceneByNameAndTag) {
    EarlyLooker* looker = nullptr;
    // The builder runs during the later step, not here, so the captured variable must still be in
    // scope then.
    engine().RegisterScene("Level", 2, [&looker] {
        looker = GameObject::Create("Looker")->AddComponent<EarlyLooker>();
        auto* later = GameObject::Create("Later");
        GameObject::Create("Part", later->transform())->SetTag("Spot");
        auto* hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        hidden->SetTag("Gone");
        // Inner is active itself, so only its hidden parent can keep it out of the lookups.
        GameObject::Create("Inner", hidden->transform())->SetTag("Gone");
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
    step();
    ASSERT_NE(looker, nullptr);
    EXPECT_THAT(looker->found, ElementsAre("Find Later+", "Find Later/Part+", "FindWithTag Spot+", "Tagged+",
                                           "Find Hidden-", "Find Hidden/Inner-", "FindWithTag Gone-"));
}

TEST_F(LifecycleTest, ActivationCascadesThroughTheSubtree) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    auto* grandchild = GameObject::Create("G", child->transform());
    // The parent is switched off before the probes are added, since adding them to active objects
    // would wake them at once.
    parent->SetActive(false);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    AddProbe(grandchild, "g");
    EXPECT_THAT(journal, IsEmpty()) << "inactive objects get nothing until first activated";
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());

    // The child's own flag now blocks the cascade: activating the parent wakes the parent alone,
    // and the grandchild waits with the child.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
    journal.clear();
    child->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"));
    journal.clear();
    parent->SetActive(false);
    // Disabling runs from the parent downward, as waking does.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "g.OnDisable"));
    EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* p = AddProbe(go, "a", true);
    // Awake depends on the object being active, while OnEnable, Start and the frame hooks also
    // need the component enabled. Enabling it later therefore does not repeat Awake.
    p->SetEnabled(false);
    go->SetActive(true);
    step();
    EXPECT_THAT(journal, ElementsAre("a.Awake"));
    journal.clear();
    p->SetEnabled(true);
    step();
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("A");
    AddProbe(go, "a");
    journal.clear();
    // Moving under an inactive parent has the same effect as deactivation, and at once, with no
    // step needed.
    go->transform()->SetParent(hidden->transform());
    EXPECT_THAT(journal, ElementsAre("a.OnDisable"));
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, HandleReadsEmptyAtEndOfFrameNotBefore) {
    auto* go = GameObject::Create("A");
    auto* p = AddProbe(go, "a");
    engine::Ref<GameObject> goRef = go;
    engine::Ref<Probe> probeRef = p;
    // A handle to the base type is made from the handle to the derived one, and must turn empty
    // together with it.
    engine::Ref<engine::Component> base = probeRef;
    engine::Destroy(go);
    EXPECT_TRUE(goRef) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(probeRef);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(base);
    EXPECT_TRUE(goRef == nullptr);
    // Start still appears because the object lives through the whole frame in which Destroy was
    // called.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyNotifiesChildrenFirstAndHandlesNeverResolveToReusedSlots) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    AddProbe(parent, "p");
    AddProbe(child, "c");
    step();
    journal.clear();
    engine::Ref<GameObject> childRef = child;
    engine::Destroy(parent);
    step();
    // OnDisable goes from parent to child, but OnDestroy from child to parent, so a parent still
    // exists while its children are torn down.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"));
    // Fresh objects take the freed slots; the old handle must not see them.
    for (int i = 0; i < 4; ++i) GameObject::Create("New");
    // A handle that knew only its slot would now resolve to one of the new objects.
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    auto* go = GameObject::Create("A");
    engine::Ref<GameObject> ref = go;
    engine::Destroy(go, 1.0);
    // At 0.98 s the delay of one second has not passed; the next frame completes it.
    advance(0.98);
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);

    auto* frozen = GameObject::Create("B");
    engine::Ref<GameObject> frozenRef = frozen;
    engine::Destroy(frozen, 0.5);
    // Two seconds at time scale 0 must not use up the 0.5 s delay. Once the scale is back, 0.6 s
    // is enough.
    engine::Time::SetTimeScale(0);
    advance(2.0);
    EXPECT_TRUE(frozenRef) << "no scaled time has passed";
    engine::Time::SetTimeScale(1);
    advance(0.6);
    EXPECT_FALSE(frozenRef);
}

TEST_F(LifecycleTest, DestroyingAComponentRemovesJustIt) {
    auto* go = GameObject::Create("A");
    auto* p = AddProbe(go, "a", true);
    AddProbe(go, "b");
    step();
    journal.clear();
    engine::Destroy(p);
    // Until the frame ends the component is still found, and it gets that frame's hooks too, as
    // the journal below shows.
    EXPECT_EQ(go->GetComponent<Probe>(), p) << "still there until the end of the frame";
    step();
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    // The lookup now has to move on to the second probe.
    EXPECT_NE(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->components().size(), 2u);  // transform and b
}

// A behaviour that changes the hook lists while they are being walked.
class Spawner : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    engine::Component* victim = nullptr;
    // Disables one component and creates another while the engine is still going through its
    // Update list.
    void Update() override {
        journal->push_back("spawner.Update");
        if (victim) victim->SetEnabled(false);
        // Only the first Update spawns; without this flag every frame would add another probe.
        if (!spawned) {
            spawned = true;
            auto* go = GameObject::Create("Spawned");
            go->AddComponent<Probe>(journal, "spawned");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ChangesDuringAPassAreSafe) {
    auto* a = GameObject::Create("A");
    auto* spawner = a->AddComponent<Spawner>();
    spawner->journal = &journal;
    auto* b = GameObject::Create("B");
    // The victim is added after the spawner, so it comes later in the same pass that disables it.
    spawner->victim = AddProbe(b, "b", true);
    step();
    journal.clear();
    step();
    // b was disabled in the first frame; the probe spawned there starts in the second.
    EXPECT_THAT(journal, ElementsAre("spawned.Start", "spawned.FixedUpdate", "spawner.Update", "spawned.Update",
                                     "spawned.LateUpdate"));
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
    engine().RegisterScene("One", 0, [] { GameObject::Create("InOne"); });
    engine().RegisterScene("Two", 1, [] { GameObject::Create("InTwo"); });
    engine::SceneManager::LoadScene(0);
    step();
    auto* keeper = GameObject::Create("Keeper");
    // The keeper's frame hooks are not recorded, so an empty journal after the load proves that it
    // was not disabled, destroyed or woken again.
    AddProbe(keeper, "keeper");
    engine::DontDestroyOnLoad(keeper);
    step();
    // A handle is needed, not a plain pointer, because the object is gone by the time it is
    // checked.
    engine::Ref<GameObject> inOne = GameObject::Find("InOne");
    ASSERT_TRUE(inOne);
    journal.clear();
    engine::SceneManager::LoadScene("Two");
    step();
    EXPECT_FALSE(inOne);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_THAT(journal, IsEmpty());
    // An unknown scene is refused with a return value of false, and its name goes to the log.
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(LifecycleTest, AsyncLoadWaitsForActivation) {
    engine().RegisterScene("Big", 3, [] { GameObject::Create("BigThing"); });
    auto op = engine::SceneManager::LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    // Holding activation back keeps progress at 0.9 for any number of frames, and none of the
    // scene's objects exist yet. After permission is given, one frame finishes the load.
    op->allowSceneActivation = false;
    step(5);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(GameObject::Find("BigThing"), nullptr);
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("BigThing"), nullptr);
}

TEST_F(LifecycleTest, TemplatesBuildFreshTreesAtAPose) {
    // The builder receives a root that already exists and only adds to it, so each instantiation
    // gets a tree of its own.
    engine().RegisterTemplate("Crate", [](GameObject& root) {
        auto* lid = GameObject::Create("Lid", root.transform());
        lid->transform()->SetLocalPosition({0, 1, 0});
    });
    auto* parent = GameObject::Create("Shelf");
    parent->transform()->SetPosition({10, 0, 0});
    auto* a = engine::Instantiate("Crate", {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    auto* b = engine::Instantiate("Crate", {12, 0, 0}, engine::Quaternion::identity(), parent->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The root stands at height 2 and the lid 1 above it, which makes 3; a turn about the vertical
    // axis leaves that unchanged.
    EXPECT_NEAR(a->transform()->Find("Lid")->position().y, 3.f, 1e-5f);
    EXPECT_NEAR(b->transform()->position().x, 12.f, 1e-5f) << "the pose is in world space";
    // World 12 under a shelf at 10 leaves a local position of 2.
    EXPECT_NEAR(b->transform()->localPosition().x, 2.f, 1e-5f);
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    // A name without a registered template gives null.
    EXPECT_EQ(engine::Instantiate("Nothing"), nullptr);
}

TEST_F(LifecycleTest, LookupsAndTextForm) {
    auto* a = GameObject::Create("Car");
    a->SetTag("Player");
    auto* wheel = GameObject::Create("Wheel", a->transform());
    auto* p = AddProbe(wheel, "w");
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    EXPECT_EQ(p->ToString(), "Wheel (Probe)");
    EXPECT_EQ(GameObject::Find("Car/Wheel"), wheel);
    EXPECT_EQ(GameObject::Find("Wheel"), wheel);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // The hidden object carries the same tag but is not counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), p);
    // The search upward begins with the object itself, so the wheel's own transform is found
    // before the car's.
    EXPECT_EQ(wheel->GetComponentInParent<engine::Transform>(), wheel->transform());
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), p);
    // From here on, only searches that ask for inactive objects can find the probe.
    wheel->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), p);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true), p);
}

// An interface a component may carry beside its engine base, as the UI handlers do.
struct Tinted {
    virtual ~Tinted() = default;
    virtual int tint() const = 0;
};
class Lamp : public engine::Component, public Tinted {
public:
    // A null second argument switches off the recording in OnDestroy.
    explicit Lamp(int t = 0, Lamp** seenOnDestroy = nullptr) : t_(t), seenOnDestroy_(seenOnDestroy) {}
    int tint() const override { return t_; }
    void OnDestroy() override {
        // Keeps what a lookup on the object finds while this component is being destroyed.
        if (seenOnDestroy_) *seenOnDestroy_ = GetComponent<Lamp>();
    }

private:
    int t_;
    Lamp** seenOnDestroy_;
};

// GetComponent remembers its answers; they must follow every add and destroy.
TEST_F(LifecycleTest, ComponentLookupsFollowAddsAndDestroys) {
    auto* go = GameObject::Create("Lamp");
    EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);
    EXPECT_EQ(go->GetComponent<Tinted>(), nullptr);
    // The start value is the variable's own address, used only as a marker and never dereferenced.
    // It equals neither null nor a lamp, so an OnDestroy that did not run would show.
    Lamp* seenByFirst = reinterpret_cast<Lamp*>(&seenByFirst);
    auto* first = go->AddComponent<Lamp>(1, &seenByFirst);
    EXPECT_EQ(go->GetComponent<Lamp>(), first) << "found once added";
    // The interface is a second base, so its address may differ from the lamp's; the cast makes
    // the comparison valid.
    EXPECT_EQ(go->GetComponent<Tinted>(), static_cast<Tinted*>(first)) << "through the interface";
    auto* second = go->AddComponent<Lamp>(2);
    EXPECT_EQ(go->GetComponent<Lamp>(), first) << "the first in order";
    // More types asked than are remembered: the older answers are worked out again.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Behaviour>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
    // Asking for the common base gives the transform, because it comes first in the component
    // list.
    EXPECT_EQ(go->GetComponent<engine::Component>(), go->transform());
    EXPECT_EQ(go->GetComponent<Tinted>()->tint(), 1);

    EXPECT_EQ(go->GetComponent<Lamp>(), first);
    engine::Destroy(first);
    step();
    // The second lamp, not null, must be recorded: the first is already out of the lookups, while
    // the object still has its other components.
    EXPECT_EQ(seenByFirst, second) << "its own OnDestroy no longer finds it";
    EXPECT_EQ(go->GetComponent<Lamp>(), second);
    EXPECT_EQ(go->GetComponent<Tinted>()->tint(), 2);
    engine::Destroy(second);
    step();
    EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);
}

TEST_F(LifecycleTest, PauseAndResumeReachBehaviours) {
    auto* a = GameObject::Create("A");
    AddProbe(a, "a");
    journal.clear();
    engine().SetPaused(true);
    engine().SetPaused(true);
    engine().SetPaused(false);
    // The repeated SetPaused(true) adds no entry, so the hooks run only when the state changes.
    EXPECT_THAT(journal, ElementsAre("a.Pause", "a.Resume"));
}

}  // namespace
