// The pop-up animation of a form template: its title, close button, coin counter and body pop in when
// the pop-up shows and shrink away before it closes, the close itself following 0.3 s later.
#pragma once

#include <functional>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/timer/TimerHandle.h"

namespace qk::main {

// On a pop-up template; each part may be absent. Main thread only. Its tweens and its close timer run
// on real time, so a pop-up opened while the game is paused (time scale 0) animates and closes too.
class BaseFormShowAni : public engine::Behaviour<BaseFormShowAni> {
public:
    static constexpr float ScaleSeconds = 0.3f;     // the pop in, the shrink and the wait before the close
    static constexpr float MoveSeconds = 0.5f;      // the title's drop
    static constexpr float MoveDistance = 100.0f;   // local units the title drops from

    bool mIsScale = true;

    // Each part from zero to its recorded scale, in the order title, close button, coin counter, body.
    void PlayEnterScale();
    // Each part from its recorded scale to zero, same order.
    void PlayCloseScale();
    // Shrinks the parts (when mIsScale) and runs the action 0.3 s later. A second call while the first
    // is pending is ignored, so a double tap closes once; the pending close is cancelled when the pop-up
    // goes (its object deactivated by the close), so a reopened pop-up is not closed by a stale timer.
    void PlayClose(std::function<void()> action);
    bool IsClosing() const;
    // The title drops from 100 units above its recorded position.
    void PlayEnterMove();

    // ReferenceFields and "mIsScale".
    void ReadFields(engine::TemplateFields& fields);

protected:
    // Records each part's local position and scale.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Part {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 basePosition;
        engine::Vector3 baseScale;
    };

    engine::Ref<engine::Transform> mTitle;
    engine::Ref<engine::Transform> mBtnClose;
    engine::Ref<engine::Transform> mCtnGold;
    engine::Ref<engine::Transform> mContent;
    Part m_Parts[4];  // title, close button, coin counter, body
    timer::TimerHandle m_CloseTimer;

public:
    // Paths in the pop-up.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"mTitle", &BaseFormShowAni::mTitle},
        engine::ReferenceField{"mBtnClose", &BaseFormShowAni::mBtnClose},
        engine::ReferenceField{"mCtnGold", &BaseFormShowAni::mCtnGold},
        engine::ReferenceField{"mContent", &BaseFormShowAni::mContent}};
};

}  // namespace qk::main
