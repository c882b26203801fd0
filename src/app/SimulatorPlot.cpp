/*
 * Draws a simulation's figures as one PNG picture with two panels. Simulator::Plot fills the upper
 * one with win-rate bars by level and the lower one with balances by game on a log scale, then
 * adds a caption and writes the file. Panel turns a fraction into a pixel row, and Rect, Line and
 * Frame do the drawing. Later shapes go over earlier ones, so in each panel the grid comes before
 * the data.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Simulator.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Png.h"
#include "engine/render/TextPainter.h"

namespace {

using engine::Color;
using engine::PixelBuffer;

constexpr int k_Width = 1000;
constexpr int k_Height = 900;
const Color k_Background{0.12f, 0.11f, 0.10f};
const Color k_Axis{0.85f, 0.82f, 0.75f};
const Color k_Grid{0.30f, 0.28f, 0.26f};
const Color k_Bar{0.86f, 0.55f, 0.20f};
const Color k_Whisker{0.98f, 0.92f, 0.80f};
const Color k_Line{0.35f, 0.75f, 0.45f};
const Color k_Band{0.35f, 0.75f, 0.45f, 0.25f};

struct Panel {
    int X0, Y0, X1, Y1; // the plotting area, inside the axes
    // Rows count downward, so 0 lands on Y1 and 1 on Y0: in a panel from 80 to 360, 0.25 gives 360
    // - 70 = 290. Fractions outside 0 to 1 stick to the nearer edge.
    int Y(double i_Fraction) const {
        return Y1 - static_cast<int>(std::lround(std::clamp(i_Fraction, 0.0, 1.0) * (Y1 - Y0)));
    }
};

void Rect(PixelBuffer& io_Image, int i_X0, int i_Y0, int i_X1, int i_Y1, Color i_Color) {
    io_Image.Fill({std::min(i_X0, i_X1), std::min(i_Y0, i_Y1), std::max(i_X0, i_X1), std::max(i_Y0, i_Y1)}, i_Color);
}

// A line as a run of small squares, thick enough to read.
void Line(PixelBuffer& io_Image, int i_X0, int i_Y0, int i_X1, int i_Y1, Color i_Color) {
    // One step per pixel of the longer side leaves no gaps, and the minimum of 1 keeps a
    // zero-length line from dividing by zero.
    const int steps = std::max({std::abs(i_X1 - i_X0), std::abs(i_Y1 - i_Y0), 1});
    for (int s = 0; s <= steps; ++s) {
        const int x = i_X0 + (i_X1 - i_X0) * s / steps;
        const int y = i_Y0 + (i_Y1 - i_Y0) * s / steps;
        io_Image.Fill({x - 1, y - 1, x + 2, y + 2}, i_Color);
    }
}

void Frame(PixelBuffer& io_Image, engine::TextPainter& io_Text, const Panel& i_P, const std::string& i_Title,
           const std::string& i_XLabel) {
    // The title sits above the panel, and the label starts 34 pixels below it to leave room for
    // the tick numbers at 6 to 30.
    io_Text.Draw(io_Image, i_Title, 26, k_Axis, {i_P.X0, i_P.Y0 - 52, i_P.X1, i_P.Y0 - 14});
    io_Text.Draw(io_Image, i_XLabel, 20, k_Axis, {i_P.X0, i_P.Y1 + 34, i_P.X1, i_P.Y1 + 62});
    Rect(io_Image, i_P.X0 - 2, i_P.Y0, i_P.X0, i_P.Y1 + 2, k_Axis);
    Rect(io_Image, i_P.X0 - 2, i_P.Y1, i_P.X1, i_P.Y1 + 2, k_Axis);
}

} // namespace

void Simulator::Plot(const Figures& i_F, const std::filesystem::path& i_File) {
    PixelBuffer image(k_Width, k_Height);
    image.Clear(k_Background);
    engine::TextPainter text;

    // Win rate per tournament match by level, with its interval.
    const Panel top{110, 80, 960, 360};
    Frame(image, text, top, "Tournament match win rate by level (95% interval)", "stored level at the match");
    for (int t = 0; t <= 4; ++t) {
        const int y = top.Y(t / 4.0);
        Rect(image, top.X0, y, top.X1, y + 1, k_Grid);
        text.Draw(image, std::to_string(t * 25) + "%", 18, k_Axis, {top.X0 - 80, y - 12, top.X0 - 8, y + 12});
    }
    // Levels after the last one with trials are cut off. With no trials at all one column remains,
    // so the slot division never meets zero.
    int lastLevel = 0;
    for (int l = 0; l < k_Levels; ++l)
        if (i_F.ByLevel[static_cast<std::size_t>(l)].Trials) lastLevel = l;
    const int columns = lastLevel + 1;
    // Whole pixels only: 12 columns across 850 pixels get 70 each, leaving 10 unused at the right.
    // A sixth of the slot, here 11, is kept free on both sides of a bar.
    const int slot = (top.X1 - top.X0) / columns;
    for (int l = 0; l < columns; ++l) {
        const Rate& r = i_F.ByLevel[static_cast<std::size_t>(l)];
        const int x0 = top.X0 + l * slot + slot / 6;
        const int x1 = top.X0 + (l + 1) * slot - slot / 6;
        // A level without trials keeps its slot but gets no bar, so it can't be mistaken for a
        // measured rate of zero.
        if (r.Trials) {
            Rect(image, x0, top.Y(r.Value()), x1, top.Y1, k_Bar);
            const auto [lo, hi] = r.Interval();
            const int xm = (x0 + x1) / 2;
            Rect(image, xm - 1, top.Y(hi), xm + 1, top.Y(lo), k_Whisker);
            Rect(image, xm - 5, top.Y(hi), xm + 5, top.Y(hi) + 2, k_Whisker);
            Rect(image, xm - 5, top.Y(lo), xm + 5, top.Y(lo) + 2, k_Whisker);
        }
        const int every = std::max(1, columns / 12);
        if (l % every == 0)
            text.Draw(image, std::to_string(l + 1), 18, k_Axis, {x0 - 10, top.Y1 + 6, x1 + 10, top.Y1 + 30});
    }

    // Median balance after each game, with the middle half as a band, on a log scale.
    const Panel bottom{110, 520, 960, 800};
    Frame(image, text, bottom, "Balance over games: median and middle half", "games played");
    const int games = i_F.Used.GamesPerPlayer;
    std::vector<double> median(static_cast<std::size_t>(games)), low(median.size()), high(median.size());
    // Both ends start at 3, a thousand coins, and only move outward, so the scale includes that
    // value whatever the balances are.
    double top10 = 3.0, bottom10 = 3.0;
    for (int g = 0; g < games; ++g) {
        std::vector<double> b = i_F.BalancesAfter(g);
        if (b.empty()) continue;
        std::sort(b.begin(), b.end());
        // Takes the sorted value at the rounded-down rank: of 10 balances, the quartiles and
        // median are indices 2, 4 and 6. An empty list must be skipped first, since size() - 1
        // would wrap around.
        const auto at = [&](double q) { return b[static_cast<std::size_t>(q * static_cast<double>(b.size() - 1))]; };
        median[static_cast<std::size_t>(g)] = at(0.5);
        low[static_cast<std::size_t>(g)] = at(0.25);
        high[static_cast<std::size_t>(g)] = at(0.75);
        top10 = std::max(top10, std::log10(std::max(1.0, at(0.75))));
        bottom10 = std::min(bottom10, std::log10(std::max(1.0, at(0.25))));
    }
    // The scale runs between whole powers of ten, so 2.4 to 5.1 becomes 2 to 6. Keeping at least
    // one power between the ends prevents a division by zero in yOf.
    const double lo10 = std::floor(bottom10), hi10 = std::max(lo10 + 1.0, std::ceil(top10));
    const auto yOf = [&](double i_Coins) {
        // Balances below 1 count as 1, because zero and negatives have no logarithm. On a scale of
        // 2 to 6, 10000 coins give (4 - 2) / 4, half the panel's height.
        return bottom.Y((std::log10(std::max(1.0, i_Coins)) - lo10) / (hi10 - lo10));
    };
    static const char* const k_Names[] = {"1", "10", "100", "1K", "10K", "100K", "1M", "10M", "100M", "1B",
                                          "10B", "100B", "1T", "10T", "100T", "1Qa", "10Qa", "100Qa", "1Qi",
                                          "10Qi", "100Qi", "1Sx", "10Sx", "100Sx"};
    // Wide scales skip powers: 15 of them give a step of 2, and the top one then has no line of
    // its own.
    const int stepTicks = std::max(1, static_cast<int>(hi10 - lo10) / 6);
    for (int e = static_cast<int>(lo10); e <= static_cast<int>(hi10); e += stepTicks) {
        const int y = yOf(std::pow(10.0, e));
        Rect(image, bottom.X0, y, bottom.X1, y + 1, k_Grid);
        if (e >= 0 && e < 24) text.Draw(image, k_Names[e], 18, k_Axis, {bottom.X0 - 90, y - 12, bottom.X0 - 8, y + 12});
    }
    const auto xOf = [&](int g) {
        // The first game lies on the left edge and the last on the right; a single game goes to
        // the middle, as games - 1 would be zero.
        return games > 1 ? bottom.X0 + (bottom.X1 - bottom.X0) * g / (games - 1) : (bottom.X0 + bottom.X1) / 2;
    };
    for (int g = 0; g + 1 < games; ++g) {
        // The band as columns between the quartiles.
        for (int x = xOf(g); x < xOf(g + 1); ++x) {
            const double t = static_cast<double>(x - xOf(g)) / std::max(1, xOf(g + 1) - xOf(g));
            // Blends the logarithms rather than the coins, so the band's edges run straight on
            // this scale like the median line: halfway from 100 to 10000 is 1000, not 5050.
            const auto mix = [&](const std::vector<double>& v) {
                const double a = std::log10(std::max(1.0, v[static_cast<std::size_t>(g)]));
                const double b = std::log10(std::max(1.0, v[static_cast<std::size_t>(g + 1)]));
                return std::pow(10.0, a + (b - a) * t);
            };
            Rect(image, x, yOf(mix(high)), x + 1, yOf(mix(low)), k_Band);
        }
        Line(image, xOf(g), yOf(median[static_cast<std::size_t>(g)]), xOf(g + 1),
             yOf(median[static_cast<std::size_t>(g + 1)]), k_Line);
    }
    const int every = std::max(1, games / 10);
    for (int g = 0; g < games; g += every)
        text.Draw(image, std::to_string(g + 1), 18, k_Axis, {xOf(g) - 20, bottom.Y1 + 6, xOf(g) + 20, bottom.Y1 + 30});

    char caption[160];
    std::snprintf(caption, sizeof caption, "%ld games, %ld players, seed %llu", i_F.Used.Games, i_F.Players,
                  static_cast<unsigned long long>(i_F.Used.Seed));
    text.Draw(image, caption, 18, k_Axis, {0, k_Height - 40, k_Width, k_Height - 10});
    engine::Png::Write(image, i_File);
}
