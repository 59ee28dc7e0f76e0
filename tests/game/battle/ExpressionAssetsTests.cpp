// The shipped faces and tails animate: each expression row's objects carry a skeletal animation that
// has every clip the face's priority rule and the row itself can ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/ExpressionDao.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "game/startup/GameStartup.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "tests/game/data/ShippedTables.h"

namespace qk::main::testing {
namespace {

// Two kinds of check are mixed here on purpose. A missing skeleton is an ASSERT, because the
// pointer is used right after it, so the first one ends the test and later rows go unchecked. A
// missing clip is an EXPECT, so one run lists every absent clip of every row it reaches.
TEST(ExpressionAssets, EveryFaceAndTailHasTheClipsItIsAskedFor) {
    ShippedTables tables(QKLoadType::Text);
    const std::vector<const QKNewExpressionInfo*> rows = tables.Rows<QKNewExpressionInfo>();
    ASSERT_FALSE(rows.empty());
    // Declared before the asset system, which holds a pointer to it: locals are destroyed in
    // reverse order, so the backend outlives its user.
    engine::NullRenderBackend renderer;
    engine::AssetSystem assets(std::make_unique<engine::AssetFolder>(AssetRoot()), &renderer);
    engine::ComponentRegistry registry;
    GameStartup::RegisterComponents(registry, assets);
    engine::FrameLoop loop;

    // Gives null both when the template does not load and when its object has no
    // SkeletonAnimation, so the one assertion at each call covers both. The instantiated object is
    // left in the active scene, and the data it returned is read while that object still exists.
    const auto skeletonOf = [&](const std::string& name) -> const skeleton::SkeletonData* {
        const auto* asset = assets.LoadNow<engine::ObjectTemplate>(ExpressionDao::ObjectPathOf(name));
        if (!asset) return nullptr;
        engine::GameObject& object = engine::InstantiateTemplate(*asset, registry, loop.ActiveScene());
        const auto* animation = object.GetComponentInChildren<skeleton::SkeletonAnimation>(true);
        return animation ? animation->Data() : nullptr;
    };
    for (const QKNewExpressionInfo* row : rows) {
        SCOPED_TRACE("expression " + std::to_string(row->Id()));
        const skeleton::SkeletonData* face = skeletonOf(row->FacePath());
        ASSERT_NE(face, nullptr) << row->FacePath() << " has no skeletal animation";
        // The four fixed clips are wanted of each face whatever its row says; the row's own kill
        // and dead clips are added to them. A name that occurs twice is merely looked up twice.
        std::vector<std::string> wanted{"NormalExpression", "Eat", "Masticate", "KillingSpree"};
        wanted.insert(wanted.end(), row->Kill().begin(), row->Kill().end());
        wanted.insert(wanted.end(), row->Dead().begin(), row->Dead().end());
        for (const std::string& clip : wanted) EXPECT_GE(face->FindClip(clip), 0) << row->FacePath() << ": " << clip;
        // A row may go without a tail, but not without a face.
        if (row->TailPath().empty()) continue;
        const skeleton::SkeletonData* tail = skeletonOf(row->TailPath());
        ASSERT_NE(tail, nullptr) << row->TailPath() << " has no skeletal animation";
        // No clip name is demanded of a tail, only that it has at least one clip.
        EXPECT_GT(tail->ClipCount(), 0) << row->TailPath();
    }
}

// The screens' previews load the canvas twin of each path ("UISnake..."): it must be there, still as a
// canvas skeleton, with pictures for the UI.
TEST(ExpressionAssets, EveryFaceAndTailHasACanvasTwin) {
    ShippedTables tables(QKLoadType::Text);
    engine::NullRenderBackend renderer;
    engine::AssetSystem assets(std::make_unique<engine::AssetFolder>(AssetRoot()), &renderer);
    engine::ComponentRegistry registry;
    GameStartup::RegisterComponents(registry, assets);
    engine::FrameLoop loop;
    // Replaces the first "Snake" only, whose five letters are the count given: "SnakeFace_101"
    // becomes "UISnakeFace_101". A path without that word makes find return npos, and replace then
    // throws std::out_of_range.
    const auto twinOf = [](std::string path) { return path.replace(path.find("Snake"), 5, "UISnake"); };
    for (const QKNewExpressionInfo* row : tables.Rows<QKNewExpressionInfo>()) {
        for (const std::string& name : {row->FacePath(), row->TailPath()}) {
            // Applies to both names, so an empty face path is passed over here as well; the test
            // above is the one that insists on a face.
            if (name.empty()) continue;
            const std::string path = twinOf(ExpressionDao::ObjectPathOf(name));
            SCOPED_TRACE(path);
            const auto* asset = assets.LoadNow<engine::ObjectTemplate>(path);
            ASSERT_NE(asset, nullptr);
            engine::GameObject& object = engine::InstantiateTemplate(*asset, registry, loop.ActiveScene());
            EXPECT_NE(object.GetComponentInChildren<skeleton::SkeletonGraphic>(true), nullptr);
            EXPECT_EQ(object.GetComponentInChildren<skeleton::SkeletonAnimation>(true), nullptr) << "it must not move";
            EXPECT_NE(object.GetComponentInChildren<engine::Image>(true), nullptr);
        }
    }
}

}  // namespace
}  // namespace qk::main::testing
