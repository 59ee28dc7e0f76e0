// The oscillator's value.
#include "game/ui/Curvy_Sin.h"

#include <cmath>

namespace qk::main {

void Curvy_Sin::SetCurvyZhengXian(float zhouqi, float minp, float maxp) {
    lifeTime = zhouqi;
    MinPos = minp;
    MaxPos = maxp;
}

float Curvy_Sin::GetZhengXianValue(float x) const {
    // Without a positive period one wave takes 2 units of x. With range 0 to 10 and period 4, x =
    // 1 gives 10.
    const float k = lifeTime > 0.0f ? 6.2831855f / lifeTime : 3.1415927f;
    const float h = (MaxPos - MinPos) * 0.5f;
    return MinPos + h + h * std::sin(k * x);
}

}  // namespace qk::main
