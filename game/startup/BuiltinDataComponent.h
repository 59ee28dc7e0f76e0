// The built-in start-up data of the start-up scene: the build information and version record, and
// the small default dictionary parsed before the real one loads.
#pragma once

#include <string>

#include "framework/core/BuildInfo.h"
#include "framework/core/VersionInfo.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace qk::main {

// Reached as GameEntry::BuiltinData. Main thread only. The three texts are asset paths set in the
// scene, read once at launch through the registry's resource component.
class BuiltinDataComponent : public engine::Behaviour<BuiltinDataComponent> {
public:
    std::string m_BuildInfoTextAsset;          // build information, JSON
    std::string m_DefaultDictionaryTextAsset;  // built-in dictionary, the game's dictionary format
    std::string mAndroidBuildInfoTextAsset;    // the version record, JSON

    const BuildInfo& GetBuildInfo() const { return m_BuildInfo; }
    const VersionInfo& GetVersionInfo() const { return mVersionInfo; }

    // Parses the build information and then the version record; a missing or empty text is an info
    // line, a text that does not read a warning, and start-up goes on either way.
    void InitBuildInfo();
    // Hands the built-in dictionary to the localisation component; a missing or empty text is an info
    // line, one that does not parse a warning.
    void InitDefaultDictionary();

    // "BuildInfo", "DefaultDictionary", "AndroidBuildInfo": asset paths.
    void ReadFields(engine::TemplateFields& fields);

private:
    BuildInfo m_BuildInfo;
    VersionInfo mVersionInfo;
};

}  // namespace qk::main
