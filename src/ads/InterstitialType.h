#pragma once

// What ended a level, as the interstitial pacing sees it.
enum class InterstitialType {
    LevelFailed = 0,
    LevelCompleted = 1,
    TimeBased = 2,
};
