// The one place where asset names become asset paths ("Assets/GameMain/QKResources/..."), and the
// load-type enumeration that picks the text or binary form of tables, dictionaries and configurations.
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine/assets/AssetPaths.h"

namespace qk {

enum class QKLoadType { Text = 0, Bytes = 1, OnlyTextInEditor = 2, Json = 3 };

// Every path is built with the framework's text formatter. The game builds names from its tables and
// code, but a name that would lead out of the asset root is refused here, where all paths are made:
// an absolute name ("/..." or "\...", or a drive such as "C:") or one with a ".." segment gives an
// error in the log and the empty path, which every loader reports as a missing asset. Only the arguments
// that reach the path are checked. Main thread (the dictionary path reads the localisation component).
class AssetUtility {
public:
    static constexpr std::string_view SceneExtension = engine::kSceneExtension;
    static constexpr std::string_view TemplateExtension = engine::kObjectTemplateExtension;
    static constexpr std::string_view SpriteAtlasExtension = engine::kSpriteAtlasExtension;

    // "Assets/GameMain/Configs/{0}.txt" for Text, ".bytes" for every other type.
    static std::string GetConfigAsset(std::string_view assetName, QKLoadType loadType);
    // "DataTables/Txt/{0}.txt" for Text, "DataTables/Bytes/{0}.bytes" otherwise.
    static std::string GetDataTableAsset(std::string_view assetName, QKLoadType loadType);
    // "Localization/{language}/Dictionaries/{0}.xml|json|bytes" with the localisation component's
    // current language name; empty (logged) without a registered localisation component.
    static std::string GetDictionaryAsset(std::string_view assetName, QKLoadType loadType);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    // format: the file extension without its dot ("ogg").
    static std::string GetSoundAsset(std::string_view assetName, std::string_view format);
    // isCust: the name is relative to the asset root itself rather than to its "Entity" folder.
    static std::string GetEntityAsset(std::string_view assetName, bool isCust);
    // Without a module the template lies directly in "UI" and the root is not used.
    static std::string GetUIFormAsset(std::string_view assetName, std::string_view moduleName,
                                      std::string_view rootName);
    static std::string GetUISpriteAsset(std::string_view assetName, std::string_view moduleName,
                                        std::string_view rootName);
    static std::string GetUIFullPathAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetModuleFullPathAsset(std::string_view assetName, std::string_view rootName);
    static std::string GetTextureAsset(std::string_view assetName, std::string_view rootName);
    // The atlas group is the name up to its first "_" when that stands at index 1 or later, else the name.
    static std::string GetAtlasAsset(std::string_view assetName, std::string_view rootName);

    // True when the text can not lead out of the folder it is appended to.
    static bool IsInsideAssetRoot(std::string_view name);
};

}  // namespace qk
