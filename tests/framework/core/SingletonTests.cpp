// Service singletons made on first use (private constructors allowed), InitData run once and able to
// reach its own instance, and list pools that hand back the same list per element type.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/ListPool.h"
#include "framework/core/QKInstance.h"
#include "framework/core/Singleton.h"

namespace qk {
namespace {

class CountedService : public Singleton<CountedService> {
public:
    static inline int s_Made = 0;

private:
    friend class Singleton<CountedService>;
    CountedService() { ++s_Made; }
};

// Reaches its own instance while initialising, the way a service subscribes itself or starts a timer
// that names it.
class SelfReachingService : public QKInstance<SelfReachingService> {
public:
    static inline int s_Made = 0;
    int InitCount = 0;
    SelfReachingService* SeenDuringInit = nullptr;

private:
    friend class QKInstance<SelfReachingService>;
    SelfReachingService() { ++s_Made; }
    void InitData() override {
        ++InitCount;
        SeenDuringInit = &Instance();
    }
};

// Each test starts after a process-state reset, which took any instance an earlier test made.
TEST(Singleton, MadeOnceOnFirstUse) {
    const int madeBefore = CountedService::s_Made;
    CountedService& first = CountedService::Instance();
    EXPECT_EQ(&CountedService::Instance(), &first);
    EXPECT_EQ(CountedService::s_Made, madeBefore + 1);
}

TEST(QKInstance, InitDataRunsOnceAndSeesItsOwnInstance) {
    const int madeBefore = SelfReachingService::s_Made;
    SelfReachingService& service = SelfReachingService::Instance();
    EXPECT_EQ(&SelfReachingService::Instance(), &service);
    EXPECT_EQ(SelfReachingService::s_Made, madeBefore + 1);
    EXPECT_EQ(service.InitCount, 1);
    EXPECT_EQ(service.SeenDuringInit, &service);
}

TEST(ListPool, ListsComeBackEmptyWithTheirStoragePerElementType) {
    std::vector<int> ranks = ListPool::Spawn<int>();
    ranks.assign(64, 7);
    const int* storage = ranks.data();
    ListPool::Despawn(std::move(ranks));

    std::vector<float> scores = ListPool::Spawn<float>();  // another pool: nothing parked there
    EXPECT_EQ(scores.capacity(), 0u);

    std::vector<int> again = ListPool::Spawn<int>();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), storage);
    EXPECT_GE(again.capacity(), 64u);
    EXPECT_EQ(ListPool::Spawn<int>().capacity(), 0u);  // the pool is empty again: a new list
}

}  // namespace
}  // namespace qk
