// The wardrobe's face page (page 3 while the configuration value "StaticFace" is off). For now the page
// only shows and hides with its tab; its face list and purchase come with the face work.
#pragma once

#include "game/wardrobe_ui/WardrobePage.h"

namespace qk::main {

// A component of the wardrobe's template on the page's node. Main thread only.
class FaceForm : public engine::Behaviour<FaceForm, WardrobePage> {
public:
    static constexpr int Page = 3;

    FaceForm() : Behaviour(Page) {}

    // Shown for page 3 unless the face-part page takes that tab ("StaticFace").
    void ShowForm(int page);
    void OnChangeShowFace(int faceId) {}
    void OnChangeSelectFace(int index) {}
    void CloseForm() {}
};

}  // namespace qk::main
