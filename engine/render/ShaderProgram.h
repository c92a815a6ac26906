#pragma once
// A linked GLSL ES 3.00 program (vertex + fragment) with cached uniform locations.
// Needs a current GL context to create, use or destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class ShaderProgram {
public:
    // Compiles and links; on failure logs the compiler's message (naming the program) and returns null.
    static std::unique_ptr<ShaderProgram> Create(std::string_view name, const char* vertexSource,
                                                 const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    uint32_t id() const { return id_; }
    // -1 when the uniform does not exist (optimised away); setters ignore -1.
    int Location(const char* uniform);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, const glm::vec2& v);
    void Set(const char* uniform, const glm::vec3& v);
    void Set(const char* uniform, const glm::vec4& v);
    void Set(const char* uniform, const glm::mat3& m);
    void Set(const char* uniform, const glm::mat4& m);

private:
    ShaderProgram() = default;
    uint32_t id_ = 0;
    uint64_t epoch_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
