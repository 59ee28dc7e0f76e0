// Cull groups: a slot in the render world's group table for each live group.
#include "runtime/engine/render/CullGroup.h"

#include "runtime/engine/render/RenderWorld.h"

namespace engine {

CullGroup::CullGroup() : m_Id(RenderWorld::CreateCullGroup()) {}

CullGroup::~CullGroup() { RenderWorld::ReleaseCullGroup(m_Id); }

void CullGroup::SetBounds(const Rect& bounds) { RenderWorld::SetCullGroupBounds(m_Id, bounds, false); }

void CullGroup::Encapsulate(const Rect& bounds) { RenderWorld::SetCullGroupBounds(m_Id, bounds, true); }

void CullGroup::KeepBounds() { RenderWorld::KeepCullGroupBounds(m_Id); }

}  // namespace engine
