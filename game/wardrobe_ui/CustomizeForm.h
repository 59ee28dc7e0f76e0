// The wardrobe's customise page (page 0), where the player composes a custom colour skin. For now the
// page only shows and hides with its tab; its colour grid and purchase come with the customise work.
#pragma once

#include "game/wardrobe_ui/WardrobePage.h"

namespace qk::main {

// A component of the wardrobe's template on the page's node. Main thread only.
class CustomizeForm : public engine::Behaviour<CustomizeForm, WardrobePage> {
public:
    static constexpr int Page = 0;

    CustomizeForm() : Behaviour(Page) {}

    void ShowForm(int page) { ShowForPage(page); }
    // A custom skin was bought or its scratch colours changed.
    void OnRenderChange() {}
    void CloseForm() {}
};

}  // namespace qk::main
