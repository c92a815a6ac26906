/*
 * Builds GL programs from source and sets their uniforms. Create compiles both stages through
 * CompileStage, links them and hands back an object only when every step succeeded, so a new
 * instance holds a linked program. The Set overloads go through Location, which asks GL for a name
 * once and keeps the answer. They write to whichever program is bound, so Use must come first.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {
namespace {

GLuint CompileStage(GLenum stage, const char* source, std::string_view name) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the text terminated even when the reported length is 0.
        std::vector<char> text(static_cast<size_t>(len) + 1, '\0');
        glGetShaderInfoLog(s, len, nullptr, text.data());
        Log::Error("Shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(std::string_view name, const char* vertexSource,
                                                     const char* fragmentSource) {
    if (!GraphicsDevice::available()) {
        Log::Error("Shader {}: no graphics context", name);
        return nullptr;
    }
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is skipped once the vertex stage has failed, so only the first error is
    // logged.
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them when the program
    // goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<size_t>(len) + 1, '\0');
        glGetProgramInfoLog(program, len, nullptr, text.data());
        Log::Error("Shader {} does not link: {}", name, text.data());
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());  // private constructor
    p->id_ = program;
    p->epoch_ = GraphicsDevice::epoch();
    return p;
}

ShaderProgram::~ShaderProgram() {
    // An id belongs to the context that made it and could name another object in a later one, so
    // it is deleted only while its epoch is current.
    if (id_ && GraphicsDevice::IsCurrent(epoch_)) glDeleteProgram(id_);
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    // A missing name is stored as -1 too, so it is not looked up again.
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, float v) {
    // Location 0 is a valid uniform, so only negative values are skipped.
    if (int l = Location(u); l >= 0) glUniform1f(l, v);
}
void ShaderProgram::Set(const char* u, int v) {
    if (int l = Location(u); l >= 0) glUniform1i(l, v);
}
void ShaderProgram::Set(const char* u, const glm::vec2& v) {
    if (int l = Location(u); l >= 0) glUniform2f(l, v.x, v.y);
}
void ShaderProgram::Set(const char* u, const glm::vec3& v) {
    if (int l = Location(u); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::vec4& v) {
    if (int l = Location(u); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::mat3& m) {
    if (int l = Location(u); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* u, const glm::mat4& m) {
    if (int l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng
