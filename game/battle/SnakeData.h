// The part holder on a snake's asset: the head, tail, eating and contact triggers, the head and tail
// pictures and the head's ornament, bound by path from the snake's template.
#pragma once

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

class SnakeTail;
class Tentacle;

// Main thread only. Set by the template, never by code; a part the asset lacks stays empty and the snake
// does without it (logged by the snake when it initialises).
class SnakeData : public engine::Behaviour<SnakeData> {
public:
    engine::Ref<engine::Transform> SnakeHead;
    engine::Ref<main::SnakeTail> SnakeTail;  // qualified: the member takes the type's name
    engine::Ref<engine::CircleCollider2D> FoodFinderCollider;
    engine::Ref<engine::CircleCollider2D> HeadCollider;
    engine::Ref<engine::SpriteRenderer> HeadSprite;
    engine::Ref<engine::SpriteRenderer> TailSprite;
    engine::Ref<main::Tentacle> HeadTentacle;  // the head's line ornament, on the skins that wear one

    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"SnakeHead", &SnakeData::SnakeHead},
        engine::ReferenceField{"SnakeTail", &SnakeData::SnakeTail},
        engine::ReferenceField{"FoodFinderCollider", &SnakeData::FoodFinderCollider},
        engine::ReferenceField{"HeadCollider", &SnakeData::HeadCollider},
        engine::ReferenceField{"HeadSprite", &SnakeData::HeadSprite},
        engine::ReferenceField{"TailSprite", &SnakeData::TailSprite},
        engine::ReferenceField{"HeadTentacle", &SnakeData::HeadTentacle}};
};

}  // namespace qk::main
