/*
 * Stores material properties in one map per value type, keyed by shader property id, and blends
 * two such sets. The overloads taking a name turn it into an id and call the id versions, as do
 * the main colour and texture shortcuts with ids looked up once. Reading an absent property gives
 * a default and adds nothing to the maps.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {

namespace {
// Looked up during static initialisation, so PropertyToID has to work before main runs.
const int kColorId = Shader::PropertyToID("_Color");
const int kMainTexId = Shader::PropertyToID("_MainTex");

// Writes the union of both maps' ids into out. An id in both goes through mix; a one-sided one
// keeps its full value at every t, so a property only b has shows b's value even at t 0.
template <class V, class F>
void Blend(std::map<int, V>& out, const std::map<int, V>& a, const std::map<int, V>& b, F mix) {
    // A property only one side sets is taken from that side: fading it towards a default the
    // other sky never asked for would be a visible jump in colour, not a blend.
    for (const auto& [id, va] : a) {
        auto it = b.find(id);
        out[id] = it == b.end() ? va : mix(va, it->second);
    }
    for (const auto& [id, vb] : b)
        if (!a.count(id)) out[id] = vb;
}
}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) { return std::make_shared<Material>(std::move(name)); }

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    // The copy constructor copies the property maps, so later writes to either material leave the
    // other alone. Texture pointers are copied as pointers, so both refer to the same textures.
    auto copy = std::make_shared<Material>(source);
    copy->_name = source._name + " (Instance)";
    return copy;
}

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::black() : it->second;
}
float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}
Vector4 Material::GetVector(int id) const {
    auto it = _vectors.find(id);
    return it == _vectors.end() ? Vector4() : it->second;
}
Texture* Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second;
}

void Material::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetTexture(std::string_view name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
Texture* Material::GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

// Tests for presence instead of calling GetColor, whose default of black would darken an untinted
// material.
Color Material::color() const { return _colors.count(kColorId) ? _colors.at(kColorId) : Color::white(); }
void Material::SetMainColor(Color value) { SetColor(kColorId, value); }
Texture* Material::mainTexture() const { return GetTexture(kMainTexId); }
void Material::SetMainTexture(Texture* texture) { SetTexture(kMainTexId, texture); }

void Material::Lerp(const Material& a, const Material& b, float t) {
    // Keeps the mix between the two ends: t 1.5 gives b's values, not a point beyond them.
    t = std::clamp(t, 0.0f, 1.0f);
    // Blend into temporaries first: a or b may be this material.
    std::map<int, Color> colors;
    std::map<int, float> floats;
    std::map<int, Vector4> vectors;
    Blend(colors, a._colors, b._colors, [t](Color x, Color y) { return Color::Lerp(x, y, t); });
    // For example, 2 and 6 at t 0.25 give 2 + 4 * 0.25 = 3.
    Blend(floats, a._floats, b._floats, [t](float x, float y) { return x + (y - x) * t; });
    Blend(vectors, a._vectors, b._vectors, [t](Vector4 x, Vector4 y) {
        return Vector4(x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t, x.z + (y.z - x.z) * t, x.w + (y.w - x.w) * t);
    });
    // Writes over the existing entries without clearing, so a property that neither a nor b sets
    // keeps its present value here.
    for (auto& [id, v] : colors) _colors[id] = v;
    for (auto& [id, v] : floats) _floats[id] = v;
    for (auto& [id, v] : vectors) _vectors[id] = v;
}

}  // namespace engine
