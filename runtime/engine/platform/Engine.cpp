// Wiring of the run's services: window events to input, screen and pause notices (the loop, audio and
// the saved-data store); frame stages to input, audio, the saved-data store and the UI.
#include "runtime/engine/platform/Engine.h"

#include <SDL.h>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/audio/AudioBackendFactory.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "runtime/engine/time/Time.h"

namespace engine {

// Builds the run's services and joins them by callbacks, so that the application drives everything
// else. In a run, Application calls Frame, which records the output size and hands the delta to
// Step, and the loop's stages then reach input, audio, saved data and drawing. Window events come
// in beside that path: they feed input and screen, and may pause the application, audio and loop
// together. Create must have the application first, since the constructor takes the renderer and
// the window from it.
std::unique_ptr<Engine> Engine::Create(const EngineSettings& settings) {
    auto application = Application::Create(settings.application);
    if (!application) return nullptr;
    const bool silent = settings.silent || settings.application.headless;
    auto audio = std::make_unique<AudioSystem>(CreateAudioBackend(silent ? AudioOutput::Silent : AudioOutput::Device));
    std::unique_ptr<Engine> engine(new Engine(std::move(application), std::move(audio), settings.assetFolder));
    engine->m_SettleLoads = settings.settleLoads;
    return engine;
}

// The initialisers read m_Application, not the parameter, which is already moved from; this works
// because m_Application is declared before m_Render and m_Assets.
Engine::Engine(std::unique_ptr<Application> application, std::unique_ptr<AudioSystem> audio,
               const std::filesystem::path& assetFolder)
    : m_Application(std::move(application)),
      m_Render(m_Application->Renderer(), &m_Loop),
      m_Assets(std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(assetFolder), &m_Application->Renderer())),
      m_Audio(std::move(audio)) {
    s_Current = this;
    const PixelSize size = m_Application->GetWindow() ? m_Application->GetWindow()->Size()
                                                      : PixelSize{1280, 720};
    m_OutputSize = size;
    m_Screen.OnWindowResized(size.width, size.height);
    m_Input.SetScreenSize(size.width, size.height);
    if (Window* window = m_Application->GetWindow()) WireWindow(*window);

    m_Loop.Stage(FrameStage::Input).Subscribe([this] { m_Input.BeginFrame(); });
    m_Loop.Stage(FrameStage::EndOfFrame).Subscribe([this] {
        m_Audio->Update(Time::UnscaledDeltaTime());
        KeyValueStore::Main().Tick(Time::UnscaledDeltaTime());
    });
    m_Loop.ApplicationPause().Subscribe([](bool paused) { KeyValueStore::Main().OnApplicationPause(paused); });
    m_Loop.ApplicationQuit().Subscribe([] { KeyValueStore::Main().OnApplicationQuit(); });
    m_UI = std::make_unique<UISystem>(m_Loop, m_Application->Renderer(), m_Screen, &m_Render);
    m_Application->SetFrameCallback([this](const FrameContext& frame) { Frame(frame); });
    m_Loop.SetDrawGate([this] { return m_Application->DrawsThisFrame(); });
    // Emits the Render stage alone, so the picture is drawn again without input, game time or
    // saved data moving on.
    m_Application->SetRedrawCallback([this] { m_Loop.Stage(FrameStage::Render).Emit(); });
}

Engine::~Engine() {
    // An engine created later has already taken s_Current, and destroying the older one must not
    // clear it.
    if (s_Current == this) s_Current = nullptr;
}

void Engine::WireWindow(Window& window) {
    // Input gets every raw event, while window events are filtered by id so that another window's
    // focus or size cannot pause this run.
    window.RawEvent.Subscribe([this, id = window.Id()](const SDL_Event& event) {
        m_Input.HandleSdlEvent(event);
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == id) OnWindowEvent(event.window.event);
    });
    window.Resized.Subscribe([this](PixelSize size) {
        m_Screen.OnWindowResized(size.width, size.height);
        m_Input.SetScreenSize(size.width, size.height);
    });
}

void Engine::OnWindowEvent(Uint8 windowEvent) {
    switch (windowEvent) {
        // Not shown/hidden: SDL hides and shows a window while it sets the window up.
        case SDL_WINDOWEVENT_MINIMIZED: m_Minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: m_Minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_Focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_Focused = true; break;
        default: return;
    }
    // A minimised or unfocused window is the desktop's "gone to the background".
    const bool paused = m_Minimised || !m_Focused;
    // Minimising can send both MINIMIZED and FOCUS_LOST: the first pauses, the second finds the
    // state unchanged and stops here, so the notices go out once. Likewise RESTORED without focus
    // stays paused until FOCUS_GAINED.
    if (paused == m_Application->IsPaused()) return;
    m_Application->SetPaused(paused);
    m_Audio->SetPaused(paused);
    m_Loop.NotifyApplicationPause(paused);
}

void Engine::Frame(const FrameContext& frame) {
    m_OutputSize = frame.outputSize;
    // Set before Step, so the stages of this frame already see its size.
    RenderWorld::SetScreenSize(frame.outputSize);
    Step(static_cast<float>(frame.deltaTime));
}

void Engine::Step(float deltaTime) {
    if (m_SettleLoads) m_Assets->SettleLoads();
    m_Loop.Step(deltaTime);
}

RunSummary Engine::Run() {
    const RunSummary summary = m_Application->Run();
    // Sent after the last frame, while the engine's members still exist for the subscribers to
    // use.
    m_Loop.NotifyApplicationQuit();
    return summary;
}

}  // namespace engine
