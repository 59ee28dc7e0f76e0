// The faces and tails the loading screen keeps for the roster: every animated skin the AI entries wear
// gets idle instances of its face (and of its tail, for a skin with one), as many as its wearers but no
// more than the live snakes, and a face asked for afterwards is there on the asking call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/ExpressionDao.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/RosterLooksAhead.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "game/data/tables/QKSkinInfo.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/engine/scene/GameObject.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

std::shared_ptr<FakeAIData> Wearing(int skinId, bool isPlayer = false) {
    return std::make_shared<FakeAIData>(0, "entry", 0, 0, 0, skinId, 0, isPlayer);
}

// The first skin of the table with an animated head (or a plain one) and with a tail or without.
const QKSkinInfo* FindSkin(bool animated, bool tail) {
    for (const QKSkinInfo* skin : GameTables::Rows<QKSkinInfo>())
        if ((skin->ExpressionID() > 0) == animated && skin->HasTail() == tail) return skin;
    return nullptr;
}

std::string PathOf(const QKSkinInfo& skin, SpineType part) {
    const QKNewExpressionInfo* row = GameTables::Find<QKNewExpressionInfo>(skin.ExpressionID());
    if (!row) return {};
    return ExpressionDao::ObjectPathOf(part == SpineType::Tail ? row->TailPath() : row->FacePath());
}

int IdleKept(const std::string& path) {
    const auto* pool = GameEntryBase::ObjectPool->GetObjectPool<appfw::TemplateInstanceObject>(path);
    return pool ? pool->LockedCount(path) : 0;
}

TEST(RosterLooksAheadTest, AnimatedSkinsKeepIdleFacesAndTailsForTheirWearersUpToTheLiveSnakes) {
    testing::StartupTestWorld world{testing::StartupTestWorld::EndAtMain{}};
    world.RunToMain();
    ASSERT_TRUE(world.InMain());
    ASSERT_NE(FakeAIManager::Instance, nullptr);
    const QKSkinInfo* tailed = FindSkin(true, true);
    const QKSkinInfo* faceOnly = FindSkin(true, false);
    const QKSkinInfo* plain = FindSkin(false, false);
    ASSERT_TRUE(tailed && faceOnly && plain) << "the skin table has each kind";
    constexpr int kLiveSnakes = 2;
    // Three wearers of the tailed skin (more than live at once), one of the other, a plain head, the
    // player (whose looks are its own) and a skin id that no row has.
    const std::vector<std::shared_ptr<FakeAIData>> roster{
        Wearing(tailed->Id()), Wearing(tailed->Id()), Wearing(tailed->Id()), Wearing(faceOnly->Id()),
        Wearing(plain->Id()),  Wearing(faceOnly->Id(), true), Wearing(-7), nullptr};
    ReserveRosterLooks(FakeAIManager::Instance->transform(), roster, kLiveSnakes);

    struct Expected {
        std::string path;
        int idle;
    };
    const std::vector<Expected> expected{{PathOf(*tailed, SpineType::Face), kLiveSnakes},
                                         {PathOf(*tailed, SpineType::Tail), kLiveSnakes},
                                         {PathOf(*faceOnly, SpineType::Face), 1}};
    const auto allKept = [&] {
        for (const Expected& e : expected)
            if (IdleKept(e.path) < e.idle) return false;
        return true;
    };
    world.RunUntil(allKept);
    for (const Expected& e : expected) EXPECT_EQ(IdleKept(e.path), e.idle) << e.path;

    // Asked again for fewer, the pools keep what they hold rather than making more or dropping any.
    ReserveRosterLooks(FakeAIManager::Instance->transform(), roster, 1);
    for (const Expected& e : expected) EXPECT_EQ(IdleKept(e.path), e.idle) << e.path;

    engine::GameObject& head = world.Scene().GetScene().CreateGameObject("Head");
    ExpressionItem* served = nullptr;
    ExpressionDao::Instance().GetFaceByExpressionIdNew(
        &head.transform(), tailed->ExpressionID(), SpineType::Face, ExpressionType::NormalExpression,
        [&served](ExpressionItem& item) { served = &item; }, false, {});
    ASSERT_NE(served, nullptr) << "a kept face is lent on the asking call";
    EXPECT_EQ(served->GetPath(), expected[0].path);
    EXPECT_EQ(served->transform().Parent(), &head.transform());
    EXPECT_TRUE(served->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace qk::main
