#pragma once

#include <string>

// One promoted game of the cross-promotion window.
struct AdConfiguration {
    bool IOS = false; // not consulted
    std::string IOSAppID;
    bool Android = false; // not consulted
    // The store's package id; the play button opens its page.
    std::string AndroidAppID;
    // The game's own clip as "file://" and a path; empty to keep the video the window's player
    // component supplies.
    std::string VideoClip;
};
