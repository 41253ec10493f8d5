// The pieces the home family's templates share.
#include "game/Prefabs/Screens/HomePrefabs.h"

#include "engine/UI/Image.h"
#include "game/GUI/Kit/UIKit.h"

// Makes a square panel of the given diameter and rounds it by half of that, so a diameter of 96
// gets a radius of 48 and becomes a disc, then returns the image for further wiring.
Engine::Image& CoinIcon(Engine::GameObject& parent, const std::string& name, Engine::Vector2 centre,
                        float diameter) {
    Engine::Image& coin = UIKit::Panel(parent, name, centre, {diameter, diameter},
                                       UIKit::Colors::Coin, diameter * 0.5f);
    coin.icon = Engine::ImageIcon::Coin;
    coin.raycastTarget = false;
    return coin;
}
