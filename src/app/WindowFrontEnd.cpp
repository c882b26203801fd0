#include "app/WindowFrontEnd.h"

#include "app/FlagStripes.h"
#include "app/SceneCamera.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "content/StartScene.h"
#include "duel/InputManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTextInput.h"
#include "ui/UiManager.h"

namespace {

// The name field takes typed text while the name screen is shown.
engine::UiTextInput* FocusedField() {
    UiManager* ui = UiManager::Instance.Get();
    if (!ui || !ui->NameSelectCanvas || !ui->NameSelectCanvas->ActiveInHierarchy()) return nullptr;
    return ui->NameInputField.Get();
}

// F shows or hides the frame-rate read-out.
void ToggleFrameRate(engine::World& i_World) {
    for (engine::UiScreen* screen : i_World.FindComponents<engine::UiScreen>(true)) {
        engine::SceneObject& root = screen->Object();
        if (root.Name() == StartScene::k_FrameRateScreen) root.SetActive(!root.ActiveSelf());
    }
}

} // namespace

bool WindowFrontEnd::Run(engine::World& i_World, std::ostream& o_Err, int i_Frames,
                         const std::function<bool()>& i_AfterStep) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        o_Err << "revolver-duel: no window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Revolver Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k_Width,
                                          k_Height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* screen = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!window || !screen) {
        o_Err << "revolver-duel: no window: " << SDL_GetError() << '\n';
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    // Sound only with a window; without a device the game plays on silently.
    engine::Audio::OpenDevice();

    int width = k_Width;
    int height = k_Height;
    auto renderer = std::make_unique<engine::SoftwareRenderer>(width, height);
    FlagStripes::Attach(*renderer);
    auto pointer = std::make_unique<engine::UiPointerInput>(i_World, renderer->Layout());
    SDL_Texture* texture = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_StartTextInput();

    constexpr Uint32 k_FrameMs = 1000 / 60;
    Uint32 last = SDL_GetTicks();
    bool running = true;
    // A frame that would come out the same as the one on screen is neither drawn nor presented;
    // a resized or uncovered window is drawn again whatever its signature.
    uint64_t shown = 0;
    bool redraw = true;
    for (int frameCount = 0; running && (i_Frames <= 0 || frameCount < i_Frames); ++frameCount) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Pointer positions go to the layout with y counted up from the bottom.
            const auto point = [&](int x, int y) {
                return engine::Vec2{static_cast<float>(x), static_cast<float>(height - y)};
            };
            switch (event.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    redraw = true;
                    width = event.window.data1;
                    height = event.window.data2;
                    renderer = std::make_unique<engine::SoftwareRenderer>(width, height);
                    FlagStripes::Attach(*renderer);
                    pointer = std::make_unique<engine::UiPointerInput>(i_World, renderer->Layout());
                    SDL_DestroyTexture(texture);
                    texture = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) pointer->Down(point(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION: pointer->Move(point(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) pointer->Up(point(event.button.x, event.button.y));
                break;
            case SDL_TEXTINPUT:
                if (engine::UiTextInput* field = FocusedField()) field->Type(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    if (engine::UiTextInput* field = FocusedField()) field->Backspace();
                } else if (event.key.keysym.sym == SDLK_r && !FocusedField()) {
                    if (InputManager* input = i_World.FindComponent<InputManager>())
                        input->HandleDebugKeys((event.key.keysym.mod & KMOD_SHIFT) != 0, true);
                } else if (event.key.keysym.sym == SDLK_f && !FocusedField()) {
                    ToggleFrameRate(i_World);
                }
                break;
            default: break;
            }
        }

        const Uint32 now = SDL_GetTicks();
        i_World.Step(static_cast<float>(now - last) / 1000.0f);
        last = now;
        if (i_AfterStep && !i_AfterStep()) break;

        renderer->SetSceneView(SceneCamera::ViewOf(i_World));
        if (const uint64_t signature = renderer->Signature(i_World); redraw || signature != shown) {
            const engine::PixelBuffer& frame = renderer->Render(i_World);
            SDL_UpdateTexture(texture, nullptr, frame.Data(), frame.Width() * 4);
            SDL_RenderClear(screen);
            SDL_RenderCopy(screen, texture, nullptr, nullptr);
            SDL_RenderPresent(screen);
            shown = signature;
            redraw = false;
        }

        const Uint32 spent = SDL_GetTicks() - frameStart;
        if (spent < k_FrameMs) SDL_Delay(k_FrameMs - spent);
    }

    SDL_StopTextInput();
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(screen);
    SDL_DestroyWindow(window);
    engine::Audio::CloseDevice();
    SDL_Quit();
    i_World.Quit();
    return true;
}
