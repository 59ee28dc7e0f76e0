// Bidirectional levels: classes, weak numbers, neutrals between strong letters, then levels.
#include "runtime/engine/text/internal/Bidi.h"

#include <algorithm>
#include <cassert>


namespace engine {
namespace {

// Direction a class counts as when resolving neutrals: numbers count as right to left (rule N1).
bool CountsAsRight(BidiClass c) {
    return c == BidiClass::Right || c == BidiClass::EuropeanNumber || c == BidiClass::ArabicNumber;
}

}  // namespace

int ResolveBidiLevels(std::span<const char32_t> text, std::span<std::uint8_t> levels, std::vector<BidiClass>& scratch) {
    assert(levels.size() == text.size());
    const std::size_t n = text.size();
    std::fill(levels.begin(), levels.end(), std::uint8_t{0});

    const bool anyRight = std::any_of(text.begin(), text.end(), [](char32_t c) {
        const BidiClass k = BidiClassOf(c);
        return k == BidiClass::Right || k == BidiClass::ArabicNumber;
    });
    if (!anyRight) return 0;

    std::vector<BidiClass>& classes = scratch;
    classes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        BidiClass c = BidiClassOf(text[i]);
        if (c == BidiClass::SameAsPrevious) c = i > 0 ? classes[i - 1] : BidiClass::Neutral;
        classes[i] = c;
    }

    int base = 0;
    for (BidiClass c : classes) {
        if (c == BidiClass::Left || c == BidiClass::Right) {
            base = c == BidiClass::Right ? 1 : 0;
            break;
        }
    }
    const BidiClass baseClass = base == 1 ? BidiClass::Right : BidiClass::Left;

    // European numbers after a left-to-right letter (or at the start of a left-to-right paragraph)
    // are plain left-to-right text (rule W7).
    BidiClass lastStrong = baseClass;
    for (BidiClass& c : classes) {
        if (c == BidiClass::Left || c == BidiClass::Right) lastStrong = c;
        if (c == BidiClass::EuropeanNumber && lastStrong == BidiClass::Left) c = BidiClass::Left;
    }

    // Neutrals between two letters of the same direction take it; others take the base (N1, N2).
    for (std::size_t i = 0; i < n;) {
        if (classes[i] != BidiClass::Neutral) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && classes[end] == BidiClass::Neutral) ++end;
        const BidiClass before = i > 0 ? classes[i - 1] : baseClass;
        const BidiClass after = end < n ? classes[end] : baseClass;
        BidiClass resolved = baseClass;
        if (CountsAsRight(before) && CountsAsRight(after)) resolved = BidiClass::Right;
        if (before == BidiClass::Left && after == BidiClass::Left) resolved = BidiClass::Left;
        std::fill(classes.begin() + static_cast<std::ptrdiff_t>(i),
                  classes.begin() + static_cast<std::ptrdiff_t>(end), resolved);
        i = end;
    }

    // Rules I1 and I2.
    for (std::size_t i = 0; i < n; ++i) {
        const BidiClass c = classes[i];
        const bool number = c == BidiClass::EuropeanNumber || c == BidiClass::ArabicNumber;
        if (base == 0) {
            levels[i] = c == BidiClass::Right ? 1 : (number ? 2 : 0);
        } else {
            levels[i] = c == BidiClass::Right ? 1 : 2;
        }
    }
    return base;
}

void ReorderByLevels(std::span<const std::uint8_t> levels, std::vector<int>& order) {
    const int n = static_cast<int>(levels.size());
    order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    if (n == 0) return;
    int highest = 0;
    int lowestOdd = 255;
    for (std::uint8_t level : levels) {
        highest = std::max<int>(highest, level);
        if (level % 2 == 1) lowestOdd = std::min<int>(lowestOdd, level);
    }
    // order[k] names the item at visual slot k; levels follow the items as runs are reversed.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (int i = 0; i < n;) {
            if (levels[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] < level) {
                ++i;
                continue;
            }
            int end = i;
            while (end < n && levels[static_cast<std::size_t>(order[static_cast<std::size_t>(end)])] >= level) ++end;
            std::reverse(order.begin() + i, order.begin() + end);
            i = end;
        }
    }
}

}  // namespace engine
