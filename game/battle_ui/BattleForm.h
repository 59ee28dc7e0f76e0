// The battle HUD (form 104): opens the mode's companion forms, runs the time-limit, team and event
// clocks and ends the battle when one reaches 0, shows the mode panels and the tracked task strip, and
// carries the buff icons, the bottom hint bar and the achievement tip.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/core/QKEventArgs.h"
#include "game/data/GameMode.h"
#include "game/data/events/ShowBottomHintEventArgs.h"
#include "game/data/records/TaskRecords.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"
#include "runtime/timer/TimerHandle.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Animator;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace timer {
class TimerScheduler;
}

namespace qk::main {

class BuffIconItem;
class LanguageChange;

// Pooled by the UI component and reused for every battle: all per-battle state is set on opening. Its
// parts sit under the child "Contain" (paths in OnInit). Main thread only. The clocks count game time
// and only while GameService::CanMove is set.
class BattleForm : public engine::Behaviour<BattleForm, UGuiForm> {
public:
    static constexpr float MoreTimeSeconds = 60.0f;     // the MoreTime start buff's bonus
    static constexpr float FinishTipSeconds = 3.0f;     // the tracked tasks are done
    static constexpr float GuideDelaySeconds = 1.0f;    // LoadFinish to the tutorial's first tip
    static constexpr float TaskSyncSeconds = 1.0f;      // between two task reports
    static constexpr int LargeCountdownFrom = 6;        // the centre countdown shows below this
    static constexpr int AchievementSoundId = 203;
    static constexpr int TaskDoneTextId = 2124;

    // One buff icon: its form's serial id from the request on, the icon once the form has opened.
    struct BuffIconEntry {
        int SerialId = 0;
        engine::Ref<BuffIconItem> Item;
    };

    GameMode currentMode = GameMode::Endless;
    bool mCountDown = false;         // a mode clock runs
    float TimeLimit = 0.0f;          // s left on the time-limit or team clock
    float TimeLimitActivity = 0.0f;  // s left on the event-mode clock
    std::map<int, BuffIconEntry> BuffIconItems;  // prop id -> its icon
    bool isShowBottomHint = false;
    float bottomHintShowTime = 4.0f;  // s a bottom hint shows; its closing animation starts 1 s before

    // The share of a task done, 0..1 as the board keeps it: a float ratio, and 1 for a target of 0 (met
    // from the start).
    static float TaskProgress(const TaskData& task);
    // The share of a pickup timer's time still to run: 0 for a timer that ended or never ran, and for
    // one of no duration.
    static float RemainingShare(const timer::TimerScheduler& timers, timer::TimerHandle handle);
    // The event-mode time limit by the platform's A/B value ("2" 600 s ... "5" 1500 s, else 0: no clock).
    static float Activity_ABTime();
    static float Activity_ABTime(const std::string& abValue);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Opens the joystick and the mode's forms and sets the mode's clock.
    void ShowOtherForm();
    // Closes whichever of the joystick, team bars, mini maps and live ranking are open.
    static void CloseOtherForm();
    // Advances the running clock by the frame's seconds (ending the battle at 0) and redraws the panels.
    void RefreshData(float elapseSeconds);
    // Redraws the tracked task strip (the finish tip when the last tracked task was just done).
    void RefreshTask();

    // Buff icons: follows the player's running pickups; closes every icon while the player is dead.
    void UpdateBuffIcons();
    // Closes every icon form (loading ones too) and forgets the entries.
    void CloseBuffIcon();
    // Empties every icon's clock; each hides on its next update.
    void HideBuffIcon();

    // Shows the hint bar for bottomHintShowTime with the text id; a showing hint is replaced.
    void ShowBottomHint(HintType hintType, int languageId);
    // Pops the achievement tip with the text id for 3.5 s; a tip already showing is replaced.
    void ShowAchievementTip(int id);
    // Hides the tip (scale 0).
    void InitAchievement();

private:
    void OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args);
    void OnInterfaceSettingChange(appfw::EventSender sender, const appfw::GameEventArgs& args);
    void OnBottomHintShow(appfw::EventSender sender, const appfw::GameEventArgs& args);
    void OnOpenSuccess(appfw::EventSender sender, const appfw::GameEventArgs& args);
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    void Subscribe();
    // The clocks reaching 0, each for its mode.
    void StepTimeLimit(float elapseSeconds);
    void StepActivityTime(float elapseSeconds);
    void RefreshSurvival();
    // "{0}M {1}S" of the seconds left, written only when the whole seconds change.
    void ShowClock(engine::Text* text, float seconds, int& shown);
    static void KillGraphicTweens(const engine::Graphic& graphic);
    void ShowTaskFinishTip();
    void ShowTaskStripAndIcons(bool show);
    void CancelBottomHint();
    void OnBottomHintTick(float elapsedSeconds);
    void HideBottomHint();
    void ShowActivityDuck(int count);
    engine::Sequence ShowAchievement();

    // Parts, under "Contain".
    engine::Ref<engine::Image> mImage_Mask;
    engine::Ref<engine::Transform> mBuffIcons;
    engine::Ref<engine::Transform> mGO_TopTask;
    engine::Ref<LanguageChange> mNameLanguage;
    engine::Ref<engine::Text> mText_TaskProgress;
    engine::Ref<engine::Transform> mTaskSliderBg;
    engine::Ref<engine::Slider> mImage_TaskSlider;
    engine::Ref<engine::Transform> mTopFinishTip;
    engine::Ref<engine::Transform> mTimeLimitUINode;
    engine::Ref<engine::Text> mText_TimeLimitCountDown;
    engine::Ref<engine::Transform> mSurvivalUINode;
    engine::Ref<engine::Text> mText_Alive;
    engine::Ref<engine::Text> mTextTimeDown;
    engine::Ref<engine::GameObject> mImageWarm;
    engine::Ref<engine::Text> mTextGold;
    engine::Ref<engine::Text> mTextKill;
    engine::Ref<engine::Text> mUITextTimeDown;
    engine::Ref<engine::Transform> mTeamUINode;
    engine::Ref<engine::Text> mText_TeamCountDown;
    engine::Ref<engine::Transform> mTeamUINode_Activity;
    engine::Ref<engine::Text> mText_TeamCountDown_Activity;
    engine::Ref<engine::Transform> mActivityNode;
    engine::Ref<engine::Text> mTextActivityKill;
    engine::Ref<engine::Text> mTextActivityDuck;
    engine::Ref<engine::Transform> mActivityDuckTarget;
    engine::Ref<engine::Transform> mBG_BottomHint;
    engine::Ref<LanguageChange> mHintLanguage;
    engine::Ref<engine::Animator> mBG_KillHint_Anim;
    engine::Ref<engine::GameObject> mImage_Kill;
    engine::Ref<engine::GameObject> mImage_TopTen;
    engine::Ref<engine::GameObject> mImage_Coin;
    engine::Ref<engine::Transform> mAchievementNode;
    engine::Ref<LanguageChange> mText_Language;

    // The last whole values shown, so that steady frames rewrite no text.
    int countDownSP = -1;
    int countDownActivity = -1;
    int mShownAlive = -1;
    int mShownGold = -1;
    int mShownKill = -1;
    int mShownPhase = -1;
    int mShownLargeCountdown = -1;

    timer::TimerHandle mCheckGuide;
    timer::TimerHandle mCloseFinishTip;
    timer::TimerHandle bottomHintTimer;
    tween::Tween mWarmPulse;  // the warning mark's endless pulse, killed on close
    engine::SequenceHandle mAchievementSequence;
    std::optional<TaskData> mTaskData;
    int mTaskInfoId = 0;  // the task row shown; looked up again at use
    float mSynchroEventTime = 0.0f;

};

}  // namespace qk::main
