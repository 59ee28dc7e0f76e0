// The localisation dictionary the build writes, read the way the game reads it (by asset path from the
// build's asset folder): one object per language of the language table with every English key, the
// English placeholders and page structure kept in every translation, the same file in every language
// folder the game can load, and every text id of the shipped tables present.
// GCC 12 under the sanitizers reports uninitialised reads inside std::regex's own automaton code
// (std::function moves); the warning is the library's, not this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/DataRowTypes.h"
#include "tests/game/data/ShippedTables.h"

namespace qk::main::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string DictionaryAsset(const std::string& folder) {
    return "Assets/GameMain/QKResources/Localization/" + folder + "/Dictionaries/Default.json";
}

// Format items and line-break marks, sorted: what a translation must keep from the English text.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+(?:[:,][^{}]*)?\}|/s/)");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

class ShippedDictionary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Tables = std::make_unique<ShippedTables>(QKLoadType::Text);
        std::string text;
        if (ReadAssetFile(DictionaryAsset("English"), text)) s_Dictionary = Json::parse(text, nullptr, false);
    }
    static void TearDownTestSuite() { s_Tables.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_Tables->AllLoaded());
        ASSERT_TRUE(s_Dictionary.is_array()) << "no readable dictionary at " << DictionaryAsset("English");
        for (const Json& language : s_Dictionary)
            if (language.value("Language", "") == "English") m_English = language;
        ASSERT_TRUE(m_English.is_object()) << "the dictionary has no English object";
    }

    static std::vector<std::string> GameLanguages() {
        std::vector<std::string> names;
        for (const QKLanguageTypeInfo* row : s_Tables->Rows<QKLanguageTypeInfo>()) names.push_back(row->LanguageName());
        return names;
    }

    static inline std::unique_ptr<ShippedTables> s_Tables;
    static inline Json s_Dictionary;
    Json m_English;
};

TEST_F(ShippedDictionary, HoldsOneObjectPerLanguageOfTheTableInTableOrder) {
    std::vector<std::string> languages;
    for (const Json& language : s_Dictionary) {
        ASSERT_TRUE(language.is_object() && !language.empty());
        EXPECT_EQ(language.begin().key(), "Language") << "\"Language\" must come first";
        languages.push_back(language.value("Language", ""));
    }
    EXPECT_EQ(languages, GameLanguages());
}

TEST_F(ShippedDictionary, EveryLanguageHasExactlyTheEnglishKeysAsTexts) {
    for (const Json& language : s_Dictionary) {
        const std::string name = language.value("Language", "");
        for (const auto& [key, text] : m_English.items()) {
            const auto found = language.find(key);
            ASSERT_NE(found, language.end()) << name << " lacks key " << key;
            EXPECT_TRUE(found->is_string() && !found->get<std::string>().empty()) << name << " " << key;
        }
        EXPECT_EQ(language.size(), m_English.size()) << name << " has keys English lacks";
    }
}

TEST_F(ShippedDictionary, TranslationsKeepTheEnglishPlaceholdersAndPageStructure) {
    // Texts that code splits: the rules pages at '#' and '|', the league score line at '/'.
    const std::vector<std::pair<std::string, std::string>> structured = {{"4028", "#|"}, {"4048", "#|"}, {"4044", "/"}};
    for (const Json& language : s_Dictionary) {
        const std::string name = language.value("Language", "");
        for (const auto& [key, english] : m_English.items()) {
            if (key == "Language") continue;
            const std::string text = language.value(key, "");
            EXPECT_EQ(Placeholders(text), Placeholders(english.get<std::string>())) << name << " " << key << ": " << text;
        }
        for (const auto& [key, marks] : structured) {
            const std::string text = language.value(key, "");
            const std::string english = m_English.value(key, "");
            for (char mark : marks)
                EXPECT_EQ(std::count(text.begin(), text.end(), mark), std::count(english.begin(), english.end(), mark))
                    << name << " " << key << " changes the count of '" << mark << "'";
        }
    }
}

TEST_F(ShippedDictionary, EveryLanguageFolderTheGameCanLoadHoldsTheSameFile) {
    // The game language names (the in-game switch), framework names the device language maps to, and the
    // two fallbacks of the device mapping.
    std::vector<std::string> folders = GameLanguages();
    folders.insert(folders.end(), {"PortuguesePortugal", "Unspecified", "Turkish", "Ukrainian", "Thai", "Hebrew"});
    std::string english;
    ASSERT_TRUE(ReadAssetFile(DictionaryAsset("English"), english));
    for (const std::string& folder : folders) {
        std::string text;
        EXPECT_TRUE(ReadAssetFile(DictionaryAsset(folder), text) && text == english) << folder;
    }
}

TEST_F(ShippedDictionary, EveryTextIdOfTheTablesIsAKey) {
    std::set<std::string> ids;
    for (const auto* row : s_Tables->Rows<QKGoodsInfo>()) ids.insert(std::to_string(row->LanguageId()));
    for (const auto* row : s_Tables->Rows<QKTaskInfo>()) ids.insert(std::to_string(row->LanguageId()));
    for (const auto* row : s_Tables->Rows<QKTaskSystemInfo>()) ids.insert(row->TaskNameKey());
    for (const auto* row : s_Tables->Rows<QKOnLineTakInfo>()) ids.insert(std::to_string(row->LanguageId()));
    for (const auto* row : s_Tables->Rows<QKPropInfo>()) ids.insert(std::to_string(row->LanguageId()));
    // Answers "0" to "5" are shown as written; empty cells are no line or no button.
    static const std::set<std::string> literal = {"", "0", "1", "2", "3", "4", "5"};
    for (const auto* row : s_Tables->Rows<QKQuestionnaireInfo>())
        for (const std::string* cell : {&row->QuestionnaireTip1(), &row->QuestionnaireTip2(), &row->Btn1Name(),
                                        &row->Btn2Name(), &row->Btn3Name(), &row->Btn4Name(), &row->Btn5Name()})
            if (!literal.contains(*cell)) ids.insert(*cell);
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) EXPECT_TRUE(m_English.contains(id)) << "text id " << id << " has no text";
}

}  // namespace
}  // namespace qk::main::testing
