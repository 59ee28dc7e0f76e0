// The showcase snake of the wardrobe and questionnaire forms. The entity show helpers name this logic
// class; its behaviour joins it with the wardrobe.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class ModelSnakeEntity : public engine::Behaviour<ModelSnakeEntity, qk::Entity> {};

}  // namespace qk::main
