/*
 * Turns a CarModel into the meshes and objects of a railway car. LookOf settles the kind of car,
 * builder functions add its shapes to a MeshKit, and Cached keeps each finished mesh so that cars
 * of the same shape share it. AddBody hangs the painted shell under a car and AddTrim the windows,
 * dark details, cab interior and load. The builders work in one space: the front lies towards -z,
 * the car's middle is at z 0 and y counts from the body's underside. CabFrontZ, DoorwayZ and
 * CabSeatZ give the reference points that keep shell, glass, lining and doors aligned.
 */
#include "content/templates/trains/CarBodies.h"

#include <cmath>
#include <map>
#include <vector>

#include "content/templates/Looks.h"
#include "content/templates/MeshKit.h"
#include "content/templates/trains/RailVehicle.h"
#include "content/templates/trains/StreamlinedNose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/train/cab/CabLayout.h"

namespace content {

namespace {

using engine::Mesh;
using engine::Vector3;

// Body heights over the body's underside.
constexpr float kCoachHeight = 3.4f;
constexpr float kWagonHeight = 3.0f;
// The floor inside, over the body's underside (doors open from here).
constexpr float kFloor = 0.3f;
constexpr float kDoorWidth = 1.2f;
constexpr float kDoorHeight = 2.2f;
constexpr float kSkin = 0.012f;  // how far trim stands off the paint, so the two never fight

// Steam locomotive layout from its front: smokebox and boiler, then the cab,
// then the tender.
constexpr float kBoilerLength = 9.6f;
// The boiler and cab are placed from the front and the tender from the rear. Together they take
// 9.6 + 2.6 + 5.2 = 17.4 units, so a longer locomotive shows the surplus as a gap between cab and
// tender, while a shorter one makes them overlap.
constexpr float kSteamCabLength = 2.6f;
constexpr float kTenderLength = 5.2f;
constexpr float kBoilerRadius = 0.8f;
// With radius 0.8 the boiler spans y 0.5 to 2.1, so its underside rests on the running board.
constexpr float kBoilerAxis = 1.3f;

// Cached meshes are the same in every runtime: one cache serves the process
// (one main thread).
using Cache = std::map<std::string, std::shared_ptr<const Mesh>>;

// The part's mesh for cars of this shape, built by build on first use.
std::shared_ptr<const Mesh> Cached(const CarModel& m, const char* part, void (*build)(MeshKit&, const CarModel&)) {
    static Cache cache;
    // The key must hold whatever a builder reads from the model, or two different cars would share
    // one mesh. For the doors it is enough to know whether there are any. The part name stands in
    // for the build function, so each builder needs a name of its own.
    const std::string key = std::string(part) + "/" + std::to_string(static_cast<int>(LookOf(m))) + "/" +
                            std::to_string(m.length) + "/" + std::to_string(m.width) + (m.isLocomotive ? "/cab" : "") +
                            (m.doors != DoorFamily::None ? "/d" : "");
    // Creates an empty entry on first use; the reference stays valid because a map does not move
    // its elements.
    auto& mesh = cache[key];
    if (!mesh) {
        MeshKit kit;
        build(kit, m);
        mesh = kit.Build();
    }
    return mesh;
}

bool IsUnit(CarLook l) { return l == CarLook::ElectricUnit || l == CarLook::DieselUnit || l == CarLook::HighSpeedUnit; }
bool HasPantograph(CarLook l) {
    return l == CarLook::ElectricLoco || l == CarLook::ElectricUnit || l == CarLook::HighSpeedUnit;
}
bool IsWagon(CarLook l) {
    return l == CarLook::BoxWagon || l == CarLook::TankWagon || l == CarLook::HopperWagon || l == CarLook::FlatWagon;
}

// The arch is counted within the body height, so the straight side wall is the height minus this:
// 3.4 - 0.5 = 2.9 for a coach, 3.4 - 0.3 = 3.1 for an electric locomotive.
float RoofRise(CarLook l) { return l == CarLook::Coach || IsUnit(l) ? 0.5f : 0.3f; }

// The centres along the car of its doorways (the carriage fittings hang the
// leaves there).
std::vector<float> DoorCentres(const CarModel& m) {
    // No doors means an empty list, so the door outlines are skipped and no window has to make
    // way.
    if (m.doors == DoorFamily::None) return {};
    return {DoorwayZ(m, -1), DoorwayZ(m, 1)};
}

// A driving end: the body's end with a hole for the windscreen, closed around
// it.
void CabEnd(MeshKit& kit, const Profile& section, float z, float halfWidth, Uv uv = Paint(kBodyRow)) {
    // The windscreen limits are given over the rails, so the underside's height is taken off to
    // bring them into body space. The end is then drawn in four pieces: below the hole, above it,
    // and the strips left and right of it.
    const float lo = kWindscreenLow - kBodyBottom, hi = kWindscreenHigh - kBodyBottom;
    kit.Cap(Clip(section, 1, lo, false), z, true, uv);
    kit.Cap(Clip(section, 1, hi, true), z, true, uv);
    const Profile band = Clip(Clip(section, 1, lo, true), 1, hi, false);
    const float hw = halfWidth - kWindscreenInset;
    kit.Cap(Clip(band, 0, -hw, false), z, true, uv);
    kit.Cap(Clip(band, 0, hw, true), z, true, uv);
}

// A painted shell from z0 to z1 with its roof in the roof colour. A driving
// front leaves the windscreen open.
void Hull(MeshKit& kit, const Profile& p, float wall, float z0, float z1, bool cabFront) {
    // A driving front passes false for the front cap; a full cap there would cover the opening
    // that CabEnd leaves.
    kit.Extrude(p, z0, z1, Paint(kBodyRow), Paint(kRoofRow), wall, !cabFront, true);
    // The half width comes from the profile's first two points, so a profile passed in must begin
    // with its bottom left and bottom right corners.
    if (cabFront) CabEnd(kit, p, z0, (p[1].x - p[0].x) * 0.5f);
}

// A box-shaped car body: the hull, a stripe along the sides and across the
// ends, and the underframe between the bogies.
void Shell(MeshKit& kit, float width, float height, float rise, float z0, float z1, bool cabFront) {
    Hull(kit, ArchedProfile(width, height, rise), height - rise, z0, z1, cabFront);
    const float hw = width * 0.5f + kSkin, len = z1 - z0, mid = (z0 + z1) * 0.5f;
    for (float s : {-1.0f, 1.0f}) kit.Box({s * hw, 0.7f, mid}, {0.02f, 0.28f, len - 0.1f}, Paint(kStripeRow));
    kit.Box({0, 0.7f, z0 - kSkin}, {width - 0.1f, 0.28f, 0.02f}, Paint(kStripeRow));
    kit.Box({0, 0.7f, z1 + kSkin}, {width - 0.1f, 0.28f, 0.02f}, Paint(kStripeRow));
    // Leaves 4.2 units free at either end for the bogies: a 20-unit body gets an underframe of
    // 11.6. Short bodies keep at least 1 unit, so the length never turns negative.
    kit.Box({0, -0.2f, mid}, {width - 0.6f, 0.4f, std::max(len - 8.4f, 1.0f)}, Paint(kUnderRow));
}

// For an 18-unit locomotive the front is at -9: the boiler ends at 0.6, the cab runs from there to
// 3.2 and the tender from 3.8 to 9.
void Steam(MeshKit& kit, const CarModel& m) {
    const float front = -m.length * 0.5f, w = m.width;
    kit.Box({0, 0.2f, 0}, {w - 0.5f, 0.4f, m.length - 0.4f},
            Paint(kUnderRow));  // frame
    kit.Box({0, 0.5f, front + kBoilerLength * 0.5f}, {w, 0.08f, kBoilerLength},
            Paint(kStripeRow));  // running board
    kit.Cylinder({0, kBoilerAxis, front + 1.0f + (kBoilerLength - 1.0f) * 0.5f}, kBoilerRadius, kBoilerLength - 1.0f, 2,
                 Paint(kBodyRow), 16);
    // Starts at the very front and is 2 units long, overlapping the first unit of the boiler. Its
    // radius is 0.05 larger, so the dark surface lies outside the paint.
    kit.Cylinder({0, kBoilerAxis, front + 1.0f}, kBoilerRadius + 0.05f, 2.0f, 2, Paint(kUnderRow), 16);  // smokebox
    kit.Cylinder({0, kBoilerAxis + kBoilerRadius + 0.35f, front + 1.2f}, 0.28f, 0.9f, 1, Paint(kUnderRow));
    kit.Cylinder({0, kBoilerAxis + kBoilerRadius + 0.15f, front + 5.0f}, 0.42f, 0.5f, 1, Paint(kBodyRow));  // dome
    kit.Cylinder({0, kBoilerAxis + kBoilerRadius + 0.1f, front + 7.0f}, 0.3f, 0.4f, 1, Paint(kStripeRow));
    // The cab, open at the front over the boiler so the driver looks along it.
    const float c0 = front + kBoilerLength, c1 = c0 + kSteamCabLength;
    // The cab starts where the boiler ends, the same point that CabFrontZ returns for this look;
    // the lining and the glass are placed by that function, so the two must move together.
    Hull(kit, ArchedProfile(w, 3.1f, 0.3f), 2.8f, c0, c1, true);
    // The tender: a lower box with coal heaped on top.
    const float t1 = m.length * 0.5f, t0 = t1 - kTenderLength;
    kit.BevelBox({0, 1.15f, (t0 + t1) * 0.5f}, {w - 0.2f, 2.3f, kTenderLength}, 0.15f, Paint(kBodyRow));
    // Sinks 0.1 into the tender's top at 2.3, and sits 0.6 forward of its middle, which leaves a
    // bare 1.4 units at the rear.
    kit.Box({0, 2.35f, (t0 + t1) * 0.5f - 0.6f}, {w - 0.6f, 0.3f, kTenderLength - 1.6f}, Paint(kUnderRow));
}

// The cab takes the first 3.6 units and a lower, narrower hood fills the rest but for 0.4 at the
// rear. At 14 units long, the cab spans -7 to -3.4 and the hood -3.4 to 6.6.
void Shunter(MeshKit& kit, const CarModel& m) {
    const float front = -m.length * 0.5f, cabLength = 3.6f;
    Hull(kit, ArchedProfile(m.width, kCoachHeight, 0.25f), kCoachHeight - 0.25f, front, front + cabLength, true);
    const float hoodLength = m.length - cabLength - 0.4f;
    kit.BevelBox({0, 1.1f, front + cabLength + hoodLength * 0.5f}, {m.width - 0.9f, 2.2f, hoodLength}, 0.25f,
                 Paint(kBodyRow));
    kit.Box({0, 0.2f, 0}, {m.width, 0.4f, m.length - 0.2f},
            Paint(kStripeRow));  // running board
    kit.Box({0, -0.2f, 0}, {m.width - 0.6f, 0.4f, m.length - 1.2f}, Paint(kUnderRow));
}

void Wagon(MeshKit& kit, const CarModel& m, CarLook look) {
    const float L = m.length, w = m.width;
    kit.Box({0, 0.15f, 0}, {w - 0.2f, 0.3f, L - 0.4f}, Paint(kUnderRow));
    switch (look) {
        case CarLook::TankWagon:
            // Centre height 1.6 with radius 1.3 puts the tank's lowest point at 0.3, on top of the
            // frame.
            kit.Cylinder({0, 0.3f + 1.3f, 0}, 1.3f, L - 1.6f, 2, Paint(kBodyRow), 16);
            kit.Cylinder({0, 2.95f, 0}, 0.45f, 0.4f, 1, Paint(kBodyRow));
            kit.Box({0, 1.0f, 0}, {w - 0.1f, 0.12f, L - 1.8f}, Paint(kStripeRow));
            break;
        case CarLook::HopperWagon: {
            const float hw = w * 0.5f;
            // The sides slope inwards below y 1.3: a wagon 3 units wide narrows from 1.5 either
            // side of the middle to 0.6 at the bottom. The points begin with the bottom corners
            // and go round once.
            const Profile hopper{{-hw + 0.9f, 0.3f}, {hw - 0.9f, 0.3f},   {hw, 1.3f},
                                 {hw, kWagonHeight}, {-hw, kWagonHeight}, {-hw, 1.3f}};
            kit.Extrude(hopper, -L * 0.5f + 0.3f, L * 0.5f - 0.3f, Paint(kBodyRow));
            kit.Box({0, 2.0f, 0}, {w + 0.04f, 0.18f, L - 0.7f}, Paint(kStripeRow));
            break;
        }
        case CarLook::FlatWagon:
            kit.Box({0, 0.45f, 0}, {w, 0.3f, L - 0.2f}, Paint(kBodyRow));
            break;
        // PaintParts sends only wagon looks here, so this branch is the box wagon: a closed hull
        // without a cab opening.
        default: {
            Hull(kit, ArchedProfile(w, kWagonHeight, 0.25f), kWagonHeight - 0.25f, -L * 0.5f + 0.2f, L * 0.5f - 0.2f,
                 false);
            break;
        }
    }
}

// Dark trim: door outlines, grilles, couplers, buffers, roof gear, ribs.
void DoorOutline(MeshKit& kit, float x, float z) {
    // The posts are centred 0.06 outside the opening's edge, at 0.66 from its middle, and stand
    // from the floor at 0.3 to 2.5. There is no bar along the floor.
    const float t = 0.06f, y0 = kFloor, y1 = kFloor + kDoorHeight, hw = kDoorWidth * 0.5f + t;
    kit.Box({x, (y0 + y1) * 0.5f, z - hw}, {0.03f, kDoorHeight, t}, {});
    kit.Box({x, (y0 + y1) * 0.5f, z + hw}, {0.03f, kDoorHeight, t}, {});
    kit.Box({x, y1 + t * 0.5f, z}, {0.03f, t, kDoorWidth + 2 * t}, {});
}

void Pantograph(MeshKit& kit, float roof, float z) {
    kit.Box({0, roof + 0.1f, z}, {1.4f, 0.12f, 1.6f}, {});
    for (float x : {-0.6f, 0.6f}) kit.Cylinder({x, roof + 0.05f, z + 0.6f}, 0.08f, 0.2f, 1, {}, 8);
    const Vector3 hinge(0, roof + 0.25f, z + 0.7f), knee(0, roof + 1.0f, z - 0.5f), head(0, roof + 1.6f, z + 0.3f);
    // The two lower arms lean together towards the knee, from 0.35 off the centre line to 0.14,
    // and a single upper arm carries on to the head.
    for (float x : {-0.35f, 0.35f}) kit.Beam(hinge + Vector3(x, 0, 0), knee + Vector3(x * 0.4f, 0, 0), 0.06f);
    kit.Beam(knee, head, 0.05f);
    kit.Box({0, head.y + 0.03f, head.z}, {1.8f, 0.05f, 0.22f}, {});
}

void Grille(MeshKit& kit, float x, float z0, float z1, float y0, float y1) {
    // The small allowance keeps the top slat when repeated adding of 0.12 lands a hair above y1.
    // The shunter's grille, from 0.6 to 1.8, is exactly ten steps and so relies on it for its
    // eleventh slat.
    for (float y = y0; y <= y1 + 0.001f; y += 0.12f) kit.Box({x, y, (z0 + z1) * 0.5f}, {0.03f, 0.05f, z1 - z0}, {});
    kit.Box({x, (y0 + y1) * 0.5f, z0}, {0.04f, y1 - y0 + 0.1f, 0.06f}, {});
    kit.Box({x, (y0 + y1) * 0.5f, z1}, {0.04f, y1 - y0 + 0.1f, 0.06f}, {});
}

// The coupler goes on both ends whatever the look; only the buffers are optional, and DetailParts
// leaves them off coaches and units.
void EndGear(MeshKit& kit, const CarModel& m, bool buffers) {
    for (float s : {-1.0f, 1.0f}) {
        const float z = s * (m.length * 0.5f + 0.15f);
        kit.Box({0, -0.15f, z}, {0.35f, 0.3f, 0.5f}, {});  // coupler head
        if (!buffers) continue;
        for (float x : {-0.9f, 0.9f}) kit.Cylinder({x, 0.0f, z}, 0.2f, 0.45f, 2, {}, 10);
    }
}

void DetailParts(MeshKit& kit, const CarModel& m) {
    const CarLook look = LookOf(m);
    const float hw = m.width * 0.5f + kSkin, L = m.length;
    EndGear(kit, m, !IsUnit(look) && look != CarLook::Coach);
    for (float z : DoorCentres(m))
        for (float s : {-1.0f, 1.0f}) DoorOutline(kit, s * hw, z);
    if (look == CarLook::Coach || IsUnit(look)) {
        // Gangways between the cars, and on a unit's rear only.
        kit.Box({0, 1.3f, L * 0.5f + 0.12f}, {1.2f, 2.3f, 0.25f}, {});
        // A locomotive's front is the driving end with its windscreen, so a gangway goes there
        // only on cars without a cab.
        if (!m.isLocomotive) kit.Box({0, 1.3f, -L * 0.5f - 0.12f}, {1.2f, 2.3f, 0.25f}, {});
    }
    const float roof = kCoachHeight;
    if (HasPantograph(look)) Pantograph(kit, roof, IsUnit(look) ? L * 0.25f : L * 0.2f);
    if (look == CarLook::ElectricLoco) {
        // On a 20-unit locomotive this runs from z -4 to 2 and ends ahead of the pantograph's
        // base, which starts at 3.2.
        kit.Box({0, roof + 0.12f, -L * 0.05f}, {1.0f, 0.2f, L * 0.3f}, {});  // roof conductors
        for (float s : {-1.0f, 1.0f}) Grille(kit, s * hw, -L * 0.15f, L * 0.1f, 1.6f, 2.4f);
    }
    if (look == CarLook::DieselLoco || look == CarLook::DieselUnit) {
        for (float z : {-0.6f, 0.6f}) kit.Cylinder({0.3f, roof + 0.2f, z}, 0.14f, 0.5f, 1, {}, 10);  // exhausts
        kit.Cylinder({0, roof + 0.05f, L * 0.25f}, 0.7f, 0.15f, 1, {},
                     16);  // radiator fan
        for (float s : {-1.0f, 1.0f}) Grille(kit, s * hw, L * 0.15f, L * 0.4f, 1.2f, 2.6f);
    }
    if (look == CarLook::Shunter) {
        kit.Cylinder({0, 2.45f, -L * 0.5f + 5.0f}, 0.14f, 0.5f, 1, {}, 10);
        // The hood is 0.9 narrower than the car, so its sides lie 0.45 in from the car's; 0.44
        // puts the grille just outside them.
        for (float s : {-1.0f, 1.0f}) Grille(kit, s * (m.width * 0.5f - 0.44f), L * 0.2f, L * 0.45f, 0.6f, 1.8f);
    }
    if (look == CarLook::SteamLoco) {
        const float front = -L * 0.5f;
        kit.Box({0, 0.9f, front - 0.05f}, {m.width - 0.6f, 0.5f, 0.15f}, {});  // buffer beam
        for (float s : {-1.0f, 1.0f}) {
            kit.Beam({s * (hw + 0.05f), -0.45f, -L * 0.5f + 2.5f}, {s * (hw + 0.05f), -0.45f, -L * 0.5f + 7.5f}, 0.1f);
            kit.Cylinder({s * 1.1f, 0.7f, front + 1.6f}, 0.35f, 1.4f, 2, {},
                         12);  // cylinders
        }
    }
    if (look == CarLook::BoxWagon)
        for (float s : {-1.0f, 1.0f}) {
            DoorOutline(kit, s * hw, 0);
            for (float z = -L * 0.5f + 1.0f; z < L * 0.5f - 0.5f; z += 1.6f)
                kit.Box({s * (hw + 0.01f), kWagonHeight * 0.45f, z}, {0.04f, kWagonHeight * 0.85f, 0.08f}, {});
        }
    if (look == CarLook::TankWagon) kit.Box({0, 0.4f, 0}, {m.width + 0.1f, 0.06f, L - 1.0f}, {});  // walkways
    if (look == CarLook::FlatWagon)
        for (float z = -L * 0.5f + 1.0f; z < L * 0.5f; z += 2.4f)
            for (float s : {-1.0f, 1.0f}) kit.Box({s * (m.width * 0.5f - 0.05f), 0.9f, z}, {0.08f, 0.6f, 0.08f}, {});
}

// Windows: side panes between the doors, cab side windows, the back cab's
// windscreen.
void WindowParts(MeshKit& kit, const CarModel& m) {
    const CarLook look = LookOf(m);
    const float hw = m.width * 0.5f + kSkin, L = m.length;
    const float lo = kWindscreenLow - kBodyBottom, hi = kWindscreenHigh - kBodyBottom;
    auto pane = [&](float z, float length, float y0, float y1) {
        for (float s : {-1.0f, 1.0f}) kit.Box({s * hw, (y0 + y1) * 0.5f, z}, {0.02f, y1 - y0, length}, {});
    };
    const std::vector<float> doors = DoorCentres(m);
    auto clearOfDoors = [&](float z) {
        // Measures from the pane's centre to the doorway's centre, and drops the pane when they
        // are less than 1.2 apart.
        for (float d : doors)
            if (std::fabs(z - d) < kDoorWidth) return false;
        return true;
    };
    if (look == CarLook::Coach || IsUnit(look)) {
        // Behind a driving cab the row starts 3.4 units back, clear of the cab's own side window.
        // A 24-unit coach with doors at -10 and 10 starts at -10.8: the panes at -10.1 and 9.9
        // fall on the doors and are dropped, leaving nine from -8.1 to 7.9.
        const float start = m.isLocomotive ? CabFrontZ(m) + 3.4f : -L * 0.5f + 1.2f;
        for (float z = start + 0.7f; z < L * 0.5f - 1.0f; z += 2.0f)
            if (clearOfDoors(z)) pane(z, 1.4f, 1.2f, 2.2f);
    }
    if (m.isLocomotive && look != CarLook::SteamLoco) pane(CabFrontZ(m) + 1.2f, 0.9f, lo, hi - 0.15f);
    if (look == CarLook::ElectricLoco || look == CarLook::DieselLoco) {
        // The back cab: side windows and a closed windscreen.
        pane(L * 0.5f - 1.2f, 0.9f, lo, hi - 0.15f);
        // The rear end has no opening, so this windscreen is a thin dark panel on the outside of
        // the closed wall.
        kit.Box({0, (lo + hi) * 0.5f, L * 0.5f + kSkin}, {m.width - 2 * kWindscreenInset - 0.2f, hi - lo, 0.02f}, {});
    }
    // A steam cab lies behind the boiler, so its side window is centred on the cab's length and
    // uses its own heights.
    if (look == CarLook::SteamLoco) pane(-L * 0.5f + kBoilerLength + kSteamCabLength * 0.5f, 0.8f, 1.9f, 2.6f);
}

// Inside the driving cab: a grey lining over the walls, the ceiling and round
// the windscreen, from the front to just behind the driver's seat.
void LiningParts(MeshKit& kit, const CarModel& m) {
    const CarLook look = LookOf(m);
    const float front = CabFrontZ(m) + 0.04f, back = CabSeatZ(m) + 1.0f;
    // Stays 0.05 below the top of the straight side walls: a steam cab's are 2.8 high, a
    // coach-height body's 3.4 less the roof rise.
    const float height = look == CarLook::SteamLoco ? 2.75f : kCoachHeight - RoofRise(look) - 0.05f;
    const float hw = m.width * 0.5f - 0.05f;
    const Profile inner{{-hw, 0.05f}, {hw, 0.05f}, {hw, height}, {-hw, height}};
    // The lining is 0.05 narrower on each side than the hull. Adding that back gives CabEnd the
    // hull's half width, so the hole in the lining lines up with the one in the shell.
    CabEnd(kit, inner, front, hw + 0.05f, Uv::Tile(1));
    kit.Box({-hw, height * 0.5f, (front + back) * 0.5f}, {0.02f, height, back - front}, Uv::Tile(1));
    kit.Box({hw, height * 0.5f, (front + back) * 0.5f}, {0.02f, height, back - front}, Uv::Tile(1));
    kit.Box({0, height, (front + back) * 0.5f}, {2 * hw, 0.02f, back - front}, Uv::Tile(1));
    kit.Box({0, height * 0.5f, back}, {2 * hw, height, 0.02f}, Uv::Tile(1));
}

void GlassParts(MeshKit& kit, const CarModel& m) {
    const CarLook look = LookOf(m);
    // The streamlined front has its glazing in the nose, so NoseParts builds it. The last argument
    // selects the glass; PaintParts passes false to get the painted part from the same function.
    if (look == CarLook::HighSpeedUnit) return NoseParts(kit, m.width, kCoachHeight, RoofRise(look), CabFrontZ(m), true);
    // The pane lies 0.01 in front of the cab end and has the same inset and height limits as the
    // hole, so it fills the opening.
    const float z = CabFrontZ(m) - 0.01f;
    const float hw = m.width * 0.5f - kWindscreenInset;
    const Profile pane{{-hw, kWindscreenLow - kBodyBottom},
                       {hw, kWindscreenLow - kBodyBottom},
                       {hw, kWindscreenHigh - kBodyBottom},
                       {-hw, kWindscreenHigh - kBodyBottom}};
    kit.Cap(pane, z, true);
}

// A wagon's load: timber or a container on a flat wagon, coal in a hopper.
void LoadParts(MeshKit& kit, const CarModel& m) {
    // The load rests on the deck at y 0.6 and reaches 3.2. Looks other than the two tested here
    // add nothing, which gives an empty mesh that Part then skips.
    if (LookOf(m) == CarLook::FlatWagon) kit.Box({0, 1.9f, 0}, {m.width - 0.6f, 2.6f, m.length - 2.2f}, Uv::Tile(2));
    if (LookOf(m) == CarLook::HopperWagon)
        kit.Box({0, kWagonHeight - 0.15f, 0}, {m.width - 0.1f, 0.2f, m.length - 0.8f}, Uv::Tile(2));
}

engine::Renderer* Part(engine::Transform* parent, const char* name, std::shared_ptr<const Mesh> mesh,
                       const char* material) {
    // An empty mesh creates no object and returns null, so callers that want to change the
    // renderer must test the result first.
    if (!mesh || mesh->vertices.empty()) return nullptr;
    auto* go = engine::GameObject::Create(name, parent);
    return AddLook(go, std::move(mesh), material);
}

}  // namespace

// The z of the wall that holds the windscreen, not always the front of the car: the steam boiler
// and the streamlined nose lie ahead of it. Doors, seat, windows, lining and glass are measured
// from here.
float CabFrontZ(const CarModel& m) {
    switch (LookOf(m)) {
        case CarLook::SteamLoco:
            return -m.length * 0.5f + kBoilerLength;
        case CarLook::HighSpeedUnit:
            return -m.length * 0.5f + kNoseLength;
        default:
            return -m.length * 0.5f;
    }
}

float DoorwayZ(const CarModel& m, int end) {
    // A negative end means the front doorway. On a 24-unit coach the two are at -10 and 10; behind
    // a streamlined nose the front one moves back with the cab.
    return end < 0 ? CabFrontZ(m) + 2.0f : m.length * 0.5f - 2.0f;
}

float CabSeatZ(const CarModel& m) { return CabFrontZ(m) + CabLayout::ForCar(m.width).eyeBehindFront; }

CarLook LookOf(const CarModel& m) {
    // An explicit look wins over the flags. Otherwise a locomotive becomes an electric unit or
    // electric locomotive, and other cars become a coach if they have doors, else a box wagon, so
    // Auto is not passed on to the builders unresolved.
    if (m.look != CarLook::Auto) return m.look;
    if (m.isLocomotive) return m.multipleUnit ? CarLook::ElectricUnit : CarLook::ElectricLoco;
    return m.doors != DoorFamily::None ? CarLook::Coach : CarLook::BoxWagon;
}

namespace {
void PaintParts(MeshKit& kit, const CarModel& m) {
    const CarLook look = LookOf(m);
    if (look == CarLook::SteamLoco) {
        Steam(kit, m);
    } else if (look == CarLook::Shunter) {
        Shunter(kit, m);
    } else if (IsWagon(look)) {
        Wagon(kit, m, look);
    } else if (look == CarLook::HighSpeedUnit) {
        // The shell begins behind the nose, which NoseParts adds from the same z with the same
        // width, height and roof rise so that the two join.
        Shell(kit, m.width, kCoachHeight, RoofRise(look), CabFrontZ(m), m.length * 0.5f, true);
        NoseParts(kit, m.width, kCoachHeight, RoofRise(look), CabFrontZ(m), false);
    } else {
        // Only a locomotive gets the windscreen opening; a trailing car of a unit is closed at
        // both ends.
        Shell(kit, m.width, kCoachHeight, RoofRise(look), -m.length * 0.5f, m.length * 0.5f, m.isLocomotive);
    }
}
}  // namespace

std::shared_ptr<const Mesh> PaintMesh(const CarModel& m) { return Cached(m, "paint", PaintParts); }

engine::GameObject* AddBody(engine::Transform* parent, const CarModel& m, engine::Material* paint) {
    auto* body = engine::GameObject::Create("Body", parent);
    body->transform()->SetLocalPosition({0, kBodyBottom, 0});
    auto* r = body->AddComponent<engine::Renderer>();
    r->mesh = PaintMesh(m);
    // The mesh is shared between cars of one shape and the paint is set per car, so liveries can
    // differ without building another mesh.
    r->SetSharedMaterial(paint);
    return body;
}

void AddTrim(engine::Transform* car, const CarModel& m) {
    auto* trim = engine::GameObject::Create("Trim", car);
    // The same offset as the body's, since the trim's meshes are also measured from the underside;
    // a different value would shift the windows against the shell.
    trim->transform()->SetLocalPosition({0, kBodyBottom, 0});
    Part(trim->transform(), "Windows", Cached(m, "windows", WindowParts), "train_window");
    if (auto* r = Part(trim->transform(), "Details", Cached(m, "detail", DetailParts), "train_detail"))
        r->castShadows = false;
    // The traffic flag is checked here and not inside the builders, which is why the cache key can
    // do without it.
    if (m.isLocomotive && !m.traffic) {
        if (auto* r = Part(trim->transform(), "Windscreen", Cached(m, "glass", GlassParts), "train_glass"))
            r->castShadows = false;
        if (auto* r = Part(trim->transform(), "CabLining", Cached(m, "lining", LiningParts), "train_cab_lining"))
            r->castShadows = false;
    }
    // Called for every look: a car that carries no load has an empty mesh, so no object is made
    // and the material name goes unused.
    Part(trim->transform(), "Load", Cached(m, "load", LoadParts),
         LookOf(m) == CarLook::HopperWagon ? "train_coal" : "train_load");
}

std::shared_ptr<const Mesh> BogieFrameMesh(float width) {
    static std::map<float, std::shared_ptr<const Mesh>> cache;
    // Keyed by the exact width, so each distinct value gets its own entry and later cars with that
    // width reuse the mesh.
    auto& mesh = cache[width];
    if (mesh) return mesh;
    MeshKit kit;
    const float side = 0.9f;
    for (float s : {-1.0f, 1.0f}) {
        kit.BevelBox({s * side, 0.0f, 0}, {0.16f, 0.4f, 3.2f}, 0.08f);
        for (float z : {-1.25f, 1.25f}) kit.Box({s * (side + 0.12f), -0.05f, z}, {0.12f, 0.3f, 0.35f});  // axle boxes
        for (float z : {-0.45f, 0.45f}) kit.Cylinder({s * side, 0.3f, z}, 0.12f, 0.3f, 1, {}, 8);        // springs
    }
    // The one part that depends on the width: a 2.5-unit car gets a bolster of 2.1, and from 2.6
    // upwards it stays at 2.2.
    kit.Box({0, 0.1f, 0}, {std::min(width - 0.4f, 2.2f), 0.25f, 0.5f});  // bolster
    mesh = kit.Build();
    return mesh;
}

}  // namespace content
