// Object pools: lending and giving back, the release rule (expiry, capacity, priority, locks), the
// automatic release on real time, misuse, and the component that owns and ticks the pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Registers test objects whose hooks write lines to a journal, then compares the journal with what
// the pool should have done and in which order. Objects are acquired from ReferencePool, passed to
// a pool with Register, lent by Spawn or SpawnTarget and given back by Unspawn, after which the
// release rule may remove them. The tests move pool time themselves through Tick or the
// component's Update, so the age of an idle object is an exact number. Each object points to the
// fixture's journal, which must therefore outlive the pools.
struct TestObject : ObjectBase {
    int Number = 0;
    std::vector<std::string>* Journal = nullptr;

    // The target is 1000 + number, so a test can ask for object 2 as 1002. Two objects made with
    // the same number share a target, which a pool refuses.
    static TestObject* Create(int number, std::vector<std::string>& journal, int priority = 0, std::string name = {}) {
        auto* object = ReferencePool::Acquire<TestObject>();
        object->Initialize(std::move(name), static_cast<std::uintptr_t>(1000 + number), false, priority);
        object->Number = number;
        object->Journal = &journal;
        return object;
    }
    void OnSpawn() override { Journal->push_back("spawn " + std::to_string(Number)); }
    void OnUnspawn() override { Journal->push_back("unspawn " + std::to_string(Number)); }
    // The two words keep removals by the release rule apart from those caused by closing a pool.
    void Release(bool isShutdown) override {
        Journal->push_back((isShutdown ? "shutdown " : "release ") + std::to_string(Number));
    }
    void Clear() override {
        Number = 0;
        Journal = nullptr;
        // This override replaces the base version, so the base state is reset only through this
        // call.
        ObjectBase::Clear();
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // The name is fixed, so a test that wants a second pool from here must shut the first one
    // down; a name already in use gives null.
    ObjectPool<TestObject>* MakePool(const ObjectPoolSettings& settings) {
        return m_Pools.CreateObjectPool<TestObject>("Segments", settings);
    }
    // Registers idle objects 1..count, one second of pool time apart (object 1 is the oldest).
    void AddIdle(ObjectPool<TestObject>& pool, int count, const std::vector<int>& priorities = {}) {
        for (int i = 1; i <= count; ++i) {
            const int priority = priorities.empty() ? 0 : priorities[i - 1];
            // The false registers the object as idle; true would register it as already lent.
            ASSERT_TRUE(pool.Register(TestObject::Create(i, m_Journal, priority), false));
            // Ticking after each registration gives each object its own age: object i was last
            // used at i - 1 s.
            pool.Tick(1.0f);
        }
    }
    std::vector<std::string> Released() const {
        std::vector<std::string> released;
        for (const auto& line : m_Journal)
            if (line.rfind("release", 0) == 0) released.push_back(line);
        return released;
    }

    // Declared before m_Pools and so destroyed after it, because objects still in a pool point
    // here.
    std::vector<std::string> m_Journal;
    ObjectPoolComponent m_Pools;
    testing::LogCapture m_Log;
};

TEST_F(ObjectPoolTest, SingleSpawnLendsEachObjectOnceAndTakesTheLastReturnedFirst) {
    auto* pool = MakePool({});
    AddIdle(*pool, 2);
    // Gets object 2, the last one registered; b is then object 1.
    TestObject* a = pool->Spawn();
    TestObject* b = pool->Spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(pool->CanSpawn());
    EXPECT_EQ(pool->Spawn(), nullptr);

    EXPECT_TRUE(pool->Unspawn(a));
    EXPECT_TRUE(pool->UnspawnTarget(b->Target()));
    EXPECT_EQ(pool->Spawn(), b);  // the last one given back
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"spawn 2", "spawn 1", "unspawn 2", "unspawn 1", "spawn 1"}));
}

// A caller may pick which idle object it takes: that one is lent (once), and the others keep their
// order for plain spawns.
TEST_F(ObjectPoolTest, SpawnTargetLendsThatIdleObjectOnly) {
    auto* pool = MakePool({});
    AddIdle(*pool, 3);
    TestObject* two = pool->SpawnTarget(1002);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Number, 2);
    EXPECT_EQ(pool->SpawnTarget(1002), nullptr) << "already lent";
    EXPECT_EQ(pool->SpawnTarget(1009), nullptr) << "not in the pool";
    // Taking object 2 out of the middle leaves 3 ahead of 1. Once given back, 2 is the latest
    // return and is lent before 1.
    EXPECT_EQ(pool->Spawn()->Number, 3);
    EXPECT_TRUE(pool->Unspawn(two));
    EXPECT_EQ(pool->Spawn()->Number, 2);
    EXPECT_EQ(pool->Spawn()->Number, 1);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"spawn 2", "spawn 3", "unspawn 2", "spawn 2", "spawn 1"}));
}

// Entries taken from the middle of a long idle list of mixed names, more than are left and then some
// given back: a spawn by name still finds the last given back of that name, and the release rule
// counts and orders only the entries still idle.
TEST_F(ObjectPoolTest, TakingFromTheMiddleKeepsTheIdleOrder) {
    auto* pool = MakePool({});
    const auto nameOf = [](int number) { return number % 2 == 0 ? "Bean" : "Food"; };
    for (int i = 1; i <= 12; ++i) {
        ASSERT_TRUE(pool->Register(TestObject::Create(i, m_Journal, 0, nameOf(i)), false));
        pool->Tick(1.0f);
    }
    std::vector<TestObject*> taken;
    // Takes objects 2 to 9 in order, so object n sits at index n - 2 of the list.
    for (int i = 2; i <= 9; ++i) taken.push_back(pool->SpawnTarget(static_cast<std::uintptr_t>(1000 + i)));
    for (int given : {5, 4, 9}) {
        ASSERT_TRUE(pool->Unspawn(taken[static_cast<std::size_t>(given - 2)]));
        // Time passes between the returns, so no two of them have the same last use.
        pool->Tick(1.0f);
    }
    // Idle now, oldest first: 1, 10, 11, 12, 5, 4, 9.
    EXPECT_EQ(pool->CanReleaseCount(), 7);
    // The idle Food entries are 1, 11, 5 and 9, oldest first, so 9 is lent. The idle Bean entries
    // are 10, 12 and 4, so 4 follows.
    EXPECT_EQ(pool->Spawn("Food")->Number, 9);
    EXPECT_EQ(pool->Spawn("Bean")->Number, 4);
    EXPECT_EQ(pool->SpawnTarget(1011)->Number, 11);
    EXPECT_EQ(pool->Spawn("Food")->Number, 5);
    m_Journal.clear();
    // Lowering the capacity applies the release rule at once, without a call to Release. Three are
    // idle and one may stay, so the two oldest go.
    pool->SetCapacity(1);  // idle: 1, 10, 12
    EXPECT_EQ(Released(), (std::vector<std::string>{"release 1", "release 10"}));
    EXPECT_EQ(pool->Spawn("Bean")->Number, 12);
    EXPECT_EQ(pool->Spawn("Food"), nullptr);
}

TEST_F(ObjectPoolTest, MultiSpawnLendsTheSameObjectToSeveralUsers) {
    auto* pool = MakePool({.AllowMultiSpawn = true});
    // Registered as lent, so it starts with one user and the Spawn below makes it two.
    ASSERT_TRUE(pool->Register(TestObject::Create(1, m_Journal, 0, "Face"), true));
    TestObject* again = pool->Spawn("Face");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SpawnCount(), 2);
    EXPECT_EQ(pool->Spawn("Tail"), nullptr);
    // One of the two users is left, so the object stays in use and ReleaseAllUnused has to pass it
    // over.
    EXPECT_TRUE(pool->Unspawn(again));
    EXPECT_TRUE(again->IsInUse());
    pool->ReleaseAllUnused();
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(ObjectPoolTest, ReleaseRule) {
    struct Case {
        const char* name;
        ObjectPoolSettings settings;
        std::vector<int> priorities;  // of objects 1..4 (object 1 unused for longest)
        std::vector<std::string> released;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // At 4 s, objects 1 to 4 have been idle for 4, 3, 2 and 1 s. An expiry of 2.5 s therefore
    // takes 1 and 2, and one of 3.5 s takes just 1. In the latter case three are left, which
    // already fits the capacity of 3, so nothing more goes. With priorities 5, 0, 5, 5 and one too
    // many, object 2 goes although object 1 is older.
    const Case cases[] = {
        {"within capacity, nothing expires", {.Capacity = 4}, {}, {}},
        {"over capacity: longest unused first", {.Capacity = 2}, {}, {"release 1", "release 2"}},
        {"over capacity: lowest priority first", {.Capacity = 3}, {5, 0, 5, 5}, {"release 2"}},
        {"expired objects go even within capacity", {.Capacity = 10, .ExpireTime = 2.5f}, {}, {"release 1", "release 2"}},
        {"expiry counts toward the capacity excess", {.Capacity = 3, .ExpireTime = 3.5f}, {}, {"release 1"}},
        {"no capacity and no expiry", {.ExpireTime = inf}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the pool name for the next case; the journal is cleared afterwards so that it
        // starts empty.
        m_Pools.Shutdown();
        m_Journal.clear();
        ObjectPoolSettings unlimited = c.settings;
        // Keeps the capacity out of play until all four objects are idle with their ages and
        // priorities set.
        unlimited.Capacity = std::numeric_limits<int>::max();
        auto* pool = MakePool(unlimited);
        AddIdle(*pool, 4, c.priorities);  // pool clock now 4 s: object n was last used at n - 1 s
        pool->SetExpireTime(c.settings.ExpireTime);
        pool->SetCapacity(c.settings.Capacity);
        pool->Release();
        EXPECT_EQ(Released(), c.released);
    }
}

TEST_F(ObjectPoolTest, LentAndLockedObjectsAreNeverReleased) {
    auto* pool = MakePool({.ExpireTime = 1.0f});
    AddIdle(*pool, 3);
    TestObject* lent = pool->Spawn();  // object 3
    TestObject* locked = pool->Spawn();  // object 2
    // Given back and then locked, this object is idle, so only the lock protects it; the other one
    // is protected by being lent.
    pool->Unspawn(locked);
    locked->SetLocked(true);
    // Puts the idle objects far past the expiry of 1 s, so age alone would remove object 2 as
    // well.
    pool->Tick(10.0f);
    pool->ReleaseAllUnused();
    EXPECT_EQ(Released(), (std::vector<std::string>{"release 1"}));
    EXPECT_EQ(pool->Count(), 2);
    // Asking for one particular object does not get round the rule either.
    EXPECT_FALSE(pool->ReleaseObject(lent));
    EXPECT_FALSE(pool->ReleaseObject(locked));
}

TEST_F(ObjectPoolTest, ReturnsStayWarmUntilTheAutomaticRelease) {
    // Like the segment pool: many entries lent, capacity counting only the unused ones.
    auto* pool = MakePool({.AutoReleaseInterval = 60.0f, .Capacity = 1});
    std::vector<TestObject*> lent;
    for (int i = 1; i <= 3; ++i) {
        lent.push_back(TestObject::Create(i, m_Journal));
        ASSERT_TRUE(pool->Register(lent.back(), true));
    }
    // Given back in the order 2, 1, 3, which differs from the order of registration, so the result
    // shows that age runs from the return.
    for (TestObject* object : {lent[1], lent[0], lent[2]}) {
        pool->Unspawn(object);
        m_Pools.Update(1.0f);
    }
    EXPECT_EQ(pool->CanReleaseCount(), 3);
    // The clock was at 3 s and is now at 59 s, one short of the interval. All three are still
    // there, although the capacity is 1.
    m_Pools.Update(56.0f);
    EXPECT_EQ(pool->Count(), 3);
    m_Pools.Update(1.0f);  // interval reached: down to the capacity, oldest returns first
    EXPECT_EQ(Released(), (std::vector<std::string>{"release 2", "release 1"}));
    EXPECT_EQ(pool->Spawn(), lent[2]);
}

TEST_F(ObjectPoolTest, EntriesGoBackToTheReferencePool) {
    // The reference pool is reached through static calls and may hold objects from elsewhere, so
    // the test compares with a starting count instead of zero.
    const int usingBefore = ReferencePool::GetInfo<TestObject>().UsingReferenceCount;
    auto* pool = MakePool({.Capacity = 1});
    AddIdle(*pool, 3);
    pool->Release();
    // Object 3 is the one that Release left. It is lent when the component shuts down, and must
    // still be released and given back.
    pool->Spawn();
    m_Pools.Shutdown();
    EXPECT_EQ(ReferencePool::GetInfo<TestObject>().UsingReferenceCount, usingBefore);
    EXPECT_EQ(m_Journal.back(), "shutdown 3");
}

TEST_F(ObjectPoolTest, MisuseIsLoggedAndRefused) {
    auto* pool = MakePool({});
    TestObject* object = TestObject::Create(1, m_Journal);
    ASSERT_TRUE(pool->Register(object, false));
    // Its Journal is null, so a pool that ran a hook on it would crash instead of just refusing
    // it.
    TestObject notPooled;
    // Has the target 1001, the same as the object already registered.
    TestObject* sameTarget = TestObject::Create(1, m_Journal);

    EXPECT_FALSE(pool->Register(object, false));      // twice
    EXPECT_FALSE(pool->Register(&notPooled, false));  // not from the reference pool
    EXPECT_FALSE(pool->Register(sameTarget, false));  // target already registered
    EXPECT_FALSE(pool->Unspawn(object));              // not lent
    EXPECT_FALSE(pool->UnspawnTarget(12345));         // unknown target
    EXPECT_FALSE(pool->Unspawn(&notPooled));          // not in the pool
    // Each of the six calls above logs one error.
    EXPECT_EQ(m_Log.Errors().size(), 6u);
    // Same type and same name as the existing pool, so nothing is created and a seventh error is
    // logged.
    EXPECT_EQ(m_Pools.CreateObjectPool<TestObject>("Segments"), nullptr);
    EXPECT_EQ(m_Log.Errors().size(), 7u);
    // The pool refused this object, so it still belongs to the test, which must give it back.
    ReferencePool::Release(sameTarget);
}

TEST_F(ObjectPoolTest, ComponentFindsPoolsByTypeAndName) {
    auto* segments = MakePool({});
    auto* faces = m_Pools.CreateObjectPool<TestObject>("Faces");
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(m_Pools.GetObjectPool<TestObject>("Segments"), segments);
    EXPECT_TRUE(m_Pools.HasObjectPool<TestObject>("Faces"));
    // Registered as lent, to show that destroying a pool takes back even objects in use and tells
    // them it is a shutdown.
    faces->Register(TestObject::Create(7, m_Journal), true);
    EXPECT_TRUE(m_Pools.DestroyObjectPool<TestObject>("Faces"));
    EXPECT_FALSE(m_Pools.HasObjectPool<TestObject>("Faces"));
    EXPECT_EQ(m_Journal.back(), "shutdown 7");
    // The other pool has the same object type but another name, and is left in place.
    EXPECT_EQ(m_Pools.Count(), 1);
}

}  // namespace
}  // namespace appfw
