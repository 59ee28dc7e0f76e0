// Registration of the wardrobe (form 116) and its pages.
#include "game/wardrobe_ui/WardrobeRegistration.h"

#include "game/wardrobe_ui/CultivateForm.h"
#include "game/wardrobe_ui/CustomizeForm.h"
#include "game/wardrobe_ui/CustomizeItemForm.h"
#include "game/wardrobe_ui/FaceForm.h"
#include "game/wardrobe_ui/SkinForm.h"
#include "game/wardrobe_ui/WardrobeForm.h"

namespace qk::main {

// Ties each component name to the C++ class that implements it, for the wardrobe form and its
// pages. The strings are the keys the registry gets, so renaming a class here must not change its
// string unless the templates change too.
void RegisterWardrobeComponents(engine::ComponentRegistry& registry) {
    registry.Register<WardrobeForm>("WardrobeForm");
    registry.Register<SkinForm>("SkinForm");
    registry.Register<CultivateForm>("CultivateForm");
    registry.Register<CustomizeForm>("CustomizeForm");
    registry.Register<CustomizeItemForm>("CustomizeItemForm");
    registry.Register<FaceForm>("FaceForm");
}

}  // namespace qk::main
