#pragma once

#include <string>

// The cross-promotion clip compiled into the program: a short MP4 of this game, drawn by the game
// itself, as one standard base64 text. Made by scripts/make_promo_clip.sh.
class BuiltInPromoClip {
public:
    static const std::string& Base64();
    static int FramesPerSecond();
    // The frame whose picture, as the game drew it, the tests keep beside them.
    static int ReferenceFrame();
};
