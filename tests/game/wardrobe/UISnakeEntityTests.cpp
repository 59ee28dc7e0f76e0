// The canvas preview snake on the shipped skin pop-ups: the colour of each image for a skin, redressing
// only on a new skin or new face parts, a skin without a look kept for a retry, the animated head and
// tail borrowed and given back (also when they arrive late), the unlock overlay and the wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/menus/SkinShowForms.h"
#include "game/progression/PlayerService.h"
#include "game/wardrobe/PreviewExpressionSource.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

TEST(UISnakeEntityColoursTest, RepeatsTheSkinColoursFromTheHead) {
    struct Case {
        std::vector<int> colours;
        std::size_t images;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{4, 9, 2}, 7, {4, 9, 2, 4, 9, 2, 4}},  // head, five segments, tail
        {{4, 9, 2}, 6, {4, 9, 2, 4, 9, 2}},     // a skin with its own head: segments and tail only
        {{7}, 3, {7, 7, 7}},
        {{}, 4, {}},                            // no colours: nothing to dress, no division by zero
    };
    for (const Case& c : cases) EXPECT_EQ(UISnakeEntity::BodyColours(c.colours, c.images), c.expected);
}

TEST(UnlockSnakeEntityTest, GreysFromTheHeadSideAsProgressFalls) {
    const std::pair<float, int> cases[] = {{0.5f, 5}, {0.0f, 9}, {1.0f, 0}, {0.95f, 1}};
    for (const auto& [progress, grey] : cases) EXPECT_EQ(UnlockSnakeEntity::GreyCount(10, progress), grey) << progress;
    EXPECT_EQ(UnlockSnakeEntity::GreyCount(0, 0.0f), 0);
}

// Records the requests and answers them when the test says.
class FakeExpressions final : public PreviewExpressionSource {
public:
    struct Request {
        engine::Ref<engine::Transform> parent;
        int id = 0;
        bool tail = false;
        Arrived arrived;
        std::function<void()> failed;
    };
    std::vector<Request> requests;
    std::vector<engine::ObjectId> returned;

    void Load(engine::Transform& parent, int id, bool tail, Arrived arrived, std::function<void()> failed) override {
        requests.push_back({&parent, id, tail, std::move(arrived), std::move(failed)});
    }
    void Unspawn(engine::GameObject& item) override { returned.push_back(item.Id()); }
    void PlayExpression(engine::GameObject&, int) override {}
    void Tint(engine::GameObject&, engine::Color) override {}
    // Answers request i with a new object under its parent (its arrival may come after the preview is gone).
    engine::GameObject& Deliver(engine::Scene& scene, std::size_t i) {
        engine::GameObject& item = scene.CreateGameObject("Item");
        if (requests[i].arrived) requests[i].arrived(item);
        return item;
    }
};

class UISnakeEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = PreviewExpressionSource::Current();
        PreviewExpressionSource::Install(&m_Fake);
    }
    void TearDown() override { PreviewExpressionSource::Install(m_Previous); }

    UISnakeEntity* Open(int skinId) {
        if (m_World.Form(UIFormId::SnakeShowForm)) UIExtension::CloseUIForm(m_World.UI(), UIFormId::SnakeShowForm);
        m_World.Open(UIFormId::SnakeShowForm, skinId);
        auto* form = dynamic_cast<SnakeShowForm*>(m_World.Form(UIFormId::SnakeShowForm));
        return form ? form->Preview() : nullptr;
    }
    static const engine::Image& Image(const UISnakeEntity& preview, const char* path) {
        return *preview.transform().Find(path)->gameObject().GetComponent<engine::Image>();
    }

    FakeExpressions m_Fake;
    PreviewExpressionSource* m_Previous = nullptr;
    testing::FormTestWorld m_World{{}};
};

TEST_F(UISnakeEntityTest, DressesEachImageInTheSkinsColoursAndRedressesOnlyOnAChange) {
    UISnakeEntity* preview = Open(9);  // Midnight: colours 26, 10, 21, no head of its own
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->SkinId(), 9);
    const std::vector<engine::Ref<engine::Image>>& body = preview->BodyList();
    ASSERT_EQ(body.size(), 10u) << "head, eight segments, tail";
    const std::vector<int> colours = UISnakeEntity::BodyColours({26, 10, 21}, body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        const engine::Sprite* expected = PlayerService::Instance().GetBodySprite(colours[i]);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(body[i]->GetSprite().name, expected->name) << i;
    }
    EXPECT_TRUE(Image(*preview, "Head").Enabled());
    EXPECT_TRUE(preview->transform().Find("Head/StaticFace")->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Image(*preview, "Body1").transform().LocalScale().x, UISnakeEntity::SegmentScale);

    const std::size_t asked = m_Fake.requests.size();
    preview->ChangeSkin(9, std::nullopt);
    EXPECT_EQ(m_Fake.requests.size(), asked) << "the same skin and parts: not redressed";
    preview->ChangeSkin(9, std::vector<int>{2, 115});
    EXPECT_GT(m_Fake.requests.size(), asked) << "new face parts redress the same skin";

    preview->ChangeSkin(99999, std::nullopt);
    EXPECT_EQ(preview->SkinId(), 9) << "a skin without a look is not recorded";
}

TEST_F(UISnakeEntityTest, BorrowsTheAnimatedHeadAndTailAndGivesBackWhatArrivesLate) {
    UISnakeEntity* preview = Open(11);  // Lucky Clover: its own animated head 620 with a tail
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(Image(*preview, "Head").Enabled()) << "the skin's own head replaces the head image";
    EXPECT_FALSE(preview->transform().Find("Head/StaticFace")->gameObject().ActiveSelf());
    EXPECT_EQ(preview->BodyList().size(), 9u) << "segments and tail only";
    ASSERT_EQ(m_Fake.requests.size(), 2u);
    EXPECT_FALSE(m_Fake.requests[0].tail);
    EXPECT_EQ(m_Fake.requests[0].id, 620);
    EXPECT_TRUE(m_Fake.requests[1].tail);

    engine::Scene& scene = preview->gameObject().GetScene();
    engine::GameObject& head = m_Fake.Deliver(scene, 0);
    EXPECT_EQ(preview->HeadItem(), &head);
    engine::GameObject& tail = m_Fake.Deliver(scene, 1);
    EXPECT_EQ(preview->TailItem(), &tail);
    EXPECT_FALSE(Image(*preview, "Tail").Enabled()) << "the animated tail hides the tail image";

    // A head that arrives after a newer request is given back at once; the newest one replaces the old
    // head, which goes back.
    const auto returned = [this](const engine::GameObject& item) {
        return std::find(m_Fake.returned.begin(), m_Fake.returned.end(), item.Id()) != m_Fake.returned.end();
    };
    preview->ChangeSkin(23, std::nullopt);  // Jungle: head 621
    const std::size_t staleHead = m_Fake.requests.size() - 2;
    preview->ChangeSkin(11, std::nullopt);
    const std::size_t newestHead = m_Fake.requests.size() - 2;
    engine::GameObject& stale = m_Fake.Deliver(scene, staleHead);
    EXPECT_TRUE(returned(stale));
    EXPECT_EQ(preview->HeadItem(), &head);
    engine::GameObject& newest = m_Fake.Deliver(scene, newestHead);
    EXPECT_EQ(preview->HeadItem(), &newest);
    EXPECT_TRUE(returned(head));

    // A head that arrives after its preview is gone is given back, not attached to a freed object.
    UISnakeEntity& copy = engine::Instantiate(*preview, nullptr);
    copy.Init(Curvy_Sin(0.8f, -0.5f, 0.5f));
    copy.ChangeSkin(11, std::nullopt);
    const std::size_t orphan = m_Fake.requests.size() - 2;
    engine::Destroy(copy.gameObject());
    m_World.Frames(2);
    engine::GameObject& late = m_Fake.Deliver(scene, orphan);
    EXPECT_TRUE(returned(late));
}

}  // namespace
}  // namespace qk::main
