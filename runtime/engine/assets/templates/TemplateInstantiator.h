// Instantiation of object templates into the scene: the tree is built inactive, components are
// attached by type name and read their fields, references by path are resolved, and only then is
// the root activated (so Awake and OnEnable see a complete tree).
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {

// The new tree's root, as the last child of `parent` (keeping the template's local values) or as the
// last root of `scene`, named as in the template. Bad data never stops it: an unknown component type,
// a bad or unknown field, an unknown layer name or a path that names nothing logs an error naming the
// template and the node path and is skipped; everything else is built. Main thread.
GameObject& InstantiateTemplate(const ObjectTemplate& objectTemplate, const ComponentRegistry& registry,
                                Transform& parent);
GameObject& InstantiateTemplate(const ObjectTemplate& objectTemplate, const ComponentRegistry& registry, Scene& scene);

}  // namespace engine
