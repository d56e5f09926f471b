#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// What of the lighting one draw needs.
struct LitVariant {
    int shadowMode = 0;  // 0 none, 1 hard, 2 soft
    bool lamps = false;
    bool volumes = false;
    int Index() const { return (shadowMode * 2 + (lamps ? 1 : 0)) * 2 + (volumes ? 1 : 0); }
};

// The lit surface shader, built once per variant the first time a draw asks for it.
class LitPrograms {
public:
    static constexpr int kCount = 12;
    // Builds the plainest variant, so a shader that does not compile fails at start.
    bool Init(std::string* error);
    // The variant, or the plain one when the variant fails to build (logged once); slot is
    // the index of the one returned.
    GlProgram& Get(LitVariant v, int* slot = nullptr);

private:
    std::array<std::unique_ptr<GlProgram>, kCount> _programs;
    std::array<bool, kCount> _failed{};
};

}  // namespace engine::gl
