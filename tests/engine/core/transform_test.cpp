/*
 * Checks positions, rotations and scales through a parent chain, along with reparenting, sibling
 * order and change tracking. Each test starts from a fresh parent with one child, moves one of
 * them and compares the world or local values that follow. Expected numbers can be worked out by
 * hand: scale first, then rotate, then add the parent's position.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Compares with a tolerance because rotations leave small rounding errors, so exact equality would
// fail.
void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Members are built in the order they are declared. The harness must stay first, since the objects
// are created in the runtime it provides.
struct TransformTest : ::testing::Test {
    test::Harness h;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
};

TEST_F(TransformTest, WorldFromParentChain) {
    Transform* p = parent->transform();
    Transform* c = child->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and added to
    // (10, 0, 0).
    ExpectVec(c->position(), {12, 0, 0});
    ExpectVec(c->forward(), {1, 0, 0});
    ExpectVec(p->InverseTransformPoint(c->position()), {0, 0, 1});
    // A vector takes scale and rotation but no position; a direction, on the next line, takes
    // rotation only and keeps its length.
    ExpectVec(p->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectVec(p->TransformDirection({0, 0, 1}), {1, 0, 0});
    // The way back: (10, 5, 0) less the parent's position is (0, 5, 0), which a turn about y
    // leaves alone and the scale of 2 halves to 2.5.
    c->SetPosition({10, 5, 0});
    ExpectVec(c->localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 0, 100});
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetParent(other->transform(), true);
    ExpectVec(child->transform()->position(), {1, 2, 3});
    // The world pose is kept, so local z becomes 3 - 100 = -97. With false, below, the local
    // numbers stay and the world pose moves instead.
    ExpectVec(child->transform()->localPosition(), {1, 2, -97});
    child->transform()->SetParent(parent->transform(), false);
    ExpectVec(child->transform()->localPosition(), {1, 2, -97});
    // A parent cannot be put under its own child.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    Transform* t = parent->transform();
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Translate({0, 0, 1});  // self: along its forward, world +x
    ExpectVec(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectVec(t->position(), {1, 0, 1});
    t->Rotate({0, 90, 0});
    EXPECT_NEAR(t->eulerAngles().y, 180, 1e-3);
    t->Rotate({90, 0, 0}, Space::World);
    // A world-space turn is multiplied on the left of the current rotation, a self-space turn on
    // the right. The order matters here: swapping the two would point forward the opposite way
    // along the vertical axis.
    ExpectVec(t->forward(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 180, 0) * Vector3::forward());
}

TEST_F(TransformTest, HasChangedIsSetOnMovesOfAncestorsAndClearedByCode) {
    // Clears whatever creating and parenting the objects left set, so the flag below can only come
    // from the Translate.
    child->transform()->SetHasChanged(false);
    parent->transform()->SetHasChanged(false);
    parent->transform()->Translate({1, 0, 0});
    EXPECT_TRUE(child->transform()->hasChanged());
    child->transform()->SetHasChanged(false);
    // A frame without a move must not raise the flag again.
    h.Step();
    EXPECT_FALSE(child->transform()->hasChanged());
}

TEST_F(TransformTest, SiblingIndex) {
    auto* second = GameObject::Create("second", parent->transform());
    // A new child goes to the end and indices count from zero, so "second" gets 1 until it is
    // moved to the front and pushes "child" to 1.
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
    EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
}

}  // namespace

namespace {

TEST_F(TransformTest, WorldMatrixFollowsEveryMoveAfterItWasRead) {
    auto* grandchild = GameObject::Create("grandchild", child->transform());
    grandchild->transform()->SetLocalPosition({0, 0, 1});
    // This first read matters: it has the matrix computed, so a later move that failed to refresh
    // it would show up as a stale position. Multiplying the zero point gives the grandchild's
    // world position.
    ExpectVec(grandchild->transform()->localToWorldMatrix().MultiplyPoint({}), {0, 0, 1});
    // Each kind of move, by an ancestor, must reach a matrix that was already computed.
    parent->transform()->SetPosition({10, 0, 0});
    ExpectVec(grandchild->transform()->localToWorldMatrix().MultiplyPoint({}), {10, 0, 1});
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The child's turn swings the offset (0, 0, 1) to (1, 0, 0), giving x 10 + 1 = 11. The
    // parent's scale then doubles the offset, giving 12.
    ExpectVec(grandchild->transform()->localToWorldMatrix().MultiplyPoint({}), {11, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    ExpectVec(grandchild->transform()->localToWorldMatrix().MultiplyPoint({}), {12, 0, 0});
    auto* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 5, 0});
    child->transform()->SetParent(other->transform(), false);
    // The child keeps its local turn but loses the old parent's position and scale, so the plain
    // offset (1, 0, 0) is added to (0, 5, 0).
    ExpectVec(grandchild->transform()->localToWorldMatrix().MultiplyPoint({}), {1, 5, 0});
}

}  // namespace
