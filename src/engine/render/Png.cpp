/*
 * Encodes a pixel buffer as PNG in memory and saves the result to disk. The encoder wraps the
 * pixels in an SDL surface and hands SDL_image a custom stream whose callbacks collect the output
 * in a byte vector. Saving encodes first, so an encoding failure leaves the disk untouched, then
 * writes a partial file and renames it onto the target, so a failed write doesn't damage a picture
 * already there. SDL and file errors come out as std::runtime_error.
 */
#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/render/PixelBuffer.h"

namespace engine {

namespace {

// An SDL stream that collects what is written into a growing byte vector.
struct MemoryStream {
    std::vector<uint8_t> Bytes;
    // May lie past the end of Bytes after a seek; Read then returns 0 and Write grows the vector,
    // filling the gap with zeros.
    std::size_t Position = 0;

    static MemoryStream& Of(SDL_RWops* i_Context) { return *static_cast<MemoryStream*>(i_Context->hidden.unknown.data1); }

    static Sint64 SDLCALL Size(SDL_RWops* i_Context) { return static_cast<Sint64>(Of(i_Context).Bytes.size()); }

    static Sint64 SDLCALL Seek(SDL_RWops* i_Context, Sint64 i_Offset, int i_Whence) {
        MemoryStream& stream = Of(i_Context);
        Sint64 base = 0;
        if (i_Whence == RW_SEEK_CUR) base = static_cast<Sint64>(stream.Position);
        else if (i_Whence == RW_SEEK_END) base = static_cast<Sint64>(stream.Bytes.size());
        const Sint64 target = base + i_Offset;
        // SDL_SetError returns -1, which is also how a seek callback reports failure; Position
        // stays as it was.
        if (target < 0) return SDL_SetError("seek before the start of a memory stream");
        stream.Position = static_cast<std::size_t>(target);
        return target;
    }

    static size_t SDLCALL Read(SDL_RWops* i_Context, void* o_Data, size_t i_Size, size_t i_Count) {
        MemoryStream& stream = Of(i_Context);
        if (i_Size == 0 || stream.Position >= stream.Bytes.size()) return 0;
        // Whole items only: with 10 bytes left and items of 4, two are copied and the last 2 bytes
        // stay unread.
        const size_t count = std::min(i_Count, (stream.Bytes.size() - stream.Position) / i_Size);
        std::memcpy(o_Data, stream.Bytes.data() + stream.Position, count * i_Size);
        stream.Position += count * i_Size;
        return count;
    }

    static size_t SDLCALL Write(SDL_RWops* i_Context, const void* i_Data, size_t i_Size, size_t i_Count) {
        MemoryStream& stream = Of(i_Context);
        const size_t length = i_Size * i_Count;
        // Grows only when the write passes the end, so writing after a backward seek overwrites in
        // place: at position 8 of 10 bytes, 4 more make the size 12.
        if (stream.Position + length > stream.Bytes.size()) stream.Bytes.resize(stream.Position + length);
        std::memcpy(stream.Bytes.data() + stream.Position, i_Data, length);
        stream.Position += length;
        return i_Count;
    }

    // Frees only the SDL context. The bytes belong to the MemoryStream in Encode, which still
    // needs them after the close.
    static int SDLCALL Close(SDL_RWops* i_Context) {
        SDL_FreeRW(i_Context);
        return 0;
    }
};

std::runtime_error WriteError(const std::filesystem::path& i_Path, int i_Errno) {
    return std::runtime_error("cannot write the picture " + i_Path.string() + ": " +
                              std::error_code(i_Errno, std::generic_category()).message());
}

// Writes every byte and closes the file, reporting the first error (the disk may fill on any write,
// and some file systems tell only at close).
// Errors name i_Shown, the file the caller asked for.
void WriteAll(const std::filesystem::path& i_Path, const std::vector<uint8_t>& i_Bytes, const std::filesystem::path& i_Shown) {
    const int file = ::open(i_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) throw WriteError(i_Shown, errno);
    std::size_t written = 0;
    while (written < i_Bytes.size()) {
        const ssize_t n = ::write(file, i_Bytes.data() + written, i_Bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken before close, which may change errno. A write that returns 0 sets no errno, so
            // it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(file);
            throw WriteError(i_Shown, error);
        }
        // A write may take fewer bytes than asked: if 60 of 100 go out, the next round offers the
        // remaining 40.
        written += static_cast<std::size_t>(n);
    }
    if (::close(file) != 0) throw WriteError(i_Shown, errno);
}

} // namespace

std::vector<uint8_t> Png::Encode(const PixelBuffer& i_Image) {
    // The surface only borrows the pixels; saving reads them and never writes.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(i_Image.Data()), i_Image.Width(), i_Image.Height(), 32,
                                           i_Image.Pitch(), SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("PNG: cannot wrap the pixels: ") + SDL_GetError());
    MemoryStream stream;
    SDL_RWops* output = SDL_AllocRW();
    if (!output) throw std::runtime_error(std::string("PNG: ") + SDL_GetError());
    output->type = SDL_RWOPS_UNKNOWN;
    output->hidden.unknown.data1 = &stream;
    output->size = &MemoryStream::Size;
    output->seek = &MemoryStream::Seek;
    output->read = &MemoryStream::Read;
    output->write = &MemoryStream::Write;
    output->close = &MemoryStream::Close;
    // With the last argument set the stream is closed (and freed) whatever the outcome.
    if (IMG_SavePNG_RW(surface.get(), output, 1) != 0 || stream.Bytes.empty())
        throw std::runtime_error(std::string("PNG: cannot encode: ") + IMG_GetError());
    // A member of a local is not moved implicitly, so without std::move the whole picture would be
    // copied.
    return std::move(stream.Bytes);
}

void Png::Write(const PixelBuffer& i_Image, const std::filesystem::path& i_Path) {
    const std::vector<uint8_t> bytes = Encode(i_Image);
    std::filesystem::path partial = i_Path;
    // Appended to the full name (a.png becomes a.png.part), which keeps both in one directory, as
    // rename cannot cross file systems.
    partial += ".part";
    try {
        WriteAll(partial, bytes, i_Path);
    } catch (const std::runtime_error&) {
        // The overload with an error code does not throw, so the write error is the one that
        // reaches the caller.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(partial, i_Path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot write the picture " + i_Path.string() + ": " + error.message());
    }
}

} // namespace engine
