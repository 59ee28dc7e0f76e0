// The rating prompt (form 138): one to five stars; five send the player to the store's review page,
// fewer turn to a second page. A queued pop-up, counted in the player record at each showing.
#pragma once

#include <vector>

#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class Button;
}

namespace qk::main {

// Main thread only. Its pages, lit stars and buttons are the template's (ReferenceFields): each star's
// button chooses its star (its place in StarButtons), the close button closes. The first choice decides;
// presses during the second after it are ignored.
class GradeForm : public engine::Behaviour<GradeForm, UGuiForm> {
public:
    static constexpr float ChoiceSeconds = 1.0f;  // game time between a choice and its outcome
    static constexpr int FiveStars = 4;           // the index of the fifth star

    void ReadFields(engine::TemplateFields& fields);

    void OnInit(const std::any& userData) override;
    // Page 1 with no star lit; one more showing counted (the third one marks the prompt done).
    void OnOpen(const std::any& userData) override;
    // Cancels a pending outcome; the next queued pop-up shows.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // index 0 (one star) to 4 (five stars).
    void OnSelect(int index);
    // Ignored while a choice is pending.
    void OnCloseForm();
    void DoClose();

    bool IsSelecting() const { return mSelect; }

private:
    void Decide(int index);

    engine::Ref<engine::GameObject> Node1;
    engine::Ref<engine::GameObject> Node2;
    std::vector<engine::Ref<engine::GameObject>> StarArr;
    std::vector<engine::Ref<engine::Button>> StarButtons;
    engine::Ref<engine::Button> CloseButton;
    timer::TimerHandle mTimer;
    bool mSelect = false;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"Node1", &GradeForm::Node1}, engine::ReferenceField{"Node2", &GradeForm::Node2},
        engine::ReferenceField{"StarArr", &GradeForm::StarArr},
        engine::ReferenceField{"StarButtons", &GradeForm::StarButtons},
        engine::ReferenceField{"CloseButton", &GradeForm::CloseButton}};
};

}  // namespace qk::main
