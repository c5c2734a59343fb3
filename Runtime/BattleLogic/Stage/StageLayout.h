#pragma once
#include "Runtime/BattleLogic/Stage/ModelExtent.h"
#include "engine/core/Vector.h"

namespace Runtime::BattleLogic::Stage {

// Where the fight stands on the battle canvas (canvas units, centre origin, y up): the hero on
// the left facing right, the enemy on the right facing it, both on one ground line with room
// between them; where an attacker stops to strike; where each role's hit-point bar floats. The
// one place these numbers live, so the game and its tests place the same way.
class StageLayout {
  public:
    // Every model is drawn this much larger than its template when the pair fits the screen.
    static constexpr float ModelScale = 2.0f;
    static constexpr float HalfWidth = 540, HalfHeight = 960;
    // The hero never stands shorter than a fifth of the screen.
    static constexpr float MinHeroHeight = 0.2f * 2 * HalfHeight;
    // The hero's back stays this far from the left edge; an enemy's back from the right one.
    static constexpr float EdgeRoom = 40;
    // Room between the two bodies when both stand at home.
    static constexpr float MinGap = 80;
    // An attacker stops with its front this far from the target's: they touch, never cover.
    static constexpr float StrikeGap = 6;
    // The hit-point bar: its size, the name above it, the row of buff icons hanging under it
    // (how far below the bar's middle the row's names end), and its lift above the head, which
    // leaves that row clear of the head.
    static constexpr float BarWidth = 260, BarHeight = 34, NameHeight = 40, BuffRowDepth = 148;
    static constexpr float BarLift = BuffRowDepth - BarHeight / 2 + 6;
    // Bars stay below the top buttons and apart from each other.
    static constexpr float BarTopLimit = 700, BarGap = 24;
    // The tallest a model may stand above the ground (at 330 below the middle): its bar and
    // the bar's buff icons still fit above it, under the top buttons.
    static constexpr float MaxModelHeight = 810;

    struct Box {
        float left = 0, right = 0, bottom = 0, top = 0;
        bool Overlaps(const Box& other) const {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
    };

    // A model on the stage: its home x (pivot), its scale and its scaled extent.
    struct Place {
        float x = 0;
        float scale = 1;
        ModelExtent extent;
        ModelExtent Unscaled() const { return scale > 0 ? extent.Scaled(1 / scale) : extent; }
    };

    // The one scale hero and enemy share in a fight, so the enemy's size against the hero's
    // stays the one its model was drawn at: the stage's scale, or less when the pair would not
    // fit side by side, but never so little that the hero stands under a fifth of the screen.
    static float FightScale(const ModelExtent& hero, const ModelExtent& enemy);
    static Place PlaceHero(const ModelExtent& unscaled, float scale = ModelScale);
    // At the hero's scale when it fits; an enemy still too big (the hero at its smallest) is
    // drawn smaller alone so it keeps off the hero and inside the screen.
    static Place PlaceEnemy(const ModelExtent& unscaled, const Place& hero);

    // The x an attacker runs to: its front meets the front of the target standing at targetX.
    static float StrikeX(const ModelExtent& attacker, bool attackerIsHero, const ModelExtent& target,
                         float targetX);

    // The drawn box of a model standing with its pivot at (x, groundY); the enemy faces left.
    static Box Body(const ModelExtent& extent, float x, float groundY, bool facesLeft);
    // The centre of a role's bar over a model whose pivot is at `at`. Both bars float in one
    // row above the taller of the two (`tallest`: its extent), so neither body ever covers a
    // bar, not even when it strikes the other; each keeps to its own half of the screen and
    // below the top buttons.
    static Engine::Vector2 BarCentre(Engine::Vector2 at, float tallest, bool hero);
    // The bar with its name above it and its buff icons under it, around its centre.
    static Box BarBox(Engine::Vector2 centre);
};

}  // namespace Runtime::BattleLogic::Stage
