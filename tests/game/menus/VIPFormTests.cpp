// The event pass on its shipped template, sold through the scripted store: the ordinary tier then its
// upgrade, the advanced tier first, nothing granted without a payment or twice for one, the marks saved
// with the ducks, and the event form back when the pass closes.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKTimeUtils.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivityBoxRewardForm.h"
#include "game/menus/ActivityForm.h"
#include "game/menus/VIPForm.h"
#include "game/progression/PropService.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/menus/HomeTestWorld.h"
#include "tests/game/sdk/ScriptedStore.h"

namespace qk::main {
namespace {

using testing::HomeTestWorld;
constexpr int Ducks = ActivityService::EventCurrency;
// The tier paths end in a slash so that a child's name can be appended directly, as in Advanced +
// "Button_Pay".
constexpr const char* Advanced = "Contain/AdvancedVIP/";
constexpr const char* Ordinary = "Contain/OrdinaryVIP/";

class VIPFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.WaitUntilLive();
        // The event's times are in seconds, hence the division. It started 60 seconds ago and ends
        // in 3 days (3 * 86400), so it is running for the whole test.
        const std::int64_t now = QKTimeUtils::CurrentTimeMillis() / 1000;
        ActivityService::Instance().InitActivityData("{\"ActivityId\":112,\"StartTime\":" + std::to_string(now - 60) +
                                                     ",\"FinishTime\":" + std::to_string(now + 3 * 86400) + "}");
        m_World.Frames(2);
    }
    UGuiForm* Pass() const { return m_World.Form(UIFormId::VIPForm); }
    // Reaches the pass as a player does, through the button on the event form. It returns a value,
    // so it can't use the ASSERT macros, which need a void function; it gives null on failure and
    // each test asserts on the result.
    VIPForm* OpenFromEventForm() {
        UIExtension::OpenUIForm(m_World.UI(), UIFormId::ActivityForm, {});
        m_World.Settle();
        UGuiForm* event = m_World.Form(UIFormId::ActivityForm);
        EXPECT_NE(event, nullptr);
        // EXPECT_NE does not stop the function, so this return keeps the lines below from using a
        // null form.
        if (!event) return nullptr;
        EXPECT_TRUE(Shown(*event, "Contain/ContentNode/Btn_GiftPack")) << "the door to the pass";
        EXPECT_TRUE(HomeTestWorld::Press(*event, "Contain/ContentNode/Btn_GiftPack"));
        m_World.Settle();
        EXPECT_EQ(m_World.Form(UIFormId::ActivityForm), nullptr) << "the event form handed over";
        return dynamic_cast<VIPForm*>(Pass());
    }
    // A node counts as shown only if its parents are active too, and a path that isn't found
    // counts as not shown.
    static bool Shown(const UGuiForm& form, const std::string& path) {
        const engine::Transform* node = form.transform().Find(path);
        return node && node->gameObject().ActiveInHierarchy();
    }
    // Which of a tier's parts show: "N" taken node, "T" taken caption, "P" second caption, "B" button.
    static std::string Look(const UGuiForm& form, const std::string& tier) {
        // The letters are added in the fixed order N, T, P, B, so a look can be compared as one
        // string: "B" is a tier on sale, "NT" one that was bought, "NP" one included in the other.
        // T and P lie under the N node and can't show without it.
        std::string shown;
        for (const auto& [key, path] : {std::pair{"N", "NoPay"}, {"T", "NoPay/Text_Tip"}, {"P", "NoPay/Text_Pay"}, {"B", "Button_Pay"}})
            if (Shown(form, tier + path)) shown += key;
        return shown;
    }
    void CloseBoxForm() {
        UGuiForm* box = m_World.Form(UIFormId::ActivityBoxRewardForm);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(HomeTestWorld::Press(*box, "Contain/DuckRewardNode/Btn_Close"));
        m_World.Settle();
    }
    static int Count() { return PropService::Instance().GetCount(Ducks); }
    // Reads the stored text and not the service's memory, so a match proves that the purchase mark
    // was really saved.
    static std::string SavedProgress() { return GameEntryBase::Setting->GetString("ActivityData"); }

    HomeTestWorld m_World;
    // Holds each purchase request until the test answers it with Pay or Cancel, which lets a test
    // look at the state between the press and the payment.
    testing::ScriptedStore m_Store;
};

TEST_F(VIPFormTest, TheOrdinaryTierThenItsUpgradeAreEachPaidAndGrantedOnce) {
    VIPForm* pass = OpenFromEventForm();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(Look(*pass, Advanced), "B");
    EXPECT_EQ(Look(*pass, Ordinary), "B");
    EXPECT_EQ(pass->transform().Find("Contain/ShopNode/Text_Num")->gameObject().GetComponent<engine::Text>()->GetText(), "0");

    ASSERT_TRUE(HomeTestWorld::Press(*pass, std::string(Ordinary) + "Button_Pay"));
    pass->OnBtnOrdinaryVIPClick();  // again while the store answers
    m_World.Frames(2);
    // The whole list is compared, so a second request caused by the repeated click would show up
    // as an extra entry.
    ASSERT_EQ(m_Store.Asked(), std::vector<std::string>{"event_pass_ordinary"});
    EXPECT_EQ(Count(), 0) << "nothing before the payment";
    m_Store.Pay();
    m_World.Settle();
    EXPECT_EQ(Count(), 1000);
    EXPECT_NE(SavedProgress().find("\"BuyOrdinaryVip\":true"), std::string::npos) << SavedProgress();
    const auto* box = dynamic_cast<ActivityBoxRewardForm*>(m_World.Form(UIFormId::ActivityBoxRewardForm));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().Find("Contain/DuckRewardNode/Item/Text_Num")->gameObject().GetComponent<engine::Text>()->GetText(),
              "x1000");
    CloseBoxForm();
    EXPECT_EQ(m_World.Form(UIFormId::ActivityForm), nullptr) << "a duck view does not reopen the event form";
    EXPECT_EQ(Look(*pass, Ordinary), "NT");
    EXPECT_EQ(Look(*pass, Advanced), "B");

    ASSERT_TRUE(HomeTestWorld::Press(*pass, std::string(Advanced) + "Button_Pay"));
    ASSERT_EQ(m_Store.Waiting(), 1u);
    // The advanced button sells a different product once the ordinary tier is owned: the upgrade
    // here, "event_pass_advanced" otherwise. Both ways end at the same total, 1000 + 4000 here and
    // 5000 at once in the next test.
    EXPECT_EQ(m_Store.Asked().back(), "event_pass_upgrade");
    m_Store.Pay();
    m_World.Settle();
    EXPECT_EQ(Count(), 5000) << "the upgrade brings 4000";
    const ActivityTemplateData& marks = ActivityService::Instance().ActivityTemplateData();
    EXPECT_TRUE(marks.BuySeniorVip && marks.BuyOrdinaryVip);
    EXPECT_EQ(Look(*pass, Advanced), "NT");
    EXPECT_EQ(Look(*pass, Ordinary), "NT");
    CloseBoxForm();

    ASSERT_TRUE(HomeTestWorld::Press(*pass, "Contain/Btn_Close"));
    m_World.Settle();
    EXPECT_EQ(Pass(), nullptr);
    EXPECT_NE(m_World.Form(UIFormId::ActivityForm), nullptr) << "closing the pass returns to the event form";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(VIPFormTest, TheAdvancedTierFirstLeavesTheOrdinaryOneIncludedAndAnUnpaidPressGrantsNothing) {
    VIPForm* pass = OpenFromEventForm();
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(HomeTestWorld::Press(*pass, std::string(Advanced) + "Button_Pay"));
    // A cancel must leave no trace: no ducks, no mark, and the offer open again, or the second
    // press below would not reach the store.
    m_Store.Cancel();
    m_World.Settle();
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(ActivityService::Instance().ActivityTemplateData().BuySeniorVip);
    EXPECT_EQ(pass->OfferState(), RewardAdOffer::State::Open) << "a cancelled purchase leaves the pass on sale";

    ASSERT_TRUE(HomeTestWorld::Press(*pass, std::string(Advanced) + "Button_Pay"));
    // The list of requests keeps the cancelled one, so only its last entry belongs to this press.
    EXPECT_EQ(m_Store.Asked().back(), "event_pass_advanced");
    m_Store.Pay();
    m_World.Settle();
    EXPECT_EQ(Count(), 5000);
    EXPECT_EQ(Look(*pass, Advanced), "NT");
    EXPECT_EQ(Look(*pass, Ordinary), "NP") << "the ordinary tier shows as included, with no button";
    const std::size_t asked = m_Store.Asked().size();
    // The handler is called directly because the tier no longer shows a button to press; the
    // number of requests must stay as it was.
    pass->OnBtnOrdinaryVIPClick();
    EXPECT_EQ(m_Store.Asked().size(), asked) << "the ordinary tier is no longer sold";

    engine::Text* counter = pass->transform().Find("Contain/ShopNode/Text_Num")->gameObject().GetComponent<engine::Text>();
    // A marker text that no refresh would write: had the change of goods 11001 redrawn the
    // counter, a number would have replaced it.
    counter->SetText("kept");
    PropService::Instance().AddProp(11001, 5);
    m_World.Frames(2);
    EXPECT_EQ(counter->GetText(), "kept") << "other goods leave the ducks counter alone";
}

}  // namespace
}  // namespace qk::main
