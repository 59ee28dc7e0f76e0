// Building the tree node by node under an inactive root, then references, then activation.
#include "runtime/engine/assets/templates/TemplateInstantiator.h"

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/LayerMask.h"

namespace engine {
namespace {

// Builds one object tree from a template and wires it up. Instantiate creates the root and
// deactivates it, then Fill walks the nodes depth first, sets tag, layer and transform, and hands
// each component to Attach. Field readers along the way share m_References, which is resolved once
// the whole tree exists; only then does the root take the template's own active state. Each
// InstantiateTemplate call uses its own temporary builder, so collected references stay with one
// tree.
class TreeBuilder {
public:
    TreeBuilder(const ObjectTemplate& objectTemplate, const ComponentRegistry& registry)
        : m_Template(objectTemplate), m_Registry(registry) {}

    GameObject& Instantiate(Scene& scene, Transform* parent) {
        const TemplateNode& root = m_Template.Root();
        GameObject& object = scene.CreateGameObject(root.name, parent);
        // Nothing below an inactive root wakes while it is built; it has no components yet.
        object.SetActive(false);
        Fill(object, root, root.name);
        // Waits until every node is built, so a field on an early node can refer to something
        // created after it.
        m_References.ResolveAll(object);
        object.SetActive(root.active);
        return object;
    }

private:
    // `path` joins node names from the root with slashes, as in Root/Body/Arm, and only feeds the
    // text in `where`. Siblings with the same name therefore read alike in the log.
    void Fill(GameObject& object, const TemplateNode& node, const std::string& path) {
        const std::string where = "template '" + m_Template.Path() + "', node '" + path + "'";
        object.SetTag(node.tag);
        object.SetLayer(LayerOf(node, where));
        Transform& transform = object.transform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        if (!node.rectTransform.is_null()) ReadRectTransform(object, node, where);
        for (const TemplateComponent& component : node.components) Attach(object, component, where);
        for (const TemplateNode& child : node.children) {
            GameObject& childObject = object.GetScene().CreateGameObject(child.name, &transform);
            Fill(childObject, child, path + "/" + child.name);
            // Set after the child's subtree is filled; the root is still inactive, so an active
            // child does not wake yet.
            childObject.SetActive(child.active);
        }
    }

    // A layer name wins over the number: node.layer counts only when the name is empty. An unknown
    // name gives layer 0, not node.layer.
    int LayerOf(const TemplateNode& node, const std::string& where) const {
        if (node.layerName.empty()) return node.layer;
        const int layer = LayerMask::NameToLayer(node.layerName);
        if (layer >= 0) return layer;
        Log::Error(where + ": no layer is named '" + node.layerName + "'; the object stays on layer 0");
        return 0;
    }

    void ReadRectTransform(GameObject& object, const TemplateNode& node, const std::string& where) {
        const ComponentRegistry::RectTransformReader& read = m_Registry.GetRectTransformReader();
        if (!read) {
            Log::Error(where + ": nothing reads rect transforms (no UI toolkit registered); it is ignored");
            return;
        }
        TemplateFields fields(node.rectTransform, where + ", rect transform", m_References);
        read(object, fields);
        ReportUnread(fields);
    }

    void Attach(GameObject& object, const TemplateComponent& component, const std::string& where) {
        const ComponentRegistry::Entry* entry = m_Registry.Find(component.type);
        if (!entry) {
            Log::Error(where + ": unknown component type '" + component.type + "'; skipped");
            return;
        }
        std::unique_ptr<Component> created = entry->create();
        if (!created) {
            Log::Error(where + ": the factory of component type '" + component.type + "' made nothing; skipped");
            return;
        }
        Component& attached = object.AddComponent(std::move(created));
        // Set before the fields are read, so a reader that looks at the enabled state finds the
        // template's value.
        attached.SetEnabled(component.enabled);
        TemplateFields fields(component.fields, where + ", component " + component.type, m_References);
        // A type may have no readFields; whatever fields the template gave it are then left for
        // ReportUnread.
        if (entry->readFields) entry->readFields(attached, fields);
        ReportUnread(fields);
    }

    // Must run after the reader, because a field counts as unknown only when nothing asked for it.
    static void ReportUnread(const TemplateFields& fields) {
        for (const std::string& name : fields.Unread()) fields.Error(name, "is not a field of this type");
    }

    // Template and registry are held by reference and must outlive the builder.
    const ObjectTemplate& m_Template;
    const ComponentRegistry& m_Registry;
    TemplateReferences m_References;
};

}  // namespace

GameObject& InstantiateTemplate(const ObjectTemplate& objectTemplate, const ComponentRegistry& registry,
                                Transform& parent) {
    // The tree goes into the parent's own scene. The returned object was created by that scene, so
    // it outlives this temporary builder.
    return TreeBuilder(objectTemplate, registry).Instantiate(parent.gameObject().GetScene(), &parent);
}

GameObject& InstantiateTemplate(const ObjectTemplate& objectTemplate, const ComponentRegistry& registry, Scene& scene) {
    return TreeBuilder(objectTemplate, registry).Instantiate(scene, nullptr);
}

}  // namespace engine
