// Asset path rules: one format per kind of asset, filled by the framework's formatter after the
// names have been checked to stay inside the asset root.
#include "framework/core/AssetUtility.h"

#include <initializer_list>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/text/TextFormat.h"

namespace qk {
namespace {

// The formatted path when every name stays inside the root; otherwise the error and "".
template <class... Args>
std::string BuildPath(std::string_view operation, std::initializer_list<std::string_view> names,
                      std::string_view format, const Args&... args) {
    // Stops at the first refused name, so one call logs at most one error. Only this list is
    // tested; the format arguments go to the formatter as they are, which is why callers pass
    // their names in both places.
    for (std::string_view name : names) {
        if (AssetUtility::IsInsideAssetRoot(name)) continue;
        QKDebug::Error(std::string(operation) + ": the asset name '" + std::string(name) +
                       "' leads out of the asset root and is refused.");
        return {};
    }
    return appfw::Format(format, args...);
}

std::string_view TextOrBytes(QKLoadType loadType) { return loadType == QKLoadType::Text ? "txt" : "bytes"; }

}  // namespace

// Works on the text alone and never asks the file system. An empty name passes, so a caller that
// needs a real name has to test for that itself.
bool AssetUtility::IsInsideAssetRoot(std::string_view name) {
    // C file functions end a path at the first NUL, so the file opened could differ from the name
    // tested here.
    if (name.find('\0') != std::string_view::npos) return false;
    // The empty test must come first, since front() on an empty view is undefined.
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
    // Looks only at the second character, so "C:icon" is refused without a slash, and so is any
    // other name with a colon there.
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // Compares whole segments split at either slash: "a/../b" gives "a", then "..", and is
    // refused, while "a..b" is one segment and passes. The last segment sets end to the size and
    // start one past it, which ends the loop; a start equal to the size is still a valid, empty
    // segment.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string AssetUtility::GetConfigAsset(std::string_view assetName, QKLoadType loadType) {
    return BuildPath("GetConfigAsset", {assetName}, "Assets/GameMain/Configs/{0}.{1}", assetName,
                     TextOrBytes(loadType));
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, QKLoadType loadType) {
    const std::string_view format = loadType == QKLoadType::Text
                                        ? "Assets/GameMain/QKResources/DataTables/Txt/{0}.txt"
                                        : "Assets/GameMain/QKResources/DataTables/Bytes/{0}.bytes";
    return BuildPath("GetDataTableAsset", {assetName}, format, assetName);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, QKLoadType loadType) {
    // Read on every call, so a path always follows the language set at that moment; paths kept
    // from before a language change still name the old folder.
    const appfw::LocalizationComponent* localization = GameEntryBase::Localization;
    if (!localization) {
        QKDebug::Error("GetDictionaryAsset: the localisation component is not registered; '" + std::string(assetName) +
                       "' has no path.");
        return {};
    }
    // Json has its own extension here, unlike in the config and table paths, where it falls under
    // "bytes". OnlyTextInEditor gives "bytes" in all three.
    const std::string_view extension =
        loadType == QKLoadType::Text ? "xml" : (loadType == QKLoadType::Json ? "json" : "bytes");
    return BuildPath("GetDictionaryAsset", {assetName},
                     "Assets/GameMain/QKResources/Localization/{0}/Dictionaries/{1}.{2}",
                     appfw::LanguageName(localization->GetLanguage()), assetName, extension);
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return BuildPath("GetFontAsset", {assetName}, "Assets/GameMain/QKResources/Fonts/{0}.ttf", assetName);
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    // The format has no dot between name and extension, so the constant has to bring its own; the
    // same holds for the template and atlas extensions below.
    return BuildPath("GetSceneAsset", {assetName}, "Assets/GameMain/QKResources/Scenes/{0}{1}", assetName,
                     SceneExtension);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName, std::string_view format) {
    // The extension is caller text as well, so it is tested like the name. "click" with "ogg"
    // gives "Assets/GameMain/QKResources/Sounds/click.ogg".
    return BuildPath("GetSoundAsset", {assetName, format}, "Assets/GameMain/QKResources/Sounds/{0}.{1}", assetName,
                     format);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName, bool isCust) {
    const std::string_view format =
        isCust ? "Assets/GameMain/QKResources/{0}{1}" : "Assets/GameMain/QKResources/Entity/{0}{1}";
    return BuildPath("GetEntityAsset", {assetName}, format, assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName, std::string_view moduleName,
                                         std::string_view rootName) {
    // The root is left out of the tested names here because this path does not contain it.
    if (moduleName.empty()) {
        return BuildPath("GetUIFormAsset", {assetName}, "Assets/GameMain/QKResources/UI/{0}{1}", assetName,
                         TemplateExtension);
    }
    // Form "Shop" of module "Mall" under root "Game" becomes
    // "Assets/GameMain/QKResources/Game/Mall/Prefabs/Shop" plus the template extension.
    return BuildPath("GetUIFormAsset", {rootName, moduleName, assetName},
                     "Assets/GameMain/QKResources/{0}/{1}/Prefabs/{2}{3}", rootName, moduleName, assetName,
                     TemplateExtension);
}

std::string AssetUtility::GetUISpriteAsset(std::string_view assetName, std::string_view moduleName,
                                           std::string_view rootName) {
    // Unlike the form path, the root stays in use without a module, so it is tested in both
    // branches.
    if (moduleName.empty()) {
        return BuildPath("GetUISpriteAsset", {rootName, assetName}, "Assets/GameMain/QKResources/{0}/{1}.png", rootName,
                         assetName);
    }
    return BuildPath("GetUISpriteAsset", {rootName, moduleName, assetName},
                     "Assets/GameMain/QKResources/{0}/{1}/Sprites/{2}.png", rootName, moduleName, assetName);
}

std::string AssetUtility::GetUIFullPathAsset(std::string_view assetName, std::string_view rootName) {
    // Adds no extension, so a name meant as a file must carry its own. An empty root is accepted
    // and leaves a double slash in the path.
    return BuildPath("GetUIFullPathAsset", {rootName, assetName}, "Assets/GameMain/QKResources/{0}/{1}", rootName,
                     assetName);
}

std::string AssetUtility::GetModuleFullPathAsset(std::string_view assetName, std::string_view rootName) {
    // A refused name is therefore logged under GetUIFullPathAsset, not under this method's name.
    return GetUIFullPathAsset(assetName, rootName);
}

std::string AssetUtility::GetTextureAsset(std::string_view assetName, std::string_view rootName) {
    return BuildPath("GetTextureAsset", {rootName, assetName}, "Assets/GameMain/QKResources/{0}/{1}.png", rootName,
                     assetName);
}

std::string AssetUtility::GetAtlasAsset(std::string_view assetName, std::string_view rootName) {
    const std::size_t underscore = assetName.find('_');
    // "Shop_Icons" gets the group "Shop" and the path ".../Shop/Atlas/Shop_Icons" plus the
    // extension. For "_Icons" the underscore is at index 0, and cutting there would leave an empty
    // folder name, so the whole name serves as the group.
    const std::string_view group =
        underscore != std::string_view::npos && underscore >= 1 ? assetName.substr(0, underscore) : assetName;
    return BuildPath("GetAtlasAsset", {rootName, assetName}, "Assets/GameMain/QKResources/{0}/{1}/Atlas/{2}{3}",
                     rootName, group, assetName, SpriteAtlasExtension);
}

}  // namespace qk
