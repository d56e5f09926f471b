#include "content/templates/trains/StreamlinedNose.h"

#include <iterator>
#include <vector>

#include "content/templates/MeshKit.h"
#include "content/templates/trains/CarBodies.h"

namespace content {

namespace {

// Each section's distance ahead of the cab, width (of the car's), height, roof rise and the height
// up to which its sides are painted; the first is the body's own section. The roof sweeps down over
// the cab's front, then the raked windscreen (glass above the painted line) runs down to the nose;
// its lower edge stays under the sight line from the lowest eye through the cab's windscreen
// opening, and the nose beyond falls away faster than that line, so the driver sees the track over it.
struct NoseSection {
    float ahead, width, height, rise, paintedUpTo;
};
constexpr NoseSection kAfterCab[] = {
    {0.5f, 0.985f, kWindscreenHigh - kBodyBottom, 0.4f, 1.42f},
    {1.8f, 0.92f, 1.34f, 0.06f, 1.24f},
    {3.3f, 0.81f, 1.12f, 0.25f, 0.55f},
    {4.6f, 0.66f, 0.92f, 0.3f, 0.45f},
    {5.5f, 0.47f, 0.72f, 0.3f, 0.35f},
    {kNoseLength, 0.25f, 0.5f, 0.2f, 0.2f},
};
constexpr size_t kWindscreenSegment = 1;

// An arched profile with a corner on each side where the paint meets the glass.
Profile NoseProfile(const NoseSection& s, float carWidth) {
    const Profile arch = ArchedProfile(s.width * carWidth, s.height, s.rise);
    Profile p{arch[0], arch[1], {arch[1].x, s.paintedUpTo}};
    p.insert(p.end(), arch.begin() + 2, arch.end());
    p.push_back({arch[0].x, s.paintedUpTo});
    return p;
}

}  // namespace

// The upper faces of the windscreen's segment are the glass; the tip's last segment and its end
// take the stripe's colour.
void NoseParts(MeshKit& kit, float carWidth, float bodyHeight, float roofRise, float cabFrontZ, bool glass) {
    std::vector<NoseSection> nose{{0, 1, bodyHeight, roofRise, kWindscreenLow - kBodyBottom}};
    nose.insert(nose.end(), std::begin(kAfterCab), std::end(kAfterCab));
    std::vector<Profile> sections;
    std::vector<float> zs;
    for (const NoseSection& s : nose) {
        sections.push_back(NoseProfile(s, carWidth));
        zs.push_back(cabFrontZ - s.ahead);
    }
    const size_t edges = sections.front().size(), tip = nose.size() - 2;
    // Edges 0 (underside), 1 and the last (the sides below the painted line) are paint.
    auto isGlass = [edges](size_t segment, size_t edge) {
        return segment == kWindscreenSegment && edge >= 2 && edge + 1 < edges;
    };
    if (glass) {
        kit.Loft(sections, zs, {}, isGlass);
        return;
    }
    kit.Loft(sections, zs, Paint(kBodyRow), [&](size_t s, size_t e) { return s != tip && !isGlass(s, e); });
    const std::vector<Profile> end(sections.end() - 2, sections.end());
    const std::vector<float> endZ(zs.end() - 2, zs.end());
    kit.Loft(end, endZ, Paint(kStripeRow), [](size_t, size_t) { return true; }, true);
}

}  // namespace content
