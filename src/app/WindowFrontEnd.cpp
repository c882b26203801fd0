#include "app/WindowFrontEnd.h"

#include "app/FlagStripes.h"
#include "app/SceneCamera.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>

#include "app/App.h"
#include "app/InputRecording.h"
#include "app/PlayerInput.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

// The GPU's renderer where there is one (a software one stands in on machines without), so the
// frame is only copied into a streaming texture and the scaling to the window's pixels is the
// GPU's work.
SDL_Renderer* OpenRenderer(SDL_Window* i_Window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Renderer* gpu = SDL_CreateRenderer(i_Window, -1, SDL_RENDERER_ACCELERATED)) return gpu;
    return SDL_CreateRenderer(i_Window, -1, SDL_RENDERER_SOFTWARE);
}

// Copies the drawn frame into the streaming texture, row by row when the texture's rows are padded.
void Upload(SDL_Texture* i_Texture, const engine::PixelBuffer& i_Frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(i_Texture, nullptr, &pixels, &pitch) != 0) return;
    const std::size_t row = static_cast<std::size_t>(i_Frame.Width()) * 4;
    auto* to = static_cast<uint8_t*>(pixels);
    const uint8_t* from = i_Frame.Data();
    if (static_cast<std::size_t>(pitch) == row) {
        std::memcpy(to, from, row * static_cast<std::size_t>(i_Frame.Height()));
    } else {
        for (int y = 0; y < i_Frame.Height(); ++y)
            std::memcpy(to + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), from + row * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockTexture(i_Texture);
}

} // namespace

bool WindowFrontEnd::Run(engine::World& i_World, std::ostream& o_Err, int i_Frames, const Hooks& i_Hooks) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        o_Err << "revolver-duel: no window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("Revolver Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, k_Width,
                                          k_Height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* screen = window ? OpenRenderer(window) : nullptr;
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
    PlayerInput input(i_World, width, height);
    SDL_Texture* texture = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_StartTextInput();

    long steps = 0;
    // Every event goes to the game (and to whoever listens) stamped with the steps taken before it.
    const auto hand = [&](RecordedEvent i_Event) {
        i_Event.Frame = steps;
        if (i_Hooks.OnInput) i_Hooks.OnInput(i_Event);
        input.Apply(i_Event);
    };
    const auto pointer = [&](RecordedEvent::Kind i_Kind, int i_X, int i_Y) {
        RecordedEvent event;
        event.What = i_Kind;
        // Pointer positions go to the layout with y counted up from the bottom.
        event.At = input.ToReference({static_cast<float>(i_X), static_cast<float>(height - i_Y)});
        hand(event);
    };
    const auto key = [&](RecordedEvent::Key i_Key, bool i_Shift) {
        RecordedEvent event;
        event.What = RecordedEvent::Kind::Key;
        event.Pressed = i_Key;
        event.Shift = i_Shift;
        hand(event);
    };

    constexpr float k_Step = App::k_HeadlessFrame;
    constexpr Uint32 k_FrameMs = 1000 / 60;
    Uint32 last = SDL_GetTicks();
    double owed = 0; // real seconds not yet stepped
    bool running = true;
    // A frame that would come out the same as the one on screen is neither drawn nor presented;
    // a resized or uncovered window is drawn again whatever its signature.
    uint64_t shown = 0;
    bool redraw = true;
    while (running && !i_World.QuitRequested() && (i_Frames <= 0 || steps < i_Frames)) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    redraw = true;
                    width = event.window.data1;
                    height = event.window.data2;
                    RecordedEvent resize;
                    resize.What = RecordedEvent::Kind::Resize;
                    resize.Width = width;
                    resize.Height = height;
                    hand(resize);
                    renderer = std::make_unique<engine::SoftwareRenderer>(width, height);
                    FlagStripes::Attach(*renderer);
                    SDL_DestroyTexture(texture);
                    texture = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    pointer(RecordedEvent::Kind::Down, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION: pointer(RecordedEvent::Kind::Move, event.motion.x, event.motion.y); break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) pointer(RecordedEvent::Kind::Up, event.button.x, event.button.y);
                break;
            case SDL_TEXTINPUT: {
                RecordedEvent text;
                text.What = RecordedEvent::Kind::Text;
                text.Text = event.text.text;
                hand(text);
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_BACKSPACE) key(RecordedEvent::Key::Backspace, false);
                else if (event.key.keysym.sym == SDLK_r) key(RecordedEvent::Key::R, (event.key.keysym.mod & KMOD_SHIFT) != 0);
                else if (event.key.keysym.sym == SDLK_f) key(RecordedEvent::Key::F, false);
                break;
            default: break;
            }
        }
        if (!running) break;

        // The world takes the fixed steps the real time passed asks for, as headless play does.
        const Uint32 now = SDL_GetTicks();
        owed += static_cast<double>(now - last) / 1000.0;
        last = now;
        int taken = 0;
        while (owed >= k_Step && (i_Frames <= 0 || steps < i_Frames)) {
            if (taken == k_MaxCatchUpSteps) {
                owed = 0;
                break;
            }
            i_World.Step(k_Step);
            owed -= k_Step;
            ++steps;
            ++taken;
            if (i_Hooks.AfterStep && !i_Hooks.AfterStep(steps)) {
                running = false;
                break;
            }
        }

        renderer->SetSceneView(SceneCamera::ViewOf(i_World));
        if (const uint64_t signature = renderer->Signature(i_World); redraw || signature != shown) {
            const engine::PixelBuffer& frame = renderer->Render(i_World);
            Upload(texture, frame);
            SDL_RenderClear(screen);
            // The texture covers the whole output; where the output has more pixels than the
            // window (a high-density screen) the GPU scales it up.
            SDL_RenderCopy(screen, texture, nullptr, nullptr);
            SDL_RenderPresent(screen);
            shown = signature;
            redraw = false;
        }

        if (!running) break;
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
