// The alpha threshold of the button's image.
#include "framework/ui/UIAlphaButton.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"

namespace qk {

void UIAlphaButton::Start() {
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetAlphaHitTestMinimumThreshold(kAlphaThreshold);
}

}  // namespace qk
