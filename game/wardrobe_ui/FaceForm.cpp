// The face page's tab rule.
#include "game/wardrobe_ui/FaceForm.h"

#include "game/wardrobe_ui/WardrobeNodes.h"

namespace qk::main {

void FaceForm::ShowForm(int page) { ShowForPage(StaticFaceNode::TakesFaceTab() ? -1 : page); }

}  // namespace qk::main
