#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector4.h"

namespace engine {

// Per-renderer overrides of material properties, by shader property id, that leave the shared
// material untouched. A renderer keeps a copy of the block it was given.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetColor(int id, Color value) { _colors[id] = value; }
    void SetInt(int id, int value) { _ints[id] = value; }
    // The first array set under an id fixes its length until Clear, as on the GPU side: a longer
    // array is cut to that length, a shorter one fills the front and leaves the rest as it was.
    void SetVectorArray(int id, const std::vector<Vector4>& values);
    void SetMatrixArray(int id, const std::vector<Matrix4x4>& values);

    // Absent: 0, black, 0, empty.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    int GetInt(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    std::vector<Matrix4x4> GetMatrixArray(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetInt(std::string_view name, int value);

    bool HasFloat(int id) const { return _floats.count(id) != 0; }
    bool HasColor(int id) const { return _colors.count(id) != 0; }
    bool HasInt(int id) const { return _ints.count(id) != 0; }
    bool HasVectorArray(int id) const { return _vectorArrays.count(id) != 0; }
    bool HasMatrixArray(int id) const { return _matrixArrays.count(id) != 0; }

    void Clear();
    bool isEmpty() const;

private:
    template <class T>
    static void SetArray(std::map<int, std::vector<T>>& arrays, int id, const std::vector<T>& values);

    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, int> _ints;
    std::map<int, std::vector<Vector4>> _vectorArrays;
    std::map<int, std::vector<Matrix4x4>> _matrixArrays;
};

}  // namespace engine
