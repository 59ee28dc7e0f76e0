// Reading the built-in texts through the resource component's asset system.
#include "game/startup/BuiltinDataComponent.h"

#include <optional>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// The text of the asset, or nothing when there is no path, no resource component or no such file.
std::optional<std::string> ReadText(const std::string& assetPath) {
    if (assetPath.empty() || !GameEntryBase::Resource) return std::nullopt;
    const auto* text = GameEntryBase::Resource->Assets().LoadNow<engine::TextAsset>(assetPath);
    if (!text) return std::nullopt;
    // An empty file gives an empty string, not nullopt, which is why callers that care test for
    // both.
    return text->Text();
}

// Fills the record in place and reports only success or failure; the reader's error text is
// dropped here, so callers log their own fixed message.
template <class T>
bool ParseRecord(const std::string& text, std::string_view what, T& record) {
    std::string error;
    return appfw::ReadJsonText(text, what, record, error);
}

}  // namespace

// The version record is read only once the build information has parsed; either early return
// leaves mVersionInfo as it was.
void BuiltinDataComponent::InitBuildInfo() {
    const std::optional<std::string> buildInfo = ReadText(m_BuildInfoTextAsset);
    if (!buildInfo || buildInfo->empty()) {
        engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    if (!ParseRecord(*buildInfo, "BuildInfo", m_BuildInfo)) {
        engine::Log::Warning("Parse build info failure.");
        return;
    }
    const std::optional<std::string> versionInfo = ReadText(mAndroidBuildInfoTextAsset);
    // The presence test comes first because the text is dereferenced right after it. A missing
    // version text therefore gets the same warning as one that does not parse.
    if (!versionInfo || !ParseRecord(*versionInfo, "VersionInfo", mVersionInfo))
        engine::Log::Warning("Parse build info failure.");
}

void BuiltinDataComponent::InitDefaultDictionary() {
    const std::optional<std::string> dictionary = ReadText(m_DefaultDictionaryTextAsset);
    if (!dictionary || dictionary->empty()) {
        engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    // A missing localisation component ends in the same warning as a dictionary that fails to
    // parse, so that component must be registered before this call.
    if (!GameEntryBase::Localization || !GameEntryBase::Localization->ParseData(*dictionary))
        engine::Log::Warning("Parse default dictionary failure.");
}

// These keys differ from the member names and must match the field names in the scene data, or the
// paths are not found.
void BuiltinDataComponent::ReadFields(engine::TemplateFields& fields) {
    fields.Read("BuildInfo", m_BuildInfoTextAsset);
    fields.Read("DefaultDictionary", m_DefaultDictionaryTextAsset);
    fields.Read("AndroidBuildInfo", mAndroidBuildInfoTextAsset);
}

}  // namespace qk::main
