#pragma once

#include <filesystem>

namespace engine {

class PixelBuffer;

// Writes pixel buffers as PNG files.
class Png {
public:
    // Throws std::runtime_error naming the file and the cause when it cannot be written.
    static void Write(const PixelBuffer& i_Image, const std::filesystem::path& i_Path);
};

} // namespace engine
