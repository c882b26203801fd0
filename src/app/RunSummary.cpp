/*
 * Turns game, frame and time totals into one line of text, with the speed rounded down and the
 * play time rounded to whole seconds. Line works out the time played and has PlayTime format it.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string RunSummary::PlayTime(double i_Seconds) {
    // Negative input counts as zero and the rest rounds to the nearest second: 2809.4 gives 2809,
    // printed as 46m49s.
    const auto total = static_cast<long long>(std::llround(std::max(0.0, i_Seconds)));
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    char text[48];
    if (hours > 0) std::snprintf(text, sizeof text, "%lldh%02lldm%02llds", hours, minutes, seconds);
    else if (minutes > 0) std::snprintf(text, sizeof text, "%lldm%02llds", minutes, seconds);
    else std::snprintf(text, sizeof text, "%llds", seconds);
    return text;
}

std::string RunSummary::Line(int i_Games, long i_Frames, double i_FrameSeconds, double i_WallSeconds) {
    const double played = static_cast<double>(i_Frames) * i_FrameSeconds;
    const double wall = std::max(i_WallSeconds, 0.0);
    // A run too short to time is counted as a millisecond, so the factor stays a number.
    const double factor = played / std::max(wall, 0.001);
    // From 10 up the factor prints whole, below that with one decimal: 587.9 becomes 587 and 9.99
    // becomes 9.9.
    char speed[48];
    // Rounded down: the run reached at least this speed.
    if (factor >= 10.0) std::snprintf(speed, sizeof speed, "%.0f", std::floor(factor));
    else std::snprintf(speed, sizeof speed, "%.1f", std::floor(factor * 10.0) / 10.0);
    char line[192];
    std::snprintf(line, sizeof line, "%d game%s, %ld frame%s, %s of play in %.2f s: %sx real time", i_Games,
                  i_Games == 1 ? "" : "s", i_Frames, i_Frames == 1 ? "" : "s", PlayTime(played).c_str(), wall, speed);
    return line;
}
