// Spin's turn: one step of the rate a frame, scaled by game time (a paused game stops it).
#include "app/snake/Spin.h"

#include "runtime/engine/time/Time.h"

namespace snake {

void Spin::Update() {
    transform().Rotate({0.0f, 0.0f, m_DegreesPerSecond * engine::Time::DeltaTime()});
}

}  // namespace snake
