// What a torn-down battle leaves standing in the process: scene objects (parked pool instances among
// them), components and their per-frame passes, step sequences, the renderer's textures, pooled records
// lent out and the heap in use. Taken after each battle's teardown, none of it may grow from one battle
// to the next once the pools have met every mode. Shared by the soak test and the soak benchmark.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main::testing {

struct BattleLeakCounts {
    std::size_t sceneObjects = 0;
    std::size_t components = 0;
    std::size_t updates = 0;          // components on the scene's update pass
    std::size_t sequences = 0;        // step sequences running
    std::size_t textures = 0;         // textures the headless renderer holds
    std::size_t lentReferences = 0;   // reference-pooled records handed out and not given back
    std::size_t heapBytes = 0;        // the allocator's bytes in use (0 where it does not tell)

    static BattleLeakCounts Take(engine::Engine& engine) {
        BattleLeakCounts counts;
        engine::Scene& scene = engine.Loop().ActiveScene();
        for (int i = 0; i < scene.RootCount(); ++i) counts.AddTree(scene.GetRoot(i));
        counts.updates = scene.UpdateCount();
        counts.sequences = scene.RunningSequenceCount();
        if (const auto* renderer = dynamic_cast<const engine::NullRenderBackend*>(&engine.Renderer()))
            counts.textures = renderer->TextureCount();
        for (const appfw::ReferencePoolInfo& info : appfw::ReferencePool::GetAllInfos())
            counts.lentReferences += static_cast<std::size_t>(info.UsingReferenceCount);
        counts.heapBytes = mallinfo2().uordblks;
        return counts;
    }

    // How much a count may move from one teardown to the next without a leak.
    struct Slack {
        // The glyph pages and the pictures of the screens opened on the way home, which stay after the
        // asset cache is emptied: a cache of what was shown, a page or two.
        std::size_t textures = 2;
        // Freed containers, caches and the asset worker's buffers move the heap in use by up to some
        // megabytes from one teardown to the next; a battle world left behind is caught by the counts.
        std::size_t heapBytes = 16 * 1024 * 1024;
    };

    // One line per count that is larger in `after` than in `before` by more than its slack.
    static std::vector<std::string> Growth(const BattleLeakCounts& before, const BattleLeakCounts& after,
                                           const Slack& slack) {
        std::vector<std::string> grown;
        const auto check = [&grown](const char* what, std::size_t was, std::size_t is, std::size_t slack) {
            if (is > was + slack)
                grown.push_back(std::string(what) + " grew from " + std::to_string(was) + " to " + std::to_string(is));
        };
        check("scene objects", before.sceneObjects, after.sceneObjects, 0);
        check("components", before.components, after.components, 0);
        check("components updated", before.updates, after.updates, 0);
        check("step sequences", before.sequences, after.sequences, 0);
        check("textures", before.textures, after.textures, slack.textures);
        check("pooled records lent out", before.lentReferences, after.lentReferences, 0);
        check("heap bytes", before.heapBytes, after.heapBytes, slack.heapBytes);
        return grown;
    }

private:
    void AddTree(const engine::GameObject& object) {
        ++sceneObjects;
        components += static_cast<std::size_t>(object.ComponentCount());
        const engine::Transform& t = object.transform();
        for (int i = 0; i < t.ChildCount(); ++i) AddTree(t.GetChild(i).gameObject());
    }
};

}  // namespace qk::main::testing
