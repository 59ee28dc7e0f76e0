// The two pop-ups that show a skin just given on a waving preview snake: the skin reward (form 166) and
// the snake show of the seven-day task box (form 147). They grant nothing: their openers grant first.
#pragma once

#include <string_view>

#include "game/ui/Curvy_Sin.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Button;
}

namespace qk::main {

class UISnakeEntity;

// Opened with a boxed int skin id; the preview wears it with the player's own eyes and mouth. Main
// thread only.
class SkinShowForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Sound 201, then the form closes at once.
    void OnButton();

    int SkinId() const { return mSkinId; }
    UISnakeEntity* Preview() const;

protected:
    // Where the preview snake and the single button sit in the layout.
    virtual std::string_view SnakePath() const = 0;
    virtual std::string_view ButtonPath() const = 0;
    // What the opening adds once the preview is dressed.
    virtual void Opened() = 0;

    int mSkinId = 0;

private:
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
};

// Form 166: the questionnaire and house-ad install rewards; "Contain/Btn_Close" closes it.
class RewardSkinForm : public engine::Behaviour<RewardSkinForm, SkinShowForm> {
public:
    void OnBtnCloseClick() { OnButton(); }

protected:
    std::string_view SnakePath() const override { return "Contain/SnakeBg/SnakeNode"; }
    std::string_view ButtonPath() const override { return "Contain/Btn_Close"; }
    void Opened() override;  // sound 111
};

// Form 147: the seven-day task box's skin; "Contain/OnButtonDefine" closes it.
class SnakeShowForm : public engine::Behaviour<SnakeShowForm, SkinShowForm> {
public:
    void OnBtnDefineClick() { OnButton(); }

protected:
    std::string_view SnakePath() const override { return "Contain/SnakeNode"; }
    std::string_view ButtonPath() const override { return "Contain/OnButtonDefine"; }
    void Opened() override;  // logs the skin id
};

}  // namespace qk::main
