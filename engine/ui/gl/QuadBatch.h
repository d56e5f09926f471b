#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// Textured, coloured quads in world (or canvas) space, sent in as few draws as possible: the
// texture's red channel is the coverage, so glyphs and solid blocks of the font atlas share it;
// a picture's run draws its texels as they are.
class QuadBatch {
public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool Init(std::string* error);
    // Starts a run of quads drawn through matrix with texture: a coverage texture, or with
    // colour a picture whose texels are multiplied by the quads' colours.
    void Begin(const Matrix4x4& matrix, GLuint texture, bool colour = false);
    // Corners in order bottom left, top left, top right, bottom right.
    void Add(const Vector3 corners[4], float u0, float v0, float u1, float v1, Color color);
    // Draws what was added; returns the number of draw calls made (0 or 1).
    int End();

private:
    GlProgram _program;
    GLuint _vao = 0, _vbo = 0;
    std::vector<float> _vertices;
    Matrix4x4 _matrix;
    GLuint _texture = 0;
    bool _colour = false;
};

}  // namespace engine::gl
