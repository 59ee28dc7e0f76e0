// Texture handles on both backends: a destroyed texture's id, and every copy of it, is rejected even
// after its slot is reused; the none id draws untextured.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

// One test body runs against each render backend, so both must keep the same rules for texture
// ids. A case pairs a printable name with a factory, and the test builds its own backend from it.
// The body then creates, destroys and creates again, because a stale id can only be told from a
// live one once its slot has a new owner.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<RenderBackend>()> create;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BackendCase.
void PrintTo(const BackendCase& backendCase, std::ostream* out) { *out << backendCase.name; }

class TextureHandles : public testing::TestWithParam<BackendCase> {};

TEST_P(TextureHandles, StaleHandlesAreRejectedAfterDestroyAndSlotReuse) {
    const std::unique_ptr<RenderBackend> backend = GetParam().create();
    // A factory that returns null ends the case here, before the pointer is used.
    ASSERT_TRUE(backend);
    // Four bytes for each pixel of a 3 by 2 texture, 24 in all.
    const std::vector<std::uint8_t> pixels(4 * 3 * 2, 200);
    const Vertex triangle[3] = {{{0, 0}, {}, {}}, {{4, 0}, {}, {}}, {{0, 4}, {}, {}}};
    const RenderIndex indices[3] = {0, 1, 2};

    const TextureId first = backend->CreateTexture({3, 2}, pixels);
    ASSERT_FALSE(first.IsNone());
    EXPECT_TRUE(backend->IsValid(first));
    EXPECT_EQ(backend->TextureSize(first), (PixelSize{3, 2}));

    const TextureId copy = first;
    EXPECT_TRUE(backend->DestroyTexture(first));
    const TextureId second = backend->CreateTexture({3, 2}, pixels);  // takes the freed slot
    EXPECT_EQ(second.index, first.index);
    // The slot index is equal, so the ids must differ in their other field.
    EXPECT_NE(second, first);

    EXPECT_FALSE(backend->IsValid(copy));
    EXPECT_EQ(backend->TextureSize(copy), (PixelSize{}));
    EXPECT_FALSE(backend->UpdateTexture(copy, pixels));
    EXPECT_FALSE(backend->DrawGeometry(triangle, indices, copy, BlendMode::Alpha));
    EXPECT_FALSE(backend->DestroyTexture(copy));
    EXPECT_TRUE(backend->IsValid(second));  // destroying the stale copy did not touch the new texture

    EXPECT_FALSE(backend->IsValid(TextureId{}));
    // The same triangle was refused with the stale id, so that refusal was due to the id and not
    // the geometry.
    EXPECT_TRUE(backend->DrawGeometry(triangle, indices, TextureId{}, BlendMode::Alpha));
    EXPECT_FALSE(backend->SetRenderTarget(second));  // not a target
    const TextureId target = backend->CreateRenderTarget({8, 8});
    EXPECT_TRUE(backend->SetRenderTarget(target));
    EXPECT_TRUE(backend->SetRenderTarget({}));
}

// The last argument turns each case's name into the test's suffix, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, TextureHandles,
    testing::Values(BackendCase{"Null", [] { return std::unique_ptr<RenderBackend>(new NullRenderBackend()); }},
                    BackendCase{"SdlOffscreen",
                                [] { return std::unique_ptr<RenderBackend>(SdlRenderBackend::CreateOffscreen({8, 8})); }}),
    [](const testing::TestParamInfo<BackendCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
