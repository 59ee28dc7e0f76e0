// The resource component: the asset reader that feeds the table, dictionary and sound components
// (success, the asset's error, a component that is gone) and the deferred resource initialisation.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/appfw/resource/ResourceComponent.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace appfw {
namespace {

// Runs the asset reader and the deferred initialisation against the shared test world, where a
// load moves on only through PumpLoads and deferred work runs when m_Queue is drained. That lets a
// test look at the state between a request and its answer. The reader is a separate callable that
// may outlive its component, so it can be called again after the component is gone.
class ResourceComponentTest : public ::testing::Test, protected testing::TemplateTestWorld {};

TEST_F(ResourceComponentTest, TheAssetReaderAnswersOnceWithTheFileOrTheError) {
    // The length is passed because a string built from the literal alone would end at the zero
    // byte.
    m_Source->Add("Assets/GameMain/Configs/Build.bytes", std::string("a\0b", 3));
    const struct {
        const char* path;
        bool success;
        std::string content;
        const char* errorFragment;
    } cases[] = {
        {"Assets/GameMain/Configs/Build.bytes", true, std::string("a\0b", 3), ""},
        {"Assets/GameMain/Configs/Missing.txt", false, "", "Assets/GameMain/Configs/Missing.txt"},
    };
    const AssetReader read = m_Resources->CreateAssetReader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        AssetReadResult result;
        read(c.path, [&](AssetReadResult r) {
            ++calls;
            result = std::move(r);
        });
        EXPECT_EQ(calls, 0);  // never inside the call
        ASSERT_TRUE(PumpLoads());
        m_Queue.Drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result.Success, c.success);
        EXPECT_EQ(result.Content, c.content);
        EXPECT_NE(result.ErrorMessage.find(c.errorFragment), std::string::npos);
    }

    m_Resources.reset();
    // An optional tells an answer that reports failure from no answer at all.
    std::optional<AssetReadResult> late;
    // Without the component the reader answers inside the call: nothing is pumped or drained
    // before the check.
    read("Assets/GameMain/Configs/Build.bytes", [&](AssetReadResult r) { late = std::move(r); });
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->Success);
}

TEST_F(ResourceComponentTest, InitResourcesCompletesOnTheNextDrainWhileTheComponentLives) {
    EXPECT_EQ(m_Resources->GetResourceMode(), ResourceMode::Package);
    int completed = 0;
    m_Resources->InitResources([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    m_Queue.Drain();
    EXPECT_EQ(completed, 1);

    m_Resources->InitResources([&] { ++completed; });
    // The component goes away between the request and the drain, so the second completion is
    // dropped and the count stays at 1.
    m_Resources.reset();
    m_Queue.Drain();
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace appfw
