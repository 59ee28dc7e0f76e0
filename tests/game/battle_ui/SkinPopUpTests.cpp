// The two skin pop-ups between battles on their shipped templates: the trial offer's video and decline
// in every order, pressed or tapped on the screen (the trial granted at most once, the loading screen
// opened exactly once), and the score-unlock pop-up's counting, its saved progress, its close, and its
// offer once the target is met.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle_ui/TryUseForm.h"
#include "game/battle_ui/UnlockSkinForm.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/progression/TaskService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using testing::FormFile;
using testing::FormTemplate;

// Opens the pop-ups in a form world and drives them in two ways: Press calls the button directly,
// Tap sends a click through the input system. An event subscription counts how often the loading
// screen opens, since looking at the open forms afterwards could not tell one opening from two.
class SkinPopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribed before the world settles, so the start-up opening is counted as well; the
        // trial test sets the counter back to zero before each case.
        m_OpenToken = GameEntryBase::Event->Subscribe(
            appfw::OpenUIFormSuccessEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                // The cast gives null for a form that isn't a UGuiForm, and such a form is not
                // counted.
                const auto* form = dynamic_cast<const UGuiForm*>(static_cast<const appfw::OpenUIFormSuccessEventArgs&>(e).UIForm.Get());
                if (form && form->FormId() == static_cast<int>(UIFormId::LoadingForm)) ++m_LoadingOpens;
            });
        // The stand-in loading screen the first start opened goes, so that each case sees its own; the
        // start-up loading layer lets go, as it does before any battle, so that taps reach the pop-ups.
        m_World.Settle();
        CloseIfOpen(UIFormId::LoadingForm);
        GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
        m_World.Frames(60);
    }
    // The handler captures this fixture, so it has to go before the fixture does. TearDown runs
    // while m_World still exists, and the token names the subscription to remove.
    void TearDown() override { GameEntryBase::Event->Unsubscribe(appfw::OpenUIFormSuccessEventArgs::EventId, m_OpenToken); }

    UGuiForm* Form(UIFormId id) const { return m_World.Form(id); }
    // Works without a pointer, so it reaches a button even where a tap would not; the tapped cases
    // cover that part. A failed ASSERT leaves only this helper, and the test goes on.
    void Press(UIFormId id, const std::string& path) {
        ASSERT_NE(Form(id), nullptr) << path;
        engine::Transform* node = Form(id)->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    // A mouse click on the middle of the node, through the engine's input and event system, as a player
    // taps it: only a node that takes the pointer reacts.
    void Tap(UIFormId id, const std::string& path) {
        ASSERT_NE(Form(id), nullptr) << path;
        engine::Transform* node = Form(id)->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        m_World.Frames(30);  // the opening animation has grown the pop-up to its size
        const auto* rect = node->gameObject().GetComponent<engine::RectTransform>();
        const auto* canvas = node->gameObject().GetComponentInParent<engine::Canvas>();
        ASSERT_TRUE(rect && canvas) << path;
        std::array<engine::Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the node
        // wherever its pivot is.
        const engine::Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), (corners[0] + corners[2]) * 0.5f);
        engine::Input& input = m_World.World().Engine().GetInput();
        auto script = std::make_unique<engine::ScriptedInput>();
        // Press and release fall on the next two frames with the same pointer id and position,
        // which makes them one click. The three frames run below cover both.
        script->Press(input.FrameIndex() + 1, -1, at);
        script->Release(input.FrameIndex() + 2, -1, at);
        input.SetScript(std::move(script));
        m_World.Frames(3);
    }
    // The form must be open. ActiveInHierarchy also takes hidden parents into account, and a node
    // that isn't found counts as not shown.
    bool Shown(UIFormId id, const std::string& path) const {
        const engine::Transform* node = Form(id)->transform().Find(path);
        return node && node->gameObject().ActiveInHierarchy();
    }
    // The two frames run even when nothing was open, so the caller's next step starts from a
    // settled form list.
    void CloseIfOpen(UIFormId id) {
        if (UIExtension::HasUIForm(m_World.UI(), id)) UIExtension::CloseUIForm(m_World.UI(), id);
        m_World.Frames(2);
    }
    // The tests call this again after a form has run instead of keeping the reference, because the
    // form may have changed the record or chosen a new target.
    static UnlockSkinData& Record() {
        UnlockSkinData* record = TaskService::Instance().UnlockSkinData();
        EXPECT_NE(record, nullptr);
        return *record;
    }
    // The label as the player sees it, with its percent sign; the unlock pop-up must be open.
    std::string Percent() const {
        return Form(UIFormId::UnlockSkinForm)->transform().Find("Contain/Text_Slider")->gameObject().GetComponent<engine::Text>()->GetText();
    }
    // The pieces of the skin in the wardrobe's unlock list (0 when it has none there).
    static int Pieces(int skinId) {
        for (const NewSnakeSkinItemData& item : SkinService::Instance().SnakeSkinData().mUnLockSkinList)
            if (item.mId == skinId) return item.mCurrUnlockNum;
        return 0;
    }

    // A plain stand-in loading screen: the pop-ups open it, nothing more is needed of it here.
    testing::FormTestWorld m_World{{{FormFile("Battle", "LoadingForm"), FormTemplate(0)}}};
    appfw::EventToken m_OpenToken = 0;
    int m_LoadingOpens = 0;
};

// Ad and Later are skipped once the offer is gone, while the two taps require it to be open.
// HoldAdLock starts another video, so that the offer's own request fails; Wait runs 60 frames.
enum class Step { Ad, Later, TapAd, TapLater, HoldAdLock, CloseForm, Wait };

// Whichever choice comes first decides. A video that was started still grants the trial when Later
// is pressed meanwhile, and a Later that came first keeps a following video press from granting
// anything. The loading screen opens once after either choice, but not after a failed video or
// when the form is closed from outside.
TEST_F(SkinPopUpTest, TheTrialOfferGrantsOnceAndOpensTheLoadingScreenOnce) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool trial;   // one piece and a trial of the offered skin
        int loading;  // loading screens opened
        bool open;    // the offer is still open
    };
    const Case cases[] = {
        {"later", {Step::Later, Step::Wait}, false, 1, false},
        {"later twice during the close", {Step::Later, Step::Later, Step::Wait, Step::Later}, false, 1, false},
        {"later tapped", {Step::TapLater, Step::Wait}, false, 1, false},
        {"video tapped", {Step::TapAd, Step::Wait, Step::Wait}, true, 1, false},
        {"video", {Step::Ad, Step::Wait, Step::Wait}, true, 1, false},
        {"video, later while it plays", {Step::Ad, Step::Later, Step::Wait, Step::Wait}, true, 1, false},
        {"later, then video during the close", {Step::Later, Step::Ad, Step::Wait, Step::Wait}, false, 1, false},
        {"video fails", {Step::HoldAdLock, Step::Ad, Step::Wait}, false, 0, true},
        {"video fails, then later", {Step::HoldAdLock, Step::Ad, Step::Wait, Step::Later, Step::Wait}, false, 1, false},
        {"closed while the video plays", {Step::Ad, Step::CloseForm, Step::Wait, Step::Wait}, false, 0, false},
    };
    // All cases offer the same skin, so each has to begin by taking away the pieces that the one
    // before may have granted.
    const int skin = SkinService::Instance().GetTryUseSkin();
    ASSERT_GT(skin, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinService::Instance().RemoveUnlockSkin(skin);
        m_World.Frames(90);  // the video lock of the case before has passed
        // Reset only after the wait, so that a late opening from the case before isn't counted for
        // this one.
        m_LoadingOpens = 0;
        m_World.Open(UIFormId::TryUseForm, skin);
        auto* offer = dynamic_cast<TryUseForm*>(Form(UIFormId::TryUseForm));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->CurrSkinId(), skin);
        ASSERT_NE(offer->Preview(), nullptr);
        EXPECT_EQ(offer->Preview()->SkinId(), skin) << "the preview wears the offered skin";
        // Steps follow each other without a frame in between unless a Wait or a tap runs some;
        // that is how two presses fall within one closing animation.
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Ad: if (Form(UIFormId::TryUseForm)) Press(UIFormId::TryUseForm, "Contain/Button_Ad"); break;
                case Step::Later: if (Form(UIFormId::TryUseForm)) Press(UIFormId::TryUseForm, "Contain/Button_Later"); break;
                case Step::TapAd: Tap(UIFormId::TryUseForm, "Contain/Button_Ad"); break;
                case Step::TapLater: Tap(UIFormId::TryUseForm, "Contain/Button_Later"); break;
                case Step::HoldAdLock: SDKManager::Instance().ShowRewardAd("sp01", [](const QKAdData&) {}); break;
                case Step::CloseForm: UIExtension::CloseUIForm(m_World.UI(), UIFormId::TryUseForm); break;
                case Step::Wait: m_World.Frames(60); break;
            }
        }
        EXPECT_EQ(Pieces(skin), c.trial ? TryUseForm::TrialPieces : 0);
        EXPECT_EQ(m_LoadingOpens, c.loading);
        EXPECT_EQ(Form(UIFormId::TryUseForm) != nullptr, c.open);
        // The failing video leaves the offer open, and most cases leave a loading screen; both
        // have to go before the next case opens its own.
        CloseIfOpen(UIFormId::TryUseForm);
        CloseIfOpen(UIFormId::LoadingForm);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

// Each case sets the record, opens the pop-up and notes the label after every frame until the
// closing begins. The label must pass through every whole percentage from the old score to the new
// one, and both the time of closing and the stored progress are checked.
TEST_F(SkinPopUpTest, BelowTheTargetTheProgressCountsUpIsSavedAndThePopUpClosesItself) {
    struct Case {
        const char* name;
        int curr, next, target;
    };
    const Case cases[] = {
        {"10% to 35%", 100, 350, 1000},
        {"less than a percent", 120, 125, 1000},
        // Whole percentages of large totals: the product of a score and 100 does not fit 32 bits.
        {"large totals", 30'000'000, 40'000'000, 50'000'000},
        {"an exact percentage", 29, 30, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockSkinData& record = Record();
        ASSERT_GT(record.SkinId, 0);
        record.CurrScore = c.curr;
        record.NextScore = c.next;
        record.TargetScore = c.target;
        // Multiplied before dividing, in 64 bits: 30,000,000 * 100 is 3,000,000,000, above the
        // 32-bit limit of 2,147,483,647. Divided by 50,000,000 it gives 60%, and the new score
        // gives 80%.
        const int from = static_cast<int>(static_cast<std::int64_t>(c.curr) * 100 / c.target);
        const int to = static_cast<int>(static_cast<std::int64_t>(c.next) * 100 / c.target);
        m_World.Open(UIFormId::UnlockSkinForm);
        ASSERT_NE(Form(UIFormId::UnlockSkinForm), nullptr);
        const float opened = engine::Time::GetTime();
        EXPECT_FALSE(Shown(UIFormId::UnlockSkinForm, "Contain/Btn_Ad"));
        EXPECT_FALSE(Shown(UIFormId::UnlockSkinForm, "Contain/Btn_Close"));
        EXPECT_EQ(Percent(), std::to_string(from) + "%");

        std::vector<std::string> seen;
        const auto* animation = Form(UIFormId::UnlockSkinForm)->gameObject().GetComponent<BaseFormShowAni>();
        ASSERT_NE(animation, nullptr);
        float closing = 0.0f;
        // Zero means that no closing has been seen yet. The five-second limit turns a pop-up that
        // never closes into a failed check instead of an endless loop.
        while (closing == 0.0f && engine::Time::GetTime() - opened < 5.0f) {
            m_World.Frames(1);
            // Only changes are noted, so the last percentage may stand until the closing. A
            // skipped percentage leaves a gap and a step back adds an entry; either breaks the
            // comparison below.
            if (seen.empty() || seen.back() != Percent()) seen.push_back(Percent());
            if (animation->IsClosing()) closing = engine::Time::GetTime() - opened;
        }
        std::vector<std::string> expected;
        for (int p = from; p <= to; ++p) expected.push_back(std::to_string(p) + "%");
        EXPECT_EQ(seen, expected) << "one percent a frame";
        // Two and a half frames of tolerance at 60 frames a second, as the closing is only noticed
        // at the end of a frame.
        EXPECT_NEAR(closing, UnlockSkinForm::CloseAfterSeconds, 2.5f / 60.0f);
        EXPECT_EQ(Record().CurrScore, c.next) << "the shown progress is stored";
        // Lets the closing animation finish, after which the form itself is gone.
        m_World.Frames(30);
        EXPECT_EQ(Form(UIFormId::UnlockSkinForm), nullptr);
        EXPECT_EQ(Record().NextScore, c.next) << "progress below the target is kept";
    }
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

// Goes through one record twice: first declined, which clears the progress but keeps the same skin
// as the target, then paid for with a video, which grants the skin and moves on to another target.
TEST_F(SkinPopUpTest, AtTheTargetTheSkinIsOfferedForAVideoAndLostWhenDeclined) {
    UnlockSkinData& record = Record();
    const int target = record.SkinId;
    ASSERT_GT(target, 0);
    record.TargetScore = 1000;

    // Declined: the progress goes, the target skin stays.
    record.CurrScore = 900;
    // Beyond the target of 1000, so the buttons take the place of the percentage label.
    record.NextScore = 1200;
    m_World.Open(UIFormId::UnlockSkinForm);
    ASSERT_NE(Form(UIFormId::UnlockSkinForm), nullptr);
    EXPECT_TRUE(Shown(UIFormId::UnlockSkinForm, "Contain/Btn_Ad"));
    EXPECT_TRUE(Shown(UIFormId::UnlockSkinForm, "Contain/Btn_Close"));
    EXPECT_FALSE(Shown(UIFormId::UnlockSkinForm, "Contain/Text_Slider"));
    // Five seconds at 60 frames a second, as long as the counting test allows a pop-up to close
    // itself.
    m_World.Frames(300);
    EXPECT_NE(Form(UIFormId::UnlockSkinForm), nullptr) << "it waits for a button";
    Press(UIFormId::UnlockSkinForm, "Contain/Btn_Close");
    m_World.Frames(30);
    EXPECT_EQ(Form(UIFormId::UnlockSkinForm), nullptr);
    EXPECT_EQ(Record().CurrScore, 0);
    EXPECT_EQ(Record().NextScore, 0);
    EXPECT_EQ(Record().SkinId, target);
    EXPECT_FALSE(SkinService::Instance().HasSkinById(target));

    // A failed video leaves it open; a paid one grants the skin once and a new target follows.
    Record().NextScore = 1000;
    m_World.Frames(90);
    m_World.Open(UIFormId::UnlockSkinForm);
    // This video is still running when the button is pressed, so the pop-up's own request fails
    // and it has to stay open without granting the skin.
    SDKManager::Instance().ShowRewardAd("sp01", [](const QKAdData&) {});
    Press(UIFormId::UnlockSkinForm, "Contain/Btn_Ad");
    m_World.Frames(60);
    ASSERT_NE(Form(UIFormId::UnlockSkinForm), nullptr);
    EXPECT_FALSE(SkinService::Instance().HasSkinById(target));
    // The other video's lock has to pass first, or the second attempt would fail like the first.
    m_World.Frames(90);
    Press(UIFormId::UnlockSkinForm, "Contain/Btn_Ad");
    Press(UIFormId::UnlockSkinForm, "Contain/Btn_Close");  // ignored while the video plays
    // Time for the video to answer and for the pop-up to close afterwards.
    m_World.Frames(120);
    EXPECT_EQ(Form(UIFormId::UnlockSkinForm), nullptr);
    EXPECT_TRUE(SkinService::Instance().HasSkinById(target));
    EXPECT_NE(Record().SkinId, target) << "a new target";
    EXPECT_EQ(Record().NextScore, 0);
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

// A target score of zero can't be divided by for a percentage, and a plain comparison would take
// 10 as having reached it. The pop-up has to offer nothing, close and log one error that names it.
TEST_F(SkinPopUpTest, WithoutATargetTheUnlockPopUpClosesItself) {
    Record().TargetScore = 0;
    Record().NextScore = 10;
    m_World.Open(UIFormId::UnlockSkinForm);
    EXPECT_FALSE(Shown(UIFormId::UnlockSkinForm, "Contain/Btn_Ad"));
    m_World.Frames(30);
    EXPECT_EQ(Form(UIFormId::UnlockSkinForm), nullptr);
    // Stops the test unless there is exactly one error, so front() below has an entry to read.
    ASSERT_EQ(m_World.Log().Errors().size(), 1u);
    EXPECT_NE(m_World.Log().Errors().front().find("UnlockSkinForm"), std::string::npos);
}

}  // namespace
}  // namespace qk::main
