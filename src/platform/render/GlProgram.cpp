/*
 * Turns a pair of GLSL sources into a linked program. build() compiles the vertex stage, then the
 * fragment stage, links them and points the uTex sampler at texture unit 0. A GL context must be
 * current for this and for the destructor.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/GlslVersion.h"

#include <vector>

namespace hp {

namespace {

GLuint compile(GLenum stage, const char* defines, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the three strings in order. The version prelude leads because GLSL allows no code
    // before #version, and the defines must precede the source that tests them.
    const char* parts[] = {glsl::kVersionPrelude, defines ? defines : "", source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so an empty log still reads as a valid string.
        std::vector<char> text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(shader, len, nullptr, text.data());
        log = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertex, const char* fragment, const char* defines,
                      std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, defines, vertex, log);
    // Skipped once the vertex stage has failed, so log keeps that first message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, defines, fragment, log) : 0;
    if (!vs || !fs) {
        // A live vs here means that the fragment stage failed; compile() has already deleted the
        // failed shader itself.
        if (vs) glDeleteShader(vs);
        error = std::string(name) + ": " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(id_, sizeof text, nullptr, text);
        error = std::string(name) + ": link: " + text;
        // id_ stays set, so the destructor still frees the unlinked program.
        return false;
    }
    // glUniform1i writes to the program in use, so it has to be made current first, and it stays
    // current on return.
    glUseProgram(id_);
    glUniform1i(uniform("uTex"), 0);
    return true;
}

} // namespace hp
