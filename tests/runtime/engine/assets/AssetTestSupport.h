// Helpers for the asset tests: an in-memory asset source whose reads can be held at a gate, a
// temporary asset folder, a main-thread pump and a capture of logged errors and warnings.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/engine/assets/AssetPaths.h"
#include "runtime/engine/assets/AssetSource.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

// Files by asset path. While the gate is closed a read announces itself and waits, so a test can
// hold the worker on one job while it queues others.
class MemorySource final : public AssetSource {
public:
    void Add(std::string path, std::string content) { m_Files[std::move(path)] = std::move(content); }

    void CloseGate() {
        const std::lock_guard lock(m_Mutex);
        m_GateOpen = false;
    }
    void OpenGate() {
        {
            const std::lock_guard lock(m_Mutex);
            m_GateOpen = true;
        }
        m_Changed.notify_all();
    }
    // True once a read is waiting at the closed gate (false after two seconds).
    bool WaitUntilHeld() {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(2), [this] { return m_Held > 0; });
    }
    // Asset paths in the order they were read.
    std::vector<std::string> Reads() const {
        const std::lock_guard lock(m_Mutex);
        return m_Reads;
    }

    AssetResult<std::string> Read(std::string_view assetPath) const override {
        std::unique_lock lock(m_Mutex);
        ++m_Held;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return m_GateOpen; });
        --m_Held;
        m_Reads.emplace_back(assetPath);
        const auto it = m_Files.find(std::string(assetPath));
        if (it == m_Files.end())
            return AssetResult<std::string>::Failure(std::string(assetPath), AssetLoadStatus::MissingFile,
                                                     "missing asset '" + std::string(assetPath) + "'");
        return AssetResult<std::string>::Success(it->second);
    }
    AssetResult<std::filesystem::path> FindFile(std::string_view assetPath) const override {
        return AssetResult<std::filesystem::path>::Failure(std::string(assetPath), AssetLoadStatus::MissingFile,
                                                           "missing asset '" + std::string(assetPath) + "'");
    }

private:
    std::map<std::string, std::string> m_Files;  // written before the source is shared
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    mutable std::vector<std::string> m_Reads;
    mutable int m_Held = 0;
    bool m_GateOpen = true;
};

// The shared temporary folder, with asset paths mapped into it.
class TempFolder : public support::TempFolder {
public:
    // The file an asset path maps to, with its folders created.
    std::filesystem::path FileFor(std::string_view assetPath) const {
        const std::filesystem::path file = Path() / assetPath.substr(kAssetPathPrefix.size());
        std::filesystem::create_directories(file.parent_path());
        return file;
    }
    void Write(std::string_view assetPath, const std::string& content) const {
        std::ofstream(FileFor(assetPath), std::ios::binary) << content;
    }
};

// Waits, without draining anything, until done() holds; false after two seconds.
template <class Predicate>
bool WaitUntil(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Drains the queue like the frame does until done() holds; false after two seconds.
template <class Predicate>
bool PumpUntil(MainThreadQueue& queue, Predicate done) {
    return WaitUntil([&] {
        queue.Drain();
        return done();
    });
}

using LogCapture = support::LogRecorder;

}  // namespace engine::test
