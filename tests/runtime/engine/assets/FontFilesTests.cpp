// Fonts as files: a font asset resolves to its own file, or, logged, to the system's DejaVu Sans.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/FontAsset.h"
#include "runtime/engine/assets/FontFiles.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Resolves one font that exists in a temporary asset folder and one that does not, both directly
// and through the asset system, and compares the resulting files. A missing font is not a failed
// load: it yields an asset that points at the default font, and an error is logged.
constexpr const char* kOwnFont = "Assets/GameMain/QKResources/Fonts/Title.ttf";
constexpr const char* kMissingFont = "Assets/GameMain/QKResources/Fonts/Missing.ttf";

TEST(FontFiles, OwnFileOrTheDefaultFont) {
    // The fallback half compares against this path, so it has to exist first.
    ASSERT_FALSE(DefaultFontFile().empty()) << "fonts-dejavu-core is one of the packages";
    test::LogCapture log;
    test::TempFolder temp;
    // Loading works with bytes that are no real font, so the content is not parsed here.
    temp.Write(kOwnFont, "font bytes");
    MainThreadQueue queue;
    AssetSystem assets(std::make_unique<AssetFolder>(temp.Path()), nullptr, queue);

    EXPECT_EQ(ResolveFontFile(assets.Source(), kOwnFont), temp.FileFor(kOwnFont));
    const FontAsset* own = assets.LoadNow<FontAsset>(kOwnFont);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->File(), temp.FileFor(kOwnFont));
    EXPECT_FALSE(own->IsDefault());
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(ResolveFontFile(assets.Source(), kMissingFont), DefaultFontFile());
    const FontAsset* fallback = assets.LoadNow<FontAsset>(kMissingFont);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->File(), DefaultFontFile());
    EXPECT_TRUE(fallback->IsDefault());
    // One error from the direct call and one from LoadNow.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.HasError({kMissingFont, "default font"}));
}

}  // namespace
}  // namespace engine
