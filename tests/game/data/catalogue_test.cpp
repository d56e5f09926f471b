/*
 * Checks that the game's catalogue of trains, routes and lighting loads from JSON, that bad data
 * is refused, and that the small rules reading it give the right figures. The first tests boot the
 * packaged content; the loader tests start from a small valid Fixture, bend one value and pass it
 * as text to the loader with an asset registry of their own. Broken constraints refuse the load
 * and leave the target alone, while an unknown asset name logs an error and leaves a null pointer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/ContentBoot.h"
#include "engine/text/Json.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/CatalogueRules.h"
#include "support/Harness.h"

using namespace engine;
using SO::Catalogue;

namespace {

TEST(PackagedCatalogue, LoadsWithTheShapeTheGameNeeds) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
    const Catalogue& c = h.rt().Get<Catalogue>();
    const SO::TrainsDB& t = c.trains;
    EXPECT_FLOAT_EQ(t.DisplaySpeedScale, -30.0f);
    // An assertion and not an expectation, because entry 17 is read just below and a shorter list
    // would be indexed past its end.
    ASSERT_GE(t.AllTrains.size(), 18u);
    EXPECT_EQ(t.AeroTrainIndex, 17);
    EXPECT_EQ(t.AllTrains[17]->name, "airport_express");
    EXPECT_EQ(t.MultiplayerCustomTrainIndex(), -2);
    EXPECT_EQ(t.DiningCarGlobalIndex, 1002);
    EXPECT_EQ(t.BaggageCarGlobalIndex, 1001);
    int adverts = 0;
    for (const auto* train : t.AllTrains) {
        SCOPED_TRACE(train->name);
        // Adds 1 for a train whose MinKm is negative; at least one such train has to be in the
        // menu list.
        adverts += train->MinKm < 0;
        EXPECT_NE(train->Prefab, nullptr);
        EXPECT_NE(train->EngineLoop, nullptr);
        EXPECT_FALSE(train->available);
        // The speed model's start needs traction well above the coasting loss.
        EXPECT_LT(t.RollOutCoefficient * 2, 0.005f * train->EnginePowerKw);
    }
    EXPECT_GE(adverts, 1);
    // The two lists run in parallel, one holder per editor locomotive, so a difference in length
    // would pair locomotives with the wrong data.
    EXPECT_EQ(t.LocomotiveOrderedHolders.size(), t.RedactorLocomotives.size());
    EXPECT_FALSE(t.RedactorLocomotives.empty());
    EXPECT_FALSE(t.RedactorCars.empty());
    EXPECT_NE(t.DiningCar, nullptr);
    EXPECT_NE(t.BaggageCar, nullptr);
    for (int id : t.AdditionalCarIndexes) EXPECT_GT(id, 2000);

    const SO::RoutesDB& r = c.routes;
    EXPECT_GE(r.Routes.size(), 2u);
    // Stops the test here if the route is missing, as the next line reads through the pointer.
    ASSERT_NE(r.AirportRoute, nullptr);
    EXPECT_NE(r.AirportRoute->EndStation, nullptr);
    EXPECT_GE(r.DefaultLocations.size(), 2u);
    // Names and locations are matched by index, so their counts have to agree.
    EXPECT_EQ(r.AllLocationNames.size(), r.AllLocations.size());
    EXPECT_FALSE(c.lighting.SceneLightData.empty());
    EXPECT_NE(c.lighting.SceneLightData[0]->Skybox, nullptr);
}

// The lists hold pointers into trainRecords, which owns the records. Unlocking a train through the
// menu list must therefore show in the record found by name, with no second copy to keep in step.
TEST(PackagedCatalogue, RecordsAreSharedByReference) {
    test::Harness h;
    ASSERT_TRUE(content::Boot(h.rt()));
    Catalogue& c = h.rt().Get<Catalogue>();
    SO::TrainData* t = c.trains.AllTrains[3];
    t->Unlock();
    EXPECT_TRUE(c.trainRecords.at(t->name)->available);
    // Assigning the pointer selects the holder's own record, so the comparison is one of addresses
    // and not of values.
    c.trains.CustomTrainPerformance = c.trains.LocomotiveOrderedHolders[0];
    EXPECT_EQ(c.trains.CustomTrainPerformance, c.trainRecords.at("editor_loco_electric").get());
}

// A small valid catalogue that tests bend one way or another.
struct Fixture {
    // AllTrains and LocomotiveOrderedHolders name records by key, while RedactorLocomotives and
    // AdditionalCars name asset templates. Record "a" leaves GearRatio out and "loco" sets it to
    // 0, which gives a test both an absent and a zero value.
    json trains = json::parse(R"({
      "DisplaySpeedScale": -30, "RollOutCoefficient": 1.5,
      "TrainRecords": {
        "a": {"MaxSpeed": 120, "StartPhaseLimit": 20, "MinKm": 0, "EnginePowerKw": 3000, "MaxBrakingForceKn": 1000,
              "Prefab": "tpl_a"},
        "loco": {"MaxSpeed": 100, "StartPhaseLimit": 10, "MinKm": 0, "EnginePowerKw": 2000, "MaxBrakingForceKn": 900,
                 "GearRatio": 0}
      },
      "AllTrains": ["a"], "RedactorLocomotives": ["tpl_loco"], "LocomotiveOrderedHolders": ["loco"],
      "AdditionalCars": ["tpl_a"], "AdditionalCarIndexes": [2001]
    })");
    // Three points make two legs but just one distance is given. This is valid, because the last
    // distance repeats for the legs beyond the list; an empty list is not.
    json routes = json::parse(R"({
      "RouteRecords": {"r": {"RouteName": "R", "Reward": 10, "RoutePoints": ["A", "B", "C"], "RouteDistances": [2]}},
      "Routes": ["r"], "AirportRoute": "r", "DefaultLocations": ["tpl_a", "tpl_a"],
      "AllLocationNames": ["Forest"], "AllLocations": ["tpl_a"]
    })");
    json lighting = json::parse(R"({
      "PresetRecords": {"day": {"ModeName": "Day", "AmbientColor": [1, 2, 3, 255], "SunColor": [255, 255, 255, 255],
                                "SunIntensity": 1, "SunRotationY": 10, "SunRotationX": 20, "UseWorldLights": true}},
      "SceneLightData": ["day"]
    })");
};

struct LoaderTest : ::testing::Test {
    test::Harness h;
    // A registry separate from the booted content, so the names that resolve are exactly those
    // registered in SetUp.
    AssetRegistry assets;
    // Registers the two templates that the fixture names. Without them a load would still succeed,
    // but with error lines and null prefabs.
    void SetUp() override {
        assets.AddTemplate("tpl_a", [] { return GameObject::Create("a"); });
        assets.AddTemplate("tpl_loco", [] { return GameObject::Create("loco"); });
    }
    // The documents are turned back into text, so a test goes through the loader's parsing as well
    // as its checks.
    bool Load(const Fixture& f, Catalogue& out) {
        return SO::CatalogueLoader::LoadTexts(f.trains.dump(), f.routes.dump(), f.lighting.dump(), assets, out);
    }
};

TEST_F(LoaderTest, FixtureLoadsAndKeepsBuiltInValues) {
    Fixture f;
    Catalogue c;
    ASSERT_TRUE(Load(f, c)) << h.LogText();
    const SO::TrainData& a = *c.trains.AllTrains[0];
    EXPECT_FLOAT_EQ(a.GearRatio, 1.0f);  // absent: built-in 1
    EXPECT_EQ(a.Type, SO::TrainType::Freight);
    EXPECT_FALSE(a.SpeedClicking);
    // The prefab is the registry's own template, compared by address.
    EXPECT_EQ(a.Prefab, assets.templates.Find("tpl_a"));
    const SO::TrainData& loco = *c.trains.LocomotiveOrderedHolders[0];
    EXPECT_FLOAT_EQ(loco.GearRatio, 0.0f);  // kept as authored; the speed model reads it as 1
    EXPECT_FLOAT_EQ(SO::EffectiveGearRatio(loco), 1.0f);
    EXPECT_EQ(c.lighting.SceneLightData[0]->AmbientColor, Color32(1, 2, 3, 255));
    // Channels are stored as bytes and divided by 255 on conversion, so a green of 2 becomes 2 /
    // 255.
    EXPECT_FLOAT_EQ(c.lighting.SceneLightData[0]->AmbientColor.ToColor().g, 2.0f / 255.0f);
}

TEST_F(LoaderTest, RefusesCataloguesThatBreakTheConstraints) {
    struct Case {
        const char* name;
        // Changes one thing in an otherwise valid fixture, so a refusal can be put down to that
        // change.
        std::function<void(Fixture&)> bend;
        // A fragment that must appear in an error line, enough to show that the load was refused
        // for the intended reason.
        const char* message;
    } cases[] = {
        {"zero scale", [](Fixture& f) { f.trains["DisplaySpeedScale"] = 0; }, "DisplaySpeedScale must be negative"},
        {"positive scale", [](Fixture& f) { f.trains["DisplaySpeedScale"] = 30; }, "DisplaySpeedScale must be negative"},
        {"start limit 0", [](Fixture& f) { f.trains["TrainRecords"]["a"]["StartPhaseLimit"] = 0; }, "StartPhaseLimit"},
        {"start limit below 0", [](Fixture& f) { f.trains["TrainRecords"]["loco"]["StartPhaseLimit"] = -5; },
         "StartPhaseLimit"},
        {"holders short", [](Fixture& f) { f.trains["LocomotiveOrderedHolders"] = json::array(); },
         "LocomotiveOrderedHolders has 0 entries"},
        {"holders long", [](Fixture& f) { f.trains["LocomotiveOrderedHolders"] = {"loco", "a"}; },
         "LocomotiveOrderedHolders has 2"},
        {"unknown holder", [](Fixture& f) { f.trains["LocomotiveOrderedHolders"] = {"ghost"}; }, "ghost"},
        {"additional id too low", [](Fixture& f) { f.trains["AdditionalCarIndexes"] = {2000}; }, "above 2000"},
        {"additional ids short", [](Fixture& f) { f.trains["AdditionalCarIndexes"] = json::array(); }, "one id per"},
        {"no menu trains", [](Fixture& f) { f.trains["AllTrains"] = json::array(); }, "at least one train"},
        {"text for number", [](Fixture& f) { f.trains["TrainRecords"]["a"]["MaxSpeed"] = "fast"; }, "MaxSpeed"},
        {"float for int", [](Fixture& f) { f.trains["TrainRecords"]["a"]["MinKm"] = 1.5; }, "MinKm"},
        {"bad type", [](Fixture& f) { f.trains["TrainRecords"]["a"]["Type"] = "Tram"; }, "Type"},
        {"no distances", [](Fixture& f) { f.routes["RouteRecords"]["r"]["RouteDistances"] = json::array(); },
         "RouteDistances"},
        {"negative distance", [](Fixture& f) { f.routes["RouteRecords"]["r"]["RouteDistances"] = {-1}; },
         "RouteDistances"},
        {"no airport route", [](Fixture& f) { f.routes.erase("AirportRoute"); }, "AirportRoute"},
        {"location names mismatch", [](Fixture& f) { f.routes["AllLocationNames"] = {"A", "B"}; }, "same length"},
        {"one default location", [](Fixture& f) { f.routes["DefaultLocations"] = {"tpl_a"}; }, "DefaultLocations"},
        {"colour channel", [](Fixture& f) { f.lighting["PresetRecords"]["day"]["SunColor"] = {256, 0, 0, 0}; },
         "SunColor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt for each case, so the changes do not pile up.
        Fixture f;
        c.bend(f);
        Catalogue target;
        // The value 42 appears nowhere in the fixture, so finding it afterwards shows that nothing
        // was written before the checks had passed.
        target.trains.RollOutCoefficient = 42;  // a refused load leaves the target as it was
        // The log is emptied first; otherwise a message from an earlier case, such as the repeated
        // "StartPhaseLimit", could satisfy the check for this one.
        h.rt().logCapture().Clear();
        EXPECT_FALSE(Load(f, target));
        EXPECT_TRUE(h.LogContains(LogLevel::Error, "Catalogue refused")) << h.LogText();
        EXPECT_TRUE(h.LogContains(LogLevel::Error, c.message)) << h.LogText();
        EXPECT_FLOAT_EQ(target.trains.RollOutCoefficient, 42);
        EXPECT_FALSE(target.loaded);
    }
}

// A missing asset must not keep the game from starting. The load succeeds, the pointer stays null,
// and an error line gives the kind of asset and the name that was not found.
TEST_F(LoaderTest, UnknownAssetNamesAreErrorLinesNotRefusals) {
    Fixture f;
    f.trains["TrainRecords"]["a"]["Prefab"] = "no_such_model";
    f.trains["TrainRecords"]["a"]["EngineLoop"] = "no_such_clip";
    f.lighting["PresetRecords"]["day"]["Skybox"] = "no_such_sky";
    Catalogue c;
    ASSERT_TRUE(Load(f, c));
    EXPECT_EQ(c.trains.AllTrains[0]->Prefab, nullptr);
    EXPECT_EQ(c.trains.AllTrains[0]->EngineLoop, nullptr);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "no template named \"no_such_model\""));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "no clip named \"no_such_clip\""));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "no material named \"no_such_sky\""));
}

TEST_F(LoaderTest, BrokenJsonIsRefused) {
    Fixture f;
    Catalogue c;
    EXPECT_FALSE(SO::CatalogueLoader::LoadTexts("{", f.routes.dump(), f.lighting.dump(), assets, c));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "trains.json is not valid JSON"));
    // A folder that does not exist is reported by the return value, the same way as bad text.
    EXPECT_FALSE(SO::CatalogueLoader::LoadFolder(h.dataDir() / "missing", assets, c));
}

// The rules are plain functions over the data, so the records are filled in by hand with no
// harness or loader.
TEST(CatalogueRules, EditorThresholdAndLegDistances) {
    SO::TrainData a, b, c;
    SO::TrainsDB db;
    // The list points at the local records, so a later change to b.MinKm is seen without building
    // the list again.
    db.AllTrains = {&a, &b, &c};
    a.MinKm = -1;
    b.MinKm = -5;
    c.MinKm = -2;
    EXPECT_EQ(SO::EditorUnlockKm(db), 0);  // every MinKm negative: the editors open at 0
    b.MinKm = 320;
    EXPECT_EQ(SO::EditorUnlockKm(db), 320);

    SO::RouteData r;
    r.RoutePoints = {"A", "B", "C", "D"};
    r.RouteDistances = {2, 3};
    EXPECT_EQ(SO::LegDistance(r, 0), 2);
    EXPECT_EQ(SO::LegDistance(r, 1), 3);
    EXPECT_EQ(SO::LegDistance(r, 2), 3);  // short list: the last entry repeats
    // An index well past the end is held at the last entry too, giving 3 again.
    EXPECT_EQ(SO::LegDistance(r, 9), 3);
    r.RouteDistances.clear();
    // With no distances there is no last entry to repeat, so the result is 0.
    EXPECT_EQ(SO::LegDistance(r, 0), 0);

    SO::TrainData g;
    // Zero and negative ratios both read as 1, while a positive one such as 1.4 passes through
    // unchanged.
    for (float ratio : {0.0f, -2.0f}) {
        g.GearRatio = ratio;
        EXPECT_FLOAT_EQ(SO::EffectiveGearRatio(g), 1.0f);
    }
    g.GearRatio = 1.4f;
    EXPECT_FLOAT_EQ(SO::EffectiveGearRatio(g), 1.4f);
}

}  // namespace
