#include "timeline/scene_table.h"

#include "math/random.h"
#include "scenes/scenes.h"
#include "timeline/schedule.h"

#include <array>
#include <cstddef>

namespace {

// The scene of each part, in part order.
constexpr std::array<const Scene*, kPartCount> scenesByPart = {
    &logoScene, &lineTreeScene, &ribbonsScene, &poppingBallsScene, &tileWallScene, &metaballScene, &fountainScene,
};

// Set-up order: the ribbons are the first to draw random numbers, then the
// balls, the tile wall and the fountain; the line trees and metaballs draw none.
constexpr std::array<const Scene*, kPartCount> scenesBySetUp = {
    &logoScene, &lineTreeScene, &metaballScene, &ribbonsScene, &poppingBallsScene, &tileWallScene, &fountainScene,
};

uint32_t randomAfterSetUp = 1;

} // namespace

const Scene& sceneOfPart(int32_t part)
{
    return *scenesByPart[static_cast<std::size_t>(part % kPartCount)];
}

void setUpScenes()
{
    for (const Scene* scene : scenesBySetUp)
        if (scene->setup)
            scene->setup();
    randomAfterSetUp = randomPosition();
}

void restartScenes()
{
    restoreRandom(randomAfterSetUp);
    for (const Scene* scene : scenesByPart)
        if (scene->restart)
            scene->restart();
}
