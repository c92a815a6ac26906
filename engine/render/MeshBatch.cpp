/*
 * Merges a list of mesh instances into one world-space vertex and index buffer, so that they draw
 * with one call. Prepare hashes the items with Signature and returns early while the hash matches
 * the geometry it holds; otherwise it transforms every vertex on the CPU, uploads the result and
 * records the new hash. Draw uses whatever the last Prepare left and does not check the GL
 * context, so Prepare has to come first.
 */
#include "engine/render/MeshBatch.h"

#include <GLES3/gl3.h>

#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderShaders.h"

namespace eng {

namespace {

constexpr int kFloats = 15;  // as the renderer's own vertex layout: position, normal, uv, colour, outline

uint64_t Mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Multiplying after each byte makes the order of the bytes count, so the same items in another
    // order give another hash.
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

MeshBatch::~MeshBatch() { Release(); }

void MeshBatch::Release() {
    if (vao_ && GraphicsDevice::IsCurrent(epoch_)) {
        GLuint buffers[2] = {vbo_, ibo_};
        glDeleteBuffers(2, buffers);
        GLuint vao = vao_;
        glDeleteVertexArrays(1, &vao);
    }
    // The names are cleared even when the delete was skipped, so stale ones are not used later.
    vao_ = vbo_ = ibo_ = 0;
    valid_ = false;
}

uint64_t MeshBatch::Signature(const std::vector<BatchItem>& items) {
    uint64_t h = 1469598103934665603ull;
    for (const BatchItem& it : items) {
        // The uid and version stand in for the vertex data, which keeps the hash cheap. An edit to
        // the arrays without MarkModified therefore goes unnoticed and the old geometry stays.
        const uint64_t ids[2] = {it.mesh->uid(), it.mesh->version()};
        h = Mix(h, ids, sizeof ids);
        h = Mix(h, &it.model, sizeof it.model);
        h = Mix(h, &it.color, sizeof it.color);
        h = Mix(h, &it.outlineOffset, sizeof it.outlineOffset);
    }
    return h;
}

bool MeshBatch::Prepare(const std::vector<BatchItem>& items, bool changing) {
    // This comes before the signature test, because matching items are no use once their buffers
    // have gone with the old context.
    if (epoch_ != GraphicsDevice::epoch()) {
        vao_ = vbo_ = ibo_ = 0;  // names of an older context are gone with it
        valid_ = false;
        epoch_ = GraphicsDevice::epoch();
    }
    const uint64_t signature = Signature(items);
    if (valid_ && signature == signature_) return indexCount_ > 0;

    size_t vertexTotal = 0, indexTotal = 0;
    for (const BatchItem& it : items) {
        vertexTotal += it.mesh->vertices.size();
        indexTotal += it.mesh->triangles.size();
    }
    std::vector<float> data(vertexTotal * kFloats);
    std::vector<uint32_t> indices;
    indices.reserve(indexTotal);
    size_t base = 0;
    for (const BatchItem& it : items) {
        const Mesh& mesh = *it.mesh;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
        // stretching x by 2 multiplies a normal's x by 0.5. The results are not unit length.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(it.model));
        const size_t n = mesh.vertices.size();
        for (size_t i = 0; i < n; ++i) {
            float* d = &data[(base + i) * kFloats];
            // The same arithmetic the toon and outline vertex programs do per object.
            const glm::vec3 p = glm::vec3(it.model * glm::vec4(mesh.vertices[i], 1.0f));
            const glm::vec3 nn = normalMatrix * mesh.normals[i];
            const glm::vec2 uv = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
            // Normals must match the vertices in count. Colours and UVs may be empty, but
            // otherwise need an entry per vertex too.
            const glm::vec4 c = (mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]) * it.color;
            glm::vec3 off(0.0f);
            if (it.outlineOffset > 0.0f) {
                const glm::vec3 on = normalMatrix * (mesh.outlineNormals.empty() ? mesh.normals[i] : mesh.outlineNormals[i]);
                const float len = glm::length(on);
                // Normalising after the transform makes the offset a true world distance, whatever
                // the object's scale.
                if (len > 0.0f) off = on / len * it.outlineOffset;
            }
            const float values[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a,
                                           off.x, off.y, off.z};
            std::memcpy(d, values, sizeof values);
        }
        // After a first mesh of 24 vertices, the second mesh's index 0 becomes 24.
        for (uint32_t t : mesh.triangles) indices.push_back(uint32_t(base) + t);
        base += n;
    }

    if (!vao_) {
        GLuint vao = 0, buffers[2] = {};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        vao_ = vao;
        vbo_ = buffers[0];
        ibo_ = buffers[1];
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // The stride is 15 * 4 = 60 bytes. The offsets below must follow the order of values
        // above: colour, for one, starts after 3 + 3 + 2 = 8 floats.
        const GLsizei stride = kFloats * sizeof(float);
        auto attrib = [&](GLuint slot, int count, int offsetFloats) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
        };
        attrib(shaders::kPosition, 3, 0);
        attrib(shaders::kNormal, 3, 3);
        attrib(shaders::kUv, 2, 6);
        attrib(shaders::kColor, 4, 8);
        attrib(shaders::kOutlineNormal, 3, 12);
    } else {
        glBindVertexArray(vao_);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // that one is bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    const GLenum usage = changing ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 usage);
    // Unbinding keeps later index buffer bindings from altering this vertex array.
    glBindVertexArray(0);
    indexCount_ = static_cast<uint32_t>(indices.size());
    vertexCount_ = static_cast<int>(vertexTotal);
    signature_ = signature;
    valid_ = true;
    return indexCount_ > 0;
}

void MeshBatch::Draw() const {
    if (!vao_ || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

}  // namespace eng
