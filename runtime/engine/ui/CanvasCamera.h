// ICanvasCamera: what a screen-space-camera canvas needs of its camera, the 2D view it shows the world
// through. A camera component implements it; the canvas holds it by checked reference.
#pragma once

#include "runtime/engine/render/View2D.h"

namespace engine {

class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    // The view of the frame being drawn: centre, pixels per world unit and output size.
    virtual View2D CanvasView() const = 0;
};

}  // namespace engine
