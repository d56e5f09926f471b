/*
 * Checks that objects belong to the runtime they were created in, whichever runtime is current
 * when they are later used. Two harnesses live side by side: a scope makes the first current while
 * objects are made, and afterwards the second is current again. The tests then destroy, parent or
 * instantiate from there and look at which runtime holds the object and which one updates it. A
 * last test uses a single harness to check that a builder that throws does not leave construction
 * open.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// The counts tell whether a component was awakened exactly once and whether the runtime being
// stepped is the one that updates it.
class Counter : public Component {
public:
    int updates = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

// Compares addresses without dereferencing go, so it can also be asked about an object that has
// been destroyed.
bool Owns(Runtime& rt, const GameObject* go) {
    for (const auto& o : rt.objects())
        if (o.get() == go) return true;
    return false;
}

// Two games in one process, as a room test runs an admin beside a player. The second harness
// is the newest, so it is current whenever neither is being stepped.
struct TwoRuntimes : ::testing::Test {
    test::Harness a;
    test::Harness b;
};

}  // namespace

TEST_F(TwoRuntimes, DestroyActsOnTheObjectsOwnRuntime) {
    GameObject* go;
    Counter* c;
    {
        Runtime::Scope scope(a.rt());
        go = GameObject::Create("in a");
        c = go->AddComponent<Counter>();
    }
    Ref<Counter> ref(c);
    a.Step();
    ASSERT_EQ(c->updates, 1);
    // Leaving the scope must have made b current again, or the Destroy below would prove nothing.
    ASSERT_EQ(&Runtime::Current(), &b.rt());
    Destroy(go);  // b is current
    a.Step();
    b.Step();
    EXPECT_FALSE(ref) << "destroy queued in the wrong runtime";
    EXPECT_FALSE(Owns(a.rt(), go));

    // A component alone, destroyed while the other runtime is current.
    GameObject* keeper;
    {
        Runtime::Scope scope(a.rt());
        keeper = GameObject::Create("keeper");
        c = keeper->AddComponent<Counter>();
    }
    Ref<Counter> cref(c);
    Destroy(c);
    a.Step();
    EXPECT_FALSE(cref);
    EXPECT_TRUE(Owns(a.rt(), keeper));
}

TEST_F(TwoRuntimes, CreateAndInstantiateUnderAParentJoinTheParentsRuntime) {
    GameObject* parent;
    {
        Runtime::Scope scope(a.rt());
        parent = GameObject::Create("parent in a");
    }
    GameObject* child = GameObject::Create("child", parent->transform());
    EXPECT_TRUE(Owns(a.rt(), child));
    EXPECT_FALSE(Owns(b.rt(), child));
    EXPECT_EQ(&child->runtime(), &a.rt());

    Template tpl{"probe", [] {
        // The root is created without a parent, so nothing in the builder names a runtime. It ends
        // up in a because Instantiate makes the parent's runtime current while the builder runs.
        auto* root = GameObject::Create("root");
        GameObject::Create("leaf", root->transform())->AddComponent<Counter>();
        return root;
    }};
    for (int form = 0; form < 3; ++form) {
        GameObject* root = form == 0   ? Instantiate(tpl, parent->transform())
                           : form == 1 ? Instantiate(tpl, parent->transform(), true)
                                       : Instantiate(tpl, Vector3(1, 2, 3), Quaternion::identity(),
                                                     parent->transform());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(Owns(a.rt(), root)) << "form " << form;
        GameObject* leaf = root->transform()->GetChild(0)->gameObject();
        EXPECT_TRUE(Owns(a.rt(), leaf)) << "form " << form;
        EXPECT_EQ(root->transform()->parent(), parent->transform());
        auto* counter = leaf->GetComponent<Counter>();
        EXPECT_EQ(counter->awakes, 1) << "form " << form;
        // Stepping a alone means that an update count of 1 can only come from a. Each form builds
        // a fresh counter, so the expected count stays 1.
        a.Step();
        EXPECT_EQ(counter->updates, 1) << "form " << form << ": not updated by its runtime";
    }
    EXPECT_EQ(&Runtime::Current(), &b.rt()) << "instantiation left another runtime current";
}

TEST_F(TwoRuntimes, AParentFromAnotherRuntimeIsRefused) {
    GameObject* inA;
    {
        Runtime::Scope scope(a.rt());
        inA = GameObject::Create("in a");
    }
    GameObject* inB = GameObject::Create("in b");
    inB->transform()->SetParent(inA->transform(), false);
    // The refusal leaves the child without a parent and is reported as a logged error, not an
    // exception.
    EXPECT_EQ(inB->transform()->parent(), nullptr);
    EXPECT_TRUE(b.LogContains(LogLevel::Error, "belongs to another runtime"));
}

TEST(Construction, AThrowingBuilderLeavesNoConstructionOpen) {
    test::Harness h;
    Template bad{"bad", []() -> GameObject* {
        // An object is created before the throw, so the exception leaves Instantiate with
        // construction already under way.
        GameObject::Create("half built")->AddComponent<Counter>();
        throw std::runtime_error("builder failed");
    }};
    EXPECT_THROW(Instantiate(bad), std::runtime_error);
    // With construction left open this component would wait for an Awake that never comes.
    auto* later = GameObject::Create("later")->AddComponent<Counter>();
    EXPECT_EQ(later->awakes, 1);
}
