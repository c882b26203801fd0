#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiPainter;

// Named pictures drawn by code: an image whose sprite names one is drawn by it, into the image's
// box, tinted by the image's colour. The game registers its pictures at start-up; the renderer
// looks them up in the shared book unless it is given another one (as tests do).
class UiPictureBook {
public:
    using Picture = std::function<void(UiPainter& io_Painter)>;

    // Replaces a picture registered under the same name.
    void Add(std::string i_Name, Picture i_Picture);
    void Remove(std::string_view i_Name);
    // Null when no picture has that name.
    const Picture* Find(std::string_view i_Name) const;
    bool Has(std::string_view i_Name) const { return Find(i_Name) != nullptr; }
    std::vector<std::string> Names() const;

    // The book renderers use by default; filled and read on the main thread.
    static UiPictureBook& Shared();

private:
    std::map<std::string, Picture, std::less<>> m_Pictures;
};

} // namespace engine
