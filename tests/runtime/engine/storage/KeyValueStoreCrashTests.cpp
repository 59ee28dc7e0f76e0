// A writer process killed with SIGKILL at random moments, again and again: every time, the file holds
// exactly one whole saved generation, never a mix or a partial one, and never an older one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "runtime/engine/storage/KeyValueStore.h"
#include "tests/runtime/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

constexpr int KeysPerGeneration = 24;
constexpr int Kills = 40;
constexpr int MaxDelayMicroseconds = 15000;

std::string KeyName(int index) { return "slot" + std::to_string(index); }

// Sizes change from one generation to the next (16 B to 6 KB), so that saves split and merge pages.
std::string ValueFor(int generation, int index) {
    const auto length = static_cast<std::size_t>(16 + (generation * 977 + index * 131) % 6000);
    std::string value = "g" + std::to_string(generation) + ":" + std::to_string(index) + ":";
    value.resize(length, static_cast<char>('a' + (generation + index) % 26));
    return value;
}

// The child: carries on from the generation on disk and saves one generation after another until it
// is killed; given a pipe, it writes one byte to it after its first save. Never returns into the test
// framework.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int saved) {
    KeyValueStore store;
    if (!store.Open(file)) _exit(3);
    for (int generation = store.GetInt("generation") + 1;; ++generation) {
        for (int i = 0; i < KeysPerGeneration; ++i) store.SetString(KeyName(i), ValueFor(generation, i));
        if (generation % 2 == 1)
            store.SetBool("odd", true);
        else
            store.DeleteKey("odd");
        store.SetInt("generation", generation);
        if (!store.Save()) _exit(4);
        if (saved >= 0) {
            const char byte = 1;
            if (write(saved, &byte, 1) != 1) _exit(5);
            saved = -1;
        }
    }
}

TEST(KeyValueStoreCrash, KilledWriterLeavesOneWholeSavedGeneration) {
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / KeyValueStore::FileName;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);
    int lastGeneration = 0;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(saved[0]);
            if (round > 0) close(saved[1]);
            RunWriter(file, round == 0 ? saved[1] : -1);
        }
        close(saved[1]);
        // The first writer is let finish one save, so that a slow machine still tests whole generations
        // rather than an empty file every time; the later kills fall anywhere.
        char byte = 0;
        if (round == 0) {
            ASSERT_EQ(read(saved[0], &byte, 1), 1) << "the writer stopped before its first save";
        }
        close(saved[0]);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        const int generation = store.GetInt("generation");
        ASSERT_GE(generation, lastGeneration);
        for (int i = 0; i < KeysPerGeneration; ++i) {
            const std::string expected = generation > 0 ? ValueFor(generation, i) : "-";
            const std::string found = store.GetString(KeyName(i), "-");
            // The heads only: the values are kilobytes long.
            ASSERT_TRUE(found == expected) << KeyName(i) << " holds '" << found.substr(0, 24) << "...' in generation "
                                           << generation;
        }
        ASSERT_EQ(store.HasKey("odd"), generation % 2 == 1) << "generation " << generation;
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "the writer never finished a save";
    for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(item.path().string().find(".corrupt"), std::string::npos) << item.path();
    std::printf("crash test: %d kills, last whole generation %d\n", Kills, lastGeneration);
}

}  // namespace
}  // namespace engine
