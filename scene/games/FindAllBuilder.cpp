/*
 * Lays out the find-all game as a title panel over a grid of numbered card places, then adds the
 * controller last, when the places already exist.
 */
#include "scene/games/FindAllBuilder.h"

#include <string>

#include "engine/core/Element.h"
#include "game/Games/FindAll/FindAllGameController.h"
#include "scene/games/QuestionBoard.h"
#include "scene/games/TitlePanelBuilder.h"

namespace {
constexpr int columns = 4;
constexpr int rows = 3;
constexpr float cardSize = 240.0f;
constexpr float columnStep = 280.0f;
constexpr float rowStep = 255.0f;
constexpr float boardTop = -195.0f;  // centre of the first row
} // namespace

FindAllGameController* BuildFindAllGame(zb::Element& parent) {
    zb::Element* element = parent.CreateChild("FindAllGame");
    element->SetActive(false);
    BuildTitlePanel(*element, {0.0f, -420.0f});
    int place = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Columns are centred on 0: x runs -420, -140, 140, 420, and the rows lie at y = -195,
            // 60 and 315.
            zb::Vector2 position{(column - (columns - 1) / 2.0f) * columnStep, boardTop + row * rowStep};
            // Counts row by row from Place1 to Place12.
            BuildCardPlace(*element, "Place" + std::to_string(++place), position, cardSize);
        }
    }
    return element->AddComponent<FindAllGameController>();
}
