/*
 * Restarts the map's opening animation on each enable, first clearing what an earlier showing left
 * running. The scale tween's completion brings the children back, while the image fade runs beside
 * it for the same time.
 */
#include "ui/MapContinentShow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void MapContinentShow::OnEnable() {
    if (!Image) Image = Object().GetComponent<engine::UiImage>();
    engine::TweenManager& tweens = GetWorld().Tweens();
    // A show cut short by closing the map must not finish over this one.
    tweens.Kill(Object());
    // The fade is aimed at the image, not the object, so it needs its own kill.
    if (Image) tweens.Kill(*Image);

    engine::SceneObject& self = Object();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(false);
    if (ScaleUp) {
        self.SetLocalScale(engine::Vec3::One() * 0.5f);
        tweens.Scale(self, 1.0f, TweenTime).OnComplete([&self] {
            for (std::size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(true);
        });
    }
    if (Image) {
        Image->SetColor(StartColor);
        tweens.Fade(*Image, 1.0f, TweenTime);
    }
}
