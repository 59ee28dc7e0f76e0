// The invisible hit rectangle: an empty mesh.
#include "framework/ui/GraphicRect.h"

#include "runtime/engine/ui/VertexHelper.h"

namespace qk {

void GraphicRect::OnPopulateMesh(engine::VertexHelper& mesh) { mesh.Clear(); }

}  // namespace qk
