#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PixelBuffer;

// Writes pixel buffers as PNG files.
class Png {
public:
    // The PNG file's bytes for the image. Throws std::runtime_error when it cannot be encoded.
    static std::vector<uint8_t> Encode(const PixelBuffer& i_Image);

    // Encodes the image and writes it under a temporary name beside i_Path, then renames it into
    // place, so a file at i_Path is always a whole picture: a failed write (a full disk, a file
    // size limit) leaves any earlier file there as it was. Throws std::runtime_error naming the
    // file and the cause when it cannot be written.
    static void Write(const PixelBuffer& i_Image, const std::filesystem::path& i_Path);
};

} // namespace engine
