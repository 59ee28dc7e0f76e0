// The time-up offer (form 130): when a time-limit battle's clock runs out, the player's place, score
// and coins and a short clock; a rewarded video buys a fresh battle clock, closing it or letting the
// clock run out ends the battle on the results.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class Text;
}

namespace qk {
class QKAdData;
}

namespace qk::main {

struct FakeAIData;

// Its template holds the buttons "Btn_Close" and "Btn_AD" as direct children and names the four texts
// in the form's fields. The form is pooled: OnInit runs once, the rest on every opening. Main thread only.
//
// One opening is resolved once: by a completed video (the clock stops before the battle's clock is
// reset, so the offer's own clock can not end the battle during the close animation), by "Btn_Close"
// or by the clock's end. Later presses and video answers of that opening, and answers that arrive
// after it closed, do nothing. A video that fails lets the clock run on.
class TimeUpForm : public engine::Behaviour<TimeUpForm, UGuiForm> {
public:
    static constexpr const char* AdPlacement = "sp02";

    TimeUpForm() = default;
    // A copy starts at rest; its text references are remapped onto the copy.
    TimeUpForm(const TimeUpForm& other)
        : engine::Behaviour<TimeUpForm, UGuiForm>(other), Text_RankValue(other.Text_RankValue),
          Text_WeightValue(other.Text_WeightValue), Text_GainedValue(other.Text_GainedValue),
          Text_CountDown(other.Text_CountDown) {}

    std::shared_ptr<FakeAIData> mFakeAIData;  // the player's entry this opening acts for
    float CloseCountDown = 0.0f;

    void OnInit(const std::any& userData) override;
    // The user data is the player's roster entry (std::shared_ptr<FakeAIData>); without one the
    // roster's player entry stands in.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnADClick();
    void OnBtnCloseClick();
    void OnCloseForm();

    bool Resolved() const { return m_Offer.GetState() == RewardAdOffer::State::Settled; }

    // The text references (ReferenceFields).
    void ReadFields(engine::TemplateFields& fields);

private:
    engine::Ref<engine::Text> Text_RankValue;
    engine::Ref<engine::Text> Text_WeightValue;
    engine::Ref<engine::Text> Text_GainedValue;
    engine::Ref<engine::Text> Text_CountDown;

    RewardAdOffer m_Offer;  // "Btn_Close" withdraws it even while the video runs
    int m_ShownClock = 0;

public:
    // Paths in the form.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"Text_RankValue", &TimeUpForm::Text_RankValue},
        engine::ReferenceField{"Text_WeightValue", &TimeUpForm::Text_WeightValue},
        engine::ReferenceField{"Text_GainedValue", &TimeUpForm::Text_GainedValue},
        engine::ReferenceField{"Text_CountDown", &TimeUpForm::Text_CountDown}};
};

}  // namespace qk::main
