// Spin: turns its object about z at a steady rate on game time, so that the test scene moves and a
// screenshot shows the frame it was taken in.
#pragma once

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace snake {

class Spin : public engine::Behaviour<Spin> {
public:
    // Template field "degreesPerSecond" (a number; negative turns clockwise).
    void ReadFields(engine::TemplateFields& fields) { fields.Read("degreesPerSecond", m_DegreesPerSecond); }

protected:
    void Update() override;

private:
    float m_DegreesPerSecond = 90.0f;  // counter-clockwise
};

}  // namespace snake
