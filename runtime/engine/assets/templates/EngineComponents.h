// The engine's own components as templates name them (renderers, the camera, the trigger physics
// components), with readers of their fields; docs/templates.md lists every field.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace engine {

// Registers SpriteRenderer, Camera, LineRenderer, ParticleEffect, CircleCollider2D, BoxCollider2D,
// PolygonCollider2D and Rigidbody2D under those names. Sprite fields load through AssetSystem::Current() when the template
// is instantiated (see ReadTemplateSprite); sorting layer and layer names are looked up then too, so
// the project's layers must be set before.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
