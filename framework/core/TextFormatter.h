// The localisation component's texts formatted with the framework's composite formatter ("{0:F2}",
// "{0:D2}", "{1,5}"), installed where the framework starts.
#pragma once

namespace appfw {
class LocalizationComponent;
}

namespace qk {

// A text that does not format (a malformed item, a missing argument) is logged by the formatter and
// shown by the component as its "<Error>" text.
void InstallTextFormatter(appfw::LocalizationComponent& localization);

}  // namespace qk
