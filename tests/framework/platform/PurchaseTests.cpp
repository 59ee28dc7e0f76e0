// The platform's purchases: one answer per request, matched by product; a request for a product still
// waiting refused at once; broken and stray answers dropped with a log line; a store handed in taking
// the calls; the simulated store answering later, paid or cancelled as configured; the record's JSON.
#include <string>
#include <vector>

#include "framework/platform/SimulatedPlatform.h"
#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::test {
namespace {

// A store that only notes what it was asked to sell; the test answers as the native side would.
class NotingStore final : public StoreInterface {
public:
    // The list belongs to the test, because the store itself is handed over to the component and
    // is out of the test's reach afterwards.
    explicit NotingStore(std::vector<std::string>& asked) : m_Asked(asked) {}
    void Purchase(std::string_view productId) override { m_Asked.emplace_back(productId); }

private:
    std::vector<std::string>& m_Asked;
};

class PurchaseTest : public PlatformTest<> {
protected:
    PlatformComponentBase::PurchaseCallback Record(const std::string& who) {
        // Notes who heard the answer, for which product and with which status, as in "first
        // coin_pack_1 1". The name is copied into the callback, which may run long after this
        // method returns.
        return [this, who](const QKPurchaseData& result) {
            m_Heard.push_back(who + " " + result.mProductId + " " + std::to_string(static_cast<int>(result.mStatus)));
        };
    }
    void Answer(const std::string& productId, CallBackStatus status) {
        // The answer is written as JSON and sent in as a native message, so the tests also cover
        // the reading of the record and not only the matching.
        m_Platform.ReceiveNativeMessage("OnPurchaseResult", QKModelBase::Serialization(QKPurchaseData(productId, status)));
    }

    std::vector<std::string> m_Heard;
};

// The answers arrive in the opposite order of the requests, so they can only be matched by
// product. The refused request hears status 2, the failure, inside its own call, and never reaches
// the bridge; the first request for that product keeps waiting and is paid later.
TEST_F(PurchaseTest, EachRequestHearsItsOwnAnswerOnceAndAWaitingProductRefusesASecond) {
    m_Platform.Purchase("coin_pack_1", Record("first"));
    m_Platform.Purchase("item_pack", Record("pack"));
    m_Platform.Purchase("coin_pack_1", Record("second"));
    EXPECT_EQ(m_Script->Calls, (std::vector<std::string>{"Purchase coin_pack_1", "Purchase item_pack"}));
    EXPECT_EQ(m_Heard, std::vector<std::string>{"second coin_pack_1 2"}) << "refused at once, not sent";

    Answer("item_pack", CallBackStatus::CALL_CANCEL);
    Answer("coin_pack_1", CallBackStatus::CALL_SUCCESS);
    Answer("coin_pack_1", CallBackStatus::CALL_SUCCESS);  // a repeated answer pays nobody twice
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"second coin_pack_1 2", "pack item_pack 4", "first coin_pack_1 1"}));
    EXPECT_FALSE(m_Platform.Purchases().IsPending("coin_pack_1"));
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "no purchase of 'coin_pack_1' waits"));
}

// An unreadable answer names no product, so it cannot end any request: the log gets an error and
// the purchase stays pending. An answer that names its product but has no status does end the
// request, with the failure status 2, so a missing member is never taken for a payment.
TEST_F(PurchaseTest, BrokenAnswersAreDroppedAndAnAnswerWithoutStatusIsAFailure) {
    m_Platform.Purchase("coin_pack_2", Record("buyer"));
    m_Platform.ReceiveNativeMessage("OnPurchaseResult", "not json");
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_TRUE(m_Log.HasError({"Store: an answer that does not read"}));
    EXPECT_TRUE(m_Platform.Purchases().IsPending("coin_pack_2"));

    m_Platform.ReceiveNativeMessage("OnPurchaseResult", R"({"mProductId":"coin_pack_2"})");
    EXPECT_EQ(m_Heard, std::vector<std::string>{"buyer coin_pack_2 2"});
}

// Each purchase must reach exactly one seller: the first is seen by the store alone, the second by
// the bridge alone. Neither is answered here, so two different products are used; the same one
// would be refused as still waiting.
TEST_F(PurchaseTest, AStoreHandedInTakesThePurchasesAndNullGivesThemBackToTheBridge) {
    std::vector<std::string> asked;
    m_Platform.SetStore(std::make_unique<NotingStore>(asked));
    m_Platform.Purchase("holiday_pack", Record("a"));
    m_Platform.SetStore(nullptr);
    m_Platform.Purchase("first_gift", Record("b"));
    EXPECT_EQ(asked, std::vector<std::string>{"holiday_pack"});
    EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"Purchase first_gift"});
}

TEST_F(PurchaseTest, TheSimulatedStoreAnswersLaterPaidOrCancelledAsConfigured) {
    m_Platform.SetPlatform(nullptr);  // the component makes its own: the simulated platform
    // An empty setting counts as paid, so only "cancel" leads to the cancelled status 4.
    const struct {
        const char* configured;
        int status;
    } cases[] = {{"", 1}, {"cancel", 4}, {"paid", 1}};
    // The setting changes between purchases on the same component, so it must not be read just
    // once. The same product can be bought three times because each answer ends its request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        QKGroup value;
        value.m_Name = "SimulatedPurchase";
        value.m_Type = DataType::String;
        value.mStrValue = c.configured;
        QKGroupDictionary custom;
        custom.Set("SimulatedPurchase", value);
        m_Config.SetCustomDic(custom);
        m_Heard.clear();
        m_Platform.Purchase("coin_pack_3", Record("buyer"));
        // Checks both sides of the delay: nothing is heard 0.1 seconds before it ends, and the
        // answer is there 0.1 seconds after.
        RunSeconds(SimulatedPlatform::PurchaseSeconds - 0.1f);
        EXPECT_TRUE(m_Heard.empty()) << "the store takes its time";
        RunSeconds(0.2f);
        EXPECT_EQ(m_Heard, std::vector<std::string>{"buyer coin_pack_3 " + std::to_string(c.status)});
    }
}

// The simulated platform has no review page to open, so the log line with the star count is the
// only sign of the request.
TEST_F(PurchaseTest, TheSimulatedPlatformLogsAReviewRequest) {
    m_Platform.SetPlatform(nullptr);
    m_Platform.GotoReview(5);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Log, "review page is asked for with 5 stars"));
}

// Needs no component or frame loop, as only the record is read and written. The empty error
// message is still written as a member, and a record without a status reads as not paid.
TEST(PurchaseRecordJson, MembersInOrderAndAMissingStatusReadsAsAFailure) {
    QKPurchaseData paid("coin_pack_1", CallBackStatus::CALL_SUCCESS);
    paid.mOrderId = "GPA.1";
    paid.mErrorMessage = "";
    const std::string golden = R"({"mProductId":"coin_pack_1","mStatus":1,"mOrderId":"GPA.1","mErrorMessage":""})";
    EXPECT_EQ(QKModelBase::Serialization(paid), golden);
    // Stops the test if the text cannot be read, because the next line uses the result without a
    // check.
    ASSERT_TRUE(QKModelBase::Create<QKPurchaseData>(golden));
    EXPECT_TRUE(QKModelBase::Create<QKPurchaseData>(golden)->IsPaid());
    EXPECT_FALSE(QKModelBase::Create<QKPurchaseData>(R"({"mProductId":"x"})")->IsPaid());
}

}  // namespace
}  // namespace qk::test
