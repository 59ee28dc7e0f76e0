// Reused coroutine frames of step sequences: free lists by size class, per thread (sequences run on the
// main thread; a frame freed on another thread simply joins that thread's lists). A list that runs dry
// gets a slab of as many frames as its class has made so far (at least kFirstSlab), so a new peak of
// live sequences costs one allocation, not one per frame, and the frames made stay for reuse. Slabs are
// never given back: the frames are bounded by the busiest moment's live sequences, and a frame still
// live when a thread ends stays valid. Sanitizer builds allocate every frame afresh, so a use after the
// end of a sequence is still caught.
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
constexpr std::size_t kClasses = 32;    // frames up to 2 KiB are kept
constexpr std::size_t kFirstSlab = 16;  // frames of a class's first slab

struct FrameClass {
    std::vector<void*> idle;  // room for every frame made, so a frame's return never allocates
    std::size_t made = 0;
};

using FrameClasses = std::array<FrameClass, kClasses>;

FrameClasses& Classes() {
    thread_local FrameClasses* classes = new FrameClasses;  // kept for the thread's frames (see above)
    return *classes;
}

// The size class of a frame, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

// Adds a slab of frames to an empty class.
void Grow(FrameClass& frames, std::size_t sizeClass) {
    const std::size_t bytes = (sizeClass + 1) * kClassBytes;
    const std::size_t count = frames.made < kFirstSlab ? kFirstSlab : frames.made;
    frames.idle.reserve(frames.made + count);
    char* slab = static_cast<char*>(::operator new(bytes * count));
    for (std::size_t i = count; i-- > 0;) frames.idle.push_back(slab + i * bytes);
    frames.made += count;
}

}  // namespace

void* SequencePromise::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kReuse || sizeClass >= kClasses) return ::operator new(size);
    FrameClass& frames = Classes()[sizeClass];
    if (frames.idle.empty()) Grow(frames, sizeClass);
    void* frame = frames.idle.back();
    frames.idle.pop_back();
    return frame;
}

void SequencePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!kReuse || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FrameClass& frames = Classes()[sizeClass];
    try {
        frames.idle.push_back(frame);  // within its reserve, unless the frame came from another thread
    } catch (...) {
        // Out of memory for the list: the frame stays unused, as its slab is never given back.
    }
}

}  // namespace engine
