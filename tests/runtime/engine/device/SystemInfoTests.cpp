// Device facts: locale to language, memory and model reading, and the stored device id.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/engine/device/DeviceIdentifier.h"
#include "runtime/engine/device/SystemInfo.h"
#include "runtime/engine/device/SystemLanguage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Locale names, memory text and firmware files are fed in as made-up input, so most results do not
// depend on the machine. Detecting the language reads the process environment, which its test
// changes and then restores. The model and id tests work in a fresh temporary folder, and the id
// tests load again from the same place to show what was kept.
TEST(SystemLanguage, FromLocale) {
    const struct {
        const char* locale;
        SystemLanguage expected;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script decides
        {"zh_Hans_HK", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"ZH_tw", SystemLanguage::ChineseTraditional},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"de_AT@euro", SystemLanguage::German},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"ar_EG", SystemLanguage::Arabic},
        {"in_ID", SystemLanguage::Indonesian},
        {"th_TH", SystemLanguage::Thai},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"tr_TR", SystemLanguage::Turkish},
        {"ms_MY", SystemLanguage::Unknown},  // a language the engine has no name for
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    // Names are compared instead of enum values so that a failure prints a readable language.
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)), SystemLanguageName(c.expected)) << c.locale;
}

// The encoding after '.' and the modifier after '@' are dropped, separators become '-', and the
// region is put in capitals: "pt-br" gives "pt-BR". The C and POSIX locales have no culture and
// give an empty name.
TEST(SystemLanguage, LocaleNamesToCultureNames) {
    const struct {
        const char* locale;
        const char* culture;
    } cases[] = {
        {"en_US.UTF-8", "en-US"}, {"pt-br", "pt-BR"}, {"zh_Hant_TW", "zh-Hant-TW"}, {"de", "de"},
        {"sr_RS@latin", "sr-RS"}, {"C", ""},           {"POSIX", ""},             {"C.UTF-8", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CultureNameFromLocale(c.locale), c.culture) << c.locale;
}

TEST(SystemLanguage, LocaleVariablesInPrecedence) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    // An unset variable and an empty one both save as "", so this flag tells the restore loop
    // whether to set or unset.
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    // Each variable gets a different state, so the result shows which one was read: Russian can
    // come only from LC_ALL, French only from LANG. The last argument, 1, overwrites an existing
    // value.
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "", 1);  // set but empty: skipped
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::Russian);
    unsetenv("LC_ALL");
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::French);
    // The environment is shared by the whole process, so later tests would otherwise see these
    // locales.
    for (int i = 0; i < 3; ++i) {
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST(SystemInfo, MemTotal) {
    // Kilobytes are divided by 1024 and rounded down: 16303428 / 1024 is about 15921.3, giving
    // 15921.
    EXPECT_EQ(SystemInfo::ParseMemTotal("MemTotal:       16303428 kB\nMemFree:  1 kB\n"), 15921);
    EXPECT_EQ(SystemInfo::ParseMemTotal("MemFree: 1 kB\nMemTotal: 3145728 kB"), 3072);
    // A missing or unreadable entry gives an empty result, not a size of zero.
    EXPECT_FALSE(SystemInfo::ParseMemTotal("MemFree: 1 kB\n"));
    EXPECT_FALSE(SystemInfo::ParseMemTotal("MemTotal: lots kB\n"));
    // The key must match from the start of its line; a plain text search would find "MemTotal:"
    // inside the swap entry and read 5.
    EXPECT_EQ(SystemInfo::ParseMemTotal("SwapMemTotal: 5 kB\nMemTotal: 2048 kB\n"), 2);
    EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
}

class TemporaryFolder : public testing::Test {
protected:
    // Members are initialised in order of declaration, so the scratch folder must stand before the
    // path built from it.
    support::TempFolder m_Scratch;
    // This is only a path: the folder does not exist until a test creates it.
    const std::filesystem::path folder = m_Scratch.Path() / "device";
};

using DeviceModel = TemporaryFolder;

TEST_F(DeviceModel, FromFirmwareNameOrDesktop) {
    std::filesystem::create_directories(folder);
    // Surrounding blanks and the newline are trimmed. A file holding nothing else counts as having
    // no name and gives "Desktop", as a missing file does.
    std::ofstream(folder / "product_name") << "  ThinkPad X1  \n";
    std::ofstream(folder / "blank") << " \n";
    EXPECT_EQ(SystemInfo::DeviceModel(folder / "product_name"), "ThinkPad X1");
    EXPECT_EQ(SystemInfo::DeviceModel(folder / "blank"), "Desktop");
    EXPECT_EQ(SystemInfo::DeviceModel(folder / "missing"), "Desktop");
}

using DeviceId = TemporaryFolder;

TEST_F(DeviceId, DrawnOnceThenKept) {
    // Neither this folder nor its parent exists yet, so storing the id has to create both.
    const DeviceIdentifier first = DeviceIdentifier::LoadOrCreate(folder / "data");
    EXPECT_TRUE(first.Stored);
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(first.Id)) << first.Id;
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder / "data").Id, first.Id);

    std::ofstream(folder / "data" / DeviceIdentifier::FileName) << "not an id\n";  // damaged: replaced
    support::LogRecorder log;
    const DeviceIdentifier redrawn = DeviceIdentifier::LoadOrCreate(folder / "data");
    EXPECT_TRUE(log.Has(LogType::Warning, "holds no id"));
    EXPECT_TRUE(redrawn.Stored);
    EXPECT_NE(redrawn.Id, first.Id);
    // The replacement was written back, so a further load returns it instead of drawing a third
    // id.
    EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder / "data").Id, redrawn.Id);
}

TEST_F(DeviceId, UnstorableIdHoldsForTheRun) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "x";  // a file where the folder should be
    support::LogRecorder log;
    // Nothing can be created beneath a regular file, so storing fails. The caller still gets a
    // usable id, and Stored tells it that the id was not kept.
    const DeviceIdentifier id = DeviceIdentifier::LoadOrCreate(folder / "file");
    EXPECT_TRUE(log.HasError({"cannot be stored"}));
    EXPECT_FALSE(id.Stored);
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(id.Id));
}

}  // namespace
}  // namespace engine
