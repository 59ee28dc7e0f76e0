// ScreenShot: a template component that saves the screen as a PNG at the path it is given, enlarged
// by its super size, when something calls Shot.
#pragma once

#include <string>

#include "runtime/engine/scene/Component.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class ScreenShot : public engine::Behaviour<ScreenShot> {
public:
    std::string Path;   // ".png" is added when missing
    int SuperSize = 1;  // times the screen's resolution

    // Saves the current frame once it is drawn; an empty Path is logged and saves nothing.
    void Shot();

    // "Path", "SuperSize".
    void ReadFields(engine::TemplateFields& fields);
};

}  // namespace qk
