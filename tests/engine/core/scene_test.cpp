/*
 * Checks how templates become live objects, how a scene load swaps objects, how two runtimes stay
 * apart, and in which order frame hooks run. Components log their Awake and OnDestroy calls in one
 * global list, which the tests compare with the exact sequence they expect. The fixture empties
 * that list and registers a two-object template before each of its tests. Work that is put off,
 * such as a scene load, happens when the harness steps a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Shared by every Marker in the process, so SetUp has to clear it; otherwise a test would also
// compare calls logged by an earlier one.
std::vector<std::string> g_events;

class Marker : public Component {
public:
    std::string label = "unset";
    // Copy of label as Awake found it. It would read "unset" if Awake ran inside AddComponent,
    // because the template assigns label only after that call returns.
    std::string seenAtAwake;
    void Awake() override {
        seenAtAwake = label;
        g_events.push_back("awake " + label);
    }
    void OnDestroy() override { g_events.push_back("destroy " + label); }
};

struct SceneTest : ::testing::Test {
    test::Harness h;
    void SetUp() override {
        g_events.clear();
        h.rt().assets().AddTemplate("car", [] {
            auto* root = GameObject::Create("car");
            root->transform()->SetLocalPosition({0, 1, 0});
            root->AddComponent<Marker>()->label = "car";
            auto* bogie = GameObject::Create("bogie", root->transform());
            bogie->transform()->SetLocalPosition({0, 0, 5});
            bogie->AddComponent<Marker>()->label = "bogie";
            return root;
        });
    }
    // Relies on SetUp having registered "car".
    const Template& Car() { return *h.rt().assets().templates.Find("car"); }
};

TEST_F(SceneTest, InstantiateAwakesConfiguredComponentsDepthFirst) {
    GameObject* car = Instantiate(Car());
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake car", "awake bogie"}));
    EXPECT_EQ(car->GetComponent<Marker>()->seenAtAwake, "car");  // fields set before Awake
    EXPECT_EQ(car->transform()->GetChild(0)->gameObject()->name(), "bogie");
}

TEST_F(SceneTest, InstantiateForms) {
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({100, 0, 0});
    GameObject* a = Instantiate(Car(), holder->transform());  // keeps the template's local pose
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(a->transform()->position(), Vector3(100, 1, 0));
    // The holder stands at x 100, so keeping (0, 1, 0) as the world pose means a local x of -100.
    GameObject* b = Instantiate(Car(), holder->transform(), true);  // template pose as world pose
    EXPECT_EQ(b->transform()->position(), Vector3(0, 1, 0));
    // The given position is a world position even though a parent is passed. The half turn about y
    // points the bogie's local z of 5 backwards, so its world z is -50 - 5 = -55.
    GameObject* c = Instantiate(Car(), Vector3(0, 0, -50), Quaternion::Euler(0, 180, 0), holder->transform());
    EXPECT_EQ(c->transform()->position(), Vector3(0, 0, -50));
    EXPECT_EQ(c->transform()->GetChild(0)->position(), Vector3(0, 0, -55));
    EXPECT_EQ(c->transform()->parent(), holder->transform());
}

TEST_F(SceneTest, SceneLoadReplacesObjectsExceptKeptOnes) {
    h.LoadScene("one", [&] {
        auto* keep = GameObject::Create("keeper");
        keep->AddComponent<Marker>()->label = "keeper";
        DontDestroyOnLoad(keep);
        Instantiate(Car());
    });
    EXPECT_EQ(h.rt().sceneManager().GetActiveScene().name, "one");
    h.rt().sceneManager().RegisterScene("two", [] { GameObject::Create("fresh")->AddComponent<Marker>()->label = "fresh"; });
    // Drops the Awake calls of scene "one", so the list holds only what the switch to "two"
    // causes.
    g_events.clear();
    auto op = h.rt().sceneManager().LoadSceneAsync("two");
    // The call only queues the load; the next frame carries it out.
    EXPECT_FALSE(op->isDone);
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(h.rt().sceneManager().GetActiveScene().name, "two");
    // Old objects go first, parent before child, and only then is the new scene built. No "keeper"
    // entry appears, so it was neither destroyed nor awakened again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroy car", "destroy bogie", "awake fresh"}));
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("car"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    auto op = h.rt().sceneManager().LoadSceneAsync("nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "nowhere"));
    h.Step();
}

TEST_F(SceneTest, TwoRuntimesKeepSeparateWorldsAndSlots) {
    struct Counter {
        int n = 0;
    };
    test::Harness other;
    // Makes h current explicitly, so the test does not depend on which runtime is current once a
    // second harness exists.
    h.rt().MakeCurrent();
    Runtime::Current().Get<Counter>().n = 5;
    GameObject::Create("mine");
    {
        Runtime::Scope s(other.rt());
        EXPECT_EQ(Runtime::Current().Get<Counter>().n, 0);
        EXPECT_EQ(GameObject::Find("mine"), nullptr);
    }
    EXPECT_EQ(Runtime::Current().Get<Counter>().n, 5);
    other.Step();
    EXPECT_EQ(&Runtime::Current(), &h.rt());  // stepping another runtime restores the current one
}

}  // namespace

namespace {

TEST(FrameHooks, RunInPhaseOrderAndARemovedHookDoesNotRunAgain) {
    test::Harness h;
    std::vector<std::string> order;
    int second = 0;
    // Captured by reference, because the hook that removes this id is registered before the id is
    // known.
    int secondId = 0;
    h.rt().AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); });
    h.rt().AddFrameHook(FramePhase::Network, [&] {
        order.push_back("network");
        h.rt().RemoveFrameHook(secondId);  // removed by an earlier hook of the same pass
    });
    secondId = h.rt().AddFrameHook(FramePhase::Network, [&] { ++second; });
    h.rt().AddFrameHook(FramePhase::FixedSync, [&] { order.push_back("fixed"); });
    h.Step();
    // Registered as input, network, fixed but run as fixed, network, input: the phase decides, not
    // the order of registration.
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "network", "input"}));
    EXPECT_EQ(second, 0);
}

}  // namespace
