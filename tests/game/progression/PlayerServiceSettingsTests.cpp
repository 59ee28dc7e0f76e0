// The settings screen's switches and the first-run language, and the power-up upgrade levels, as the
// player service keeps them.
#include <gtest/gtest.h>

#include "game/data/events/MenuEventArgs.h"
#include "tests/game/progression/PlayerServiceTestSupport.h"

namespace qk::main {
namespace {

using testing::PlayerServiceTest;

TEST_F(PlayerServiceTest, ANewPlayerHasEverySwitchOn) {
    m_Player.InitData();
    // The valid indexes are 0 to 5; the numbers just outside them, 6 and -1, read as off and do
    // not fail.
    for (int index = 0; index <= 5; ++index) EXPECT_TRUE(m_Player.GetSettingToggleByIndex(index)) << index;
    EXPECT_FALSE(m_Player.GetSettingToggleByIndex(6));
    EXPECT_FALSE(m_Player.GetSettingToggleByIndex(-1));
}

TEST_F(PlayerServiceTest, EachSwitchFlipsItsOwnValueAndTwoFlipsRestoreIt) {
    m_Player.InitData();
    const struct {
        SettingType type;
        int index;
    } cases[] = {{SettingType::Music, 0},   {SettingType::Sounds, 1},   {SettingType::Interface, 2},
                 {SettingType::Overlay, 3}, {SettingType::Joystick, 4}, {SettingType::Shock, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        m_Player.SetSettingNodeToggle(c.type);
        // With one switch flipped, only its own index may read off. This would catch a type tied
        // to the wrong index, or a flip that touches a neighbour. The second flip puts the value
        // back, so the next case starts with all switches on again.
        for (int other = 0; other <= 5; ++other) EXPECT_EQ(m_Player.GetSettingToggleByIndex(other), other != c.index);
        m_Player.SetSettingNodeToggle(c.type);
        EXPECT_TRUE(m_Player.GetSettingToggleByIndex(c.index));
    }
    // The sound keys store "muted", the reverse of the switch, so on is false. The defaults passed
    // here differ from the expected values, which proves that the keys were written.
    EXPECT_FALSE(m_Settings.GetBool("Setting.SoundMuted", true));
    EXPECT_FALSE(m_Settings.GetBool("Setting.UISoundMuted", true));
    EXPECT_EQ(m_Settings.GetInt("VibrateSwitch", -1), 1);
}

TEST_F(PlayerServiceTest, SoundsFlipBothSoundKeysAndShockStoresZeroOrOne) {
    m_Player.InitData();
    // One key is now muted and the other is not. Flipping each swaps them to true and false, while
    // copying one to the other would leave both the same.
    m_Settings.SetBool("Setting.UISoundMuted", true);  // out of step: each key flips on its own
    m_Player.SetSettingNodeToggle(SettingType::Sounds);
    EXPECT_TRUE(m_Settings.GetBool("Setting.SoundMuted"));
    EXPECT_FALSE(m_Settings.GetBool("Setting.UISoundMuted"));

    // A missing key counts as on, which is why the first flip stores 0.
    EXPECT_FALSE(m_Settings.HasSetting("VibrateSwitch"));
    m_Player.SetSettingNodeToggle(SettingType::Shock);
    EXPECT_EQ(m_Settings.GetInt("VibrateSwitch", -1), 0);
    // The flip has to test for non-zero and not calculate with the value: 1 minus 7 would store -6
    // here instead of 0.
    m_Settings.SetInt("VibrateSwitch", 7);
    m_Player.SetSettingNodeToggle(SettingType::Shock);
    EXPECT_EQ(m_Settings.GetInt("VibrateSwitch", -1), 0) << "any non-zero value is on";
}

TEST_F(PlayerServiceTest, TheInterfaceSwitchTellsTheBattleFormsAndEverySwitchSaves) {
    m_Player.InitData();
    std::vector<bool> closes;
    m_Events.Subscribe(InterfaceSettingChangeEventArgs::EventId,
                       [&](appfw::EventSender, const appfw::GameEventArgs& e) {
                           // Close is the reverse of EnableInterface: switching the interface off
                           // sends true, switching it on sends false.
                           closes.push_back(static_cast<const InterfaceSettingChangeEventArgs&>(e).Close);
                       });
    m_Player.SetSettingNodeToggle(SettingType::Interface);
    EXPECT_FALSE(Stored<SettingData>("SettingData").EnableInterface);
    m_Player.SetSettingNodeToggle(SettingType::Interface);
    // Both flips come before this single Update, so the two events are delivered together and must
    // keep their order.
    m_Events.Update();
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));

    // This unsaved change serves as a marker: it can reach the store only if the call below writes
    // the whole settings record.
    m_Player.settingData.EnableJoystick = false;  // changed without a save
    m_Player.SetSettingNodeToggle(static_cast<SettingType>(9));
    EXPECT_FALSE(Stored<SettingData>("SettingData").EnableJoystick) << "an unknown switch only saves";
}

TEST(PlayerServiceLanguage, TheFirstRunLanguageFollowsTheDevice) {
    using engine::SystemLanguage;
    // The cases cover three kinds of answer: plain Chinese, which names no script, becomes
    // Simplified; a language the game has maps to its own entry; the rest, Unknown included, fall
    // back to English.
    const struct {
        SystemLanguage device;
        LanguageType language;
    } cases[] = {
        {SystemLanguage::Chinese, LanguageType::ChineseSimplified},
        {SystemLanguage::ChineseSimplified, LanguageType::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, LanguageType::ChineseTraditional},
        {SystemLanguage::German, LanguageType::German},
        {SystemLanguage::Portuguese, LanguageType::Portuguese},
        {SystemLanguage::Vietnamese, LanguageType::Vietnamese},
        {SystemLanguage::Finnish, LanguageType::English},
        {SystemLanguage::Hindi, LanguageType::English},
        {SystemLanguage::Turkish, LanguageType::English},
        {SystemLanguage::Unknown, LanguageType::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerService::FirstRunLanguage(c.device), c.language) << engine::SystemLanguageName(c.device);
    }
}

TEST_F(PlayerServiceTest, APowerUpRisesOneLevelUpToTen) {
    m_Player.InitData();
    // The list follows the row order of the test's PropInfo table, which is 6, 1, 2. Index 1 is
    // therefore power-up 1, and not the second id by number.
    m_Player.buffData.BuffVOList[1].Level = 9;  // power-up 1
    m_Player.AddBuffId(1, 1);
    EXPECT_EQ(m_Player.GetBuffByPropId(1)->Level, 10);
    EXPECT_EQ(Stored<BuffData>("BuffData").BuffVOList[1].Level, 10);

    // A marker on another entry: the level of power-up 1 cannot rise any more, so only this change
    // can show that a save took place.
    m_Player.buffData.BuffVOList[0].Level = 4;  // power-up 6, changed without a save
    m_Player.AddBuffId(1, 2);
    EXPECT_EQ(m_Player.GetBuffByPropId(1)->Level, 10);
    EXPECT_EQ(Stored<BuffData>("BuffData").BuffVOList[0].Level, 4) << "saved at level 10 too";

    m_Player.buffData.BuffVOList[2].Level = 2;  // power-up 2, changed without a save
    // Id 3 has no row in the prop table and so no entry. The call returns without saving, and the
    // store keeps the 0 from the last save and not the 2 set above.
    m_Player.AddBuffId(3, 1);
    EXPECT_EQ(Stored<BuffData>("BuffData").BuffVOList[2].Level, 0) << "an id without an entry saves nothing";
    EXPECT_EQ(m_Player.GetBuffByPropId(3), nullptr);
}

TEST_F(PlayerServiceTest, AnUpgradeRowSeesItsPowerUpsLevelLiveThroughTheSharedRecord) {
    m_Player.InitData();
    const BuffVO* row = m_Player.GetBuffByPropId(1);  // what an upgrade row keeps
    ASSERT_NE(row, nullptr);
    const int before = row->Level;
    // The 64 added records would normally make a std::vector reallocate and leave the kept pointer
    // dangling. The list has to be a container whose elements stay in place when it grows at the
    // end.
    for (int id = 100; id < 164; ++id) m_Player.buffData.BuffVOList.emplace_back(id, 0, 0);  // records added
    m_Player.AddBuffId(1, 1);
    EXPECT_EQ(row, m_Player.GetBuffByPropId(1)) << "the record kept its address";
    EXPECT_EQ(row->Level, before + 1);
}

TEST_F(PlayerServiceTest, APowerUpsExtraTimeIsItsLevelsUpgradeRow) {
    m_Player.InitData();
    const struct {
        // Level n reads row n of the upgrade table, which gives 100 + n seconds, so level 3 gives
        // 103. Levels of 0 and below give nothing, and a level past the last row, such as 14, is
        // held at 10 and gives 110.
        int level, seconds;
    } cases[] = {{0, 0}, {-1, 0}, {1, 101}, {3, 103}, {10, 110}, {14, 110}};
    for (const auto& c : cases) {
        m_Player.buffData.BuffVOList[0].Level = c.level;
        EXPECT_EQ(m_Player.GetBuffIncreaseByPropID(6), c.seconds) << "level " << c.level;
    }
    EXPECT_EQ(m_Player.GetBuffIncreaseByPropID(3), 0) << "no entry";
    EXPECT_EQ(m_Player.GetSkillLevel(), 0);
}

}  // namespace
}  // namespace qk::main
