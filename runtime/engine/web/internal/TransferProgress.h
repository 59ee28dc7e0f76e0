// Byte counts of a running transfer, written by the worker thread and read by the main thread's
// progress polling; shared because a released request may still be winding down on the worker.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

struct TransferProgress {
    std::atomic<std::uint64_t> DownloadedBytes{0};  // body bytes of the final reply so far
    std::atomic<std::uint64_t> ExpectedBytes{0};    // its declared length; 0 while unknown
};

}  // namespace engine
