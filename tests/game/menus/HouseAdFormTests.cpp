// The questionnaire (185) and the install reward (186) on their shipped templates in the real start-up:
// the home screen queues the questionnaire after the third battle, its answers and submit grant once,
// earlier answers show again, a closed form hears no answer notice, openings keep one showcase texture;
// the install reward's claim tips until a loopback service confirms the install, then grants once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "framework/core/QKConfigComponent.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/menus/QuestionnaireForm.h"
#include "game/menus/SpecialRewardForm.h"
#include "game/progression/InstallQuery.h"
#include "game/progression/PlayerService.h"
#include "game/progression/TestAdService.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/game/menus/HomeTestWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qk::main::testing {
namespace {

// A returning player in A/B group `group` with `games` finished battles.
HomeWorldOptions PlayerInGroup(const std::string& group, int games) {
    HomeWorldOptions options;
    // Both records are spliced together as text, so `games` and `group` go in unescaped:
    // PlayerInGroup("1", 3) ends this one with "mPlayGameNums":3} and stores the group below as
    // the JSON string "1".
    options.settings["UsetData"] =
        R"({"isNoviceGuide":true,"mBuyFirstChargeNums":1,"mPlayGameNums":)" + std::to_string(games) + "}";
    options.settings["ABTestData"] = R"({"mABTestOfflineLinkNewEvent":")" + group + R"("})";
    return options;
}

// The world is not built here, since each test needs its own A/B group and battle count; the
// helpers below therefore require m_World to be set first.
class HouseAdFormTest : public ::testing::Test {
protected:
    // Looked up afresh on each call, and null while the form is not open, so the tests also use it
    // to see that the form has closed.
    QuestionnaireForm* Questionnaire() const {
        return dynamic_cast<QuestionnaireForm*>(m_World->Form(UIFormId::QuestionnaireForm));
    }
    QuestionnaireForm* OpenQuestionnaire() {
        UIExtension::OpenUIForm(m_World->UI(), UIFormId::QuestionnaireForm, {});
        m_World->Settle();
        return Questionnaire();
    }
    void CloseQuestionnaire() {
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::QuestionnaireForm);
        m_World->Frames(1);
    }
    // Presses answer `index` of question row `row` and lets its notice go out.
    void Answer(std::size_t row, std::size_t index) {
        // Nothing is checked here: the form must be open and both indexes in range.
        const BtnItem& button = *Questionnaire()->Rows()[row]->Buttons()[index];
        button.transform()->gameObject().GetComponent<engine::Button>()->Press();
        m_World->Frames(1);
    }
    void AnswerAll() {
        // A press on a chosen answer clears it, so this completes the questionnaire only if no row
        // has its first answer chosen yet.
        for (std::size_t row = 0; row < Questionnaire()->Rows().size(); ++row) Answer(row, 0);
    }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(m_World->UI(), id); }

    std::unique_ptr<HomeTestWorld> m_World;
};

TEST_F(HouseAdFormTest, TheHomeScreenQueuesTheQuestionnaireAfterTheThirdBattleAndItsSubmitGrantsOnce) {
    m_World = std::make_unique<HomeTestWorld>(PlayerInGroup("1", 3));
    m_World->World().RunUntil([this] { return Questionnaire() != nullptr; });
    ASSERT_NE(Questionnaire(), nullptr) << "queued by the home screen's opening";
    m_World->Settle();
    ASSERT_EQ(Questionnaire()->Rows().size(), 5u);
    EXPECT_TRUE(Questionnaire()->IsSubmitMasked());
    // The streamed part is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(m_World->Log().Errors().empty()) << m_World->Log().Errors().front();

    // The masked submit still takes the press: with answers missing it opens a message and leaves
    // the form up.
    ASSERT_TRUE(HomeTestWorld::Press(*Questionnaire(), "Contain/SelectNode/SubmitBtn"));
    m_World->Settle();
    EXPECT_TRUE(Has(UIFormId::MsgDialogForm)) << "an answer is missing";
    EXPECT_NE(Questionnaire(), nullptr);

    AnswerAll();
    EXPECT_FALSE(Questionnaire()->IsSubmitMasked());
    // Row 0 loses its only answer here, which must mask the submit again even though the other
    // four rows stay answered.
    Answer(0, 0);
    EXPECT_TRUE(Questionnaire()->IsSubmitMasked()) << "the chosen answer again clears it";
    EXPECT_FALSE(Questionnaire()->Rows()[0]->Buttons()[0]->IsSelected());
    Answer(0, 1);
    EXPECT_TRUE(Questionnaire()->Rows()[0]->Buttons()[1]->IsSelected());

    ASSERT_FALSE(SkinService::Instance().HasSkinById(TestAdService::QuestionnaireSkinId));
    ASSERT_TRUE(HomeTestWorld::Press(*Questionnaire(), "Contain/SelectNode/SubmitBtn"));
    m_World->Settle();
    EXPECT_EQ(Questionnaire(), nullptr);
    EXPECT_TRUE(Has(UIFormId::RewardSkinForm));
    EXPECT_TRUE(SkinService::Instance().HasSkinById(TestAdService::QuestionnaireSkinId));
    // Reads the settings record rather than the service, and matches its compact JSON text,
    // without a space after the colon.
    EXPECT_NE(GameEntryBase::Setting->GetString("TestAdData").find(R"("mQuestionnaireStatus":1)"),
              std::string::npos);

    PlayerService::Instance().userData.mPlayGameNums = 6;
    m_World->Reopen();
    m_World->Seconds(2.0f);
    EXPECT_EQ(Questionnaire(), nullptr) << "never again after a submission";
}

TEST_F(HouseAdFormTest, EarlierAnswersShowAClosedFormHearsNothingAndOpeningsKeepOneTexture) {
    m_World = std::make_unique<HomeTestWorld>(PlayerInGroup("1", 1));
    ASSERT_NE(OpenQuestionnaire(), nullptr);
    Answer(2, 3);
    CloseQuestionnaire();
    ASSERT_NE(OpenQuestionnaire(), nullptr);
    EXPECT_TRUE(Questionnaire()->Rows()[2]->Buttons()[3]->IsSelected()) << "the answer of the first opening";
    EXPECT_TRUE(Questionnaire()->IsSubmitMasked());

    // Kept so that the form's state can be read after it has closed, when the lookup returns null.
    QuestionnaireForm* closed = Questionnaire();
    CloseQuestionnaire();
    // Answers every question of the table behind the closed form's back. A form still listening
    // would see a complete set and lift its mask.
    for (const QKQuestionnaireInfo* info : GameTables::Rows<QKQuestionnaireInfo>())
        TestAdService::Instance().AddItem(info->Id(), 1);
    m_World->Frames(2);
    EXPECT_TRUE(closed->IsSubmitMasked()) << "the answer notices do not reach a closed form";

    auto* renderer = dynamic_cast<engine::NullRenderBackend*>(&m_World->World().Engine().Renderer());
    ASSERT_NE(renderer, nullptr);
    const engine::AssetSystem& assets = m_World->World().Engine().Assets();
    // An ASSERT inside the lambda leaves only the lambda, so a failed opening ends that cycle and
    // not the test.
    const auto cycle = [&] {
        ASSERT_NE(OpenQuestionnaire(), nullptr);
        // Pictures an opening asks for arrive on later frames: counted once they are all in.
        m_World->World().RunUntil([&] { return assets.LoadingCount() == 0; });
        EXPECT_TRUE(Questionnaire()->Picture().Texture().IsCreated());
        CloseQuestionnaire();
    };
    // The first cycle is the baseline, as it may create textures that later openings reuse. One
    // texture left over per opening would put the count 20 higher after the loop.
    cycle();
    const std::size_t textures = renderer->TextureCount();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(renderer->TextureCount(), textures);
}

TEST_F(HouseAdFormTest, TheInstallRewardTipsUntilTheInstallIsConfirmedThenGrantsOnce) {
    // Atomic because the server's handler reads it on another thread while the test changes it;
    // declared before the server, which holds a reference to it.
    std::atomic<bool> installed = false;
    qk::testing::LoopbackHttpServer service([&installed](const httplib::Request&, httplib::Response& response) {
        response.set_content(installed ? R"({"code":0,"msg":"","install":true})" : R"({"code":0,"msg":"","install":false})",
                             "application/json");
    });
    m_World = std::make_unique<HomeTestWorld>(PlayerInGroup("2", 1));
    QKGroup address;
    address.m_Name = InstallQuery::AddressKey;
    address.m_Type = DataType::String;
    address.mStrValue = service.Url("");
    // Starts from the present custom entries, so that only the address is added or replaced, and
    // hands the result back for InstallQuery to find the loopback service.
    QKGroupDictionary custom = GameEntryBase::QKConfig->CustomDic();
    custom.Set(InstallQuery::AddressKey, address);
    GameEntryBase::QKConfig->SetCustomDic(custom);
    ASSERT_TRUE(TestAdService::Instance().ShowSpecialRewardForm());

    UIExtension::OpenUIForm(m_World->UI(), UIFormId::SpecialRewardForm, {});
    m_World->Settle();
    auto* form = dynamic_cast<SpecialRewardForm*>(m_World->Form(UIFormId::SpecialRewardForm));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(m_World->Log().Errors().empty()) << m_World->Log().Errors().front();

    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/BtnReward"));
    EXPECT_TRUE(form->IsQuerying());
    m_World->World().RunUntil([form] { return !form->IsQuerying(); });
    m_World->Settle();
    EXPECT_TRUE(Has(UIFormId::MsgDialogForm)) << "tip 6024";
    EXPECT_TRUE(Has(UIFormId::SpecialRewardForm));
    EXPECT_FALSE(SkinService::Instance().HasSkinById(TestAdService::SpecialRewardSkinId));

    installed = true;
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/BtnReward"));
    // Waits on the reward form instead of form->IsQuerying(), because a granted claim closes this
    // form and the pointer should not be used any more.
    m_World->World().RunUntil([this] { return Has(UIFormId::RewardSkinForm); });
    m_World->Seconds(1.0f);
    EXPECT_FALSE(Has(UIFormId::SpecialRewardForm));
    EXPECT_TRUE(SkinService::Instance().HasSkinById(TestAdService::SpecialRewardSkinId));
    // The offer was due before the grant and is not due afterwards, which is what keeps it from
    // being claimed twice.
    EXPECT_FALSE(TestAdService::Instance().ShowSpecialRewardForm());
    m_World.reset();  // its web service closes the kept-alive connection before the server stops
}

}  // namespace
}  // namespace qk::main::testing
