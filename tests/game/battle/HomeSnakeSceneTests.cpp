// The home-screen snake over the real start-up scene: shown once loading has finished, as a home screen
// will show it, drawn by the UI camera while it wanders with its animated face, re-dressed by the
// wardrobe and hidden by the battle's loading screen; the run's last frame is pictured
// (SNAKE_SCREENSHOT_DIR keeps the picture for a look).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/EntityShows.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/GameService.h"
#include "game/battle/HomeSnakeEntity.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/skeleton/AnimationState.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main::testing {
namespace {

// Waits for the end of loading, hides the loading layer as a first screen does, shows the home snake,
// then records where its head is on every frame.
class HomeSnakeShowRun : public engine::Behaviour<HomeSnakeShowRun> {
public:
    int SnakeId = 0;
    std::vector<engine::Vector3> Heads;
    std::vector<std::string> FacesPlayed;  // the animated face's animations, in order, without repeats
    bool Drawn = false;  // the UI camera drew the snake's layers on the last frame seen

protected:
    void Start() override {
        if (appfw::EventComponent* events = GameEntryBase::Event)
            m_Token = events->Subscribe(UpdateResourceEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                if (static_cast<const UpdateResourceEventArgs&>(e).EventType == UpdateResourceEventType::LoadResourceFinish)
                    m_Loaded = true;
            });
    }
    void Update() override {
        appfw::EntityComponent* entities = GameEntryBase::Entity;
        if (!m_Loaded || !entities) return;
        if (SnakeId == 0) {
            GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
            auto* data = HomeSnakeEntityData::Create(EntityExtensionBase::GenerateSerialId(entities),
                                                     HomeSnakeEntityData::HomeSnakeTypeId);
            SnakeId = EntityExtension::ShowHomeSnakeEntity(*entities, data);
            return;
        }
        auto* snake = dynamic_cast<HomeSnakeEntity*>(entities->GetEntity(SnakeId));
        engine::GameObject* head = snake ? snake->GetSnakeHead() : nullptr;
        if (!head) return;
        Heads.push_back(head->transform().Position());
        if (ExpressionItem* face = snake->HeadExpressionItem(); face && face->State()) {
            const std::string_view playing = face->State()->AnimationName(face->State()->Current());
            if (FacesPlayed.empty() || FacesPlayed.back() != playing) FacesPlayed.emplace_back(playing);
            // Once the face idles, a coin right before the head: it eats, then chews.
            if (!m_CoinOut) {
                m_CoinOut = true;
                QKNotification::PushNow(this, Constant::Notification::EventId_HomeSnake,
                                        Constant::Notification::HomeCoinCreate, head->transform().Position() + head->transform().Up() * 20.0f);
            }
        }
        const engine::Camera* ui = GameEntryBase::UICamera.Get();
        Drawn = ui && ui->Shows(0) && !GameEntryBase::MainCamera->Shows(0);
    }
    void OnDestroy() override {
        if (appfw::EventComponent* events = GameEntryBase::Event; events && m_Token) events->Unsubscribe(UpdateResourceEventArgs::EventId, m_Token);
    }

private:
    bool m_Loaded = false;
    bool m_CoinOut = false;
    appfw::EventToken m_Token = 0;
};

TEST(HomeSnakeScene, WandersOverTheStartupSceneUntilABattleHidesIt) {
    const std::filesystem::path folder =
        std::getenv("SNAKE_SCREENSHOT_DIR") ? std::filesystem::path(std::getenv("SNAKE_SCREENSHOT_DIR"))
                                            : std::filesystem::path(::testing::TempDir());
    const std::filesystem::path picture = folder / "home_snake.png";
    std::filesystem::remove(picture);

    // The home screen is not among the assets yet: its opening is refused with a warning.
    test::LogRecorder log;
    FakeAIManager::NetTimeUrl.clear();  // no run reaches the public time page
    engine::Time::SetFixedStep(1.0f / 60.0f);
    engine::EngineSettings settings;
    settings.application.headless = true;
    settings.application.fixedStep = true;
    settings.application.frameLimit = 30;
    settings.application.screenshotPath = picture.string();
    settings.silent = true;
    settings.assetFolder = BuildAssets();
    std::unique_ptr<engine::Engine> engine = engine::Engine::Create(settings);
    ASSERT_NE(engine, nullptr);
    // The tutorial is done: loading ends on the home screen's way rather than in a first battle.
    auto store = std::make_unique<appfw::MemorySettingHelper>();
    store->SetString(std::string(Constant::DataKey::UsetData), R"({"isNoviceGuide":true,"mPlayerLevel":1,"mFoodType":2,"mMapID":2})");
    // Wearing a skin with an animated face and tail.
    store->SetString(std::string(Constant::DataKey::NewSkinData),
                     R"({"mSkinId":11,"mFaceId":0,"mPartList":[11,115],"mSkinList":[1,11],"mFaceList":[]})");
    auto game = std::make_unique<GameStartup>(*engine, std::move(store));
    ASSERT_TRUE(game->IsStarted());
    HomeSnakeShowRun& run = game->Scene()->GetScene().CreateGameObject("HomeSnakeRun").AddComponent<HomeSnakeShowRun>();

    // Loads finish on the asset worker, so the run is bounded by wall-clock time: frames until the face
    // has eaten and chewed, then the rendered frames that end in the picture.
    const std::vector<std::string> chewed{"NormalExpression", "Eat", "Masticate", "NormalExpression"};
    const auto deadline = std::chrono::steady_clock::now() + StartupTestWorld::kTimeLimit;
    while (run.FacesPlayed != chewed && std::chrono::steady_clock::now() < deadline) engine->Step(1.0f / 60.0f);
    const engine::RunSummary summary = engine->Run();
    EXPECT_FALSE(summary.failed);
    EXPECT_FALSE(summary.screenshotFailed);
    EXPECT_TRUE(std::filesystem::exists(picture));
    ASSERT_NE(run.SnakeId, 0);
    ASSERT_GE(run.Heads.size(), 60u) << "the snake was shown for too few frames";
    EXPECT_GT((run.Heads.back() - run.Heads.front()).Magnitude(), 100.0f) << "the snake stood still";
    EXPECT_TRUE(run.Drawn);
    EXPECT_EQ(run.FacesPlayed, chewed) << "the worn skin's animated face eats the coin, chews, then idles";
    EXPECT_TRUE(GameService::Instance().mSnakesEntity.empty());

    // The wardrobe puts on a plain skin: new colours, the animated face goes back for the static eyes
    // and mouth. Then the battle's loading screen hides the snake, and the cameras draw as before.
    auto* snake = dynamic_cast<HomeSnakeEntity*>(GameEntryBase::Entity->GetEntity(run.SnakeId));
    ASSERT_NE(snake, nullptr);
    SkinService::Instance().ChangeHomeSnake(2);
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_EQ(snake->Looks().m_ColorList, (std::vector<int>{3, 32}));
    EXPECT_FALSE(snake->Looks().hasHeadExpression);
    EXPECT_EQ(snake->HeadExpressionItem(), nullptr);
    // A decoration tried on: the mouth row shows in the mouth, an eyes row in the eyes.
    const auto partSprite = [snake](const char* part) {
        const auto* renderer =
            snake->transform().Find(std::string("SnakeHead/Expression/") + part)->gameObject().GetComponent<engine::SpriteRenderer>();
        return renderer->GetSprite().name;
    };
    QKNotification::PushNow(nullptr, Constant::Notification::EventId_WardrobeForm, Constant::Notification::UseDecorate, 129);
    QKNotification::PushNow(nullptr, Constant::Notification::EventId_WardrobeForm, Constant::Notification::UseDecorate, 38);
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_EQ(partSprite("Mouth"), "Mouth_29");
    EXPECT_EQ(partSprite("Eyes"), "Eyes_38");
    GameEntryBase::Event->Fire(nullptr, ModelSnakeRenderChangeEventArgs::Create(RenderChangeType::HideEntity));
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(run.SnakeId));
    EXPECT_FALSE(GameEntryBase::UICamera->Shows(0));
    EXPECT_TRUE(GameEntryBase::MainCamera->Shows(0));
    game.reset();
    engine.reset();
    if (!std::getenv("SNAKE_SCREENSHOT_DIR")) std::filesystem::remove(picture);
}

}  // namespace
}  // namespace qk::main::testing
