// What the window shows until the game brings its own scene: a template of engine components and
// generated art (a zoomed camera, a snake over a panel, food, a line and sparks), built at start-up.
#pragma once

#include <string_view>

#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/GameObject.h"

namespace snake {

inline constexpr std::string_view kTestScenePath = "Assets/GameMain/QKResources/Scenes/TestScene.template";

// Sets the sorting layers the scene draws on, loads the template and the atlases it names at once
// through the engine's asset system and instantiates it into the active scene. A template that
// cannot be loaded is logged naming it and nothing is built (null; the frames stay black); a missing
// atlas is logged naming it and its sprites stay empty.
engine::GameObject* LoadTestScene(engine::Engine& engine);

}  // namespace snake
