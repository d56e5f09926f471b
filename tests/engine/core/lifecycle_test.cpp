/*
 * Pins down the order in which the runtime calls component callbacks, and how activation,
 * enabling, destruction and exceptions alter it. Probe components append a line per callback to a
 * trace that the fixture owns and reaches through a global pointer. A test usually builds objects
 * in a construction block, steps frames through the harness, and compares the lines taken since
 * the last check. The final tests cover listener lists and object lookup, which use results other
 * than the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Null outside a running test body, in which case Trace drops the line. It borrows the fixture's
// vector and never owns it.
std::vector<std::string>* g_trace = nullptr;

void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Records every callback as "<tag>.<Callback>".
class Probe : public Component {
public:
    std::string tag = "?";
    int order = 0;
    // The hooks run after the callback's own line is recorded, so whatever a hook triggers appears
    // later in the trace. An empty hook is skipped.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onAwake;
    int ExecutionOrder() const override { return order; }
    void Awake() override {
        Trace(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override {
        Trace(tag + ".Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Trace(tag + ".FixedUpdate"); }
    void Update() override {
        Trace(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Overrides the order field with a fixed -100, which sorts ahead of the 0 that a plain Probe
// reports.
class Early : public Probe {
public:
    int ExecutionOrder() const override { return -100; }
};

struct LifecycleTest : ::testing::Test {
    test::Harness h;
    std::vector<std::string> trace;
    void SetUp() override { g_trace = &trace; }
    // The trace vector is declared after h and therefore destroyed before it. Clearing the pointer
    // here keeps a callback during later teardown from writing into a dead vector.
    void TearDown() override { g_trace = nullptr; }
    // Without go, the probe gets a new object of its own named after the tag. Passing go places it
    // on an existing object, such as a child or one about to be hidden.
    Probe* Make(const std::string& tag, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(tag);
        auto* p = go->AddComponent<Probe>();
        p->tag = tag;
        return p;
    }
    // Empties the trace as it returns it, so the next check sees just the callbacks made since
    // this one. Tests also call it and drop the result to discard setup noise.
    std::vector<std::string> Take() {
        auto t = trace;
        trace.clear();
        return t;
    }
};

using Trace_ = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsCallbacksInContractOrder) {
    // Awake and OnEnable run inside AddComponent outside construction; tag is set afterwards,
    // so build inside a construction block to configure first.
    h.rt().BeginConstruction();
    Make("a");
    h.rt().EndConstruction();
    EXPECT_EQ(Take(), (Trace_{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Trace_{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    h.Step(0.01f);  // half a fixed step: no FixedUpdate this frame
    EXPECT_EQ(Take(), (Trace_{"a.Update", "a.LateUpdate"}));
    // The two 0.01 frames add up to one 0.02 fixed step, so the leftover time from the previous
    // frame must be carried over. The 0.04 frame below then holds two fixed steps.
    h.Step(0.01f);
    EXPECT_EQ(Take(), (Trace_{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    h.Step(0.04f);
    EXPECT_EQ(Take(), (Trace_{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
    h.rt().BeginConstruction();
    Make("late");
    auto* e = GameObject::Create("e")->AddComponent<Early>();
    e->tag = "early";
    h.rt().EndConstruction();
    // Awake and OnEnable come as a pair per component, whereas the frame below finishes one phase
    // for both components before it begins the next.
    EXPECT_EQ(Take(), (Trace_{"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Trace_{"early.Start", "late.Start", "early.FixedUpdate", "late.FixedUpdate", "early.Update",
                              "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    h.rt().BeginConstruction();
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    Make("c", child);
    // Deactivating inside the construction block comes before the Awake that EndConstruction would
    // trigger. The child is itself active, so it is the parent's state that holds its component
    // back.
    parent->SetActive(false);
    h.rt().EndConstruction();
    h.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);  // activation awakens the child's components at once
    EXPECT_EQ(Take(), (Trace_{"c.Awake", "c.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Trace_{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Trace_{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace_{"c.OnEnable"}));  // Awake and Start only once
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    h.rt().BeginConstruction();
    auto* spawner = Make("spawner");
    h.rt().EndConstruction();
    h.Step();
    Take();
    bool spawned = false;
    spawner->onUpdate = [&](Probe&) {
        // The hook runs in every Update of the spawner, so without this guard the second frame
        // below would create another object.
        if (spawned) return;
        spawned = true;
        h.rt().BeginConstruction();
        Make("new");
        h.rt().EndConstruction();
    };
    h.Step();
    // Closing the block inside Update awakens the new object on the spot, between the spawner's
    // Update and LateUpdate. It gets neither of those for the current frame, and its Start opens
    // the next one.
    EXPECT_EQ(Take(), (Trace_{"spawner.FixedUpdate", "spawner.Update", "new.Awake", "new.OnEnable",
                              "spawner.LateUpdate"}));
    h.Step();
    EXPECT_EQ(Take(), (Trace_{"new.Start", "spawner.FixedUpdate", "new.FixedUpdate", "spawner.Update", "new.Update",
                              "spawner.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivatedDuringStartGetsStartSameFrame) {
    h.rt().BeginConstruction();
    auto* a = Make("a");
    auto* hidden = GameObject::Create("hidden");
    Make("b", hidden);
    hidden->SetActive(false);
    h.rt().EndConstruction();
    a->onStart = [hidden](Probe&) { hidden->SetActive(true); };
    Take();
    h.Step();
    // The activation happens inside a's Start, so b awakens there and is still picked up by the
    // same round of Starts. From then on it takes part in the whole frame, unlike an object
    // created during Update.
    EXPECT_EQ(Take(), (Trace_{"a.Start", "b.Awake", "b.OnEnable", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                              "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentKeepsAwakeButSkipsUpdatesAndStart) {
    h.rt().BeginConstruction();
    auto* p = Make("p");
    p->SetEnabled(false);
    h.rt().EndConstruction();
    // Awake depends on the object being active and not on the component being enabled, so it runs
    // here while OnEnable and Start are held back until SetEnabled(true).
    EXPECT_EQ(Take(), (Trace_{"p.Awake"}));
    h.Step();
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    h.Step();
    EXPECT_EQ(Take(), (Trace_{"p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    h.rt().BeginConstruction();
    auto* a = Make("a");
    auto* b = Make("b");
    auto* child = GameObject::Create("child", a->gameObject()->transform());
    Make("c", child);
    h.rt().EndConstruction();
    h.Step();
    Take();
    // These references are taken while the targets live, so that the checks below can ask about
    // them after destruction, when the raw pointers may no longer be used.
    Ref<Probe> ra(a), rb(b);
    Ref<GameObject> rchild(child);
    b->onUpdate = [&](Probe&) { Destroy(a->gameObject()); };
    h.Step();
    // a was destroyed during b's Update, after a's own Update: a and its child still LateUpdate.
    EXPECT_EQ(Take(), (Trace_{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update", "c.Update",
                              "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "a.OnDisable", "c.OnDisable",
                              "a.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rchild);
    EXPECT_TRUE(rb);
    EXPECT_EQ(ra.get(), nullptr);
    // A dead reference tests false and get() gives null, but member access through it throws
    // instead of touching the destroyed object.
    EXPECT_THROW((void)ra->tag, DeadReference);
}

TEST_F(LifecycleTest, DestroyedBeforeStartNeverStarts) {
    h.rt().BeginConstruction();
    auto* p = Make("p");
    h.rt().EndConstruction();
    Ref<Probe> ref(p);
    Ref<GameObject> owner(p->gameObject());
    Destroy(p);
    h.Step();
    // The destroy was requested before the frame began, so the component misses Start and the
    // updates entirely. The previous test differs: there the request came mid-frame and LateUpdate
    // still ran.
    EXPECT_EQ(Take(), (Trace_{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(owner);  // destroying a component leaves its object
    EXPECT_EQ(owner->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndFrameContinues) {
    h.rt().BeginConstruction();
    auto* a = Make("a");
    Make("b");
    h.rt().EndConstruction();
    // Both probes have the same execution order and a was created first, so the throw comes before
    // b's turn. Seeing b.Update proves that the exception was caught around a single callback.
    a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    Take();
    h.Step();
    auto t = Take();
    EXPECT_NE(std::find(t.begin(), t.end(), "b.Update"), t.end());
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "boom"));
}

// A listener that unregisters itself (and a neighbour) during the call.
struct IPing {
    virtual ~IPing() = default;
    virtual void Ping() = 0;
};
// Changes the list from within the list's own iteration. The list pointer must be set before Ping
// is called, since it is used without a check, while alsoRemove may stay null.
class Pinger : public Component, public IPing {
public:
    ListenerList<IPing>* list = nullptr;
    IPing* alsoRemove = nullptr;
    int count = 0;
    void Ping() override {
        ++count;
        list->Remove(this);
        if (alsoRemove) list->Remove(alsoRemove);
    }
};

TEST_F(LifecycleTest, ListenerListSurvivesUnregisterAndDestroyedListeners) {
    ListenerList<IPing> list;
    auto* a = GameObject::Create("a")->AddComponent<Pinger>();
    auto* b = GameObject::Create("b")->AddComponent<Pinger>();
    auto* c = GameObject::Create("c")->AddComponent<Pinger>();
    for (auto* p : {a, b, c}) {
        p->list = &list;
        list.Add(p);
    }
    a->alsoRemove = b;  // b is still in the snapshot: it is called this time
    Destroy(c->gameObject());
    // Destruction waits for the end of a frame, so without this step c would still be alive and
    // would be called.
    h.Step();            // c is gone now
    // Ping on a removes both a and b, yet b is still called and then removes itself a second time.
    // Removing an entry that is already gone must therefore do nothing harmful.
    list.ForEach([](IPing& l) { l.Ping(); });
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 1);
    EXPECT_EQ(list.size(), 1u);  // only dead c's entry remains, and it is skipped
    // Iteration skips a dead listener but leaves its entry in place, so size() counts it until
    // Prune drops it.
    list.Prune();
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(LifecycleTest, FindsByTypeInCreationOrderAmongActiveObjects) {
    auto* first = Make("first");
    auto* second = Make("second");
    first->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), second);
    EXPECT_EQ(FindObjectOfType<Probe>(true), first);
    // Counts one because first is inactive and deep does not exist yet, so the order of these
    // steps matters.
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    auto* parent = GameObject::Create("root");
    auto* kid = GameObject::Create("kid", parent->transform());
    auto* grandkid = GameObject::Create("grandkid", kid->transform());
    auto* deep = Make("deep", grandkid);
    kid->SetActive(false);
    // The grandkid is active itself but sits under the inactive kid, which is enough to hide its
    // probe from a search that leaves out inactive objects.
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(true), deep);
    // The upward search begins at the component's own object, so deep finds itself.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(true), deep);
    EXPECT_EQ(parent->transform()->Find("kid/grandkid"), grandkid->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), kid->transform());
    // An index past the last child gives null and does not throw.
    EXPECT_EQ(parent->transform()->GetChild(5), nullptr);
}

}  // namespace
