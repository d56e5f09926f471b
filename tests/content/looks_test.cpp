// The look built in code: season textures that tell the seasons apart, and driving cabs a
// player can see out of.
#include "content/templates/Looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentBoot.h"
#include "content/scenes/parts/SettingsWindow.h"
#include "content/templates/SceneryTextures.h"
#include "content/templates/subway/SubwayLocations.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/data/Catalogue.h"
#include "game/train/cab/CabLayout.h"
#include "game/train/CarMoveManager.h"
#include "game/world/scenery/TextureMaterialManager.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct LooksTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    void SetUp() override { ASSERT_TRUE(content::Boot(h.rt())) << h.LogText(); }
};

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// The season switch reaches the ground through the shared material: green, orange-brown, white.
TEST_F(LooksTest, EachSeasonGivesTheGroundItsOwnColour) {
    auto* seasons = GameObject::Create("Seasons")->AddComponent<TextureMaterialManager>();
    content::SetUpSeasonTextures(seasons);
    Material* ground = content::SharedMaterial("scenery_terrain");
    auto colour = [&] {
        EXPECT_NE(ground->mainTexture(), nullptr);
        return ground->mainTexture() ? content::MeanColor(*ground->mainTexture()) : Color::black();
    };
    seasons->LoadSummerTextures();
    const Color summer = colour();
    seasons->LoadAutumnTextures();
    const Color autumn = colour();
    seasons->LoadWinterTextures();
    const Color winter = colour();
    EXPECT_GT(summer.g, summer.r) << "summer grass is green";
    EXPECT_GT(autumn.r, autumn.g) << "autumn grass is orange-brown";
    EXPECT_GT(winter.r + winter.g + winter.b, 2.4f) << "winter is snow";
    EXPECT_GT(Distance(summer, autumn), 0.2f);
    EXPECT_GT(Distance(autumn, winter), 0.2f);
    EXPECT_GT(Distance(summer, winter), 0.2f);
}

// Every catalogue train's driver sits inside the leading car behind an open windscreen: the
// cab camera's marker lies within the body, behind the glass, and nothing but the glass closes
// the windscreen.
TEST_F(LooksTest, EveryDrivingCabLooksOutThroughItsWindscreen) {
    for (const auto* t : SO::Catalogue::Current().trains.AllTrains) {
        ASSERT_NE(t->Prefab, nullptr);
        GameObject* train = Instantiate(*t->Prefab);
        Transform* lead = train->transform()->GetChild(0);
        Transform* cab = lead->Find("Cab");
        ASSERT_NE(cab, nullptr) << t->name;
        Transform* seat = cab->Find(CabLayout::kEyeMarker);
        ASSERT_NE(seat, nullptr) << t->name;
        Transform* glass = nullptr;
        for (auto* r : lead->gameObject()->GetComponentsInChildren<Renderer>())
            if (r->sharedMaterial() && r->sharedMaterial()->name() == "train_glass") glass = r->transform();
        ASSERT_NE(glass, nullptr) << t->name << " has no windscreen";
        auto* glassRenderer = glass->GetComponent<Renderer>();
        const float glassZ = glassRenderer->mesh->boundsMin().z;
        const float seatZ = lead->InverseTransformPoint(seat->position()).z;
        auto* car = lead->GetComponent<CarMoveManager>();
        EXPECT_GT(seatZ, glassZ + 0.5f) << t->name << ": the driver sits behind the glass";
        EXPECT_LT(seatZ, glassZ + 5.0f) << t->name << ": near enough to see out";
        EXPECT_GT(seatZ, -car->carriageLength * 0.5f) << t->name << ": inside the car";
        const Color tint = glassRenderer->sharedMaterial()->color();
        EXPECT_LT(tint.a, 0.5f) << "the glass is see-through";
        // World text reads from behind its +z: the desk's texts face the way the driver looks.
        for (const char* name : {"SpeedText", "CabPanel"}) {
            GameObject* text = nullptr;
            for (auto* tr : lead->gameObject()->GetComponentsInChildren<Transform>())
                if (tr->gameObject()->name() == name) text = tr->gameObject();
            ASSERT_NE(text, nullptr) << t->name << " " << name;
            EXPECT_LT(text->transform()->forward().z, -0.5f) << t->name << ": " << name << " reads mirrored";
        }
        Destroy(train);
    }
    h.Step();
}

// Whether the segment from a to b passes through the triangle (p, q, r).
bool Crosses(Vector3 a, Vector3 b, Vector3 p, Vector3 q, Vector3 r) {
    const Vector3 d = b - a, e1 = q - p, e2 = r - p;
    const Vector3 h = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-9f) return false;
    const Vector3 s = a - p;
    const float u = Vector3::Dot(s, h) / det;
    if (u < 0 || u > 1) return false;
    const Vector3 k = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, k) / det;
    if (v < 0 || u + v > 1) return false;
    const float t = Vector3::Dot(e2, k) / det;
    return t > 0 && t < 1;
}

// The first drawn part, other than glass, that the sight line from a to b runs into.
std::string Blocker(GameObject* car, Vector3 a, Vector3 b) {
    for (auto* r : car->GetComponentsInChildren<Renderer>()) {
        if (!r->mesh || (r->sharedMaterial() && r->sharedMaterial()->name() == "train_glass")) continue;
        const auto& m = *r->mesh;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vector3 p = r->transform()->TransformPoint(m.vertices[m.indices[i]]);
            const Vector3 q = r->transform()->TransformPoint(m.vertices[m.indices[i + 1]]);
            const Vector3 s = r->transform()->TransformPoint(m.vertices[m.indices[i + 2]]);
            if (Crosses(a, b, p, q, s)) return r->gameObject()->name();
        }
    }
    return "";
}

// From the driver's eye of every catalogue train the track ahead shows through the windscreen:
// nothing of the driving car itself (its body or nose, the cab's furniture) stands in the sight
// line to the middle of the track beyond the first stretch (a steam locomotive's boiler hides the
// nearest of it).
TEST_F(LooksTest, FromEveryDriversEyeTheTrackAheadShowsThroughGlassOnly) {
    for (const auto* t : SO::Catalogue::Current().trains.AllTrains) {
        GameObject* train = Instantiate(*t->Prefab);
        Transform* lead = train->transform()->GetChild(0);
        const Vector3 marker = lead->Find("Cab")->Find(CabLayout::kEyeMarker)->position();
        const Vector3 eye = {t->CabinPosX, t->CabinPosY, marker.z};
        for (float ahead : {150.0f, 400.0f}) {
            const Vector3 track = {0, 0.2f, marker.z - ahead};
            EXPECT_EQ(Blocker(lead->gameObject(), eye, track), "") << t->name << ": track " << ahead << " ahead";
        }
        Destroy(train);
    }
    h.Step();
}

// The high-speed unit's driving car ends in a nose: its paint narrows and lowers to the front,
// and its windscreen leans back, its lower edge well ahead of its upper one.
TEST_F(LooksTest, TheHighSpeedUnitHasAStreamlinedNoseAndARakedWindscreen) {
    const Template* tpl = h.rt().assets().templates.Find("train_high_speed");
    ASSERT_NE(tpl, nullptr);
    GameObject* train = Instantiate(*tpl);
    Transform* lead = train->transform()->GetChild(0);
    const float front = -lead->GetComponent<CarMoveManager>()->carriageLength * 0.5f;
    const Mesh* body = lead->Find("Body")->GetComponent<Renderer>()->mesh.get();
    float tipWidth = 0, tipTop = 0, top = 0;
    for (const Vector3& v : body->vertices) {
        top = std::max(top, v.y);
        if (v.z > front + 0.5f) continue;
        tipWidth = std::max(tipWidth, 2 * std::fabs(v.x));
        tipTop = std::max(tipTop, v.y);
    }
    EXPECT_LT(tipWidth, 1.2f) << "the nose's tip is narrow";
    EXPECT_LT(tipTop, top * 0.3f) << "the nose's tip is low";
    Renderer* glass = nullptr;
    for (auto* r : lead->gameObject()->GetComponentsInChildren<Renderer>())
        if (r->sharedMaterial() && r->sharedMaterial()->name() == "train_glass") glass = r;
    ASSERT_NE(glass, nullptr);
    float lowZ = 0, highZ = 0, lowY = 1e9f, highY = -1e9f;
    for (const Vector3& v : glass->mesh->vertices) {
        if (v.y < lowY) lowY = v.y, lowZ = v.z;
        if (v.y > highY) highY = v.y, highZ = v.z;
    }
    EXPECT_GT(highZ - lowZ, 1.0f) << "the windscreen is raked";
    Destroy(train);
    h.Step();
}

// The subway reads as a place: the station's tiled walls, its paving, the tunnel's lining and
// the track bed each wear a texture of their own (patterned, not one colour) that repeats along
// the wall instead of stretching one copy over its length.
TEST_F(LooksTest, TheSubwaysWallsPlatformTunnelAndTrackBedAreTexturedAtTheirOwnScale) {
    GameObject* location = Instantiate(*h.rt().assets().templates.Find(content::subway::LocationTemplateName(0)));
    std::vector<const Texture*> textures;
    for (const char* part : {"HallWallLeft", "PlatformLeft", "TunnelWallLeft", "TrackBed"}) {
        Transform* t = nullptr;
        for (auto* tr : location->GetComponentsInChildren<Transform>())
            if (tr->gameObject()->name() == part) t = tr;
        ASSERT_NE(t, nullptr) << part;
        auto* r = t->GetComponent<Renderer>();
        const Texture* texture = r->sharedMaterial()->mainTexture();
        ASSERT_NE(texture, nullptr) << part << " is a flat colour";
        const auto& px = texture->pixels();
        double sum = 0, sq = 0;
        for (size_t i = 0; i < px.size(); i += 4) sum += px[i + 1], sq += static_cast<double>(px[i + 1]) * px[i + 1];
        const double n = static_cast<double>(px.size() / 4), mean = sum / n;
        EXPECT_GT(std::sqrt(sq / n - mean * mean), 6.0) << part << ": the texture has no pattern";
        textures.push_back(texture);
        float lo = 1e9f, hi = -1e9f;
        for (const Vector2& uv : r->mesh->uv) lo = std::min({lo, uv.x, uv.y}), hi = std::max({hi, uv.x, uv.y});
        EXPECT_GT(hi - lo, 20.0f) << part << ": one copy of the texture stretched along its length";
    }
    for (size_t i = 0; i < textures.size(); ++i)
        for (size_t j = i + 1; j < textures.size(); ++j)
            EXPECT_NE(textures[i]->pixels(), textures[j]->pixels()) << "parts " << i << " and " << j << " look alike";
    Destroy(location);
    h.Step();
}

// A station's name board faces the track it stands beside, so it reads from the train.
TEST_F(LooksTest, StationNameBoardsReadFromTheTrack) {
    for (const char* name : {"chunk_station", "chunk_start_station"}) {
        GameObject* chunk = Instantiate(*h.rt().assets().templates.Find(name));
        Transform* board = chunk->transform()->Find("NameBoard");
        ASSERT_NE(board, nullptr) << name;
        const float side = board->position().x < 0 ? -1.0f : 1.0f;
        EXPECT_GT(board->forward().x * side, 0.9f) << name << ": the text faces away from the track, so reads from it";
        Destroy(chunk);
    }
    h.Step();
}

}  // namespace
