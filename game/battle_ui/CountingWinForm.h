// The survival victory splash (form 171): a ribbon effect and a picture that grows in, then after 2.5 s
// the results screen (form 112) with the same roster entry. It grants nothing itself.
#pragma once

#include <any>
#include <memory>

#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace qk::main {

struct FakeAIData;

// Template children: "Contain/Image" (the picture) and "Contain/ContentNode/eff_Victoryribbon" (the
// effect, whose renderers draw 10 above the form's canvas; set at every opening, since the form's
// depth may differ from one opening to the next). Pooled; main thread only.
class CountingWinForm : public engine::Behaviour<CountingWinForm, UGuiForm> {
public:
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float ShowSeconds = 2.5f;
    static constexpr int EffectDepthOffset = 10;
    static constexpr int VictorySound = 206;

    void OnInit(const std::any& userData) override;
    // Keeps the entry (a std::shared_ptr<FakeAIData>; anything else is kept as none) and starts ShowEffect.
    void OnOpen(const std::any& userData) override;

    void InitEffect();
    engine::Sequence ShowEffect();
    const std::shared_ptr<FakeAIData>& Data() const { return mData; }

private:
    // Every renderer under the effect, inactive ones included, at the form canvas's order + 10.
    void SortEffect();

    engine::Ref<engine::Image> mImageWin;
    engine::Ref<engine::Transform> mWinEffect;
    std::shared_ptr<FakeAIData> mData;
};

}  // namespace qk::main
