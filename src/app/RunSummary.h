#pragma once

#include <string>

// The line a scripted run ends with on standard error: how much play it covered and how fast,
// e.g. "50 games, 168515 frames, 46m49s of play in 4.78 s: 587x real time".
class RunSummary {
public:
    // i_FrameSeconds is the fixed length of one frame; i_WallSeconds how long the run took.
    static std::string Line(int i_Games, long i_Frames, double i_FrameSeconds, double i_WallSeconds);
    // Whole seconds as "49s", "46m49s" or "15h33m20s".
    static std::string PlayTime(double i_Seconds);
};
