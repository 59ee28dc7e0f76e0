// Registers the UI's interaction components with the template component registry (event system,
// graphic raycaster, event trigger, the selectables, the scroll view and the animator), so that form
// templates attach them by type name with their fields.
#pragma once

namespace engine {

class ComponentRegistry;

// Field names are lower camel case as in the UI toolkit's registration; the list per type is in
// InteractionRegistration.cpp. References to other objects of the template are paths.
void RegisterUIInteractionComponents(ComponentRegistry& registry);

}  // namespace engine
