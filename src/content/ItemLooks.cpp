/*
 * Derives the colours of weapons and outfits from their index and draws the pictures that use
 * them. Register puts a painter function under each picture name in the book: first the fixed
 * reward pictures, then, when a GameConfig exists, one for each gun and skin it lists. ForGun and
 * ForOutfit choose from the colour tables through Cycle, so equal indices give equal looks
 * wherever they are asked for. The drawing functions paint from back to front, so reordering their
 * calls changes what covers what.
 */
#include "content/ItemLooks.h"

#include <cmath>
#include <vector>

#include "engine/render/UiPainter.h"
#include "engine/render/UiPictureBook.h"
#include "game/GameConfig.h"

namespace {

using engine::Color;
using engine::UiPainter;
using engine::Vec2;

// Pictures are drawn in a unit square, (0, 0) top-left and (1, 1) bottom-right, y downwards.

constexpr Color k_Gold{1.0f, 0.80f, 0.22f};
constexpr Color k_DarkGold{0.72f, 0.50f, 0.08f};
// Mostly transparent, so it is laid over a finished shape and lets the colour beneath show
// through.
constexpr Color k_Shine{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color k_Hole{0.07f, 0.07f, 0.09f};
constexpr Color k_White{0.97f, 0.97f, 0.97f};

// Scales red, green and blue and keeps the alpha. A factor above 1 brightens instead, as the
// closed chest's lid does with 1.15; nothing is clamped here.
Color Darker(Color i_Color, float i_Factor = 0.6f) {
    return {i_Color.r * i_Factor, i_Color.g * i_Factor, i_Color.b * i_Factor, i_Color.a};
}

// Angles run clockwise from the top: sine drives x and the cosine is subtracted because y grows
// downwards. With centre (0.5, 0.5) and radius 0.4, 0 degrees gives (0.5, 0.1) and 90 degrees
// gives (0.9, 0.5).
Vec2 OnCircle(Vec2 i_Centre, float i_Radius, float i_Degrees) {
    const float a = i_Degrees * engine::k_DegToRad;
    return {i_Centre.x + i_Radius * std::sin(a), i_Centre.y - i_Radius * std::cos(a)};
}

// A pie slice as a polygon: the centre, then points along the arc from i_From to i_To in degrees.
std::vector<Vec2> Wedge(Vec2 i_Centre, float i_Radius, float i_From, float i_To) {
    std::vector<Vec2> points{i_Centre};
    constexpr int k_Steps = 10;
    // Both ends are included, so ten steps give eleven arc points. A 45 degree slice gets one
    // every 4.5 degrees, and neighbouring slices share their edge points.
    for (int k = 0; k <= k_Steps; ++k)
        points.push_back(OnCircle(i_Centre, i_Radius, i_From + (i_To - i_From) * static_cast<float>(k) / k_Steps));
    return points;
}

// Metals, trims and grips the weapons are made of; a weapon takes one of each by its index.
constexpr Color k_Metals[] = {{0.42f, 0.44f, 0.48f}, {0.72f, 0.45f, 0.25f}, {0.80f, 0.66f, 0.30f},
                              {0.25f, 0.26f, 0.30f}, {0.66f, 0.70f, 0.78f}, {0.55f, 0.20f, 0.18f},
                              {0.30f, 0.45f, 0.62f}, {0.95f, 0.82f, 0.35f}, {0.50f, 0.35f, 0.60f}};
constexpr Color k_Trims[] = {{0.20f, 0.21f, 0.24f}, {0.95f, 0.80f, 0.30f}, {0.85f, 0.88f, 0.92f},
                             {0.70f, 0.20f, 0.20f}, {0.25f, 0.60f, 0.45f}};
constexpr Color k_Grips[] = {{0.45f, 0.27f, 0.12f}, {0.93f, 0.90f, 0.82f}, {0.20f, 0.12f, 0.06f},
                             {0.60f, 0.15f, 0.15f}, {0.15f, 0.35f, 0.22f}, {0.12f, 0.12f, 0.14f},
                             {0.70f, 0.50f, 0.25f}};
// Coats, trims and hats of the outfits.
constexpr Color k_Coats[] = {{0.55f, 0.42f, 0.28f}, {0.40f, 0.45f, 0.50f}, {0.45f, 0.30f, 0.18f},
                             {0.70f, 0.12f, 0.14f}, {0.12f, 0.12f, 0.15f}, {0.30f, 0.50f, 0.28f},
                             {0.85f, 0.68f, 0.22f}, {0.32f, 0.34f, 0.40f}, {0.20f, 0.25f, 0.55f},
                             {0.45f, 0.15f, 0.45f}, {0.80f, 0.78f, 0.72f}};
constexpr Color k_CoatTrims[] = {{0.85f, 0.75f, 0.45f}, {0.90f, 0.90f, 0.92f}, {0.25f, 0.15f, 0.08f},
                                 {0.95f, 0.82f, 0.30f}, {0.55f, 0.10f, 0.10f}};
constexpr Color k_Hats[] = {{0.35f, 0.24f, 0.14f}, {0.12f, 0.12f, 0.14f}, {0.60f, 0.48f, 0.30f},
                            {0.85f, 0.82f, 0.75f}, {0.45f, 0.10f, 0.12f}, {0.22f, 0.28f, 0.40f}};

// Picks a table entry by walking i_Step places per index and wrapping at the end. A step that
// shares no factor with the table's length reaches every entry before repeating, so check the
// steps in ForGun and ForOutfit when a table changes size.
template <class T, std::size_t N>
const T& Cycle(const T (&i_Values)[N], int i_Index, int i_Step) {
    // Signed on purpose: with an unsigned length a negative index would be converted to a huge
    // number before the remainder is taken.
    const int n = static_cast<int>(N);
    // The remainder of a negative number is zero or negative, so n is added and the remainder
    // taken again. Index -1 with step 4 in nine entries gives -4, then 5.
    return i_Values[static_cast<std::size_t>(((i_Index * i_Step) % n + n) % n)];
}

void Revolver(UiPainter& p, const ItemLooks::GunLook& i_Look) {
    const Color dark = Darker(i_Look.Metal);
    // Pointing left: barrel, frame, cylinder, hammer, trigger guard and grip.
    p.RoundRect({0.04f, 0.30f}, {0.56f, 0.11f}, 0.02f, i_Look.Metal);
    p.RoundRect({0.04f, 0.37f}, {0.50f, 0.03f}, 0.01f, i_Look.Trim);
    p.RoundRect({0.04f, 0.25f}, {0.04f, 0.06f}, 0.01f, dark);
    p.Polygon({{0.50f, 0.28f}, {0.80f, 0.28f}, {0.80f, 0.52f}, {0.50f, 0.52f}}, dark);
    // The cylinder is painted over the rear end of the barrel and the front of the frame, hiding
    // where they meet. The trim disc below sits at its centre: 0.46 + 0.25 / 2 = 0.585 and 0.24 +
    // 0.24 / 2 = 0.36.
    p.RoundRect({0.46f, 0.24f}, {0.25f, 0.24f}, 0.05f, i_Look.Metal);
    p.Line({0.50f, 0.31f}, {0.67f, 0.31f}, 0.025f, dark);
    p.Line({0.50f, 0.41f}, {0.67f, 0.41f}, 0.025f, dark);
    p.Disc({0.585f, 0.36f}, 0.03f, i_Look.Trim);
    p.Polygon({{0.76f, 0.30f}, {0.84f, 0.17f}, {0.89f, 0.20f}, {0.83f, 0.32f}}, dark);
    p.Ring({0.60f, 0.56f}, 0.09f, 0.028f, i_Look.Trim);
    p.Line({0.62f, 0.50f}, {0.60f, 0.59f}, 0.025f, dark);
    p.Polygon({{0.68f, 0.46f}, {0.84f, 0.44f}, {0.97f, 0.86f}, {0.77f, 0.90f}}, i_Look.Grip);
    p.Line({0.80f, 0.52f}, {0.88f, 0.80f}, 0.03f, Darker(i_Look.Grip));
    p.Disc({0.84f, 0.66f}, 0.025f, i_Look.Trim);
    p.Line({0.10f, 0.33f}, {0.44f, 0.33f}, 0.02f, k_Shine);
}

void Outfit(UiPainter& p, const ItemLooks::OutfitLook& i_Look) {
    // A hat over a coat with its collar and buttons.
    p.Polygon({{0.24f, 0.42f}, {0.76f, 0.42f}, {0.90f, 0.96f}, {0.10f, 0.96f}}, i_Look.Coat);
    p.Polygon({{0.10f, 0.50f}, {0.24f, 0.42f}, {0.24f, 0.86f}, {0.06f, 0.84f}}, Darker(i_Look.Coat, 0.8f));
    p.Polygon({{0.90f, 0.50f}, {0.76f, 0.42f}, {0.76f, 0.86f}, {0.94f, 0.84f}}, Darker(i_Look.Coat, 0.8f));
    p.Polygon({{0.38f, 0.42f}, {0.50f, 0.62f}, {0.62f, 0.42f}}, k_White);
    p.Polygon({{0.30f, 0.42f}, {0.50f, 0.70f}, {0.40f, 0.42f}}, i_Look.Trim);
    p.Polygon({{0.70f, 0.42f}, {0.50f, 0.70f}, {0.60f, 0.42f}}, i_Look.Trim);
    // The buttons sit at heights 0.74, 0.82 and 0.90, below the collar's tip at 0.70.
    for (int i = 0; i < 3; ++i) p.Disc({0.50f, 0.74f + 0.08f * static_cast<float>(i)}, 0.022f, i_Look.Trim);
    p.RoundRect({0.12f, 0.28f}, {0.76f, 0.08f}, 0.04f, i_Look.Hat);
    // The crown reaches down to 0.32, into the brim that starts at 0.28, so no gap shows between
    // them; the ribbon goes on top of it.
    p.RoundRect({0.28f, 0.04f}, {0.44f, 0.28f}, 0.08f, i_Look.Hat);
    p.RoundRect({0.28f, 0.22f}, {0.44f, 0.05f}, 0.01f, i_Look.Trim);
}

// One drawing serves the wooden, gold and cosmetic chests. The body and bands are common to both
// states, and only the lid and what goes with it depend on i_Open.
void Chest(UiPainter& p, Color i_Body, Color i_Bands, bool i_Open) {
    const Color dark = Darker(i_Body);
    p.RoundRect({0.08f, 0.42f}, {0.84f, 0.48f}, 0.06f, dark);
    p.RoundRect({0.12f, 0.46f}, {0.76f, 0.40f}, 0.04f, i_Body);
    if (i_Open) {
        // The lid stands open behind the treasure that glows out of the chest.
        p.Polygon({{0.10f, 0.42f}, {0.90f, 0.42f}, {0.84f, 0.06f}, {0.16f, 0.06f}}, dark);
        p.Polygon({{0.15f, 0.40f}, {0.85f, 0.40f}, {0.80f, 0.10f}, {0.20f, 0.10f}}, Darker(i_Body, 0.8f));
        // Partly transparent, and painted before the coins so that they stay bright in front of
        // the glow.
        p.Disc({0.50f, 0.44f}, 0.26f, Color{1.0f, 0.95f, 0.6f, 0.55f});
        p.Disc({0.36f, 0.44f}, 0.08f, k_Gold);
        p.Disc({0.52f, 0.40f}, 0.09f, k_Gold);
        p.Disc({0.66f, 0.45f}, 0.07f, k_Gold);
    } else {
        p.RoundRect({0.08f, 0.16f}, {0.84f, 0.30f}, 0.10f, dark);
        p.RoundRect({0.12f, 0.20f}, {0.76f, 0.24f}, 0.10f, Darker(i_Body, 1.15f));
        p.RoundRect({0.41f, 0.36f}, {0.18f, 0.22f}, 0.04f, i_Bands);
        p.Disc({0.5f, 0.45f}, 0.035f, dark);
    }
    p.RoundRect({0.22f, 0.44f}, {0.09f, 0.44f}, 0.02f, i_Bands);
    p.RoundRect({0.69f, 0.44f}, {0.09f, 0.44f}, 0.02f, i_Bands);
    // Painted last so that it covers the seam: the body starts at 0.42 and the closed lid reaches
    // down to 0.46, while this strip spans 0.42 to 0.47.
    p.RoundRect({0.08f, 0.42f}, {0.84f, 0.05f}, 0.02f, i_Bands);
}

void GoldBar(UiPainter& p) {
    p.Polygon({{0.08f, 0.74f}, {0.92f, 0.74f}, {0.78f, 0.36f}, {0.22f, 0.36f}}, k_DarkGold);
    p.Polygon({{0.14f, 0.70f}, {0.86f, 0.70f}, {0.74f, 0.40f}, {0.26f, 0.40f}}, k_Gold);
    p.Polygon({{0.30f, 0.44f}, {0.70f, 0.44f}, {0.66f, 0.50f}, {0.34f, 0.50f}}, k_Shine);
}

void PrizeWheel(UiPainter& p) {
    constexpr Vec2 c{0.5f, 0.5f};
    const Color slices[] = {{0.86f, 0.22f, 0.20f}, {0.98f, 0.78f, 0.20f}, {0.22f, 0.50f, 0.88f},
                            {0.25f, 0.70f, 0.38f}};
    p.Disc(c, 0.5f, Color{0.40f, 0.10f, 0.08f});
    for (int k = 0; k < 8; ++k) {
        // Slice k is centred on k x 45 degrees, so slice 0 spans -22.5 to 22.5 and lies under a
        // pointer at the top. Code that turns the wheel to a segment relies on this layout. Four
        // colours over eight slices give opposite slices the same colour.
        const float centre = 45.0f * static_cast<float>(k);
        p.Polygon(Wedge(c, 0.46f, centre - 22.5f, centre + 22.5f), slices[k % 4]);
    }
    // The pegs stand on the slice borders, half a slice past each centre, and on the rim between
    // the slices' edge at 0.46 and the wheel's at 0.5.
    for (int k = 0; k < 8; ++k) p.Disc(OnCircle(c, 0.48f, 45.0f * static_cast<float>(k) + 22.5f), 0.015f, k_White);
    p.Disc(c, 0.07f, k_DarkGold);
    p.Disc(c, 0.045f, k_Gold);
}

void WheelPointer(UiPainter& p) {
    p.Polygon({{0.10f, 0.0f}, {0.90f, 0.0f}, {0.5f, 1.0f}}, k_DarkGold);
    p.Polygon({{0.22f, 0.06f}, {0.78f, 0.06f}, {0.5f, 0.80f}}, k_Gold);
}

void Badge(UiPainter& p) {
    // A rosette in the image's colour.
    for (int i = 0; i < 12; ++i) p.Disc(OnCircle({0.5f, 0.45f}, 0.32f, 30.0f * static_cast<float>(i)), 0.12f, Color::White());
    p.Polygon({{0.32f, 0.70f}, {0.44f, 0.70f}, {0.38f, 1.0f}, {0.26f, 0.94f}}, Color::White());
    p.Polygon({{0.56f, 0.70f}, {0.68f, 0.70f}, {0.74f, 0.94f}, {0.62f, 1.0f}}, Color::White());
    // Shades the middle; the smaller white disc then covers all but a darker ring from 0.22 to
    // 0.30.
    p.Disc({0.5f, 0.45f}, 0.30f, Color{0.0f, 0.0f, 0.0f, 0.25f});
    p.Disc({0.5f, 0.45f}, 0.22f, Color::White());
}

} // namespace

// The tables hold 9, 5 and 7 colours, so looks repeat only after 315 indices. Index 5 takes metal
// 20 % 9 = 2, trim 10 % 5 = 0 and grip 15 % 7 = 1.
ItemLooks::GunLook ItemLooks::ForGun(int i_Index) {
    return {Cycle(k_Metals, i_Index, 4), Cycle(k_Trims, i_Index, 2), Cycle(k_Grips, i_Index, 3)};
}

// With 11 coats, 5 trims and 6 hats, looks repeat after 330 indices.
ItemLooks::OutfitLook ItemLooks::ForOutfit(int i_Index) {
    return {Cycle(k_Coats, i_Index, 1), Cycle(k_CoatTrims, i_Index, 2), Cycle(k_Hats, i_Index, 1)};
}

// Colours come from the HUD settings, or white while there is no config. Rare shares the final
// return with any value the switch does not name.
engine::Color ItemLooks::ForRarety(Rarety i_Rarety) {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return Color::White();
    switch (i_Rarety) {
    case Rarety::Epic: return config->HUD.EpicColor;
    case Rarety::Legendary: return config->HUD.LegendaryColor;
    case Rarety::Rare: break;
    }
    return config->HUD.RareColor;
}

// Call this once the config is loaded, or the item pictures are left out. The painters capture
// their colours by value, so they do not depend on this function's locals after it returns.
void ItemLooks::Register(engine::UiPictureBook& io_Book) {
    const Color wood{0.55f, 0.33f, 0.15f};
    const Color purple{0.45f, 0.22f, 0.62f};
    io_Book.Add(k_ChestOpen, [wood](UiPainter& p) { Chest(p, wood, k_DarkGold, true); });
    io_Book.Add(k_GoldChest, [](UiPainter& p) { Chest(p, k_Gold, Color{0.55f, 0.35f, 0.05f}, false); });
    io_Book.Add(k_GoldChestOpen, [](UiPainter& p) { Chest(p, k_Gold, Color{0.55f, 0.35f, 0.05f}, true); });
    io_Book.Add(k_CosmeticChest, [purple](UiPainter& p) { Chest(p, purple, k_Gold, false); });
    io_Book.Add(k_CosmeticChestOpen, [purple](UiPainter& p) { Chest(p, purple, k_Gold, true); });
    io_Book.Add(k_GoldBar, GoldBar);
    io_Book.Add(k_PrizeWheel, PrizeWheel);
    io_Book.Add(k_WheelPointer, WheelPointer);
    io_Book.Add(k_Badge, Badge);
    const GameConfig* config = GameConfig::Instance();
    // The nine reward pictures above need no config and are already in the book at this point.
    if (!config) return;
    const auto addGun = [&](const Gun& i_Gun) {
        const GunLook look = ForGun(i_Gun.Index);
        io_Book.Add(i_Gun.Image, [look](UiPainter& p) { Revolver(p, look); });
    };
    // Both gun lists use the same formula, so a special gun with the same index as an ordinary one
    // looks the same.
    for (const Gun& gun : config->Levels.Guns) addGun(gun);
    for (const Gun& gun : config->Levels.SpecialGuns) addGun(gun);
    for (const Skin& skin : config->Levels.Skins) {
        const OutfitLook look = ForOutfit(skin.Index);
        io_Book.Add(skin.Image, [look](UiPainter& p) { Outfit(p, look); });
    }
    // The configured gold picture, when it names another one.
    if (!config->HUD.GoldBarSprite.empty() && config->HUD.GoldBarSprite != k_GoldBar)
        io_Book.Add(config->HUD.GoldBarSprite, GoldBar);
}
