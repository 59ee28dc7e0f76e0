// The dictionary's reader: a SAX handler that keeps the top array's objects as flat member lists, run
// on the elements the quick pass could not simply name.
#include "framework/core/DictionaryReader.h"

#include <cstdint>
#include <unordered_map>

#include "framework/core/DictionaryScan.h"
#include "runtime/appfw/json/Json.h"

namespace qk {
namespace {

class DictionaryHandler : public nlohmann::json_sax<appfw::OrderedJson> {
public:
    // `keep`: the language whose entries keep all their members; none for every entry.
    DictionaryHandler(DictionaryRead& read, std::optional<std::string_view> keep) : m_Read(read), m_Keep(keep) {}

    // An entry named another language and then, by a repeated "Language", the one kept: the members
    // passed over meanwhile are missing, and the text must be read again keeping everything.
    bool Missed() const { return m_Missed; }

    bool null() override { return Value(std::nullopt, false); }
    bool boolean(bool value) override { return Value(Compact(value), false); }
    bool number_integer(number_integer_t value) override { return Value(Compact(value), false); }
    bool number_unsigned(number_unsigned_t value) override { return Value(Compact(value), false); }
    bool number_float(number_float_t value, const string_t&) override { return Value(Compact(value), false); }
    bool string(string_t& value) override { return Value(std::move(value), true); }
    bool binary(binary_t&) override { return Value(std::nullopt, false); }
    bool key(string_t& key) override {
        if (m_Depth == 2) m_Key = std::move(key);
        return true;
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        m_Read.Error = error.what();
        return false;
    }

private:
    template <class T>
    static std::string Compact(T value) {
        return appfw::ToJsonText(appfw::OrderedJson(value));
    }
    // A container opens: the top array, an entry, or a value inside an entry (not a text), whose
    // own members are passed over.
    bool Open(bool object) {
        if (m_Depth == 0) {
            m_Read.IsArray = !object;
        } else if (m_Depth == 1) {
            m_Read.Entries.emplace_back().IsObject = object;
            m_Places.clear();
            m_Skipping = false;
        } else if (m_Depth == 2 && InObject()) {
            Member(std::nullopt, false);
        }
        ++m_Depth;
        return true;
    }
    bool Close() {
        --m_Depth;
        return true;
    }
    bool Value(std::optional<std::string> text, bool isText) {
        if (m_Depth == 0) {
            m_Read.IsArray = false;
        } else if (m_Depth == 1) {
            m_Read.Entries.emplace_back();
        } else if (m_Depth == 2 && InObject()) {
            Member(std::move(text), isText);
        }
        return true;
    }
    bool InObject() const { return m_Read.Entries.back().IsObject; }
    void Member(std::optional<std::string> text, bool isText) {
        const bool language = m_Key == "Language";
        if (m_Skipping && !language) return;
        if (language && isText && m_Keep) {
            const bool kept = *text == *m_Keep;
            m_Missed = m_Missed || (kept && m_Skipping);
            m_Skipping = !kept;
        }
        DictionaryEntry& entry = m_Read.Entries.back();
        const auto [place, added] = m_Places.try_emplace(m_Key, entry.Members.size());
        if (added) {
            entry.Members.emplace_back(m_Key, std::move(text));
        } else {
            entry.Members[place->second].second = std::move(text);
        }
        if (language) {
            entry.Language = isText ? std::optional<std::size_t>(place->second) : std::nullopt;
        }
    }

    DictionaryRead& m_Read;
    std::optional<std::string_view> m_Keep;
    bool m_Skipping = false;  // the current entry is another language's: its members are passed over
    bool m_Missed = false;
    int m_Depth = 0;
    std::string m_Key;
    std::unordered_map<std::string, std::size_t> m_Places;  // the current entry's members by key
};

}  // namespace

namespace {

DictionaryRead Read(std::string_view text, std::optional<std::string_view> keep, bool& missed) {
    DictionaryRead read;
    DictionaryHandler handler(read, keep);
    read.Parsed = appfw::OrderedJson::sax_parse(text, &handler);
    missed = handler.Missed();
    return read;
}

DictionaryRead ReadWhole(std::string_view text, std::string_view language) {
    bool missed = false;
    DictionaryRead read = Read(text, language, missed);
    if (missed) read = Read(text, std::nullopt, missed);
    return read;
}

// The elements the quick pass found: another language's object told plainly is only named; every
// other element is parsed alone, as it would be in the whole text.
std::optional<DictionaryRead> ReadElements(const std::vector<DictionaryElement>& elements, std::string_view language) {
    DictionaryRead read;
    read.Parsed = true;
    read.IsArray = true;
    read.Entries.reserve(elements.size());
    std::string alone;
    for (const DictionaryElement& element : elements) {
        if (element.PlainLanguage && *element.PlainLanguage != language) {
            DictionaryEntry& entry = read.Entries.emplace_back();
            entry.IsObject = true;
            entry.Members.emplace_back("Language", std::string(*element.PlainLanguage));
            entry.Language = 0;
            continue;
        }
        alone.clear();
        alone += '[';
        alone += element.Text;
        alone += ']';
        DictionaryRead one = ReadWhole(alone, language);
        if (!one.Parsed || one.Entries.size() != 1) return std::nullopt;
        read.Entries.push_back(std::move(one.Entries.front()));
    }
    return read;
}

}  // namespace

DictionaryRead ReadDictionary(std::string_view text, std::string_view language) {
    if (const auto elements = ScanDictionary(text)) {
        if (auto read = ReadElements(*elements, language)) return std::move(*read);
    }
    return ReadWhole(text, language);
}

}  // namespace qk
