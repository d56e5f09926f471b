/*
 * Holds property overrides in one map per value type, with arrays kept apart from single values.
 * Both array setters go through SetArray, which lets the first array decide the length and later
 * ones only overwrite elements. Getters fall back to a default without adding an entry, so reading
 * never makes an empty block count as filled.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

// The template is private and its callers are the two setters below, so its definition can stay in
// this source file.
template <class T>
void MaterialPropertyBlock::SetArray(std::map<int, std::vector<T>>& arrays, int id, const std::vector<T>& values) {
    auto it = arrays.find(id);
    if (it == arrays.end()) {
        // An empty first array would fix the length at zero for good; the engine refuses it too.
        if (values.empty()) {
            Log::Warning("Ignoring an empty array set into a material property block");
            return;
        }
        arrays.emplace(id, values);
        return;
    }
    auto& dst = it->second;
    // Copies the shorter of the two lengths. With 4 stored, 6 new values write the first 4, and 2
    // new values replace elements 0 and 1 while 2 and 3 stay. An empty array changes nothing here
    // and logs nothing.
    std::copy_n(values.begin(), std::min(values.size(), dst.size()), dst.begin());
}

void MaterialPropertyBlock::SetVectorArray(int id, const std::vector<Vector4>& values) {
    SetArray(_vectorArrays, id, values);
}
void MaterialPropertyBlock::SetMatrixArray(int id, const std::vector<Matrix4x4>& values) {
    SetArray(_matrixArrays, id, values);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}
Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::black() : it->second;
}
int MaterialPropertyBlock::GetInt(int id) const {
    auto it = _ints.find(id);
    return it == _ints.end() ? 0 : it->second;
}
// Returns a copy, so editing the result doesn't alter the block; it has to be set again.
std::vector<Vector4> MaterialPropertyBlock::GetVectorArray(int id) const {
    auto it = _vectorArrays.find(id);
    return it == _vectorArrays.end() ? std::vector<Vector4>{} : it->second;
}
std::vector<Matrix4x4> MaterialPropertyBlock::GetMatrixArray(int id) const {
    auto it = _matrixArrays.find(id);
    return it == _matrixArrays.end() ? std::vector<Matrix4x4>{} : it->second;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }

// Dropping the arrays also frees their lengths, so the next array under an id may be of another
// size.
void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
    _ints.clear();
    _vectorArrays.clear();
    _matrixArrays.clear();
}

bool MaterialPropertyBlock::isEmpty() const {
    return _floats.empty() && _colors.empty() && _ints.empty() && _vectorArrays.empty() && _matrixArrays.empty();
}

}  // namespace engine
