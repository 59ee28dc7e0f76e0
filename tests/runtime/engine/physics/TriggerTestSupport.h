// Small builders for trigger shape tests: circles and boxes at a place, and events written as
// readable (type, user A, user B) triples.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "runtime/engine/physics/PhysicsWorld2D.h"

namespace engine::testing {

// Builds trigger shape definitions and turns a world's events into values that a test can compare
// whole and print. CircleAt and BoxAt fill in a definition but leave adding it to a world to the
// caller. StepAndSee advances the world first and then reads its events through Seen, whose result
// compares equal to a list written with Enter and Exit.
inline TriggerShapeDef CircleAt(Vector2 position, float radius, std::uint64_t userId = 0, int layer = 0) {
    TriggerShapeDef def;
    def.Outline = TriggerOutline::Circle(radius);
    def.Pose.Position = position;
    def.UserId = userId;
    def.Layer = layer;
    return def;
}

// The angle is in degrees and goes through TriggerPose::FromDegrees, whereas CircleAt sets only
// the position and keeps the default rotation.
inline TriggerShapeDef BoxAt(Vector2 position, Vector2 size, float rotationDegrees = 0.0f,
                             std::uint64_t userId = 0, int layer = 0) {
    TriggerShapeDef def;
    def.Outline = TriggerOutline::Box(size);
    def.Pose = TriggerPose::FromDegrees(position, rotationDegrees);
    def.UserId = userId;
    def.Layer = layer;
    return def;
}

// Equality covers the type and both ids in order, so (1, 2) and (2, 1) differ. Printing shows
// every type other than Enter as "exit(".
struct SeenEvent {
    TriggerEventType Type;
    std::uint64_t UserA;
    std::uint64_t UserB;
    friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SeenEvent& e) {
        return out << (e.Type == TriggerEventType::Enter ? "enter(" : "exit(") << e.UserA << "," << e.UserB
                   << ")";
    }
};

inline SeenEvent Enter(std::uint64_t a, std::uint64_t b) { return {TriggerEventType::Enter, a, b}; }
inline SeenEvent Exit(std::uint64_t a, std::uint64_t b) { return {TriggerEventType::Exit, a, b}; }

// Keeps the order of the events, so comparing the result with an expected list also checks that
// order; no events give an empty list.
inline std::vector<SeenEvent> Seen(std::span<const TriggerEvent> events) {
    std::vector<SeenEvent> seen;
    for (const TriggerEvent& e : events) {
        seen.push_back({e.Type, e.UserIdA, e.UserIdB});
    }
    return seen;
}

inline std::vector<SeenEvent> StepAndSee(PhysicsWorld2D& world) {
    world.Step();
    return Seen(world.Events());
}

}  // namespace engine::testing
