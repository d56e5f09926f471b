#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/train/doors/animators/DoorAngles.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

namespace doortest {

// 1/32 s adds up exactly in binary floats, so every stage ends on a whole frame.
constexpr float kDt = 1.0f / 32.0f;

inline test::Harness::Options Options() {
    test::Harness::Options o;
    o.frameDt = kDt;
    return o;
}

// A scene with the door state and one carriage; doors are added under the carriage.
struct DoorScene {
    test::Harness h{Options()};
    AdvancedCarriageDoorData* data = engine::GameObject::Create("DoorData")->AddComponent<AdvancedCarriageDoorData>();
    engine::GameObject* carriage = engine::GameObject::Create("Carriage");
    CentralCarriageManager* ccm = MakeManager();

    CentralCarriageManager* MakeManager() {
        auto* m = carriage->AddComponent<CentralCarriageManager>();
        m->cabinLight = engine::Ref<engine::GameObject>(Part("CabinLight")->gameObject());
        return m;
    }
    engine::Transform* Part(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent : carriage->transform())->transform();
    }
};

inline void ExpectAngle(float actual, float expected, const std::string& what) {
    EXPECT_NEAR(DoorAngles::Delta(expected, actual), 0.0f, 0.01f) << what << ": " << actual << " vs " << expected;
}

}  // namespace doortest
