// A pop-up's video offer settles once per opening: whatever order presses, closes, reopenings and video
// answers come in, at most one reward is paid, and only for an answer of the opening that asked for it;
// a purchase the store confirms grants once even after its pop-up closed, and shows only in its opening.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/RewardAdOffer.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Plays short scripts of steps against an offer and compares its counters and final state with a
// table. The offer's requests for a video or a purchase reach OfferScript, which stores the answer
// callbacks and calls them only when a later step says so; closes, reopenings and the loss of the
// owner can thus fall between a request and its answer. Whether an answer then pays, grants or
// shows something is up to the offer, and the counters record it. Each case runs on a new
// OfferScript, so nothing carries over.
enum class Step {
    Open,       // a new opening
    Close,      // the pop-up closes
    Video,      // the video press
    Settle,     // a plain press (decline)
    Withdraw,   // a decline that also works while the video plays
    Succeed,    // the oldest unanswered video answers with success
    Fail,       // the oldest unanswered video answers with failure
    OwnerGone,  // the pop-up's object is destroyed
    Buy,        // the buy press
    Paid,       // the oldest unanswered purchase is paid
    Cancelled,  // the oldest unanswered purchase is cancelled by the player
};

// One pop-up with its offer, and the videos it asked for, answered in the order asked.
struct OfferScript {
    // Opens nothing by itself: a script without Open works on an offer that was never opened,
    // which reads as Settled.
    void Run(const std::vector<Step>& steps) {
        for (const Step step : steps) {
            switch (step) {
                case Step::Open: m_Offer.Open(); break;
                case Step::Close: m_Offer.Close(); break;
                case Step::Video: m_Offer.ShowRewardAd(m_Owner, Show(), [this] { ++m_Paid; }); break;
                case Step::Settle: m_Offer.Settle(); break;
                case Step::Withdraw: m_Offer.Withdraw(); break;
                case Step::Succeed: Answer(CallBackStatus::CALL_SUCCESS); break;
                case Step::Fail: Answer(CallBackStatus::CALL_FALIED); break;
                case Step::OwnerGone:
                    // Destroying takes effect at the end of the frame, so that end is run at once
                    // and the next step already meets a dead owner. m_Object refers to nothing
                    // afterwards, so a script can hold this step only once.
                    engine::Destroy(m_Object);
                    m_Scene.RunEndOfFrame();
                    break;
                case Step::Buy:
                    // The first callback stands for the store and keeps the answer. The second
                    // counts the grant, which a payment brings even after the close; the third
                    // counts the display, which needs the opening to last.
                    m_Offer.Purchase(
                        m_Owner, [this](RewardAdOffer::PurchaseAnswer answer) { m_Purchases.push_back(std::move(answer)); },
                        [this] { ++m_Granted; }, [this] { ++m_Shown; });
                    break;
                case Step::Paid: AnswerPurchase(CallBackStatus::CALL_SUCCESS); break;
                case Step::Cancelled: AnswerPurchase(CallBackStatus::CALL_CANCEL); break;
            }
        }
    }
    // Stands for the ad service: it counts the request and keeps the answer without calling it.
    // m_Asked does not go down when an answer is used, so it gives the videos shown over the whole
    // script.
    RewardAdOffer::AdShow Show() {
        return [this](RewardAdOffer::AdAnswer answer) {
            ++m_Asked;
            m_Pending.push_back(std::move(answer));
        };
    }
    // A failed ASSERT leaves only this function; Run goes on with the next step.
    void Answer(CallBackStatus status) {
        ASSERT_FALSE(m_Pending.empty()) << "no video was asked for";
        RewardAdOffer::AdAnswer answer = std::move(m_Pending.front());
        // The answer leaves the queue before it is called, so the queue holds just the unanswered
        // ones while the offer reacts.
        m_Pending.erase(m_Pending.begin());
        answer(QKAdData(AdsType::AT_RewardVideo, "sp01", status));
    }

    void AnswerPurchase(CallBackStatus status) {
        // Purchases wait in a queue of their own, so a video answer and a purchase answer can
        // never be taken for each other.
        ASSERT_FALSE(m_Purchases.empty()) << "no purchase was asked for";
        RewardAdOffer::PurchaseAnswer answer = std::move(m_Purchases.front());
        m_Purchases.erase(m_Purchases.begin());
        answer(QKPurchaseData("coin_pack_1", status));
    }

    // Members are initialised in the order they are declared: the object needs the scene, and the
    // owner reference needs the object. Keep this order.
    engine::Scene m_Scene;
    engine::GameObject& m_Object = m_Scene.CreateGameObject("PopUp");
    engine::Ref<engine::Component> m_Owner = &m_Object.AddComponent<engine::Button>();
    RewardAdOffer m_Offer;
    std::vector<RewardAdOffer::AdAnswer> m_Pending;
    std::vector<RewardAdOffer::PurchaseAnswer> m_Purchases;
    std::size_t m_Asked = 0;
    int m_Paid = 0;
    int m_Granted = 0;
    int m_Shown = 0;
};

TEST(RewardAdOfferTest, PaysOnceForAnAnswerOfItsOwnOpening) {
    using enum Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int paid;
        RewardAdOffer::State state;
        std::size_t asked;  // videos shown in all
    };
    // Settle is ignored while a video plays and its success still pays, whereas Withdraw ends the
    // offer and the later success pays nothing. In "late answer beside a fresh one" the first
    // Succeed belongs to the closed opening and is dropped, and the second pays, so two videos
    // give one reward. With the owner gone the answer is dropped whole, and the state stays at
    // AdPending.
    const Case cases[] = {
        {"not opened", {Video}, 0, RewardAdOffer::State::Settled, 0},
        {"video", {Open, Video, Succeed}, 1, RewardAdOffer::State::Settled, 1},
        {"double press", {Open, Video, Video, Succeed}, 1, RewardAdOffer::State::Settled, 1},
        {"press after the reward", {Open, Video, Succeed, Video}, 1, RewardAdOffer::State::Settled, 1},
        {"decline while it plays", {Open, Video, Settle, Succeed}, 1, RewardAdOffer::State::Settled, 1},
        {"withdrawn while it plays", {Open, Video, Withdraw, Succeed}, 0, RewardAdOffer::State::Settled, 1},
        {"declined first", {Open, Settle, Video}, 0, RewardAdOffer::State::Settled, 0},
        {"failure opens it again", {Open, Video, Fail}, 0, RewardAdOffer::State::Open, 1},
        {"failure then success", {Open, Video, Fail, Video, Succeed}, 1, RewardAdOffer::State::Settled, 2},
        {"answer after the close", {Open, Video, Close, Succeed}, 0, RewardAdOffer::State::Settled, 1},
        {"answer of the opening before", {Open, Video, Close, Open, Succeed}, 0, RewardAdOffer::State::Open, 1},
        {"late answer beside a fresh one", {Open, Video, Close, Open, Video, Succeed, Succeed}, 1,
         RewardAdOffer::State::Settled, 2},
        {"owner gone", {Open, Video, OwnerGone, Succeed}, 0, RewardAdOffer::State::AdPending, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferScript script;
        script.Run(c.steps);
        EXPECT_EQ(script.m_Paid, c.paid);
        EXPECT_EQ(script.m_Offer.GetState(), c.state);
        // AdPending does not count as open, so a playing video also blocks the presses that need
        // an open offer.
        EXPECT_EQ(script.m_Offer.IsOpen(), c.state == RewardAdOffer::State::Open);
        EXPECT_EQ(script.m_Asked, c.asked);
    }
}

TEST(RewardAdOfferTest, APaidPurchaseGrantsOnceAndShowsOnlyWhileItsOpeningLasts) {
    using enum Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int granted;
        int shown;
        RewardAdOffer::State state;
    };
    // A waiting purchase holds the offer in AdPending, as a video does, so a second Buy or a Video
    // press asks for nothing. In "paid after a reopening" the old purchase grants its goods but
    // neither shows them nor settles the new opening, which stays Open.
    const Case cases[] = {
        {"paid", {Open, Buy, Paid}, 1, 1, RewardAdOffer::State::Settled},
        {"double press", {Open, Buy, Buy, Paid}, 1, 1, RewardAdOffer::State::Settled},
        {"video pressed while the store answers", {Open, Buy, Video, Paid}, 1, 1, RewardAdOffer::State::Settled},
        {"cancelled opens it again", {Open, Buy, Cancelled}, 0, 0, RewardAdOffer::State::Open},
        {"cancelled, then paid", {Open, Buy, Cancelled, Buy, Paid}, 1, 1, RewardAdOffer::State::Settled},
        {"paid after the close", {Open, Buy, Close, Paid}, 1, 0, RewardAdOffer::State::Settled},
        {"paid after a reopening", {Open, Buy, Close, Open, Paid}, 1, 0, RewardAdOffer::State::Open},
        {"cancelled after the close", {Open, Buy, Close, Cancelled}, 0, 0, RewardAdOffer::State::Settled},
        {"paid after the owner went", {Open, Buy, OwnerGone, Paid}, 1, 0, RewardAdOffer::State::AdPending},
        {"not opened", {Buy}, 0, 0, RewardAdOffer::State::Settled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferScript script;
        script.Run(c.steps);
        EXPECT_EQ(script.m_Granted, c.granted);
        EXPECT_EQ(script.m_Shown, c.shown);
        // Goods come through the grant callback alone; the video reward must not run, not even in
        // the case that presses Video.
        EXPECT_EQ(script.m_Paid, 0);
        EXPECT_EQ(script.m_Offer.GetState(), c.state);
    }
}

TEST(RewardAdOfferTest, AWrappedActionRunsOnlyInTheOpeningThatMadeIt) {
    using enum Step;
    struct Case {
        const char* name;
        std::vector<Step> before;  // between wrapping (in an opening) and running
        int runs;
    };
    // Settling does not end an opening, so the action still runs. Closing does, and a later Open
    // starts a different opening that does not bring the action back to life.
    const Case cases[] = {
        {"same opening", {}, 1},
        {"same opening, settled", {Settle}, 1},
        {"closed", {Close}, 0},
        {"reopened", {Close, Open}, 0},
        {"owner gone", {OwnerGone}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferScript script;
        // The action is tied to the opening that is current when it is wrapped, so Open has to
        // come first.
        script.Run({Open});
        int runs = 0;
        const std::function<void()> action = script.m_Offer.WhileOpening(script.m_Owner, [&runs] { ++runs; });
        script.Run(c.before);
        action();
        EXPECT_EQ(runs, c.runs);
    }
}

}  // namespace
}  // namespace qk::main
