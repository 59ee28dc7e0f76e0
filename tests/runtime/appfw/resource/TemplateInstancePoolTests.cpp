// The template instance pool's reserve: locked idle instances counted in the pool's capacity, and an
// instance taken out of the pool while it is prepared neither counted nor holding room.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace appfw {
namespace {

constexpr const char* kCoin = "Assets/GameMain/QKResources/Entity/Coin.template";

class TemplateInstancePoolTest : public ::testing::Test, protected testing::TemplateTestWorld {
protected:
    TemplateInstancePoolTest() {
        AddTemplate(kCoin);
        Preload(kCoin);
    }

    const engine::ObjectTemplate& Coin() const { return *m_Pool->FindLoadedTemplate(kCoin); }

    engine::Transform& m_Parking = m_Scene.CreateGameObject("Parking").transform();
    std::unique_ptr<TemplateInstancePool> m_Pool;
};

TEST_F(TemplateInstancePoolTest, ReserveCountsOnlyTheInstancesItLocked) {
    const struct {
        const char* name;
        int discarded;  // instances the preparation takes out of the pool (every second one, up to this many)
        int locked;
    } cases[] = {{"every instance kept", 0, 3}, {"one taken out while prepared", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectPoolSettings settings;
        settings.Capacity = 4;
        m_Pool = std::make_unique<TemplateInstancePool>(m_ObjectPools, "Test Instances", settings, *m_Resources, m_Registry);
        ObjectPool<TemplateInstanceObject>& pool = *m_Pool->Pool();
        int prepared = 0, discarded = 0;
        const int answered = m_Pool->Reserve(kCoin, Coin(), m_Parking, 3, [&](engine::GameObject& instance) {
            if (prepared++ % 2 == 1 && discarded < c.discarded) {
                ++discarded;
                m_Pool->Discard(instance);
            }
        });
        EXPECT_EQ(answered, c.locked);
        EXPECT_EQ(m_Pool->ReservedCount(), c.locked);
        EXPECT_EQ(pool.LockedCount(kCoin), c.locked);
        EXPECT_EQ(pool.Capacity(), 4 + c.locked);
        // Asking again makes only what is missing.
        EXPECT_EQ(m_Pool->Reserve(kCoin, Coin(), m_Parking, 3, nullptr), 3 - c.locked);
        EXPECT_EQ(m_Pool->ReservedCount(), 3);
        EXPECT_EQ(pool.Capacity(), 7);
        m_Pool.reset();
        m_Scene.RunEndOfFrame();
    }
}

}  // namespace
}  // namespace appfw
