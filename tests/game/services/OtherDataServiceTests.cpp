// The unlock list: built from the table by the player's finished battles, advanced as battles are
// finished, and each unlock pop-up shown once, and only dropped when its form really opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/DataTableExtension.h"
#include "game/data/tables/QKUnlockFormInfo.h"
#include "game/progression/PlayerService.h"
#include "game/services/OtherDataService.h"
#include "game/startup/ServiceLinks.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

// Follows an unlock entry from the table to its pop-up. InitUnlockData builds the list from the
// rows and the finished-battle count, GetBtnState moves a reached entry on and queues its form in
// ShowFormList, ShowForm opens the head of that queue through the hooks, and ChangeUnlockState
// marks the entry as shown. In the stored text, status 1 is locked, 2 is unlocked with its pop-up
// still due, and 3 is shown. The battle count lives in the PlayerService singleton and the list in
// the settings, so a test sets both before it calls InitUnlockData.
constexpr int Wheel = 142;
constexpr int Tasks = 146;
constexpr int Challenges = 156;

class OtherDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        LinkServices();
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKUnlockFormInfo"));
        m_Table = m_Tables.CreateDataTable<QKUnlockFormInfo>();
        // Table order is not level order.
        AddRow("\t1\tseven-day tasks\t146\t5");
        // The columns after the leading tab are row id, a label, form id and level, so this row
        // unlocks form 142 at three finished battles.
        AddRow("\t2\tlucky wheel\t142\t3");
        AddRow("\t3\tchallenges\t156\t8");
        // The attempt is recorded before the success check, so refused opens appear in m_Opened
        // too. An empty optional tells the service that the form did not open; otherwise the
        // attempt's number serves as the form's serial id.
        m_Service.SetPopUpHooks({[this](int formId, std::any userData) -> std::optional<int> {
                                     m_Opened.push_back({formId, std::any_cast<int>(userData)});
                                     if (!m_OpenSucceeds) return std::nullopt;
                                     return static_cast<int>(m_Opened.size());
                                 },
                                 [this] { ++m_Continued; }});
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    void AddRow(std::string_view line) {
        auto row = std::make_unique<QKUnlockFormInfo>();
        ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
        ASSERT_TRUE(m_Table->AddDataRow(std::move(row)));
    }
    static void SetFinishedBattles(int count) { PlayerService::Instance().userData.mPlayGameNums = count; }
    std::string Stored() const { return m_Settings.GetString(Constant::DataKey::UnlockFormData); }

    struct Open {
        int FormId;
        int UnlockedFormId;
        bool operator==(const Open&) const = default;
    };

    // The order of these members matters: the table component is built with the event component,
    // so m_Events has to be declared before m_Tables.
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables{m_Events};
    // Points at the table that m_Tables created; the fixture does not own it.
    appfw::DataTable<QKUnlockFormInfo>* m_Table = nullptr;
    OtherDataService m_Service;
    std::vector<Open> m_Opened;
    bool m_OpenSucceeds = true;
    int m_Continued = 0;
    test::LogRecorder m_Log;
};

TEST_F(OtherDataServiceTest, ANewListStartsReachableEntriesAsShownAndIsSortedByLevel) {
    // Five battles reach level 3 and also level 5, since an equal count is enough. Both start at
    // status 3 and queue no pop-up, while level 8 stays at 1.
    SetFinishedBattles(5);
    m_Service.InitUnlockData();
    EXPECT_EQ(Stored(), R"({"ItemList":[{"UIformId":142,"Level":3,"Status":3},{"UIformId":146,"Level":5,"Status":3},)"
                        R"({"UIformId":156,"Level":8,"Status":1}]})");
    EXPECT_TRUE(m_Service.GetBtnState(Tasks));
    EXPECT_FALSE(m_Service.GetBtnState(Challenges));
    // A form that is not in the list counts as unlocked.
    EXPECT_TRUE(m_Service.GetBtnState(999));
    EXPECT_TRUE(m_Service.ShowFormList.empty());
}

TEST_F(OtherDataServiceTest, ALockedEntryUnlocksOnceItsBattlesAreFinishedAndShowsItsPopUpOnce) {
    SetFinishedBattles(2);
    m_Service.InitUnlockData();
    SetFinishedBattles(3);
    // The first check moves the entry from 1 to 2 and queues it. The other two find it unlocked
    // already and must not queue it again.
    for (int check = 0; check < 3; ++check) EXPECT_TRUE(m_Service.GetBtnState(Wheel));
    EXPECT_EQ(m_Service.ShowFormList, std::vector<int>{Wheel});
    EXPECT_NE(Stored().find(R"({"UIformId":142,"Level":3,"Status":2})"), std::string::npos);

    m_Service.ShowForm();
    // 163 is the form that ShowForm opens for each entry; the unlocked form's id travels as its
    // user data.
    EXPECT_EQ(m_Opened, (std::vector<Open>{{163, Wheel}}));
    EXPECT_TRUE(m_Service.ShowFormList.empty());
    m_Service.ChangeUnlockState(Wheel);  // the unlock form opens
    EXPECT_NE(Stored().find(R"({"UIformId":142,"Level":3,"Status":3})"), std::string::npos);

    m_Service.ShowForm();  // the unlock form closes: nothing waits
    EXPECT_EQ(m_Opened.size(), 1u);
    // With nothing queued, ShowForm opens no form and calls the second hook instead, so that the
    // other pop-ups can go on.
    EXPECT_EQ(m_Continued, 1);
}

TEST_F(OtherDataServiceTest, ARefusedOpenKeepsThePopUpQueuedAndLetsThePopUpsGoOn) {
    SetFinishedBattles(0);
    m_Service.InitUnlockData();
    SetFinishedBattles(8);
    // The queue follows the order of asking, not the level: 156 (level 8) goes in before 146
    // (level 5). The wheel is within reach as well, but nobody asks for it, so it is not queued.
    m_Service.GetBtnState(Challenges);
    m_Service.GetBtnState(Tasks);
    m_OpenSucceeds = false;
    m_Service.ShowForm();
    EXPECT_EQ(m_Service.ShowFormList, (std::vector<int>{Challenges, Tasks}));
    EXPECT_EQ(m_Continued, 1);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "156"));

    m_OpenSucceeds = true;
    m_Service.ShowForm();
    m_Service.ShowForm();
    // The first entry is the refused attempt, the second its retry, and the third the next form in
    // the queue.
    EXPECT_EQ(m_Opened, (std::vector<Open>{{163, Challenges}, {163, Challenges}, {163, Tasks}}));
    EXPECT_TRUE(m_Service.ShowFormList.empty());
}

TEST_F(OtherDataServiceTest, AStoredListIsKeptAndOnlyAnEmptyOneIsRebuilt) {
    // Level 1 and status 2 differ from anything the table would give with no battles finished
    // (level 5, status 1), so a rebuild would show.
    m_Settings.SetString(Constant::DataKey::UnlockFormData, R"({"ItemList":[{"UIformId":146,"Level":1,"Status":2}]})");
    SetFinishedBattles(0);
    m_Service.InitUnlockData();
    ASSERT_EQ(m_Service.UnlockData()->ItemList.size(), 1u);
    EXPECT_EQ(m_Service.UnlockData()->ItemList[0].Status, 2);

    m_Settings.SetString(Constant::DataKey::UnlockFormData, R"({"ItemList":[]})");
    m_Service.InitUnlockData();
    EXPECT_EQ(m_Service.UnlockData()->ItemList.size(), 3u);
}

}  // namespace
}  // namespace qk::main
