// Shared set-up of the render scene tests: a frame loop on fixed steps, the game-like sorting
// layers, a white texture to cut solid sprites from, and helpers that place sprite renderers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"

namespace engine::test {

class RenderSceneTest : public testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(kStep);
        SortingLayer::SetLayers(std::vector<std::string>{"Default", "Food", "Top"});
    }
    void TearDown() override {
        Time::Reset();
        SortingLayer::ResetLayers();
        RenderWorld::SetScreenSize({1280, 720});
    }

    // A sprite of the whole texture at one world unit per `pixels`.
    static Sprite WholeTexture(TextureId texture, PixelSize size, float pixelsPerUnit) {
        Sprite sprite;
        sprite.name = "whole";
        sprite.texture = texture;
        sprite.textureSize = size;
        sprite.rect = {0, 0, size.width, size.height};
        sprite.pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }

    // A solid rectangle: the sprite stretched to `size` world units, centred on `position`.
    SpriteRenderer& AddRectangle(const Sprite& sprite, Vector3 position, Vector2 size, Color color,
                                 const char* sortingLayer = "Default", int order = 0, int objectLayer = 0) {
        GameObject& object = scene.CreateGameObject("Rectangle");
        object.transform().SetPosition(position);
        object.SetLayer(objectLayer);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>(sprite);
        renderer.SetDrawMode(SpriteDrawMode::Sliced);
        renderer.SetSize(size);
        renderer.SetColor(color);
        renderer.SetSortingLayerName(sortingLayer);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    Camera& AddCamera(Vector3 position, float orthographicSize, const char* tag = "Untagged") {
        GameObject& object = scene.CreateGameObject("Camera");
        object.SetTag(tag);
        object.transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(orthographicSize);
        camera.SetBackgroundColor(Color::Black());
        return camera;
    }

    FrameLoop loop;
    Scene& scene = loop.ActiveScene();
};

}  // namespace engine::test
