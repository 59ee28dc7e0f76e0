// Object templates: a tree of objects (name, active flag, tag, layer, transform or rect transform,
// components with their fields) read from a .template JSON file, to be instantiated into the scene.
// The format is described in docs/templates.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/assets/Asset.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

struct TemplateComponent {
    std::string type;  // the name the component registry knows it by
    bool enabled = true;
    nlohmann::json fields;  // an object; the component reads its own fields from it
};

struct TemplateNode {
    std::string name = "GameObject";
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    std::string layerName;  // set when the layer is given by name; looked up when instantiated
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    nlohmann::json rectTransform;  // null unless the node has one (read by the UI's rect transform reader)
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class ObjectTemplate final : public Asset {
public:
    static constexpr AssetType kType = AssetType::ObjectTemplate;

    ObjectTemplate(std::string path, TemplateNode root) : Asset(std::move(path)), m_Root(std::move(root)) {}
    AssetType Type() const override { return kType; }

    const TemplateNode& Root() const { return m_Root; }

private:
    TemplateNode m_Root;
};

// Any thread. Null (with `error`) when the text is not JSON or its root is not a node. Damage below
// the root (a bad value, an unknown key, a child that is not a node) is described in `problems`,
// naming the template and the node path, and skipped; the rest is kept.
std::unique_ptr<ObjectTemplate> ParseObjectTemplate(std::string_view json, const std::string& assetPath,
                                                    std::string& error, std::vector<std::string>& problems);

}  // namespace engine
