#pragma once
// A linked GLSL program. Sources are written in GLSL ES 3.00 without a #version line; the first
// line is added for the context (`#version 300 es` with default precisions, or `#version 330
// core`), so one source runs on phones and desktops.
//
//   GlProgram mesh(vertexSource, fragmentSource, window.isGles(), "mesh");
//   mesh.use();
//   glUniformMatrix4fv(mesh.uniform("uModel"), 1, GL_FALSE, &model[0][0]);
#include <epoxy/gl.h>

#include <string_view>

namespace app {

class GlProgram {
public:
    // Throws std::runtime_error with the driver's log when a shader does not compile or link.
    GlProgram(std::string_view vertex, std::string_view fragment, bool gles, std::string_view name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // -1 for a uniform the driver optimised away (setting it is then a no-op); look-ups belong at
    // set-up, not in the frame.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace app
