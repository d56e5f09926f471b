#pragma once
#include <GL/glew.h>

#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine::gl {

// A linked vertex and fragment shader pair with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's log in error when either stage or the link fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const { glUseProgram(_id); }
    GLuint id() const { return _id; }

    GLint Location(const char* name);
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Location(name), 1, GL_TRUE, &m.m[0][0]); }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::gl
