// The process-wide table of shader property names; the built-in names take the first ids in the
// order of the ShaderProperty constants.
#include "runtime/engine/render/ShaderProperty.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, ShaderProperty::kBuiltInCount> kBuiltInNames{
    "_MainTex", "_Color", "_FloatA", "_FloatC", "_Radius", "_Center", "_DetailTex", "_Thickness"};

std::vector<std::string>& Names() {
    static std::vector<std::string> names(kBuiltInNames.begin(), kBuiltInNames.end());
    return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    std::vector<std::string>& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const std::vector<std::string>& names = Names();
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : none;
}

}  // namespace engine
