// The capture request of ScreenShot.
#include "framework/ui/ScreenShot.h"

#include "framework/core/QKString.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/ScreenCapture.h"

namespace qk {

// Completes the file name when needed and hands it to the engine's screen capture.
void ScreenShot::Shot() {
    if (Path.empty()) {
        engine::Log::Error("Path IsNullOrEmpty");
        return;
    }
    // The suffix is stored in Path, so a second Shot does not add it again. The test is
    // case-sensitive: "a.PNG" becomes "a.PNG.png".
    if (!Path.ends_with(".png")) Path = QKString::Format("{0}.png", Path);
    engine::ScreenCapture::CaptureScreenshot(Path, SuperSize);
}

void ScreenShot::ReadFields(engine::TemplateFields& fields) {
    fields.Read("Path", Path);
    fields.Read("SuperSize", SuperSize);
}

}  // namespace qk
