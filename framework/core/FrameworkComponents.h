// The framework and engine types the component registry names before they exist: the registry holds
// them by pointer (null until built and registered), so no code needs their definitions yet.
#pragma once

namespace appfw {

// Application-framework components still to come. The ones that exist (events, data nodes, data tables,
// localisation, object pools, procedures, settings) are included where they are used.
class BaseComponent;
class ConfigComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class FsmComponent;
class NetworkComponent;
class ResourceComponent;
class SceneComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;

}  // namespace appfw

namespace engine {

// Scene components of the renderer and the UI toolkit still to come.
class Camera;
class CanvasScaler;

}  // namespace engine
