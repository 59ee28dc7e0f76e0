// A text or bytes asset: the whole content of one file (data tables, dictionaries, configuration).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "runtime/engine/assets/Asset.h"

namespace engine {

class TextAsset final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Text;

    TextAsset(std::string path, std::string content) : Asset(std::move(path)), m_Content(std::move(content)) {}
    AssetType Type() const override { return kType; }

    // The file's bytes as they are (no decoding, no line-end changes).
    const std::string& Text() const { return m_Content; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(m_Content.data()), m_Content.size()};
    }

private:
    std::string m_Content;
};

}  // namespace engine
