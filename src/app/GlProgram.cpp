/*
 * Builds a linked GL program from two sources, taking it from the binary cache when it can. The
 * constructor puts the version header before each source, derives a cache key from the full texts
 * and the driver's strings, and tries the stored binary. Failing that it compiles, links and
 * stores the result for next time. A GL context must be current from construction to destruction.
 */
#include "app/GlProgram.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/ProgramBinaryCache.h"

namespace app {

namespace {

std::string header(bool gles) {
    // GLSL wants #version first, so this goes before the source. ES fragment shaders have no
    // default float precision, hence the extra lines there.
    return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
}

GLuint compile(GLenum type, const std::string& full, std::string_view name) {
    const char* text = full.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        // The log must be read before the shader is deleted.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

// Whether the GL hands out linked programs and takes them back (GL 4.1, GLES 3.0 or the
// extension), in at least one format.
bool offersBinaries() {
    // Asked once, at the first call, and the answer is kept for the life of the process.
    static const bool offered = [] {
        const bool api = epoxy_is_desktop_gl()
                             ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                             : epoxy_gl_version() >= 30;
        GLint formats = 0;
        // Queried only where the enum exists; otherwise the count stays 0 and the answer is no.
        if (api) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        return api && formats > 0;
    }();
    return offered;
}

std::string glText(GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    // glGetString can return null, from which a std::string must not be built.
    return text ? text : "";
}

bool linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertex, std::string_view fragment, bool gles, std::string_view name) {
    const std::string vertexText = header(gles) + std::string(vertex);
    const std::string fragmentText = header(gles) + std::string(fragment);
    const ProgramBinaryCache& cache = ProgramBinaryCache::game();
    const bool cached = cache.enabled() && offersBinaries();
    std::uint64_t key = 0;
    if (cached) {
        // With the renderer and version in the key, a binary from another GPU or driver version is
        // not looked up for this one. The headers are in the texts, so ES and desktop builds
        // differ too.
        key = ProgramBinaryCache::keyOf({vertexText, fragmentText, glText(GL_RENDERER), glText(GL_VERSION)});
        if (auto binary = cache.load(name, key)) {
            program_ = glCreateProgram();
            glProgramBinary(program_, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
            // A restored program needs no shader objects, so construction ends here.
            if (linked(program_)) return;
            // The driver may refuse a binary it made itself (after an update): compile anew.
            spdlog::info("shaders: the GL refused the stored '{}'; compiling it again", name);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }

    const GLuint vs = compile(GL_VERTEX_SHADER, vertexText, name);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentText, name);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // freed by hand. The same holds for the program when linking fails.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // The hint takes effect at the next link, so it must come before glLinkProgram.
    if (cached) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!linked(program_)) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
    if (!cached) return;
    GLint length = 0;
    glGetProgramiv(program_, GL_PROGRAM_BINARY_LENGTH, &length);
    // With no binary to fetch, the program still works and is just not stored.
    if (length <= 0) return;
    ProgramBinaryCache::Binary binary;
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    // The length goes in as the buffer's size and comes back as the bytes written, to which the
    // buffer is then trimmed.
    glGetProgramBinary(program_, length, &length, &format, binary.bytes.data());
    binary.bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
    binary.format = format;
    cache.store(name, key, binary);
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

}  // namespace app
