#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/PixelBuffer.h"

namespace engine {

void Png::Write(const PixelBuffer& i_Image, const std::filesystem::path& i_Path) {
    // The surface only borrows the pixels; saving reads them and never writes.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(i_Image.Data()), i_Image.Width(), i_Image.Height(), 32,
                                           i_Image.Pitch(), SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error("PNG " + i_Path.string() + ": cannot wrap the pixels: " + SDL_GetError());
    if (IMG_SavePNG(surface.get(), i_Path.string().c_str()) != 0)
        throw std::runtime_error("PNG " + i_Path.string() + ": cannot write: " + IMG_GetError());
}

} // namespace engine
