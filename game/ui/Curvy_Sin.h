// Curvy_Sin: the sine oscillator of the snake previews: a value that swings between two positions
// once per period, sampled at staggered times along a preview's body to lay it out as a wave.
#pragma once

namespace qk::main {

class Curvy_Sin {
public:
    Curvy_Sin() = default;
    Curvy_Sin(float zhouqi, float minp, float maxp) { SetCurvyZhengXian(zhouqi, minp, maxp); }

    void SetCurvyZhengXian(float zhouqi, float minp, float maxp);
    // The period: lifeTime, or 2 when that is 0 or less.
    float ZQ() const { return lifeTime > 0.0f ? lifeTime : 2.0f; }
    // MinPos + h + h sin(k x) with h half the swing and k 2 pi over the period: the middle at x = 0,
    // MaxPos a quarter period later.
    float GetZhengXianValue(float x) const;

    float lifeTime = 2.0f;  // the period, seconds
    float MinPos = 0.0f;
    float MaxPos = 0.0f;
};

}  // namespace qk::main
