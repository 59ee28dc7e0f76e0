// Reading template files: node by node, each key checked for its shape; a bad key or child costs only
// itself, and is described with the template's path and the node's path.
#include "runtime/engine/assets/templates/ObjectTemplate.h"

#include "runtime/engine/assets/templates/TemplateValues.h"
#include "runtime/engine/scene/LayerMask.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Turns one JSON node into a TemplateNode and recurses through "children", carrying the parent's
// path down so that messages can say where they belong. Reading does not stop at a problem: the
// text is appended to the caller's list and the member keeps its default.
class NodeReader {
public:
    NodeReader(const std::string& assetPath, std::vector<std::string>& problems)
        : m_AssetPath(assetPath), m_Problems(problems) {}

    TemplateNode Read(const Json& node, const std::string& parentPath) {
        TemplateNode out;
        // The name is read ahead of the other keys because their messages need the node's path. A
        // name of the wrong type has no usable path yet, so it is reported as the parent's path
        // plus "?", and the node stays "GameObject". A missing name is accepted silently.
        if (const auto name = node.find("name"); name != node.end() && !ReadTemplateValue(*name, out.name))
            Problem(parentPath + "?", "name must be text");
        // A root "Menu" has the path "Menu" and its child "Ok" has "Menu/Ok". These paths start
        // with the root's name, unlike the paths of reference fields, which start below the root.
        const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        for (const auto& [key, value] : node.items()) {
            if (key == "name") continue;
            if (key == "active")
                Check(ReadTemplateValue(value, out.active), path, "active must be true or false");
            else if (key == "tag")
                Check(ReadTemplateValue(value, out.tag), path, "tag must be text");
            else if (key == "layer")
                ReadLayer(value, out, path);
            else if (key == "transform")
                ReadTransform(value, out, path);
            else if (key == "rectTransform")
                ReadRectTransform(value, out, path);
            else if (key == "components")
                ReadComponents(value, out, path);
            else if (key == "children")
                ReadChildren(value, out, path);
            else
                Problem(path, "unknown key '" + key + "' ignored");
        }
        return out;
    }

private:
    void ReadLayer(const Json& value, TemplateNode& out, const std::string& path) {
        // A name is stored unchecked and the number stays 0; whether the layer exists is found out
        // at instantiation, so an unknown name adds no problem here.
        if (value.is_string()) {
            out.layerName = value.get<std::string>();
        } else if (!ReadTemplateValue(value, out.layer) || out.layer < 0 || out.layer >= LayerMask::kLayerCount) {
            // A number such as 40 has already been written to out.layer when the range test
            // refuses it, so the default has to be put back.
            out.layer = 0;
            Problem(path, "layer must be a layer name or a number 0..31");
        }
    }

    void ReadRectTransform(const Json& value, TemplateNode& out, const std::string& path) {
        // Copied whole without looking at its keys. Anything but an object leaves the member null,
        // which stands for a node without a rect transform.
        if (value.is_object())
            out.rectTransform = value;
        else
            Problem(path, "rectTransform must be an object");
    }

    void ReadTransform(const Json& value, TemplateNode& out, const std::string& path) {
        if (!value.is_object()) {
            Problem(path, "transform must be an object");
            return;
        }
        // Keys are judged one by one: a bad position is reported while a good rotation and scale
        // beside it still count.
        for (const auto& [key, field] : value.items()) {
            if (key == "position")
                Check(ReadTemplateValue(field, out.position), path, "transform position must be [x, y] or [x, y, z]");
            else if (key == "rotation")
                Check(ReadTemplateRotation(field, out.rotation), path,
                      "transform rotation must be degrees about z, [x, y, z] or a quaternion [x, y, z, w]");
            else if (key == "scale")
                Check(ReadTemplateScale(field, out.scale), path,
                      "transform scale must be a number, [x, y] or [x, y, z]");
            else
                Problem(path, "unknown transform key '" + key + "' ignored");
        }
    }

    void ReadComponents(const Json& value, TemplateNode& out, const std::string& path) {
        if (!value.is_array()) {
            Problem(path, "components must be an array");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& entry = value[i];
            // The number is the position in the JSON array, counted from 0, so it still matches
            // the file after earlier entries were skipped.
            const std::string where = path + ", component " + std::to_string(i);
            TemplateComponent component;
            // The type is the one thing a component cannot do without; other faults in an entry
            // are reported and the component is kept. `contains` guards the const indexing that
            // follows it.
            if (!entry.is_object() || !entry.contains("type") || !ReadTemplateValue(entry["type"], component.type)) {
                Problem(where, "needs a \"type\" name; skipped");
                continue;
            }
            if (const auto enabled = entry.find("enabled"); enabled != entry.end())
                Check(ReadTemplateValue(*enabled, component.enabled), where, "enabled must be true or false");
            // A missing "fields" becomes an empty object. One that is present but not an object,
            // null included, is reported and replaced by an empty object too, so `fields` is an
            // object in each component stored.
            component.fields = entry.value("fields", Json::object());
            if (!component.fields.is_object()) {
                Problem(where, "fields must be an object; none are read");
                component.fields = Json::object();
            }
            for (const auto& [key, v] : entry.items())
                if (key != "type" && key != "enabled" && key != "fields")
                    Problem(where, "unknown key '" + key + "' ignored");
            out.components.push_back(std::move(component));
        }
    }

    void ReadChildren(const Json& value, TemplateNode& out, const std::string& path) {
        if (!value.is_array()) {
            Problem(path, "children must be an array");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The node's own path becomes the child's parentPath. Children keep their order in the
            // file, with entries that are not objects left out.
            if (value[i].is_object())
                out.children.push_back(Read(value[i], path));
            else
                Problem(path, "child " + std::to_string(i) + " is not an object; skipped");
        }
    }

    void Check(bool ok, const std::string& path, const char* message) {
        if (!ok) Problem(path, message);
    }
    void Problem(const std::string& path, const std::string& message) {
        m_Problems.push_back("template '" + m_AssetPath + "', node '" + path + "': " + message);
    }

    // Both members refer to the caller's objects, so a reader must not outlive them;
    // ParseObjectTemplate uses it as a temporary within one statement.
    const std::string& m_AssetPath;
    std::vector<std::string>& m_Problems;
};

}  // namespace

std::unique_ptr<ObjectTemplate> ParseObjectTemplate(std::string_view json, const std::string& assetPath,
                                                    std::string& error, std::vector<std::string>& problems) {
    Json root;
    // The parser throws on malformed text; catching it here turns that into a null result with a
    // message.
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        error = "template '" + assetPath + "' is not JSON: " + e.what();
        return nullptr;
    }
    if (!root.is_object()) {
        error = "template '" + assetPath + "' is not a JSON object (its root node)";
        return nullptr;
    }
    // The empty parent path marks the root. Problems found from here on do not fail the load: the
    // caller gets a template and has to look at `problems` to learn of them.
    return std::make_unique<ObjectTemplate>(assetPath, NodeReader(assetPath, problems).Read(root, ""));
}

}  // namespace engine
