#pragma once
// A linked GL program. Internal to the GL backend (the only place that includes GL headers).
#include <epoxy/gl.h>
#include <string>

namespace hp {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with "<name>: <compiler log>" in `error`. `defines` is put right
    /// after the version line ("#define LIT\n").
    bool build(const char* name, const char* vertex, const char* fragment, const char* defines,
               std::string& error);

    GLuint id() const { return id_; }
    /// Location of a uniform, -1 when the program lacks it (GL then ignores the set).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

} // namespace hp
