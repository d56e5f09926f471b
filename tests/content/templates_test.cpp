#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ContentBoot.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/train/CarMoveManager.h"
#include "game/train/cab/RadioBehaviour.h"
#include "game/train/cab/RouteDisplayReceiver.h"
#include "game/train/cab/SpeedTextDisplay.h"
#include "game/train/cab/TabletOs.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/train/doors/animators/ClassicDoorSystem.h"
#include "game/train/doors/animators/ComplexSlideDoorReceiver.h"
#include "game/train/doors/animators/PlugDoorSystem.h"
#include "game/train/doors/animators/RicDoorSystem.h"
#include "game/train/lights/FrontLightsManager.h"
#include "game/train/lights/InteriorShaderLightController.h"
#include "game/train/sound/WheelSoundManager.h"
#include "game/train/sound/WheelToRailTrigger.h"
#include "game/world/scenery/LightEnabledReceiver.h"
#include "game/world/scenery/LodManager.h"
#include "game/world/scenery/RandomSoundsPlayer.h"
#include "game/world/traffic/CarCrashBehaviour.h"
#include "game/world/traffic/TrafficLightController.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct TemplateContentTest : ::testing::Test {
    test::Harness h;
    // Declared after the harness because members are built in order and destroyed in reverse: the
    // scope needs the runtime to exist and must end before it goes.
    Runtime::Scope scope{h.rt()};
    // A fatal failure here makes the test framework skip the test body, so no test runs on content
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(content::Boot(h.rt())) << h.LogText(); }

    // Searching backwards from position 0 can match only at the very start: "train_" accepts
    // "train_x" but not "old_train_x". The names are returned as copies, in the order the library
    // lists them.
    std::vector<std::string> Named(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& n : h.rt().assets().templates.Names())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    // Gives nullptr for an unknown name. The placed object is left to the caller, which destroys
    // it when done.
    GameObject* Place(const std::string& name) {
        const Template* t = h.rt().assets().templates.Find(name);
        return t ? Instantiate(*t) : nullptr;
    }
};

// Accepts null, so results of lookups can be passed straight in. It looks at this object alone: a
// mesh on a child does not count.
bool Drawn(GameObject* go) {
    auto* r = go ? go->GetComponent<Renderer>() : nullptr;
    return r && r->mesh && !r->mesh->indices.empty() && r->sharedMaterial();
}

// Every renderer anywhere draws real geometry with a material: a forgotten mesh or material
// would show as nothing at all on the desktop.
TEST_F(TemplateContentTest, EveryRendererOfEveryTemplateHasGeometryAndAMaterial) {
    for (const auto& name : h.rt().assets().templates.Names()) {
        GameObject* go = Place(name);
        ASSERT_NE(go, nullptr) << name;
        for (auto* r : go->GetComponentsInChildren<Renderer>(true)) {
            EXPECT_TRUE(r->mesh && r->mesh->triangleCount() > 0) << name << ": " << r->gameObject()->name();
            EXPECT_NE(r->sharedMaterial(), nullptr) << name << ": " << r->gameObject()->name();
        }
        Destroy(go);
    }
    h.Step();
}

TEST_F(TemplateContentTest, EveryTrainHasItsCarriageDoorsWheelSoundsLampsAndCab) {
    auto vehicles = Named("train_");
    for (const auto& n : Named("redactor_")) vehicles.push_back(n);
    vehicles.push_back("dining_car");
    std::set<std::string> families;
    for (const auto& name : vehicles) {
        GameObject* train = Place(name);
        ASSERT_NE(train, nullptr) << name;
        for (auto* car : train->GetComponentsInChildren<CarMoveManager>()) {
            std::string where = name + "/" + car->name();
            // The paint, which a livery replaces, is the car's first child.
            ASSERT_GT(car->transform()->childCount(), 0) << where;
            GameObject* paint = car->transform()->GetChild(0)->gameObject();
            EXPECT_EQ(paint->name(), "Body") << where;
            EXPECT_TRUE(Drawn(paint)) << where;
            for (const char* bogie : {"BogieFront", "BogieBack"}) {
                Transform* b = car->transform()->Find(bogie);
                ASSERT_NE(b, nullptr) << where;
                EXPECT_TRUE(Drawn(b->gameObject())) << where << " " << bogie;
                for (int i = 0; i < b->childCount(); ++i) EXPECT_TRUE(Drawn(b->GetChild(i)->gameObject())) << where;
            }

            auto* sounds = car->GetComponent<WheelSoundManager>();
            ASSERT_NE(sounds, nullptr) << where;
            EXPECT_TRUE(sounds->sourceA && sounds->sourceB) << where;
            EXPECT_GE(sounds->speedClips.size(), 3u) << where;
            auto knocks = car->GetComponentsInChildren<WheelToRailTrigger>();
            EXPECT_EQ(knocks.size(), 2u) << where;
            for (auto* k : knocks) {
                auto* box = k->GetComponent<BoxCollider>();
                EXPECT_TRUE(box && box->isTrigger()) << where;
                EXPECT_TRUE(k->knock && k->knock->clip()) << where;
            }

            if (auto* ccm = car->GetComponent<CentralCarriageManager>()) {
                ASSERT_TRUE(ccm->cabinLight) << where;
                EXPECT_FALSE(ccm->cabinLight->activeSelf()) << where << ": cabin lights start off";
                auto* interior = ccm->cabinLight->GetComponent<Shaders::InteriorShaderLightController>();
                ASSERT_NE(interior, nullptr) << where;
                EXPECT_EQ(interior->interiorVolumes.size(), 1u) << where;
                size_t swing = car->GetComponentsInChildren<ClassicDoorSystem>().size();
                size_t plug = car->GetComponentsInChildren<PlugDoorSystem>().size();
                size_t staged = car->GetComponentsInChildren<RicDoorSystem>().size();
                bool sliding = car->GetComponent<ComplexSlideDoorReceiver>() != nullptr;
                // One family per carriage, with a door for each of the four groups.
                EXPECT_EQ((swing == 4) + (plug == 4) + (staged == 4) + sliding, 1) << where;
                EXPECT_EQ(swing + plug + staged, sliding ? 0u : 4u) << where;
                families.insert(swing ? "swing" : plug ? "plug" : staged ? "staged" : "sliding");
            } else {
                EXPECT_TRUE(car->isLocomotive || name.find("freight") != std::string::npos ||
                            name.find("shunter") != std::string::npos || name.find("wagon") != std::string::npos)
                    << where << ": a passenger car without its carriage manager";
            }

            if (car->isLocomotive) {
                auto* lamps = car->GetComponent<FrontLightsManager>();
                ASSERT_NE(lamps, nullptr) << where;
                for (auto* set : {lamps->white2HeadlightOff.get(), lamps->white2HeadlightOn.get(),
                                  lamps->redWhiteHeadlightOn.get()}) {
                    ASSERT_NE(set, nullptr) << where;
                    EXPECT_FALSE(set->activeSelf()) << where;
                    EXPECT_GE(set->GetComponentsInChildren<Light>(true).size(), 2u) << where;
                    for (auto* l : set->GetComponentsInChildren<Light>(true)) EXPECT_TRUE(Drawn(l->gameObject()));
                }
                EXPECT_EQ(car->GetComponentsInChildren<RadioBehaviour>().size(), 1u) << where;
                EXPECT_EQ(car->GetComponentsInChildren<TabletOs>().size(), 1u) << where;
                EXPECT_EQ(car->GetComponentsInChildren<SpeedTextDisplay>().size(), 1u) << where;
                EXPECT_EQ(car->GetComponentsInChildren<RouteDisplayReceiver>().size(), 1u) << where;
                for (auto* r : car->GetComponentsInChildren<RadioBehaviour>()) EXPECT_FALSE(r->waves.empty());
            } else {
                EXPECT_EQ(car->GetComponent<FrontLightsManager>(), nullptr) << where;
            }
        }
        Destroy(train);
    }
    EXPECT_EQ(families, (std::set<std::string>{"swing", "plug", "staged", "sliding"}))
        << "every door family rides on at least one catalogue train";
    h.Step();
}

TEST_F(TemplateContentTest, ChunksCarryTrackTrafficSceneryAndLamps) {
    auto chunks = Named("chunk_");
    for (const auto& n : Named("location_")) chunks.push_back(n);
    for (const auto& name : chunks) {
        GameObject* chunk = Place(name);
        ASSERT_NE(chunk, nullptr) << name;
        // Collected over the whole chunk, so it does not matter which object draws a material,
        // only that one does.
        std::set<std::string> materials;
        for (auto* r : chunk->GetComponentsInChildren<Renderer>(true)) materials.insert(r->sharedMaterial()->name());
        for (const char* m : {"scenery_terrain", "scenery_gravel", "scenery_rails", "scenery_trees"})
            EXPECT_TRUE(materials.count(m)) << name << " draws nothing with " << m;
        // Counts boxes whose name begins with "railTrigger", whatever follows, and only those set
        // as triggers; a solid box of that name does not count.
        int joints = 0;
        for (auto* box : chunk->GetComponentsInChildren<BoxCollider>())
            if (box->gameObject()->name().rfind("railTrigger", 0) == 0 && box->isTrigger()) ++joints;
        EXPECT_GE(joints, 30) << name << ": rail joints for the knock";
        for (auto* lod : chunk->GetComponentsInChildren<LodManager>()) {
            EXPECT_TRUE(Drawn(lod->Normal.get()) && Drawn(lod->Lod.get())) << name;
        }
        // The loop above passes when there is nothing to visit, so having at least one is checked
        // separately.
        EXPECT_FALSE(chunk->GetComponentsInChildren<LodManager>().empty()) << name;

        // Decides which chunks must have road traffic. "chunk_plain_a" counts by its word,
        // "location_bridge" because it is neither station nor yard, while "location_station_b" and
        // "chunk_yard" are let off.
        const bool plain = name.find("plain") != std::string::npos ||
                           (name.rfind("location_", 0) == 0 && name.find("station") == std::string::npos &&
                            name.find("yard") == std::string::npos);
        if (plain) {
            Transform* traffic = chunk->transform()->Find("Traffic");
            ASSERT_NE(traffic, nullptr) << name;
            auto cars = traffic->gameObject()->GetComponentsInChildren<CarCrashBehaviour>();
            // Fatal on a wrong count, because the next line indexes the first element; the traffic
            // lights below are guarded the same way.
            ASSERT_EQ(cars.size(), 1u) << name;
            EXPECT_NE(cars[0]->GetComponent<Rigidbody>(), nullptr) << name;
            auto lights = traffic->gameObject()->GetComponentsInChildren<TrafficLightController>();
            ASSERT_EQ(lights.size(), 1u) << name;
            EXPECT_TRUE(lights[0]->redLight && lights[0]->yellowLight && lights[0]->greenLight) << name;
            EXPECT_NE(lights[0]->redLightMessage, nullptr) << name;
            EXPECT_FALSE(traffic->gameObject()->GetComponentsInChildren<LightEnabledReceiver>().empty()) << name;
        }
        Destroy(chunk);
    }
    for (const auto& name : Named("station_")) {
        GameObject* station = Place(name);
        auto speech = station->GetComponentsInChildren<RandomSoundsPlayer>();
        ASSERT_EQ(speech.size(), 1u) << name;
        EXPECT_GE(speech[0]->speechClips.size(), 2u) << name;
        EXPECT_FALSE(station->GetComponentsInChildren<LightEnabledReceiver>().empty()) << name;
        Destroy(station);
    }
    h.Step();
}

}  // namespace
