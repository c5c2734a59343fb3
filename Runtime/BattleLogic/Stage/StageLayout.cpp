/*
 * Works out scales and positions for the two fighters and their bars by plain arithmetic, with no
 * state kept. The hero is placed first, and the enemy is then fitted into the room the hero
 * leaves.
 */
#include "Runtime/BattleLogic/Stage/StageLayout.h"

#include <algorithm>

namespace Runtime::BattleLogic::Stage {

float StageLayout::FightScale(const ModelExtent& hero, const ModelExtent& enemy) {
    float scale = ModelScale;
    const float width = hero.Width() + enemy.Width();
    // 2 * (540 - 40) - 80 = 920 units for both bodies together.
    const float room = 2 * (HalfWidth - EdgeRoom) - MinGap;
    if (width * scale > room && width > 0)
        scale = room / width;
    const float tallest = std::max(hero.Height(), enemy.Height());
    if (tallest * scale > MaxModelHeight && tallest > 0)
        scale = MaxModelHeight / tallest;
    // Comes last so the hero's minimum of 384 overrides both limits above. With a hero 300 high
    // and an enemy 900 high, the height limit gives 0.9, the hero would stand 270, and the scale
    // rises to 1.28. The enemy is then too tall, which PlaceEnemy corrects for it alone.
    if (hero.Height() * scale < MinHeroHeight && hero.Height() > 0)
        scale = std::min(ModelScale, MinHeroHeight / hero.Height());
    return scale;
}

StageLayout::Place StageLayout::PlaceHero(const ModelExtent& unscaled, float scale) {
    Place place;
    place.scale = scale;
    // Matters for the default scale, which has not been through FightScale: a hero 500 high gets
    // 1.62 instead of 2.
    if (unscaled.Height() * place.scale > MaxModelHeight && unscaled.Height() > 0)
        place.scale = MaxModelHeight / unscaled.Height();
    place.extent = unscaled.Scaled(place.scale);
    place.x = -HalfWidth + EdgeRoom + place.extent.back;
    return place;
}

StageLayout::Place StageLayout::PlaceEnemy(const ModelExtent& unscaled, const Place& hero) {
    const float roomLeft = hero.x + hero.extent.front + MinGap;
    const float roomRight = HalfWidth - EdgeRoom;
    Place place;
    place.scale = hero.scale;
    const float width = unscaled.Width() * place.scale;
    // With 760 units free, an enemy 950 wide is drawn at 0.8 of the hero's scale.
    if (width > roomRight - roomLeft && width > 0)
        place.scale *= (roomRight - roomLeft) / width;
    if (unscaled.Height() * place.scale > MaxModelHeight && unscaled.Height() > 0)
        place.scale = MaxModelHeight / unscaled.Height();
    place.extent = unscaled.Scaled(place.scale);
    // Facing the hero: the enemy's front is its left side. It mirrors the hero's place when
    // there is room, and otherwise stands as far from the hero as the screen allows.
    const float lowest = roomLeft + place.extent.front;
    const float highest = roomRight - place.extent.back;
    // For a hero at -440, an enemy with back 100 cannot mirror to 440 and stands at 400. The outer
    // max gives keeping off the hero the last word.
    place.x = std::max(lowest, std::min(-hero.x, highest));
    return place;
}

float StageLayout::StrikeX(const ModelExtent& attacker, bool attackerIsHero, const ModelExtent& target,
                           float targetX) {
    // Fronts of 100 and 120 make a reach of 226, so a hero striking a target at 400 stops at 174.
    const float reach = attacker.front + target.front + StrikeGap;
    return attackerIsHero ? targetX - reach : targetX + reach;
}

StageLayout::Box StageLayout::Body(const ModelExtent& extent, float x, float groundY, bool facesLeft) {
    Box box;
    box.left = facesLeft ? x - extent.front : x - extent.back;
    box.right = facesLeft ? x + extent.back : x + extent.front;
    box.bottom = groundY + extent.bottom;
    box.top = groundY + extent.top;
    return box;
}

Engine::Vector2 StageLayout::BarCentre(Engine::Vector2 at, float tallest, bool hero) {
    const float half = BarWidth / 2;
    float x = at.x;
    if (hero)
        x = std::clamp(x, -HalfWidth + EdgeRoom / 2 + half, -BarGap / 2 - half);
    else
        x = std::clamp(x, BarGap / 2 + half, HalfWidth - EdgeRoom / 2 - half);
    const float y =
        std::min(at.y + tallest + BarLift + BarHeight / 2, BarTopLimit - NameHeight - BarHeight / 2);
    return {x, y};
}

StageLayout::Box StageLayout::BarBox(Engine::Vector2 centre) {
    return {centre.x - BarWidth / 2, centre.x + BarWidth / 2, centre.y - BuffRowDepth,
            centre.y + BarHeight / 2 + NameHeight};
}

}  // namespace Runtime::BattleLogic::Stage
