/*
 * Builds the lit shader variants on demand and keeps them by index. Init must succeed before the
 * first Get, because slot 0 is what Get falls back to.
 */
#include "engine/render/gl/LitPrograms.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::gl {

bool LitPrograms::Init(std::string* error) {
    auto plain = std::make_unique<GlProgram>();
    if (!plain->Build(kLitVertex, LitFragmentSource(0, false, false).c_str(), error)) return false;
    _programs[0] = std::move(plain);
    return true;
}

GlProgram& LitPrograms::Get(LitVariant v, int* slot) {
    // Keeps the index inside the arrays: mode 2 with lamps and volumes gives (2 * 2 + 1) * 2 + 1 =
    // 11, the last of 12.
    v.shadowMode = std::clamp(v.shadowMode, 0, 2);
    const int i = v.Index();
    if (slot) *slot = i;
    if (_programs[i]) return *_programs[i];
    if (!_failed[i]) {
        auto program = std::make_unique<GlProgram>();
        std::string why;
        if (program->Build(kLitVertex, LitFragmentSource(v.shadowMode, v.lamps, v.volumes).c_str(), &why)) {
            _programs[i] = std::move(program);
            return *_programs[i];
        }
        _failed[i] = true;
        Log::Error("Lit shader variant " + std::to_string(i) + " failed to build; drawing without it: " + why);
    }
    if (slot) *slot = 0;
    return *_programs[0];
}

}  // namespace engine::gl
