#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

// A shared material asset, referenced by name from data. Every renderer using it sees a change at
// once; a private variant is a copy (copy construction or Instantiate). Properties are keyed by
// Shader::PropertyToID. Materials made through Create or Instantiate are shared-owned, so a holder
// such as the render skybox can notice when the last owner lets one go.
class Material : public std::enable_shared_from_this<Material> {
public:
    explicit Material(std::string name) : _name(std::move(name)) {}
    // A copy is a new asset: the shared-ownership link is never copied.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    virtual ~Material() = default;

    static std::shared_ptr<Material> Create(std::string name);
    // A copy named as the engine names copies: "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetColor(int id, Color value) { _colors[id] = value; }
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetVector(int id, Vector4 value) { _vectors[id] = value; }
    void SetTexture(int id, Texture* texture) { _textures[id] = texture; }
    // Absent properties read as the shader defaults: black, 0, the zero vector, no texture.
    Color GetColor(int id) const;
    float GetFloat(int id) const;
    Vector4 GetVector(int id) const;
    Texture* GetTexture(int id) const;
    bool HasColor(int id) const { return _colors.count(id) != 0; }
    bool HasFloat(int id) const { return _floats.count(id) != 0; }
    bool HasVector(int id) const { return _vectors.count(id) != 0; }
    bool HasTexture(int id) const { return _textures.count(id) != 0; }

    // By name, for one-off writes.
    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(std::string_view name, Texture* texture);
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;

    // "_Color" (white when unset: an untinted material) and "_MainTex".
    Color color() const;
    void SetMainColor(Color value);
    Texture* mainTexture() const;
    void SetMainTexture(Texture* texture);

    // Sets every colour, float and vector property to the blend of a's and b's at t (clamped to
    // 0..1), as the time-of-day cycle blends two skies. Textures stay as they are.
    void Lerp(const Material& a, const Material& b, float t);

    const std::map<int, Color>& colors() const { return _colors; }
    const std::map<int, float>& floats() const { return _floats; }
    const std::map<int, Vector4>& vectors() const { return _vectors; }
    const std::map<int, Texture*>& textures() const { return _textures; }

private:
    std::string _name;
    std::map<int, Color> _colors;
    std::map<int, float> _floats;
    std::map<int, Vector4> _vectors;
    std::map<int, Texture*> _textures;
};

}  // namespace engine
