#pragma once
// Makes the mesh objects of a character model from PartShape data: one object per shape, meshes
// and materials shared within the model, every part on the model's layer and outlined relative
// to the character's height so all parts get the same line.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/PartShape.h"

namespace game {

class PartFactory {
public:
    PartFactory(int layer, float outlineSize) : layer_(layer), outlineSize_(outlineSize) {}

    // Makes the shape (and its mirror image when asked) under `group` objects hung on the rig's
    // bones; `groupFor(bone)` gives the group object of a bone. Returns the objects made.
    template <typename GroupFor>
    std::vector<eng::GameObject*> Make(const PartShape& shape, const CharacterRig& rig, GroupFor&& groupFor) {
        std::vector<eng::GameObject*> out;
        out.push_back(&MakeOne(shape, groupFor(shape.bone)));
        if (shape.mirror) {
            const PartShape m = Mirrored(shape);
            out.push_back(&MakeOne(m, groupFor(m.bone)));
        }
        (void)rig;
        return out;
    }
    // One shape under parent (no mirror).
    eng::GameObject& MakeOne(const PartShape& shape, eng::Transform& parent);
    // A group object (no mesh) under parent, on the model's layer.
    eng::GameObject& Group(const std::string& name, eng::Transform& parent, bool active = true);

    eng::MaterialPtr MaterialFor(const Paint& paint);
    eng::MeshPtr MeshFor(const PartShape& shape);
    // The same shape with about a quarter of the triangles, drawn where a part spans fewer than
    // kCoarseBelowPixels pixels (null: the shape has no coarser form).
    eng::MeshPtr CoarseMeshFor(const PartShape& shape);
    static constexpr float kCoarseBelowPixels = 64.0f;
    // Part meshes built so far in this run (they are shared by recipe across models and loads).
    static int MeshesBuilt();

    // The mirror image of a shape: across x = 0, on the other side's bone for limbs.
    static PartShape Mirrored(const PartShape& shape);
    static CharacterBone OtherSide(CharacterBone bone);

    int layer() const { return layer_; }
    int partsMade() const { return partsMade_; }

private:
    // This factory's mesh of a shape (full or coarse), from the run's shared ones.
    eng::MeshPtr SharedMesh(const PartShape& shape, bool coarse);
    static eng::MeshPtr BuildMesh(const PartShape& shape, bool coarse);
    static constexpr int kCoarseKey = 0x100;  // marks a coarse form's key among the shared meshes
    int layer_;
    float outlineSize_;
    int partsMade_ = 0;
    std::map<std::tuple<int, float, float, float, float>, eng::MeshPtr> meshes_;
    std::map<std::string, eng::MaterialPtr> materials_;
    std::map<std::string, eng::TexturePtr> patterns_;
};

}  // namespace game
