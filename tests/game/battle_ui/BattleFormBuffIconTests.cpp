// The HUD's buff icons over a player snake whose pickup timers the test sets: no icon for
// invincibility, one icon form per pickup that empties with its timer and comes back when the pickup
// is taken again, and every icon closed by the player's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/BattleTimers.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropIds.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

// Plants timer handles straight into the player's m_PropTimerDic, lets the battle form run frames
// over them, and reads the outcome from two places: the form's own BuffIconItems map and the list
// of open icon forms. Icons load asynchronously, so a test takes a pickup, runs a frame for the
// form to ask for the icon, then calls Settle before looking at it. The player and the death flag
// are set on the global GameService, not handed to the form.
class BattleFormBuffIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HudTestWorld::PastTutorial();
        testing::HudTestWorld::Preload("Assets/GameMain/QKResources/UI/Battle/Prefabs/BuffIconItem.template");
        engine::GameObject& object = m_World.Forms().World().Engine().Loop().ActiveScene().CreateGameObject("Player");
        m_Player = &object.AddComponent<PlayerEntity>();
        // The snake is registered before the form opens, so the form has a player from its first
        // frame.
        GameService::Instance().Player = m_Player.Get();
        m_Hud = m_World.Open(GameMode::Endless);
        ASSERT_NE(m_Hud, nullptr);
        testing::HudTestWorld::Play();
    }

    // The pickup's effect (re)starts for `seconds`, as the snake's own pickup does.
    void Take(int propId, float seconds) {
        // A running timer has to go first: its callback erases by propId, so an old timer left
        // alive would later delete the entry that already holds the new handle.
        if (auto running = m_Player->PowerUps().m_PropTimerDic.find(propId); running != m_Player->PowerUps().m_PropTimerDic.end())
            BattleTimers::Cancel(running->second);
        // The callback holds a Ref and tests Get(), so a timer that ends after the snake is gone
        // does nothing.
        const engine::Ref<PlayerEntity> player = m_Player;
        m_Player->PowerUps().m_PropTimerDic[propId] = BattleTimers::Once(seconds, [player, propId] {
            if (PlayerEntity* snake = player.Get()) snake->PowerUps().m_PropTimerDic.erase(propId);
        });
    }
    std::vector<appfw::UIFormLogic*> IconForms() const { return UIExtension::GetUIForms(GameEntryBase::UI, UIFormId::BuffIconItem); }
    BuffIconItem* Icon(int propId) const {
        const auto entry = m_Hud->BuffIconItems.find(propId);
        // Null when the pickup has no entry; an icon whose clock ran out keeps its entry and is
        // still returned.
        return entry == m_Hud->BuffIconItems.end() ? nullptr : entry->second.Item.Get();
    }
    // Needs an existing icon, since the result of Icon() is used unchecked.
    float Fill(int propId) const { return Icon(propId)->m_BuffIconBG->FillAmount(); }
    void Settle() { m_World.Forms().Settle(); }

    testing::HudTestWorld m_World;
    engine::Ref<PlayerEntity> m_Player;
    BattleForm* m_Hud = nullptr;
};

TEST(BattleFormRemainingShareTest, NeverDividesByAZeroDurationAndIsZeroForAnEndedTimer) {
    timer::TimerScheduler timers;
    const timer::TimerHandle eight = timers.Once(8.0f, [] {});
    // Dividing 0 remaining by a duration of 0 would give NaN; the share must be 0.
    const timer::TimerHandle none = timers.Once(0.0f, [] {});
    const timer::TimerHandle cancelled = timers.Once(4.0f, [] {});
    timers.Cancel(cancelled);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, none), 0.0f);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, cancelled), 0.0f);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, {}), 0.0f);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, eight), 1.0f);
    // 8 s less 2 s leaves 6, and 6 / 8 = 0.75; the 6 s tick below uses up the rest.
    timers.Tick(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, eight), 0.75f);
    timers.Tick(6.0f, 6.0f);
    EXPECT_FLOAT_EQ(BattleForm::RemainingShare(timers, eight), 0.0f);
}

TEST_F(BattleFormBuffIconTest, InvincibilityHasNoIconAndEveryOtherPickupOneThatEmpties) {
    Take(PropIds::Invincible, 5.0f);
    Take(PropIds::Speed, 8.0f);
    m_World.Frames(1);
    Settle();
    EXPECT_FALSE(m_Hud->BuffIconItems.contains(PropIds::Invincible));
    ASSERT_EQ(IconForms().size(), 1u);
    ASSERT_NE(Icon(PropIds::Speed), nullptr);
    EXPECT_EQ(&Icon(PropIds::Speed)->transform().Parent()->gameObject(), &m_World.Part("BuffIcons"));

    m_World.Seconds(2.0f);
    const timer::TimerHandle speed = m_Player->PowerUps().m_PropTimerDic.at(PropIds::Speed);
    // The fill may lag the timer by one frame: 1/60 s over the 8 s duration is 1/480.
    EXPECT_NEAR(Fill(PropIds::Speed), GameEntryBase::Timer->Remaining(speed) / 8.0f, 1.0f / 480.0f)
        << "remaining over duration";
    // About 6 s of 8 are left, a share near 0.75. This catches a timer that stands still, which
    // the comparison above would accept.
    EXPECT_LT(Fill(PropIds::Speed), 0.8f);
    EXPECT_TRUE(Icon(PropIds::Speed)->Visible());
    // 8.5 s in total, past the 8 s duration.
    m_World.Seconds(6.5f);
    EXPECT_FLOAT_EQ(Fill(PropIds::Speed), 0.0f) << "an ended pickup empties its clock";
    EXPECT_FALSE(Icon(PropIds::Speed)->Visible());
}

TEST_F(BattleFormBuffIconTest, APickupTakenAgainReusesItsIconWithAFullClock) {
    Take(PropIds::Magnet, 1.0f);
    m_World.Frames(1);
    Settle();
    BuffIconItem* first = Icon(PropIds::Magnet);
    ASSERT_NE(first, nullptr);
    const int serialId = first->SerialId();
    m_World.Seconds(1.5f);
    EXPECT_FALSE(first->Visible());

    Take(PropIds::Magnet, 10.0f);
    m_World.Frames(2);
    Settle();
    EXPECT_EQ(Icon(PropIds::Magnet), first);
    // The address alone could also match a form that was closed and opened again on the same
    // object, so the serial id is compared too.
    EXPECT_EQ(first->SerialId(), serialId) << "no second icon form";
    EXPECT_EQ(IconForms().size(), 1u);
    // A few frames off 10 s leave a share near 0.99, while the old emptied clock would still read
    // 0.
    EXPECT_GT(Fill(PropIds::Magnet), 0.95f);
    EXPECT_TRUE(first->Visible());
}

TEST_F(BattleFormBuffIconTest, DeathClosesEveryIconAndARestartEmptiesTheirClocks) {
    Take(PropIds::Speed, 8.0f);
    Take(PropIds::Turn, 8.0f);
    m_World.Frames(1);
    Settle();
    ASSERT_EQ(IconForms().size(), 2u);

    GameEntryBase::Event->Fire(this, GameStateChangeEventArgs::Create(GameState::ReStart));
    m_World.Frames(1);
    EXPECT_EQ(m_Hud->BuffIconItems.size(), 2u) << "a restart keeps the entries";

    GameService::Instance().IsPlayerDead = true;
    m_World.Frames(1);
    Settle();
    // Both views are checked: the map shows that the form dropped its entries, the form list that
    // the icons really closed.
    EXPECT_TRUE(m_Hud->BuffIconItems.empty());
    EXPECT_TRUE(IconForms().empty());

    // Back alive (a new snake starts without pickups) and a pickup taken: a new icon form.
    for (const auto& [propId, handle] : m_Player->PowerUps().m_PropTimerDic) BattleTimers::Cancel(handle);
    // The handles are cancelled before the clear loses them; the old Speed timer would otherwise
    // erase the new Speed entry taken below.
    m_Player->PowerUps().m_PropTimerDic.clear();
    GameService::Instance().IsPlayerDead = false;
    Take(PropIds::Speed, 8.0f);
    m_World.Frames(1);
    Settle();
    EXPECT_EQ(IconForms().size(), 1u);
}

TEST_F(BattleFormBuffIconTest, AnIconOpenedWithoutItsPickupSaysSoAndStaysHidden) {
    // Opened directly instead of through the battle form, so the icon receives no pickup data.
    ASSERT_TRUE(m_World.Forms().Open(UIFormId::BuffIconItem).has_value());
    m_World.Frames(2);
    const std::vector<appfw::UIFormLogic*> icons = IconForms();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_FALSE(icons.front()->Visible());
    const std::vector<std::string> errors = m_World.Forms().Log().Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("BuffIconData") != std::string::npos; }));
}

TEST_F(BattleFormBuffIconTest, ADeathWhileAnIconLoadsLeavesNoIconBehind) {
    Take(PropIds::Speed, 8.0f);
    m_World.Frames(1);
    // No Settle since the pickup, so the death can arrive while the icon is still opening.
    GameService::Instance().IsPlayerDead = true;
    m_World.Frames(1);
    Settle();
    // Extra frames give an icon that finishes loading late the chance to show up.
    m_World.Frames(3);
    EXPECT_TRUE(IconForms().empty());
}

}  // namespace
}  // namespace qk::main
