// The tool that builds the localisation dictionary, run on small sources in a scratch folder: sources
// that fail the build or only warn as they should, the English fallback, and output that depends on the
// sources only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Runs the real tool as a child process on a small source tree and judges it by exit code, error
// output and the files it writes. SetUp supplies the language list and the English texts; a test
// adds other languages with WriteText, calls Run, then looks at m_Messages or the output. Messages
// belong to the latest run that could be started. Files are read and written in binary so that
// comparisons are byte for byte, and a file that can not be opened reads as empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of its statement, so the text is flushed before the
// tool starts.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Runs the dictionary tool on sources in a scratch folder.
class DictionaryTool : public testing::Test {
protected:
    void SetUp() override {
        // Rows begin with a tab because the first column is kept for the # mark. The names listed
        // here are what the file names under Texts are matched against.
        WriteText(m_Root / "Languages.txt",
                  "#\tId\tDesc\tLanguageName\n#\tint\tcomment\tstring\n\t1\tEnglish\tEnglish\n\t2\tFrench\tFrench\n");
        WriteText(m_Root / "Texts/English.json", R"({"1": "Score {0}", "2": "Leave?/s/No rewards", "3": "OK"})");
    }

    // Exit code of the tool; its messages go to m_Messages.
    int Run() {
        const fs::path messages = m_Root / "messages.txt";
        const std::vector<std::string> args = {SNAKE_DICTGEN, (m_Root / "Languages.txt").string(),
                                               (m_Root / "Texts").string(), (m_Root / "Localization").string(),
                                               (m_Root / "stamp").string(), "Unspecified"};
        std::vector<char*> argv;
        // The pointers borrow from args, which must stay alive and unchanged until the spawn. The
        // cast is there because posix_spawn takes non-const strings.
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Redirects the child's stderr alone; truncating keeps an earlier run's messages out of
        // this one.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns an error number instead of setting errno. The -1 can not be mistaken
        // for an exit code of the tool, as those run from 0 to 255.
        if (spawned != 0) return -1;
        int status = 0;
        // Must come before the read below, or the messages could still be incomplete.
        waitpid(pid, &status, 0);
        m_Messages = ReadText(messages);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The French object of the written dictionary (folder "Unspecified").
    Json French() {
        // Languages stand in the order of Languages.txt: English at 0, French at 1. The ordered
        // Json type keeps the keys in file order, so dump also checks that order.
        const Json dictionary = Json::parse(ReadText(m_Root / "Localization/Unspecified/Dictionaries/Default.json"));
        return dictionary.at(1);
    }

    support::TempFolder m_Folder;
    const fs::path m_Root = m_Folder.Path();
    std::string m_Messages;
};

TEST_F(DictionaryTool, BadSourcesFailNamingTheFileAndKey) {
    struct Case {
        const char* what;
        const char* file;
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "French.json", R"({"1": "Score {0}",})", "French.json: is not valid JSON"},
        {"a number", "French.json", R"({"1": "Score {0}", "3": 5})", "French.json: key \"3\" holds number, not a string"},
        {"an array", "French.json", R"(["Score"])", "French.json: must hold one JSON object"},
        {"a repeated key", "French.json", R"({"3": "OK", "3": "D'accord"})", "French.json: key \"3\" appears twice"},
        {"no such language", "Martian.json", R"({})", "Martian.json: Languages.txt has no language named Martian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by the previous case could cause the failure in place of the new one.
        // Removing a file that does not exist is no error.
        fs::remove(m_Root / "Texts/French.json");
        fs::remove(m_Root / "Texts/Martian.json");
        WriteText(m_Root / "Texts" / c.file, c.content);
        EXPECT_EQ(Run(), 1);
        EXPECT_NE(m_Messages.find(c.message), std::string::npos) << m_Messages;
        // No run in this test succeeds, so a stamp found here would have been written by a failed
        // one.
        EXPECT_FALSE(fs::exists(m_Root / "stamp"));
    }
}

TEST_F(DictionaryTool, MissingTextsFallBackToEnglishAndPlaceholderChangesOnlyWarn) {
    WriteText(m_Root / "Texts/French.json", R"({"1": "Score", "2": "Quitter ?/s/Aucune récompense", "9": "Vieux"})");
    ASSERT_EQ(Run(), 0) << m_Messages;
    EXPECT_NE(m_Messages.find("French.json: key \"1\" has placeholders none but English has {0}"), std::string::npos)
        << m_Messages;
    EXPECT_NE(m_Messages.find("French.json: key \"9\" is not in English.json"), std::string::npos) << m_Messages;
    const Json french = French();
    // Key 1 keeps its French text despite the warning, key 3 is filled in from English, and key 9
    // is dropped.
    EXPECT_EQ(french.dump(), R"({"Language":"French","1":"Score","2":"Quitter ?/s/Aucune récompense","3":"OK"})");
    EXPECT_TRUE(fs::exists(m_Root / "Localization/English/Dictionaries/Default.json"));
    EXPECT_TRUE(fs::exists(m_Root / "stamp"));
}

TEST_F(DictionaryTool, OutputDependsOnTheSourcesOnly) {
    // Keys come in the order 3, 1 and without 2; the output has 1, 2, 3 as in English, with 2
    // taken from there.
    WriteText(m_Root / "Texts/French.json", R"({"3": "D'accord", "1": "Score {0}"})");
    ASSERT_EQ(Run(), 0) << m_Messages;
    const std::string first = ReadText(m_Root / "Localization/French/Dictionaries/Default.json");
    // The second run finds the first run's output and stamp in place, and the result must still be
    // the same bytes.
    ASSERT_EQ(Run(), 0) << m_Messages;
    EXPECT_EQ(ReadText(m_Root / "Localization/French/Dictionaries/Default.json"), first);
    EXPECT_EQ(first,
              "[\n{\"Language\":\"English\",\"1\":\"Score {0}\",\"2\":\"Leave?/s/No rewards\",\"3\":\"OK\"},\n"
              "{\"Language\":\"French\",\"1\":\"Score {0}\",\"2\":\"Leave?/s/No rewards\",\"3\":\"D'accord\"}\n]\n");
}

}  // namespace
