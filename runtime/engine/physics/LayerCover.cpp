// Choosing the seeking layers: a minimum-weight vertex cover of the graph of present layers that
// meet, weighted by shape counts. Small graphs are solved exactly; the choice is cached between steps.
#include "runtime/engine/physics/LayerCover.h"

#include <bit>

namespace engine {

namespace {

constexpr int ExactSearchLayers = 10;  // up to 1024 subsets

std::uint32_t Bit(int layer) { return 1u << layer; }

// True when each present layer outside the cover has all its partners inside it. A layer that
// meets itself fails while left out, since its own bit is among its neighbours. Clearing the
// lowest set bit each turn visits only the layers in question.
bool Covers(const LayerCover::Counts& neighbours, std::uint32_t present, std::uint32_t cover) {
    for (std::uint32_t rest = present & ~cover; rest != 0; rest &= rest - 1) {
        if ((neighbours[std::countr_zero(rest)] & ~cover) != 0) {
            return false;
        }
    }
    return true;
}

// Summed in 64 bits, as 32 counts of 32 bits each could overflow a smaller total.
std::uint64_t Weight(const LayerCover::Counts& counts, std::uint32_t cover) {
    std::uint64_t weight = 0;
    for (; cover != 0; cover &= cover - 1) {
        weight += counts[std::countr_zero(cover)];
    }
    return weight;
}

}  // namespace

std::uint32_t LayerCover::Choose(const LayerCollisionMatrix& matrix, const Counts& shapesPerLayer) {
    if (m_Chosen && StillFits(matrix, shapesPerLayer)) {
        return m_Cover;
    }
    std::uint32_t present = 0;
    for (int layer = 0; layer < LayerCollisionMatrix::LayerCount; ++layer) {
        present |= shapesPerLayer[layer] != 0 ? Bit(layer) : 0u;
    }
    Counts neighbours{};
    for (int layer = 0; layer < LayerCollisionMatrix::LayerCount; ++layer) {
        m_Rows[layer] = matrix.CollisionMask(layer);
        // Partners without shapes are masked away, so a pair with an empty layer forces nobody to
        // seek.
        neighbours[layer] = (present & Bit(layer)) != 0 ? m_Rows[layer] & present : 0u;
    }
    // Stored only with a new choice, so slow growth adds up: from 100 shapes, 150 still fits and a
    // later 201 does not.
    m_Counts = shapesPerLayer;
    m_Cover = Cheapest(neighbours, present, shapesPerLayer);
    m_Chosen = true;
    return m_Cover;
}

bool LayerCover::StillFits(const LayerCollisionMatrix& matrix, const Counts& counts) const {
    for (int layer = 0; layer < LayerCollisionMatrix::LayerCount; ++layer) {
        const std::uint32_t before = m_Counts[layer];
        const std::uint32_t now = counts[layer];
        // With 100 shapes at the last choice, 50 to 200 keep it, while 49 or 201 make a new one.
        if (matrix.CollisionMask(layer) != m_Rows[layer] || (before == 0) != (now == 0) || now > 2 * before ||
            2 * now < before) {
            return false;
        }
    }
    return true;
}

std::uint32_t LayerCover::Cheapest(const Counts& neighbours, std::uint32_t present, const Counts& counts) {
    // A layer meeting itself seeks whatever else is chosen.
    std::uint32_t forced = 0;
    for (std::uint32_t rest = present; rest != 0; rest &= rest - 1) {
        const int layer = std::countr_zero(rest);
        forced |= neighbours[layer] & Bit(layer);
    }
    std::uint32_t open = 0;  // layers with a partner outside the forced ones
    for (std::uint32_t rest = present & ~forced; rest != 0; rest &= rest - 1) {
        const int layer = std::countr_zero(rest);
        open |= (neighbours[layer] & ~forced) != 0 ? Bit(layer) : 0u;
    }
    if (std::popcount(open) <= ExactSearchLayers) {
        // Forced and open layers together already cover every pair, so there is a valid answer
        // before the search. Say 10 shapes on one layer meet layers of 500 and 300, none meeting
        // itself: the start weighs 810, and the subset of the first layer alone wins with 10.
        std::uint32_t best = forced | open;
        std::uint64_t bestWeight = Weight(counts, best);
        // Every subset of `open`, walked by the usual submask step.
        for (std::uint32_t subset = open;; subset = (subset - 1) & open) {
            const std::uint32_t cover = forced | subset;
            const std::uint64_t weight = Weight(counts, cover);
            // The cheap weight test comes first and spares most cover checks; on a tie the earlier
            // find stays.
            if (weight < bestWeight && Covers(neighbours, present, cover)) {
                best = cover;
                bestWeight = weight;
            }
            // The empty subset is tried too, then the walk must stop: stepping on from 0 would
            // wrap round to the whole of open.
            if (subset == 0) break;
        }
        return best;
    }
    std::uint32_t cover = forced;
    while (!Covers(neighbours, present, cover)) {
        int pick = -1;
        double pickValue = -1.0;
        for (std::uint32_t rest = open & ~cover; rest != 0; rest &= rest - 1) {
            const int layer = std::countr_zero(rest);
            const int uncovered = std::popcount(neighbours[layer] & ~cover);
            // Three uncovered partners for 2 shapes give 3 / 3 = 1, one partner for 9 shapes only
            // 0.1.
            const double value = double(uncovered) / (double(counts[layer]) + 1.0);
            if (value > pickValue) {
                pick = layer;
                pickValue = value;
            }
        }
        // A pick exists here: a layer in an uncovered pair has a partner outside the forced ones,
        // so it is open and not yet chosen.
        cover |= Bit(pick);
    }
    return cover;
}

}  // namespace engine
