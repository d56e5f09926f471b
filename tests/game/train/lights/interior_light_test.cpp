/*
 * Checks what the interior light controller writes into the property blocks of a carriage's
 * renderers. The fixture loads a small scene through the harness, steps once so that the
 * controller has run, and keeps raw pointers to the renderers and volumes it made. Each test then
 * moves, disables or extends the train and reads the blocks back by property id. Some results are
 * read after a step and some straight after the call that causes them, and that timing is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/train/lights/InteriorShaderLightController.h"
#include "support/Harness.h"

using namespace engine;
using Shaders::InteriorShaderLightController;

namespace {

// These names must match the ones the controller writes under, since a block is read back by id
// alone. The last one belongs to the tests and stands for a property set by other code.
const int kLightState = Shader::PropertyToID("_LightState");
const int kInteriorColor = Shader::PropertyToID("_InteriorColor");
const int kVolumeCount = Shader::PropertyToID("_VolumeCount");
const int kMinBounds = Shader::PropertyToID("_MinBoundsArr");
const int kMaxBounds = Shader::PropertyToID("_MaxBoundsArr");
const int kMatrices = Shader::PropertyToID("_VolumeMatrixArr");
const int kMarker = Shader::PropertyToID("_TestMarker");

// The tolerance is needed because points pass through a turned, scaled transform and back through
// its inverse, which costs a little float precision.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A carriage model: a body renderer, a seat renderer on an inactive child, and interior volumes
// on a turned, scaled child, as a car model carries them.
struct InteriorLightTest : ::testing::Test {
    test::Harness h;
    GameObject* train = nullptr;
    InteriorShaderLightController* light = nullptr;
    Renderer *body = nullptr, *seats = nullptr;
    std::vector<BoxCollider*> volumes;

    // Volumes are made for the slots marked true; the others stay empty entries.
    void Build(const std::vector<bool>& slots) {
        // slots is captured by copy, so the scene builder does not lean on the caller's vector;
        // the rest is reached through the fixture itself.
        h.LoadScene("drive", [&, slots] {
            train = GameObject::Create("train");
            body = train->AddComponent<Renderer>();
            GameObject* seatObject = GameObject::Create("seats", train->transform());
            seats = seatObject->AddComponent<Renderer>();
            // Switched off before the controller is added, so the tests show that hidden renderers
            // are fed as well.
            seatObject->SetActive(false);
            GameObject* interior = GameObject::Create("interior", train->transform());
            // Offset, turn and uneven scale together make the world-to-volume matrix more than a
            // plain shift; a matrix that left one of them out would fail the round trip in the
            // tests.
            interior->transform()->SetLocalPosition({0, 1, 5});
            interior->transform()->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
            interior->transform()->SetLocalScale({2, 1, 1});

            light = train->AddComponent<InteriorShaderLightController>();
            light->trainRoot = train->transform();
            for (size_t i = 0; i < slots.size(); ++i) {
                BoxCollider* v = nullptr;
                if (slots[i]) {
                    GameObject* go = GameObject::Create("volume", interior->transform());
                    go->transform()->SetLocalPosition({0, 0, static_cast<float>(i) * 3});
                    v = go->AddComponent<BoxCollider>();
                    v->SetIsTrigger(true);
                    // Position and centre both vary with the index, so a volume written to the
                    // wrong slot shows up. For slot 2 the centre z is 2 and the size z is 4,
                    // giving local bounds from 0 to 4.
                    v->SetCenter({0.5f, 1, static_cast<float>(i)});
                    v->SetSize({2, 2, 4});
                }
                volumes.push_back(v);
                // Null entries are added too, which keeps the index in both lists equal to the
                // slot number.
                light->interiorVolumes.emplace_back(v);
            }
        });
        h.Step();
    }
};

TEST_F(InteriorLightTest, EveryRendererGetsTheVolumesInTheirOwnSlots) {
    // Slots 0 and 2 hold volumes; the tenth entry lies beyond the shader's eight slots.
    std::vector<bool> slots(10, false);
    slots[0] = slots[2] = slots[9] = true;
    Build(slots);

    for (Renderer* r : {body, seats}) {
        const MaterialPropertyBlock& b = r->propertyBlock();
        EXPECT_EQ(b.GetFloat(kLightState), 1.0f);
        EXPECT_EQ(b.GetColor(kInteriorColor), (Color{1, 0.95f, 0.8f, 1}));
        // Two is the number of volumes within the eight slots: neither the three that were made
        // nor the last used slot plus one.
        EXPECT_EQ(b.GetInt(kVolumeCount), 2);
        auto mins = b.GetVectorArray(kMinBounds), maxs = b.GetVectorArray(kMaxBounds);
        auto matrices = b.GetMatrixArray(kMatrices);
        // Fatal checks, because the loops below index up to slot 7 and would run past a shorter
        // array.
        ASSERT_EQ(mins.size(), 8u);
        ASSERT_EQ(maxs.size(), 8u);
        ASSERT_EQ(matrices.size(), 8u);

        for (int slot : {0, 2}) {
            const float z = static_cast<float>(slot);
            // Bounds are half the size either side of the centre in the collider's own space, so
            // the parent's scale of 2 does not appear: x is 0.5 - 1 = -0.5 and 0.5 + 1 = 1.5.
            EXPECT_EQ(mins[slot], (Vector4{-0.5f, 0, z - 2, 0}));
            EXPECT_EQ(maxs[slot], (Vector4{1.5f, 2, z + 2, 0}));
            // The matrix takes the volume's world points back into its own space.
            Transform* t = volumes[static_cast<size_t>(slot)]->transform();
            for (Vector3 local : {Vector3{0, 0, 0}, Vector3{1.5f, 2, -1}, Vector3{-3, 0.25f, 7}})
                ExpectNear(matrices[slot].MultiplyPoint(t->TransformPoint(local)), local);
        }
        // Gaps between volumes and the unused tail carry zero bounds and an identity matrix.
        for (int slot : {1, 3, 4, 5, 6, 7}) {
            EXPECT_EQ(mins[slot], Vector4{});
            EXPECT_EQ(maxs[slot], Vector4{});
            EXPECT_EQ(matrices[slot], Matrix4x4::identity());
        }
    }
}

TEST_F(InteriorLightTest, FollowsTheTrainOnlyWhenItMovesAndGoesDarkOnceWhenDisabled) {
    Build({true});
    Transform* volume = volumes[0]->transform();

    // Something else's property on the renderer survives the feed, which reads the block first.
    auto mark = [&](float value) {
        // The block is read, changed and set again; setting a fresh one would drop the values the
        // controller wrote.
        MaterialPropertyBlock b;
        body->GetPropertyBlock(b);
        b.SetFloat(kMarker, value);
        body->SetPropertyBlock(b);
    };
    auto matrix = [&] { return body->propertyBlock().GetMatrixArray(kMatrices).at(0); };

    mark(1);
    h.StepFrames(3);  // standing still: the block is left alone
    EXPECT_EQ(body->propertyBlock().GetFloat(kMarker), 1.0f);

    train->transform()->Translate({0, 0, -40}, Space::World);
    h.Step();
    const Vector3 local{0.25f, 0.5f, 1};
    // TransformPoint uses the new position, so a matrix left from before the move would return a
    // point shifted by that move.
    ExpectNear(matrix().MultiplyPoint(volume->TransformPoint(local)), local);
    EXPECT_EQ(body->propertyBlock().GetFloat(kMarker), 1.0f);
    EXPECT_EQ(body->propertyBlock().GetFloat(kLightState), 1.0f);

    light->SetEnabled(false);
    // No step comes between the disable and this check: the dark value must be written within the
    // call itself, for the inactive seats too.
    EXPECT_EQ(body->propertyBlock().GetFloat(kLightState), 0.0f);
    EXPECT_EQ(seats->propertyBlock().GetFloat(kLightState), 0.0f);

    // Disabled, it writes nothing more, however far the train goes.
    mark(2);
    const Matrix4x4 darkMatrix = matrix();
    train->transform()->Translate({0, 0, -40}, Space::World);
    h.StepFrames(2);
    EXPECT_EQ(body->propertyBlock().GetFloat(kMarker), 2.0f);
    // Compared exactly, since the matrix must be the stored one and not a recomputed one.
    EXPECT_EQ(matrix(), darkMatrix);

    light->SetEnabled(true);
    // Enabling writes at once as well, and the matrix below already accounts for the distance
    // covered while disabled.
    EXPECT_EQ(body->propertyBlock().GetFloat(kLightState), 1.0f);
    ExpectNear(matrix().MultiplyPoint(volume->TransformPoint(local)), local);
}

TEST_F(InteriorLightTest, RenderersAddedToTheModelAreLitFromTheNextEnable) {
    Build({true});
    Renderer* added = GameObject::Create("added", train->transform())->AddComponent<Renderer>();
    // The move gives the controller a reason to write in this step, yet the new renderer stays
    // without a block: following the train does not gather renderers again.
    train->transform()->Translate({0, 0, -1}, Space::World);
    h.Step();
    EXPECT_FALSE(added->HasPropertyBlock());

    // Toggling the whole object disables and enables the component with it, and that is when the
    // new renderer is picked up, with no step needed.
    train->SetActive(false);
    train->SetActive(true);
    EXPECT_EQ(added->propertyBlock().GetFloat(kLightState), 1.0f);
    EXPECT_EQ(added->propertyBlock().GetInt(kVolumeCount), 1);
}

TEST(InteriorLightFailures, WithoutRootOrRenderersNothingIsWrittenAndNothingFails) {
    test::Harness h;
    Renderer* r = nullptr;
    InteriorShaderLightController *noRoot = nullptr, *bareRoot = nullptr;
    h.LoadScene("drive", [&] {
        GameObject* a = GameObject::Create("a");
        r = a->AddComponent<Renderer>();
        // This one has a renderer on its own object but no trainRoot, so the test also shows that
        // it does not fall back to its own object.
        noRoot = a->AddComponent<InteriorShaderLightController>();
        GameObject* b = GameObject::Create("b");
        bareRoot = b->AddComponent<InteriorShaderLightController>();
        bareRoot->trainRoot = b->transform();
        // The second controller has a root without renderers and a single null volume.
        bareRoot->interiorVolumes.emplace_back(nullptr);
    });
    h.Step();
    // Moving and then disabling takes both controllers through the follow and the go-dark paths,
    // beyond the start-up covered by the first step.
    noRoot->transform()->Translate({1, 0, 0});
    bareRoot->transform()->Translate({1, 0, 0});
    h.Step();
    noRoot->SetEnabled(false);
    bareRoot->SetEnabled(false);
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_EQ(h.ErrorCount(), 0u);
}

}  // namespace
