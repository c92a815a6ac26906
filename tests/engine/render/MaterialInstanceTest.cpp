// A renderer's own material (`material`) against the shared one (`sharedMaterial`): tinting one
// renderer through `material` leaves every other renderer of the shared material as it was.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

class MaterialInstance : public ::testing::Test {
protected:
    MeshRenderer& Add(MaterialPtr m) {
        return GameObject::Create("Contestant").AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.5f, 8, 6), std::move(m));
    }
    Engine engine_;
};

TEST_F(MaterialInstance, TintingOneRendererLeavesTheOthersOfItsSharedMaterialAlone) {
    const MaterialPtr team = Material::Toon(Color::Hex(0x4DA3FF));
    MeshRenderer& a = Add(team);
    MeshRenderer& b = Add(team);

    a.material->color = Color::Hex(0xFF3FA4);

    EXPECT_EQ(b.sharedMaterial, team);
    EXPECT_EQ(team->color, Color::Hex(0x4DA3FF));
    EXPECT_EQ(a.sharedMaterial->color, Color::Hex(0xFF3FA4));  // what a draws with now
    EXPECT_NE(a.sharedMaterial, team);
    EXPECT_EQ(a.material.get(), a.sharedMaterial);  // the same copy on every later use
    EXPECT_EQ(a.sharedMaterial->outlineWidth, team->outlineWidth);  // a copy: every other setting kept
    EXPECT_TRUE(a.material.instantiated());
    EXPECT_FALSE(b.material.instantiated());
}

TEST_F(MaterialInstance, EditingTheSharedMaterialReachesEveryRendererStillUsingIt) {
    const MaterialPtr team = Material::Toon(Color::Hex(0x4DA3FF));
    MeshRenderer& a = Add(team);
    MeshRenderer& b = Add(team);
    (void)a.material.get();  // a has its own copy from here on
    b.sharedMaterial->gloss = 0.5f;
    EXPECT_EQ(team->gloss, 0.5f);
    EXPECT_EQ(a.sharedMaterial->gloss, 0.0f);
}

TEST_F(MaterialInstance, AssigningAMaterialDrawsItAndTheNextUseCopiesItAgain) {
    const MaterialPtr first = Material::Toon(Color::Hex(0x4DA3FF));
    const MaterialPtr second = Material::Unlit(Color::Hex(0xFFC93C));
    MeshRenderer& a = Add(first);
    const MaterialPtr ownFirst = a.material.get();
    a.material = second;
    EXPECT_EQ(a.sharedMaterial, second);
    EXPECT_FALSE(a.material.instantiated());
    a.material->color = Color::white;
    EXPECT_EQ(second->color, Color::Hex(0xFFC93C));
    EXPECT_EQ(a.sharedMaterial->shading, ShadingMode::Unlit);
    EXPECT_NE(a.sharedMaterial, ownFirst);
    // Replacing the shared material directly also ends the old copy.
    a.sharedMaterial = first;
    EXPECT_FALSE(a.material.instantiated());
}

TEST_F(MaterialInstance, ARendererWithoutAMaterialGetsItsOwnDefault) {
    MeshRenderer& a = Add(nullptr);
    MeshRenderer& b = Add(nullptr);
    a.material->color = Color::Hex(0xFF7A8A);
    ASSERT_TRUE(a.sharedMaterial);
    EXPECT_EQ(a.sharedMaterial->shading, ShadingMode::Toon);
    EXPECT_EQ(b.sharedMaterial, nullptr);
}

}  // namespace
}  // namespace eng
