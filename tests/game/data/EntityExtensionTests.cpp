// The entity show helpers against the framework's entity component: each kind shows in its group with its
// logic class and payload, from a loading or an already loaded template, and a refused show gives its
// pooled payload back and answers 0.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/EntityShows.h"
#include "game/battle/GameService.h"
#include "game/battle/MapEntity.h"
#include "game/battle/ModelSnakeEntity.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle_ui/BattleGoldEffectEntity.h"
#include "game/battle_ui/EntityShows.h"
#include "game/data/DataTableExtension.h"
#include "game/data/EntityExtension.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/menus/EntityShows.h"
#include "game/menus/UIEffectEntityData.h"
#include "game/menus/UIGoldEffectEntity.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace qk::main {
namespace {

// These tests show every kind of entity in kShowCases through its helper and check the group,
// logic class, asset and payload that result. The fixture parses the rows below into an entity
// table, registers a template for each, and publishes the table and a new entity component through
// GameEntryBase. A payload's type id picks the row, and the row's last cell names the template. A
// show may finish at once or only after the loads are pumped, and hiding must return the payload
// to its pool. The last test checks payload creation and reuse without the fixture.
const char* const kEntityRows[] = {
    "\t1001\tmap tile\tMap/MapTile",      "\t3001\tsnake\tSnake/Snake",    "\t4001\tsquare wall\tBorder/SquareWall",
    "\t7100\tpickup\tProp/Pickup",        "\t8001\tfly icon\tEffect/FlyIcon",
};

// "Snake/Snake" becomes "Assets/GameMain/QKResources/Entity/Snake/Snake.template". It serves both
// to register templates and as the expected asset name, so it has to match the path the show
// helpers build.
std::string EntityAsset(std::string_view name) {
    return "Assets/GameMain/QKResources/Entity/" + std::string(name) + ".template";
}

// The base class supplies the events, object pools, resources and scene that the members here are
// built from, so it is constructed before them and outlives them. m_Entities comes last among the
// members and is therefore destroyed first.
class EntityExtensionTest : public ::testing::Test, protected appfw::testing::TemplateTestWorld {
protected:
    void SetUp() override {
        // GameEntryBase holds process-wide pointers. They refer to this fixture's members and must
        // be cleared in TearDown before those are destroyed.
        GameEntryBase::DataTable = &m_Tables;
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKEntityInfo"));
        appfw::DataTable<QKEntityInfo>* table = m_Tables.CreateDataTable<QKEntityInfo>();
        for (const char* line : kEntityRows) {
            auto row = std::make_unique<QKEntityInfo>();
            ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
            // The asset name has to be read before the row is moved into the table two lines on.
            AddTemplate(EntityAsset(row->AssetName()));
            ASSERT_TRUE(table->AddDataRow(std::move(row)));
        }
        NewEntityComponent();
        // A home screen is up: the home screens' flying coins show only then.
        GameService::Instance().RegisterHomeScreen(m_Home.AddComponent<UGuiForm>(), {});
    }
    void TearDown() override {
        // Shutdown comes first, while the process-wide pointers are still set and the members
        // still exist.
        m_Entities->Shutdown();
        GameEntryBase::ResetProcessState();
    }

    // A fresh entity component with the game's five groups and no idle instances, registered.
    void NewEntityComponent() {
        // The new component is constructed before the assignment destroys the old one, and both
        // use the same pools, registry and instance root. Shutting the old one down first keeps
        // two live components from sharing them.
        if (m_Entities) m_Entities->Shutdown();
        m_Entities = std::make_unique<appfw::EntityComponent>(m_Events, m_ObjectPools, *m_Resources, m_Registry,
                                                              m_InstanceRoot.transform());
        for (const std::string_view group : {EntityExtension::MapGroup, EntityExtension::PropGroup,
                                             EntityExtension::PlayerGroup, EntityExtension::UIGroup,
                                             EntityExtension::EffectGroup}) {
            ASSERT_TRUE(m_Entities->AddEntityGroup(std::string(group), 60.0f, 16, 60.0f, 0));
        }
        // Set again on each call, since the earlier pointer refers to a component that has just
        // been destroyed.
        GameEntryBase::Entity = m_Entities.get();
    }

    appfw::DataTableComponent m_Tables{m_Events};
    engine::GameObject& m_InstanceRoot = m_Scene.CreateGameObject("Entity Instances");
    engine::GameObject& m_Home = m_Scene.CreateGameObject("Home");
    std::unique_ptr<appfw::EntityComponent> m_Entities;
};

// One kind of entity to show. The payload is made by a function and not stored, because its serial
// id and pooled object are needed anew for each run, against the component of that run.
struct ShowCase {
    const char* Name;
    const char* Asset;  // entity table asset name of the payload's type
    std::string_view Group;
    // Makes a pooled payload and shows it; answers the payload and the helper's result.
    std::function<std::pair<qk::EntityData*, int>(appfw::EntityComponent&)> Show;
    std::function<bool(const appfw::EntityLogic&)> IsLogic;
};

// True for classes derived from Logic as well. As a template it gives each case a plain function
// that fits IsLogic.
template <class Logic>
bool IsA(const appfw::EntityLogic& logic) {
    return dynamic_cast<const Logic*>(&logic) != nullptr;
}

// The two snakes share a template and a group, and so do the two coins. Within each pair only the
// logic class tells the entities apart, so IsLogic is the check that catches a helper attaching
// the wrong one.
const ShowCase kShowCases[] = {
    {"map tile", "Map/MapTile", EntityExtension::MapGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         MapEntityData* data = MapEntityData::Create(7, engine::Vector3(2, 3, 0));
         return {data, EntityExtension::ShowMapEntity(entities, data)};
     },
     IsA<MapEntity>},
    {"square wall", "Border/SquareWall", EntityExtension::MapGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         BorderEntityData* data = BorderEntityData::Create(true, 1);
         return {data, EntityExtension::ShowBorderEntity(entities, data)};
     },
     IsA<BorderEntity>},
    {"pickup", "Prop/Pickup", EntityExtension::PropGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         // A payload taken straight from the pool has no identity until Fill gives it a serial id
         // and a type id; 7100 is the key of the pickup row. Cases that use Create get this done
         // there.
         PropsData* data = appfw::ReferencePool::Acquire<PropsData>();
         data->Fill(EntityExtensionBase::GenerateSerialId(&entities), 7100);
         return {data, EntityExtension::ShowPropEntity(entities, data)};
     },
     IsA<PropsEntity>},
    {"player's snake", "Snake/Snake", EntityExtension::PlayerGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         SnakeEntityDataNew* data =
             SnakeEntityDataNew::Create(EntityExtensionBase::GenerateSerialId(&entities), 3001, nullptr);
         return {data, EntityExtension::ShowPlayerEntity(entities, data)};
     },
     IsA<PlayerEntity>},
    {"showcase snake", "Snake/Snake", EntityExtension::PlayerGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         ModelSnakeEntityData* data =
             ModelSnakeEntityData::Create(EntityExtensionBase::GenerateSerialId(&entities), 3001, 5);
         return {data, EntityExtension::ShowModelEntity(entities, data)};
     },
     IsA<ModelSnakeEntity>},
    {"home coin", "Effect/FlyIcon", EntityExtension::UIGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         UIGoldEffectEntityData* data = appfw::ReferencePool::Acquire<UIGoldEffectEntityData>();
         data->Fill(EntityExtensionBase::GenerateSerialId(&entities), 8001);
         return {data, EntityExtension::ShowUIGoldEntity(entities, data)};
     },
     IsA<UIGoldEffectEntity>},
    {"battle coin", "Effect/FlyIcon", EntityExtension::UIGroup,
     [](appfw::EntityComponent& entities) -> std::pair<qk::EntityData*, int> {
         BattleGoldEffectEntityData* data = BattleGoldEffectEntityData::Create(8001, {}, {4, 5, 0}, 30, 1.5f, 2);
         return {data, EntityExtension::ShowBattleGoldEntity(entities, data)};
     },
     IsA<BattleGoldEffectEntity>},
};

TEST_F(EntityExtensionTest, EachKindShowsInItsGroupWithItsLogicAndPayload) {
    for (const bool loaded : {false, true}) {
        for (const ShowCase& c : kShowCases) {
            SCOPED_TRACE(std::string(c.Name) + (loaded ? ", template loaded" : ", template loading"));
            // The order matters: the previous component and its instances go before the templates
            // are unloaded. Unloading for every case is needed because an earlier case may have
            // loaded the same template, as both snakes use one.
            NewEntityComponent();
            m_Assets->UnloadAll();
            if (loaded) Preload(EntityAsset(c.Asset));
            const auto [data, shownId] = c.Show(*m_Entities);
            ASSERT_NE(shownId, 0);
            EXPECT_EQ(shownId, data->Id());
            // With the template in memory the entity exists when the helper returns. Otherwise its
            // id is only marked as loading, and the entity appears once PumpLoads has run.
            EXPECT_EQ(m_Entities->HasEntity(shownId), loaded);
            EXPECT_EQ(m_Entities->IsLoadingEntity(shownId), !loaded);
            ASSERT_TRUE(PumpLoads());
            appfw::EntityLogic* logic = m_Entities->GetEntity(shownId);
            ASSERT_NE(logic, nullptr);
            EXPECT_TRUE(c.IsLogic(*logic));
            EXPECT_EQ(logic->EntityGroupName(), c.Group);
            EXPECT_EQ(logic->EntityAssetName(), EntityAsset(c.Asset));
            // Compares addresses: the entity must hold the very payload that was passed in, not a
            // copy. The cast relies on every logic class in kShowCases deriving from qk::Entity.
            EXPECT_EQ(static_cast<qk::Entity*>(logic)->GetEntityData(), data);
            ASSERT_TRUE(m_Entities->HideEntity(shownId));
            // After the hide the payload belongs to the pool again, so only its address is used
            // here and nothing is read through it.
            EXPECT_FALSE(appfw::ReferencePool::IsInUse(data));
        }
    }
}

TEST_F(EntityExtensionTest, ARefusedShowGivesItsPayloadBackAndAnswersZero) {
    // No row has type 9999, so the show is refused. The id -900 is written out by hand so that it
    // can be queried afterwards without touching the released payload.
    SnakeEntityDataNew* unknownType = SnakeEntityDataNew::Create(-900, 9999, nullptr);
    EXPECT_EQ(EntityExtension::ShowAIEntity(*m_Entities, unknownType), 0);
    EXPECT_FALSE(appfw::ReferencePool::IsInUse(unknownType));
    EXPECT_FALSE(m_Entities->IsLoadingEntity(-900));
    // A null payload is refused too, with a warning of its own and nothing to give back.
    EXPECT_EQ(EntityExtension::ShowPlayerEntity(*m_Entities, nullptr), 0);

    // One warning for each refused show, in call order. The list is compared whole, so an extra
    // warning from the setup would also fail the test.
    const std::vector<std::string> expected = {"Can not load entity id '9999' from data table.", "Data is invalid."};
    EXPECT_EQ(m_Log.Warnings(), expected);
}

TEST(EntityData, NewPayloadsTakeConsecutiveSerialIdsAndTheShowcaseStartsFarBelow) {
    SnakeEntityData* first = SnakeEntityData::Create(3001);
    SnakeEntityData* second = SnakeEntityData::Create(3001);
    EXPECT_LT(first->Id(), 0);
    // Serial ids are negative and count down: if the first is -8, the second is -9. Only sign and
    // step are checked, as the start value is not fixed here.
    EXPECT_EQ(second->Id(), first->Id() - 1);
    EXPECT_EQ(second->TypeId(), 3001);
    EXPECT_EQ(second->Scale(), 1.0f);
    // The changed scale must not survive the pool. Whichever released object the next Create gets,
    // it has to start at 1 again.
    first->SetScale(2.5f);
    appfw::ReferencePool::Release(first);
    appfw::ReferencePool::Release(second);
    SnakeEntityData* reused = SnakeEntityData::Create(3001);
    EXPECT_EQ(reused->Scale(), 1.0f);
    appfw::ReferencePool::Release(reused);

    // The same check for the showcase payload: a position set before the release must be replaced
    // by the far-below start when a payload is created again.
    ModelSnakeEntityData* moved = ModelSnakeEntityData::Create(-5, 3001, 2);
    moved->SetPosition(engine::Vector3(1, 2, 3));
    appfw::ReferencePool::Release(moved);
    ModelSnakeEntityData* showcase = ModelSnakeEntityData::Create(-6, 3001, 4);
    EXPECT_EQ(showcase->Position(), engine::Vector3(0, -10000, 0));
    EXPECT_EQ(showcase->mSkinId, 4);
    appfw::ReferencePool::Release(showcase);

    MapEntityData* tile = MapEntityData::Create(12, engine::Vector3(5, 6, 0));
    // The caller passes only the tile's own id and position; Create itself sets type 1001, the key
    // of the map tile row.
    EXPECT_EQ(tile->TypeId(), 1001);
    EXPECT_EQ(tile->mOwnId, 12);
    EXPECT_EQ(tile->Position(), engine::Vector3(5, 6, 0));
    appfw::ReferencePool::Release(tile);
}

}  // namespace
}  // namespace qk::main
