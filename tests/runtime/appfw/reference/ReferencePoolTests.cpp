// Reference pool reuse, reset on release, diagnostics counters and the misuse that must be logged.
// Counters are compared as differences, since the pool lives for the whole test process.
#include <gtest/gtest.h>

#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Exercises a static pool shared by the whole process, in which Acquire takes an object, Release
// clears and parks it, and a later Acquire reuses it. PooledRecord counts its Clear calls, so a
// test can tell a reused object from a new one and see whether a refused release touched it. The
// fixture frees the parked objects of that type before and after each test, so no test starts with
// leftovers. The log capture shows that correct use logs no error and that each misuse logs one.
struct PooledRecord : IReference {
    int Value = 0;
    int Clears = 0;
    void Clear() override {
        Value = 0;
        ++Clears;
    }
};

// A second pooled type, needed to show that ClearAll reaches more than one pool.
struct OtherRecord : IReference {
    void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test {
protected:
    void SetUp() override { ReferencePool::Clear<PooledRecord>(); }
    void TearDown() override { ReferencePool::Clear<PooledRecord>(); }
    testing::LogCapture m_Log;
};

TEST_F(ReferencePoolTest, ReleasedObjectIsClearedAndHandedOutAgain) {
    const ReferencePoolInfo before = ReferencePool::GetInfo<PooledRecord>();
    PooledRecord* first = ReferencePool::Acquire<PooledRecord>();
    first->Value = 42;
    EXPECT_TRUE(ReferencePool::IsInUse(first));
    EXPECT_TRUE(ReferencePool::Release(first));
    EXPECT_FALSE(ReferencePool::IsInUse(first));
    // Release parks the object and does not delete it, so it can still be read through the old
    // pointer.
    EXPECT_EQ(first->Value, 0);

    PooledRecord* second = ReferencePool::Acquire<PooledRecord>();
    EXPECT_EQ(second, first);
    // The one Clear came from the release; taking the object again did not run it a second time.
    EXPECT_EQ(second->Clears, 1);

    const ReferencePoolInfo after = ReferencePool::GetInfo<PooledRecord>();
    EXPECT_EQ(after.AcquireReferenceCount - before.AcquireReferenceCount, 2);
    EXPECT_EQ(after.ReleaseReferenceCount - before.ReleaseReferenceCount, 1);
    // Two acquires but one new object, because the second acquire got the parked one.
    EXPECT_EQ(after.AddReferenceCount - before.AddReferenceCount, 1);
    EXPECT_EQ(after.UsingReferenceCount - before.UsingReferenceCount, 1);
    EXPECT_EQ(after.UnusedReferenceCount, 0);
    // Clear in TearDown frees only parked objects, so the object must be back in the pool by then.
    ReferencePool::Release(second);
    EXPECT_TRUE(m_Log.Errors().empty());
}

TEST_F(ReferencePoolTest, MisuseIsLoggedAndChangesNothing) {
    PooledRecord* pooled = ReferencePool::Acquire<PooledRecord>();
    ASSERT_TRUE(ReferencePool::Release(pooled));
    PooledRecord notPooled;
    // The copy takes over whatever state the pooled object carries, so its refusal shows that
    // copied contents do not make an object pooled.
    PooledRecord copyOfPooled = *pooled;
    const ReferencePoolInfo before = ReferencePool::GetInfo<PooledRecord>();

    struct Case {
        const char* name;
        IReference* reference;
    };
    const Case cases[] = {
        {"released twice", pooled},
        {"never pooled", &notPooled},
        {"copy of a pooled object", &copyOfPooled},
        {"null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t errors = m_Log.Errors().size();
        EXPECT_FALSE(ReferencePool::Release(c.reference));
        EXPECT_EQ(m_Log.Errors().size(), errors + 1);
    }
    const ReferencePoolInfo after = ReferencePool::GetInfo<PooledRecord>();
    EXPECT_EQ(after.UnusedReferenceCount, before.UnusedReferenceCount);
    EXPECT_EQ(after.ReleaseReferenceCount, before.ReleaseReferenceCount);
    // A refused release must not run Clear on the object.
    EXPECT_EQ(notPooled.Clears, 0);
}

TEST_F(ReferencePoolTest, AddPrewarmsAndClearFreesOnlyParkedObjects) {
    ReferencePool::Add<PooledRecord>(3);
    EXPECT_EQ(ReferencePool::GetInfo<PooledRecord>().UnusedReferenceCount, 3);
    // This counter covers the whole process, so it is noted after the prewarming and compared with
    // itself.
    const int added = ReferencePool::GetInfo<PooledRecord>().AddReferenceCount;
    PooledRecord* inUse = ReferencePool::Acquire<PooledRecord>();
    EXPECT_EQ(ReferencePool::GetInfo<PooledRecord>().AddReferenceCount, added);  // taken from the parked ones

    OtherRecord* other = ReferencePool::Acquire<OtherRecord>();
    ReferencePool::Release(other);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::GetInfo<PooledRecord>().UnusedReferenceCount, 0);
    EXPECT_EQ(ReferencePool::GetInfo<OtherRecord>().UnusedReferenceCount, 0);

    // The object in use survived the clear and still goes back to its pool.
    EXPECT_TRUE(ReferencePool::Release(inUse));
    // Of the three prewarmed objects two were freed by ClearAll, so only the one just given back
    // is parked.
    EXPECT_EQ(ReferencePool::GetInfo<PooledRecord>().UnusedReferenceCount, 1);
    bool listed = false;
    // Searched for as a part of the name, so that a type name with a namespace in front also
    // matches.
    for (const ReferencePoolInfo& info : ReferencePool::GetAllInfos()) listed |= info.TypeName.find("PooledRecord") != std::string::npos;
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace appfw
