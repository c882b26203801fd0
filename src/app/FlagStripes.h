#pragma once

namespace engine {
class SoftwareRenderer;
}

// Country flags are stripes the game knows; the renderer draws them from this description.
class FlagStripes {
public:
    static void Attach(engine::SoftwareRenderer& io_Renderer);
};
