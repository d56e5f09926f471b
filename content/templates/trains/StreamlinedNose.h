#pragma once

namespace content {

class MeshKit;

// How far a high-speed unit's nose reaches ahead of its cab's front.
inline constexpr float kNoseLength = 6.2f;

// A high-speed unit's streamlined nose, lofted from the body's full section at the cab's front
// (z = cabFrontZ, in the body's axes) forward to a low, narrow tip kNoseLength ahead: its paint in
// the livery's rows (glass = false), or its raked windscreen (glass = true).
void NoseParts(MeshKit& kit, float carWidth, float bodyHeight, float roofRise, float cabFrontZ, bool glass);

}  // namespace content
