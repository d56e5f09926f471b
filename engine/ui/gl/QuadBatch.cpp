/*
 * Collects quads as triangles in a CPU array and sends them to GL in one draw. Init needs a
 * current GL context and comes first; a run is then Begin, Add for its quads, End. Begin drops
 * vertices not yet drawn, so a run must be ended before the next begins.
 */
#include "engine/ui/gl/QuadBatch.h"

namespace engine::gl {

namespace {
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uColour;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uColour == 1 ? vColor * t : vec4(vColor.rgb, vColor.a * t.r);
}
)";
constexpr int kFloatsPerVertex = 9;
}  // namespace

QuadBatch::~QuadBatch() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool QuadBatch::Init(std::string* error) {
    if (!_program.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Nine floats make a vertex of 36 bytes: position at byte 0, texture coordinates at 12, colour
    // at 20. The buffer is bound first because an attribute pointer records the buffer bound at
    // that moment.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(const Matrix4x4& matrix, GLuint texture, bool colour) {
    _vertices.clear();
    _matrix = matrix;
    _texture = texture;
    _colour = colour;
}

void QuadBatch::Add(const Vector3 c[4], float u0, float v0, float u1, float v1, Color col) {
    // Texture rows run downwards (v0 is the top), corners go up from the bottom left.
    const float uv[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    // Two triangles share the diagonal from corner 0 to corner 2, so a quad adds 6 vertices, or 54
    // floats.
    for (int i : {0, 1, 2, 0, 2, 3})
        _vertices.insert(_vertices.end(), {c[i].x, c[i].y, c[i].z, uv[i][0], uv[i][1], col.r, col.g, col.b, col.a});
}

int QuadBatch::End() {
    if (_vertices.empty()) return 0;
    _program.Use();
    _program.Set("uMatrix", _matrix);
    _program.Set("uTex", 0);
    _program.Set("uColour", _colour ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    // The vertex array does not remember this binding, and the upload below needs it.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
                 GL_STREAM_DRAW);
    // Two quads hold 108 floats, which is 12 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size() / kFloatsPerVertex));
    _vertices.clear();
    return 1;
}

}  // namespace engine::gl
