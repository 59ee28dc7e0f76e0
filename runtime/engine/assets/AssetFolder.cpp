// Asset folder reads: path mapping under the root, and whole-file reads that tell a missing file
// from one that cannot be read.
#include "runtime/engine/assets/AssetFolder.h"

#include <fstream>
#include <system_error>

#include "runtime/engine/assets/AssetPaths.h"

namespace engine {

AssetFolder::AssetFolder(std::filesystem::path root) : m_Root(std::move(root)) {}

AssetResult<std::filesystem::path> AssetFolder::MapPath(std::string_view assetPath) const {
    if (std::optional<AssetFailure> refused = RefusalOf(assetPath))
        return AssetResult<std::filesystem::path>::Failure(std::move(*refused));
    return AssetResult<std::filesystem::path>::Success(m_Root / assetPath.substr(kAssetPathPrefix.size()));
}

AssetResult<std::filesystem::path> AssetFolder::FindFile(std::string_view assetPath) const {
    AssetResult<std::filesystem::path> mapped = MapPath(assetPath);
    if (!mapped.Ok()) return mapped;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*mapped.value, error)) {
        return AssetResult<std::filesystem::path>::Failure(
            std::string(assetPath), AssetLoadStatus::MissingFile,
            "missing asset '" + std::string(assetPath) + "': no file " + mapped.value->string());
    }
    return mapped;
}

AssetResult<std::string> AssetFolder::Read(std::string_view assetPath) const {
    const AssetResult<std::filesystem::path> file = FindFile(assetPath);
    if (!file.Ok()) return AssetResult<std::string>::Failure(file.failure);
    // Sized first and read in one call: a character at a time cost milliseconds on the start-up's
    // dictionaries and tables.
    std::ifstream in(*file.value, std::ios::binary | std::ios::ate);
    std::string content;
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size > 0) {
        content.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(content.data(), size);
        // A file cut short since it was sized keeps what was read.
        content.resize(static_cast<std::size_t>(in.gcount()));
        if (in.eof()) in.clear(in.rdstate() & ~std::ios::failbit);
    }
    if (!in.good() && !in.eof()) {
        return AssetResult<std::string>::Failure(
            std::string(assetPath), AssetLoadStatus::ReadError,
            "cannot read asset '" + std::string(assetPath) + "' from " + file.value->string());
    }
    return AssetResult<std::string>::Success(std::move(content));
}

}  // namespace engine
