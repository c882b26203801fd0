#pragma once

class MoneyFx;
class MoneyStack;
class UiWidgetFactory;

namespace engine {
class SceneObject;
}

// The money effects as an editor would set them up: the pile of note bundles and gold bars on an
// arena's table, and the burst of bank notes on the money bar screen.
class MoneyPileBuilder {
public:
    static constexpr int k_GoldBars = 12;
    static constexpr int k_NoteBundles = 30;
    static constexpr int k_Notes = 10;

    // Makes i_Place the money pile: pools of gold bars and note bundles stacked on the table from
    // i_Place, and the case beside them. The pieces are drawn but stay out of the physics.
    static MoneyStack& BuildPile(engine::SceneObject& i_Place, bool i_StartScreen);
    // The note burst on i_Screen (the always-shown money bar), landing by i_CoinIcon. The notes
    // start hidden.
    static MoneyFx& BuildMoneyFx(UiWidgetFactory& i_Ui, engine::SceneObject& i_Screen, engine::SceneObject& i_CoinIcon);
};
