/*
 * Draws the game's icons from code rather than from image files. Each picture is a small function
 * that lays flat shapes over one another through a UiPainter, back to front, so the order of calls
 * inside a function decides what stays visible. A constant table pairs each picture's name with
 * its function; registering hands those pairs to a picture book, and the list of names is read
 * from the same table, so the two agree. Nothing here changes at run time: the functions share
 * only constant colours and a few helpers that compute points.
 */
#include "content/IconSprites.h"

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UiPainter.h"

namespace {

using engine::Color;
using engine::UiPainter;
using engine::Vec2;

// Pictures are drawn in a unit square, (0, 0) top-left and (1, 1) bottom-right, y downwards.

constexpr Color k_Wood{0.55f, 0.33f, 0.15f};
constexpr Color k_DarkWood{0.36f, 0.21f, 0.09f};
constexpr Color k_Gold{1.0f, 0.80f, 0.22f};
constexpr Color k_DarkGold{0.72f, 0.50f, 0.08f};
constexpr Color k_Brass{0.88f, 0.70f, 0.30f};
constexpr Color k_DarkBrass{0.62f, 0.45f, 0.14f};
constexpr Color k_Steel{0.62f, 0.64f, 0.69f};
constexpr Color k_DarkSteel{0.30f, 0.32f, 0.36f};
constexpr Color k_Hole{0.07f, 0.07f, 0.09f};
constexpr Color k_Red{0.86f, 0.22f, 0.20f};
constexpr Color k_White{0.97f, 0.97f, 0.97f};
// Mostly transparent, so a highlight must be drawn after the surface it lies on and lets that
// colour show through.
constexpr Color k_Shine{1.0f, 1.0f, 1.0f, 0.35f};
constexpr Color k_Outline{0.05f, 0.05f, 0.07f, 0.85f};

// The point at i_Degrees clockwise from the top on a circle.
Vec2 OnCircle(Vec2 i_Centre, float i_Radius, float i_Degrees) {
    // Sine goes to x and minus cosine to y because y grows downwards: 0 degrees gives the point
    // straight above the centre, 90 degrees the point to its right.
    const float a = i_Degrees * engine::k_DegToRad;
    return {i_Centre.x + i_Radius * std::sin(a), i_Centre.y - i_Radius * std::cos(a)};
}

// A slice of a disc from one angle to another (clockwise from the top), as a polygon.
std::vector<Vec2> Wedge(Vec2 i_Centre, float i_Radius, float i_From, float i_To) {
    // The centre comes first, then nine rim points, since the loop includes both end angles. A
    // 45-degree slice gets a rim point every 5.625 degrees.
    std::vector<Vec2> points{i_Centre};
    constexpr int k_Steps = 8;
    for (int k = 0; k <= k_Steps; ++k)
        points.push_back(OnCircle(i_Centre, i_Radius, i_From + (i_To - i_From) * static_cast<float>(k) / k_Steps));
    return points;
}

// Round segments along a path, for strokes such as the dollar sign's.
void Stroke(UiPainter& io_Painter, const std::vector<Vec2>& i_Path, float i_Width, Color i_Color) {
    // Written as i + 1 < size so that an empty path draws nothing; size - 1 would wrap round to a
    // huge unsigned number. A single point draws nothing either.
    for (std::size_t i = 0; i + 1 < i_Path.size(); ++i) io_Painter.Line(i_Path[i], i_Path[i + 1], i_Width, i_Color);
}

// The points of an arc, clockwise from the top, from one angle to another.
std::vector<Vec2> Arc(Vec2 i_Centre, float i_Radius, float i_From, float i_To) {
    // Unlike Wedge, the centre is left out, so the result is an open path for Stroke. When i_To is
    // below i_From the points run counter-clockwise, which Coin relies on.
    std::vector<Vec2> points;
    constexpr int k_Steps = 12;
    for (int k = 0; k <= k_Steps; ++k)
        points.push_back(OnCircle(i_Centre, i_Radius, i_From + (i_To - i_From) * static_cast<float>(k) / k_Steps));
    return points;
}

void Chest(UiPainter& p) {
    // The dark plate stays visible as a 0.04 border around the lighter lid and body drawn inside
    // it. The 0.02 gap between those two, from y 0.44 to 0.46, is later hidden by the horizontal
    // band.
    p.RoundRect({0.08f, 0.16f}, {0.84f, 0.74f}, 0.08f, k_DarkWood);
    p.RoundRect({0.12f, 0.46f}, {0.76f, 0.40f}, 0.04f, k_Wood);
    p.RoundRect({0.12f, 0.20f}, {0.76f, 0.24f}, 0.10f, Color{0.64f, 0.39f, 0.18f});
    // Metal bands over lid and body.
    p.RoundRect({0.22f, 0.18f}, {0.09f, 0.70f}, 0.02f, k_DarkGold);
    p.RoundRect({0.69f, 0.18f}, {0.09f, 0.70f}, 0.02f, k_DarkGold);
    p.RoundRect({0.08f, 0.43f}, {0.84f, 0.05f}, 0.02f, k_DarkGold);
    // The lock.
    p.RoundRect({0.41f, 0.36f}, {0.18f, 0.22f}, 0.04f, k_Gold);
    p.Disc({0.5f, 0.45f}, 0.035f, k_DarkWood);
    p.Polygon({{0.485f, 0.46f}, {0.515f, 0.46f}, {0.525f, 0.53f}, {0.475f, 0.53f}}, k_DarkWood);
    p.Line({0.17f, 0.25f}, {0.17f, 0.36f}, 0.03f, k_Shine);
}

void Wheel(UiPainter& p) {
    // The centre sits below the middle to make room for the marker: the rim spans y 0.07 to 0.99,
    // and the marker's tip at 0.17 reaches just into the slices, which begin at 0.14.
    constexpr Vec2 c{0.5f, 0.53f};
    p.Disc(c, 0.46f, Color{0.50f, 0.12f, 0.10f});
    // Four colours repeat twice over eight slices, so neighbours always differ, also where slice 7
    // (green) meets slice 0 (red).
    const Color slices[] = {k_Red, k_Gold, Color{0.22f, 0.50f, 0.88f}, Color{0.25f, 0.70f, 0.38f}};
    for (int i = 0; i < 8; ++i)
        p.Polygon(Wedge(c, 0.39f, 45.0f * static_cast<float>(i), 45.0f * static_cast<float>(i + 1)), slices[i % 4]);
    // The studs sit at 0.425, midway between the slices' edge at 0.39 and the rim's at 0.46, and
    // the extra 22.5 degrees centres each one on its slice.
    for (int i = 0; i < 8; ++i) p.Disc(OnCircle(c, 0.425f, 45.0f * static_cast<float>(i) + 22.5f), 0.022f, k_White);
    p.Disc(c, 0.09f, k_DarkGold);
    p.Disc(c, 0.06f, k_Gold);
    // The marker at the top that picks the prize.
    p.Polygon({{0.40f, 0.0f}, {0.60f, 0.0f}, {0.5f, 0.17f}}, k_DarkGold);
    p.Polygon({{0.43f, 0.02f}, {0.57f, 0.02f}, {0.5f, 0.13f}}, k_Gold);
}

void Store(UiPainter& p) {
    // The stall's body with a window and a door.
    p.RoundRect({0.12f, 0.40f}, {0.76f, 0.52f}, 0.04f, k_Wood);
    p.RoundRect({0.20f, 0.55f}, {0.30f, 0.24f}, 0.03f, Color{0.62f, 0.82f, 0.96f});
    p.Line({0.35f, 0.55f}, {0.35f, 0.79f}, 0.025f, k_DarkWood);
    p.RoundRect({0.58f, 0.52f}, {0.22f, 0.40f}, 0.03f, k_DarkWood);
    p.Disc({0.62f, 0.73f}, 0.02f, k_Gold);
    // The striped awning with its scalloped edge.
    p.RoundRect({0.04f, 0.08f}, {0.92f, 0.10f}, 0.04f, Color{0.55f, 0.10f, 0.10f});
    constexpr int k_Stripes = 5;
    // Five stripes of 0.176 run from x 0.06 to 0.94, just inside the bar above them. An odd count
    // makes both outer stripes red.
    constexpr float k_Width = 0.88f / k_Stripes;
    for (int i = 0; i < k_Stripes; ++i) {
        const float x = 0.06f + k_Width * static_cast<float>(i);
        const Color color = i % 2 == 0 ? k_Red : k_White;
        p.Polygon({{x, 0.16f}, {x + k_Width, 0.16f}, {x + k_Width, 0.36f}, {x, 0.36f}}, color);
        // A disc half a stripe in radius, centred on the stripe's lower edge: its upper half
        // merges into the stripe and its lower half forms the scallop, down to y 0.448.
        p.Disc({x + 0.5f * k_Width, 0.36f}, 0.5f * k_Width, color);
    }
}

void Trophy(UiPainter& p) {
    // Handles first, so the cup covers their inner halves.
    p.Ring({0.24f, 0.30f}, 0.14f, 0.055f, k_DarkGold);
    p.Ring({0.76f, 0.30f}, 0.14f, 0.055f, k_DarkGold);
    std::vector<Vec2> cup;
    // Half an ellipse from the right rim (0.79, 0.12) through the bottom (0.5, 0.56) to the left
    // rim (0.21, 0.12). The closing edge is the flat top, which the bar drawn next covers.
    for (int k = 0; k <= 16; ++k) {
        const float t = engine::k_Pi * static_cast<float>(k) / 16.0f;
        cup.push_back({0.5f + 0.29f * std::cos(t), 0.12f + 0.44f * std::sin(t)});
    }
    p.Polygon(cup, k_Gold);
    p.RoundRect({0.19f, 0.09f}, {0.62f, 0.06f}, 0.03f, k_DarkGold);
    // The stem starts at y 0.54, slightly above the cup's lowest point at 0.56, so no gap opens
    // between them.
    p.Polygon({{0.45f, 0.54f}, {0.55f, 0.54f}, {0.59f, 0.74f}, {0.41f, 0.74f}}, k_DarkGold);
    p.RoundRect({0.29f, 0.72f}, {0.42f, 0.08f}, 0.03f, k_Gold);
    p.RoundRect({0.22f, 0.80f}, {0.56f, 0.13f}, 0.03f, k_DarkWood);
    p.RoundRect({0.36f, 0.83f}, {0.28f, 0.06f}, 0.01f, k_Gold);
    p.Line({0.34f, 0.20f}, {0.38f, 0.40f}, 0.045f, k_Shine);
}

std::vector<Vec2> ShieldOutline(Vec2 i_Centre, float i_Scale) {
    // Clockwise from the top point: index 0 is the top, 1 to 5 the right side, 6 the bottom tip, 7
    // to 11 the left side. Shield removes points by index, so this order and count must stay in
    // step with it.
    const Vec2 k_Points[] = {{0.5f, 0.05f},  {0.70f, 0.13f}, {0.88f, 0.16f}, {0.87f, 0.46f}, {0.80f, 0.66f},
                             {0.66f, 0.83f}, {0.5f, 0.95f},  {0.34f, 0.83f}, {0.20f, 0.66f}, {0.13f, 0.46f},
                             {0.12f, 0.16f}, {0.30f, 0.13f}};
    std::vector<Vec2> points;
    // Scaling moves each point towards i_Centre, so outlines drawn with the same centre nest: at
    // 0.84 around (0.5, 0.48) the top moves from y 0.05 to about 0.119.
    for (const Vec2 point : k_Points) points.push_back(i_Centre + (point - i_Centre) * i_Scale);
    return points;
}

void Shield(UiPainter& p) {
    constexpr Vec2 c{0.5f, 0.48f};
    p.Polygon(ShieldOutline(c, 1.0f), Color{0.78f, 0.82f, 0.90f});
    p.Polygon(ShieldOutline(c, 0.84f), Color{0.16f, 0.36f, 0.72f});
    // The lit left half.
    std::vector<Vec2> left = ShieldOutline(c, 0.84f);
    // Removes indices 1 to 5, the right side. The top and bottom points become neighbours, and the
    // edge between them runs straight down x 0.5.
    left.erase(left.begin() + 1, left.begin() + 6);
    p.Polygon(left, Color{0.28f, 0.54f, 0.92f});
    // A star in the middle.
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k)
        star.push_back(OnCircle({0.5f, 0.47f}, k % 2 == 0 ? 0.19f : 0.08f, 36.0f * static_cast<float>(k)));
    p.Polygon(star, k_Gold);
}

void Bullet(UiPainter& p) {
    // An upright cartridge: the copper head over the brass case.
    std::vector<Vec2> head{{0.35f, 0.44f}};
    // The minus before the cosine makes the curve run left to right: from (0.35, 0.44) over the
    // tip (0.5, 0.06) at k = 6 to (0.65, 0.44). The case drawn afterwards starts at y 0.42 and
    // covers the flat base.
    for (int k = 0; k <= 12; ++k) {
        const float t = engine::k_Pi * static_cast<float>(k) / 12.0f;
        head.push_back({0.5f - 0.15f * std::cos(t), 0.44f - 0.38f * std::sin(t)});
    }
    p.Polygon(head, Color{0.80f, 0.45f, 0.25f});
    p.RoundRect({0.34f, 0.42f}, {0.32f, 0.46f}, 0.03f, k_Brass);
    p.RoundRect({0.31f, 0.86f}, {0.38f, 0.08f}, 0.02f, k_DarkBrass);
    p.RoundRect({0.34f, 0.42f}, {0.32f, 0.05f}, 0.01f, k_DarkBrass);
    p.Line({0.42f, 0.52f}, {0.42f, 0.80f}, 0.045f, k_Shine);
    p.Line({0.45f, 0.20f}, {0.42f, 0.36f}, 0.035f, k_Shine);
}

void Coin(UiPainter& p) {
    p.Disc({0.5f, 0.5f}, 0.48f, k_DarkGold);
    // The face is shifted up by 0.02, so the dark edge is 0.07 thick at the bottom but 0.03 at the
    // top, which gives the coin depth.
    p.Disc({0.5f, 0.48f}, 0.43f, k_Gold);
    p.Ring({0.5f, 0.48f}, 0.36f, 0.03f, k_DarkGold);
    // A dollar sign: an S over a bar.
    const Color ink{0.62f, 0.40f, 0.04f};
    p.Line({0.5f, 0.20f}, {0.5f, 0.76f}, 0.06f, ink);
    // The upper bow runs counter-clockwise from 60 degrees over the top to its lowest point (0.5,
    // 0.49). The lower bow starts at that same point and runs clockwise, so the joined arcs form
    // one unbroken S.
    std::vector<Vec2> s = Arc({0.5f, 0.38f}, 0.11f, 60.0f, -180.0f);
    const std::vector<Vec2> lower = Arc({0.5f, 0.60f}, 0.11f, 0.0f, 240.0f);
    s.insert(s.end(), lower.begin(), lower.end());
    Stroke(p, s, 0.075f, ink);
}

void Check(UiPainter& p) {
    // Drawn in the image's colour over a dark edge.
    p.Line({0.18f, 0.52f}, {0.40f, 0.74f}, 0.22f, k_Outline);
    p.Line({0.40f, 0.74f}, {0.82f, 0.26f}, 0.22f, k_Outline);
    p.Line({0.18f, 0.52f}, {0.40f, 0.74f}, 0.13f, Color::White());
    p.Line({0.40f, 0.74f}, {0.82f, 0.26f}, 0.13f, Color::White());
}

// A five-pointed star around the centre.
std::vector<Vec2> StarPoints(float i_Outer, float i_Inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Angles here count from the x axis, not from the top as in OnCircle. Starting at minus a
        // quarter turn puts the first tip straight up, and steps of 36 degrees alternate between
        // tips and notches.
        const float angle = -1.5707964f + 0.62831855f * static_cast<float>(i);
        const float radius = i % 2 == 0 ? i_Outer : i_Inner;
        points.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    return points;
}

void StarOn(UiPainter& p) {
    p.Polygon(StarPoints(0.48f, 0.20f), k_Outline);
    p.Polygon(StarPoints(0.40f, 0.16f), Color{1.0f, 0.80f, 0.15f});
}

void StarOff(UiPainter& p) {
    // The same two sizes as in StarOn, so switching between the pictures changes only the fill
    // colour; change the sizes in both together.
    p.Polygon(StarPoints(0.48f, 0.20f), k_Outline);
    p.Polygon(StarPoints(0.40f, 0.16f), Color{0.38f, 0.40f, 0.45f});
}

void Banknote(UiPainter& p) {
    p.RoundRect({0.02f, 0.22f}, {0.96f, 0.56f}, 0.05f, Color{0.20f, 0.45f, 0.22f});
    p.RoundRect({0.07f, 0.27f}, {0.86f, 0.46f}, 0.03f, Color{0.42f, 0.72f, 0.42f});
    p.Disc({0.5f, 0.5f}, 0.16f, Color{0.30f, 0.58f, 0.32f});
    p.Disc({0.5f, 0.5f}, 0.12f, Color{0.62f, 0.86f, 0.58f});
    p.Disc({0.17f, 0.5f}, 0.05f, Color{0.30f, 0.58f, 0.32f});
    p.Disc({0.83f, 0.5f}, 0.05f, Color{0.30f, 0.58f, 0.32f});
    p.Line({0.5f, 0.41f}, {0.5f, 0.59f}, 0.035f, Color{0.20f, 0.45f, 0.22f});
}

void Rays(UiPainter& p) {
    // Twelve wedges with gaps between them, in the image's colour; they turn with their image.
    for (int i = 0; i < 12; ++i) {
        // Each ray is 15 degrees wide in a 30-degree step, so rays and gaps are equal. The first
        // spans -7.5 to 7.5 degrees, centred on the top.
        const float from = 30.0f * static_cast<float>(i);
        p.Polygon(Wedge({0.5f, 0.5f}, 0.5f, from - 7.5f, from + 7.5f), Color::White());
    }
}

void Revolver(UiPainter& p) {
    // Pointing left: barrel, frame, cylinder, hammer, trigger guard and grip.
    p.RoundRect({0.04f, 0.30f}, {0.56f, 0.10f}, 0.02f, k_DarkSteel);
    p.RoundRect({0.04f, 0.25f}, {0.04f, 0.06f}, 0.01f, k_DarkSteel);
    p.Polygon({{0.50f, 0.28f}, {0.80f, 0.28f}, {0.80f, 0.52f}, {0.50f, 0.52f}}, k_DarkSteel);
    // Drawn after the barrel and frame, because it overlaps the end of one and the front of the
    // other.
    p.RoundRect({0.46f, 0.25f}, {0.24f, 0.22f}, 0.05f, k_Steel);
    p.Line({0.50f, 0.31f}, {0.66f, 0.31f}, 0.025f, k_DarkSteel);
    p.Line({0.50f, 0.41f}, {0.66f, 0.41f}, 0.025f, k_DarkSteel);
    p.Polygon({{0.76f, 0.30f}, {0.84f, 0.17f}, {0.89f, 0.20f}, {0.83f, 0.32f}}, k_DarkSteel);
    p.Ring({0.60f, 0.55f}, 0.085f, 0.025f, k_DarkSteel);
    p.Line({0.62f, 0.50f}, {0.60f, 0.58f}, 0.025f, k_DarkSteel);
    p.Polygon({{0.68f, 0.46f}, {0.84f, 0.44f}, {0.97f, 0.84f}, {0.78f, 0.88f}}, k_Wood);
    p.Line({0.80f, 0.52f}, {0.88f, 0.78f}, 0.03f, k_DarkWood);
    p.Line({0.10f, 0.33f}, {0.44f, 0.33f}, 0.02f, k_Shine);
}

void Profile(UiPainter& p) {
    p.Disc({0.5f, 0.30f}, 0.19f, Color::White());
    // The corner radius is half the height of 0.42, so the shoulders end in full half circles. A
    // gap of 0.05 separates them from the head.
    p.RoundRect({0.14f, 0.54f}, {0.72f, 0.42f}, 0.21f, Color::White());
}

void Video(UiPainter& p) {
    p.RoundRect({0.06f, 0.18f}, {0.88f, 0.64f}, 0.12f, Color::White());
    p.Polygon({{0.40f, 0.34f}, {0.66f, 0.50f}, {0.40f, 0.66f}}, Color{0.15f, 0.15f, 0.18f});
}

void Cylinder(UiPainter& p) {
    constexpr Vec2 c{0.5f, 0.5f};
    p.Disc(c, 0.5f, k_DarkSteel);
    p.Disc(c, 0.465f, k_Steel);
    // The light falls from the top left.
    p.Disc({0.44f, 0.42f}, 0.34f, Color{1.0f, 1.0f, 1.0f, 0.10f});
    for (int i = 0; i < 6; ++i) {
        const float degrees = 60.0f * static_cast<float>(i);
        // The first chamber is at the top and the others follow clockwise every 60 degrees.
        const Vec2 at = OnCircle(c, IconSprites::k_ChamberDistance, degrees);
        // k_ChamberSize is a diameter, hence the halving; the extra 0.02 leaves a dark lip around
        // the hole drawn next.
        p.Disc(at, 0.5f * IconSprites::k_ChamberSize + 0.02f, k_DarkSteel);
        p.Disc(at, 0.5f * IconSprites::k_ChamberSize, k_Hole);
        // The flutes between the chambers.
        p.Disc(OnCircle(c, 0.44f, degrees + 30.0f), 0.055f, k_DarkSteel);
    }
    p.Disc(c, 0.09f, k_DarkSteel);
    p.Disc(c, 0.055f, Color{0.45f, 0.47f, 0.52f});
}

void Cartridge(UiPainter& p) {
    // A loaded chamber seen from behind: the rim, the head and the primer.
    p.Disc({0.5f, 0.5f}, 0.5f, k_DarkBrass);
    p.Disc({0.5f, 0.5f}, 0.41f, k_Brass);
    p.Disc({0.5f, 0.5f}, 0.17f, k_DarkBrass);
    p.Disc({0.5f, 0.5f}, 0.12f, Color{0.80f, 0.66f, 0.42f});
    p.Disc({0.36f, 0.34f}, 0.09f, k_Shine);
}

void Pointer(UiPainter& p) {
    p.Polygon({{0.04f, 0.08f}, {0.96f, 0.08f}, {0.5f, 0.96f}}, k_Outline);
    p.Polygon({{0.16f, 0.15f}, {0.84f, 0.15f}, {0.5f, 0.80f}}, Color::White());
}

void Needle(UiPainter& p) {
    // Drawn in box pixels, so it fills a tall thin box.
    const Vec2 half = p.BoxSize() * 0.5f;
    // The edge scales with the width but never falls below 1.5 pixels: a box 10 pixels wide would
    // give 1.1 and gets 1.5, one 20 wide gets 2.2.
    const float edge = std::max(1.5f, 0.22f * half.x);
    p.BoxRoundRect({}, half, half.x, k_Outline);
    // The corner radius shrinks by the same edge as the half sizes, which keeps the dark border
    // equally thick around the rounded ends.
    p.BoxRoundRect({}, {half.x - edge, half.y - edge}, half.x - edge, Color::White());
}

// One row of the picture table. A plain function pointer suffices because the drawing functions
// carry no state, and it lets the table be constexpr.
struct Entry {
    const char* Name;
    void (*Draw)(UiPainter&);
};

void Gear(UiPainter& p) {
    // Eight square teeth around a wheel with a hole in the middle.
    constexpr Vec2 c{0.5f, 0.5f};
    for (int i = 0; i < 8; ++i) {
        const float degrees = 45.0f * static_cast<float>(i);
        // The angle narrows from 13 to 9 degrees as the radius grows, which keeps a tooth nearly
        // as wide at its root (about 0.135) as at its tip (about 0.150). The hub drawn later
        // reaches 0.36 and covers the roots at 0.30.
        p.Polygon({OnCircle(c, 0.30f, degrees - 13.0f), OnCircle(c, 0.48f, degrees - 9.0f), OnCircle(c, 0.48f, degrees + 9.0f),
                   OnCircle(c, 0.30f, degrees + 13.0f), c},
                  Color::White());
    }
    p.Disc(c, 0.36f, Color::White());
    // The hole is painted in a dark colour, not cut out, so what lies behind the icon does not
    // show through it.
    p.Disc(c, 0.14f, k_Hole);
}

// The one list behind both Register and Names. A new picture needs a row here, and its function
// must be declared above this point.
constexpr Entry k_Pictures[] = {
    {IconSprites::k_Chest, Chest},       {IconSprites::k_Wheel, Wheel},
    {IconSprites::k_Store, Store},       {IconSprites::k_Trophy, Trophy},
    {IconSprites::k_Shield, Shield},     {IconSprites::k_Bullet, Bullet},
    {IconSprites::k_Coin, Coin},         {IconSprites::k_Check, Check},
    {IconSprites::k_Banknote, Banknote}, {IconSprites::k_Rays, Rays},
    {IconSprites::k_Revolver, Revolver}, {IconSprites::k_Profile, Profile},
    {IconSprites::k_Video, Video},       {IconSprites::k_Cylinder, Cylinder},
    {IconSprites::k_Cartridge, Cartridge}, {IconSprites::k_Pointer, Pointer},
    {IconSprites::k_Needle, Needle},
    {IconSprites::k_StarOn, StarOn},     {IconSprites::k_StarOff, StarOff},
    {IconSprites::k_Gear, Gear},
};

} // namespace

// Adds the pictures in table order. The names and functions come from constant data, not from
// temporaries made here.
void IconSprites::Register(engine::UiPictureBook& io_Book) {
    for (const Entry& entry : k_Pictures) io_Book.Add(entry.Name, entry.Draw);
}

// Builds a new list on each call, in table order, and reads only the table, so it does not depend
// on Register having run.
std::vector<std::string> IconSprites::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : k_Pictures) names.emplace_back(entry.Name);
    return names;
}
