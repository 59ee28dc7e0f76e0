// The layout contracts: ILayoutElement (sizes a layout asks of an object), ILayoutController (sets
// sizes and positions), ILayoutGroup (drives its children), ILayoutSelfController (drives its own
// rectangle) and ILayoutIgnorer (keeps an object out of its parent's layout).
#pragma once

namespace engine {

// Sizes are in the parent's local units; a negative value means "no opinion" to LayoutUtility.
// CalculateLayoutInput* run bottom-up (children first) before the sizes are read, horizontal first.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // The defaults are those of content (an image, a text): nothing to calculate, no minimum, no
    // flexibility, priority 0; such an element only says its preferred size.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among the elements of one object, the highest priority answers (LayoutElement has 1, others 0).
    virtual int LayoutPriority() const { return 0; }
};

// SetLayout* run top-down, all horizontal before all vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Drives the rectangles of its children.
class ILayoutGroup : public ILayoutController {};

// Drives its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
