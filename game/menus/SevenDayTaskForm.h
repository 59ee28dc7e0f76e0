// The seven-day tasks screen (form 146): today's three tasks of the task board with their rewards and
// claims, the countdown to the next daily draw, and the weekly chest with its progress, time left and
// the choice and grant of its reward.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/menus/SevenDayTaskItem.h"
#include "game/ui/CellList.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;
struct SevenDayTaskData;

// Main thread only. Reads the board from the task service at every refresh (a new day replaces its
// list) and redraws on the service's notice 6005. Every claim goes through the service first and pays
// only when the service accepted it: a double tap claims once.
class SevenDayTaskForm : public engine::Behaviour<SevenDayTaskForm, UGuiForm> {
public:
    static constexpr int ChestCoins = 666;        // the chest's reward once every chest skin is owned
    static constexpr int FirstLaterChestSkin = 13;  // later chests draw from skins 13 to 24 but 22
    static constexpr int LastLaterChestSkin = 24;
    static constexpr int SkipLaterChestSkin = 22;

    void OnInit(const std::any& userData) override;
    // Runs the service's daily check, shows the board, starts the countdown.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // 1: the tasks; 2: the chest; anything else both. Nothing is shown without a board (logged).
    void UpdateData(int refreshData);
    void RefreshTask();
    void RefreshTaskTime();
    void RefreshBox();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnBtnCloseClick();
    // Opens the ready chest: the service marks it opened first, and only then is its reward granted.
    void OnBtnGetBoxClick();

    const CellList<SevenDayTaskItem>& Items() const { return mItemList; }
    std::int64_t RemainingTime() const { return mRemainingTime; }

    // "HH:MM:SS" of the daily countdown (hours mod 60, as the screen has always shown them).
    static std::string TaskCountdownText(std::int64_t seconds);
    // Days and hours left of a chest period, rounded up to the next whole hour; a period already over
    // reads 0 and 0.
    struct TimeLeft {
        std::int64_t days = 0;
        std::int64_t hours = 0;
        bool operator==(const TimeLeft&) const = default;
    };
    static TimeLeft BoxTimeLeft(std::int64_t millisLeft);
    // The skins a chest can give, in order: before the first chest the listed skins, afterwards skins 13
    // to 24 but 22, each only when not owned.
    static std::vector<int> ChestCandidates(int openBoxNum, const std::vector<int>& firstChestSkins,
                                            const std::function<bool(int)>& owned);

private:
    const SevenDayTaskData* Board() const;
    void StopTimer();

    CellList<SevenDayTaskItem> mItemList;
    engine::Ref<engine::GameObject> mBoxNormal;
    engine::Ref<engine::GameObject> mBoxOpen;
    engine::Ref<engine::Slider> mImage_BoxSlider;
    engine::Ref<engine::Text> mText_BoxSlider;
    engine::Ref<LanguageChange> mTipLanguage;
    engine::Ref<engine::Button> mButton_GetBox;
    engine::Ref<LanguageChange> mText_BoxRefreshTime;
    engine::Ref<LanguageChange> mText_TaskRefreshTime;
    timer::TimerHandle mTimer;
    std::int64_t mRemainingTime = 0;
};

}  // namespace qk::main
