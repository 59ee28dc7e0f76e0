// Reused coroutine frames of step sequences: free lists by size class, per thread (sequences run on the
// main thread; a frame freed on another thread simply joins that thread's lists). Sanitizer builds
// allocate every frame afresh, so a use after the end of a sequence is still caught.
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "runtime/engine/scene/Sequence.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;        // frames up to 2 KiB are kept
constexpr std::size_t kKeptPerClass = 512;  // more idle frames than that go back to the heap

struct FreeLists {
    std::array<std::vector<void*>, kClasses> lists;
    ~FreeLists() {
        for (std::vector<void*>& list : lists)
            for (void* frame : list) ::operator delete(frame);
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// The size class of a frame, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

}  // namespace

void* SequencePromise::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kReuse || sizeClass >= kClasses) return ::operator new(size);
    std::vector<void*>& list = Lists().lists[sizeClass];
    if (list.empty()) return ::operator new((sizeClass + 1) * kClassBytes);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void SequencePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!kReuse || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = Lists().lists[sizeClass];
    if (list.size() >= kKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

}  // namespace engine
