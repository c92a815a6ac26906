// Camera projection: world <-> screen mappings agree with each other and with the field of view.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

class RenderCamera : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    Camera& MakeCamera(glm::vec3 pos, glm::vec3 lookAt) {
        GameObject& go = GameObject::Create("Cam");
        go.transform().SetPosition(pos);
        go.transform().LookAt(lookAt);
        return go.AddComponent<Camera>();
    }
    Engine engine;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCamera, PerspectiveMapsAxesFieldOfViewAndDepth) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.fieldOfView = 40.0f;
    // The point looked at lands in the middle, 10 units deep.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540.0f, 960.0f, 10.0f}, 1e-2f);
    // +X is screen right, +Y screen up (origin bottom-left).
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 540.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, 960.0f);
    // A point at the top edge of the view: tan(fov/2) * depth above the axis.
    const float edge = std::tan(glm::radians(20.0f)) * 10.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, edge, 0}).y, 1920.0f, 0.5f);
    // Behind the camera: negative depth.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}).z, 0.0f);
    EXPECT_NEAR(cam.aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(RenderCamera, ScreenRaysAndPointsInvertWorldToScreen) {
    Camera& cam = MakeCamera({2, 5, -8}, {0, 1, 0});
    cam.fieldOfView = 35.0f;
    for (glm::vec3 world : {glm::vec3(0, 1, 0), glm::vec3(0.7f, 2.2f, 1.5f), glm::vec3(-1.5f, 0.2f, -2.0f)}) {
        glm::vec3 screen = cam.WorldToScreenPoint(world);
        ExpectNear(cam.ScreenToWorldPoint(screen), world, 1e-3f);
        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The world point lies on the ray, in front of its origin.
        glm::vec3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
    // The centre ray is the camera's forward axis.
    Ray centre = cam.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(glm::dot(centre.direction, cam.transform().forward()), 1.0f, 1e-5f);
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 4.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 4, 0}).y, 1920.0f, 1e-2f);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, -4, 5}).y, 0.0f, 1e-2f);  // depth does not shrink
    EXPECT_NEAR(cam.WorldToScreenPoint({4.0f * 1080.0f / 1920.0f, 0, 0}).x, 1080.0f, 1e-2f);
    // Orthographic rays are parallel.
    Ray a = cam.ScreenPointToRay({0, 0}), b = cam.ScreenPointToRay({1080, 1920});
    EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.0f, 1e-6f);
    ExpectNear(a.origin, {-4.0f * 1080.0f / 1920.0f, -4.0f, -10.0f + cam.nearClipPlane}, 1e-3f);
}

TEST_F(RenderCamera, ViewportRectAndMainCamera) {
    Camera& a = MakeCamera({0, 0, -10}, {0, 0, 0});
    Camera& b = MakeCamera({0, 0, -10}, {0, 0, 0});
    b.rect = Rect{0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_NEAR(b.WorldToScreenPoint({0, 0, 0}).x, 810.0f, 1e-2f);
    EXPECT_NEAR(b.WorldToScreenPoint({0, 0, 0}).y, 480.0f, 1e-2f);
    EXPECT_EQ(Camera::main(), &a);  // the first enabled camera without a tag
    b.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &a);
}

}  // namespace
}  // namespace eng
