// Where the canvas preview snakes get their animated heads and tails: the battle world's expression
// service, installed at start-up (the wardrobe sits below the battle world and cannot call it itself).
#pragma once

#include <functional>

#include "runtime/engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only. Objects are lent: the borrower gives each back with Unspawn.
class PreviewExpressionSource {
public:
    using Arrived = std::function<void(engine::GameObject& item)>;

    virtual ~PreviewExpressionSource() = default;
    // The canvas object of expression `expressionId`'s face (or tail) under `parent`, to `arrived` now
    // or on a later frame; `failed` runs instead when there is none (no row, no tail, no parent).
    virtual void Load(engine::Transform& parent, int expressionId, bool tail, Arrived arrived,
                      std::function<void()> failed) = 0;
    virtual void Unspawn(engine::GameObject& item) = 0;
    // Loops the animation of that expression type (0 the normal expression) on the object's skeleton;
    // nothing without one.
    virtual void PlayExpression(engine::GameObject& item, int expressionType) = 0;
    // Tints the object's canvas graphics.
    virtual void Tint(engine::GameObject& item, engine::Color color) = 0;

    // The installed source; null before start-up installs one (previews then show no animated parts).
    static PreviewExpressionSource* Current() { return s_Current; }
    // The caller keeps the source alive until it installs another or null.
    static void Install(PreviewExpressionSource* source) { s_Current = source; }

private:
    static inline PreviewExpressionSource* s_Current = nullptr;
};

}  // namespace qk::main
