/*
 * Ties the sprite names on the screens to something that can draw them. One test builds the
 * screens, gathers the sprite names from the widget tree and looks each one up among the
 * renderer's shapes and the shared picture book. The other registers the icons in a book of its
 * own and paints each on a small black frame to check its bounds and its tint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/IconSprites.h"
#include "content/ScreensBuilder.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UiImage.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"

namespace {

// These shapes belong to the renderer itself, so they need no entry in the picture book.
bool IsShape(const std::string& i_Sprite) {
    using engine::SoftwareRenderer;
    return i_Sprite == SoftwareRenderer::k_RoundRect || i_Sprite == SoftwareRenderer::k_Pill ||
           i_Sprite == SoftwareRenderer::k_Disc || i_Sprite == SoftwareRenderer::k_Ring;
}

// Does not ask whether an object is active, so hidden screens are covered too. The set folds
// repeated names into one.
void CollectSprites(const engine::SceneObject& i_Object, std::set<std::string>& o_Sprites) {
    if (const auto* image = i_Object.GetComponent<engine::UiImage>(); image && !image->Sprite().empty())
        o_Sprites.insert(image->Sprite());
    for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) CollectSprites(i_Object.Child(i), o_Sprites);
}

TEST(IconSpritesTest, EverySpriteTheScreensNameIsAShapeOrARegisteredPicture) {
    engine::World world;
    world.MakeCurrent();
    GameConfig::SetInstance(std::make_unique<GameConfig>());
    StorageManager::Instance();
    world.BeginBatch();
    engine::SceneObject& scene = world.CreateObject("Scene");
    GameManager& game = world.CreateObject("GameManager", &scene).AddComponent<GameManager>();
    UiManager& ui = ScreensBuilder::Build(world, scene, game);
    world.EndBatch();

    std::set<std::string> sprites;
    CollectSprites(ui.Object(), sprites);
    // Guards the walk itself: the loop further down would pass on an empty set.
    for (const char* expected : {IconSprites::k_Chest, IconSprites::k_Wheel, IconSprites::k_Store, IconSprites::k_Trophy,
                                 IconSprites::k_Shield, IconSprites::k_Bullet, IconSprites::k_Coin,
                                 IconSprites::k_Cylinder, IconSprites::k_Cartridge, IconSprites::k_Pointer})
        EXPECT_TRUE(sprites.count(expected)) << "no screen shows " << expected;
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(IsShape(sprite) || engine::UiPictureBook::Shared().Has(sprite))
            << "\"" << sprite << "\" is neither a shape nor a registered picture";
    GameConfig::SetInstance(nullptr);
}

TEST(IconSpritesTest, EveryPictureDrawsInsideItsBoxAndTakesItsTint) {
    engine::UiPictureBook book;
    IconSprites::Register(book);
    EXPECT_EQ(book.Names().size(), IconSprites::Names().size());
    for (const std::string& name : IconSprites::Names()) {
        ASSERT_TRUE(book.Has(name)) << name;
        // A box of 60 x 60 pixels in the middle of a black 100 x 100 image, tinted pure green.
        engine::PixelBuffer frame(100, 100);
        // On black, a channel above zero can only come from the picture.
        frame.Clear(engine::Color::Black());
        engine::UiPainter painter(frame, {{50.0f, 50.0f}, {60.0f, 60.0f}, 0.0f}, {0.0f, 1.0f, 0.0f});
        (*book.Find(name))(painter);
        int drawn = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const auto pixel = frame.Pixel(x, y);
                // The box is centred on 50 and 60 wide, so it runs from 20 up to but not including
                // 80: pixel 79 is inside, pixel 80 is not.
                const bool inside = x >= 20 && x < 80 && y >= 20 && y < 80;
                if (!inside) {
                    EXPECT_EQ(pixel[1], 0) << name << " draws outside its box at " << x << ", " << y;
                }
                // The tint has no red, so red here would mean a picture paints a colour of its
                // own.
                EXPECT_EQ(pixel[0], 0) << name << " is not tinted at " << x << ", " << y;
                drawn += pixel[1] > 0 ? 1 : 0;
            }
        // The box holds 3600 pixels, so this asks for a little over a twentieth of it.
        EXPECT_GT(drawn, 200) << name << " draws next to nothing";
    }
}

} // namespace
