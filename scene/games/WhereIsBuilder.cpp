/*
 * Lays out a title panel and a centred grid of card places under one inactive element, then adds
 * the controller once all of them exist.
 */
#include "scene/games/WhereIsBuilder.h"

#include <string>

#include "engine/core/Element.h"
#include "game/Games/WhereIs/WhereIsGameController.h"
#include "scene/games/QuestionBoard.h"
#include "scene/games/TitlePanelBuilder.h"

namespace {
constexpr int columns = 3;
constexpr int rows = 2;
constexpr float cardSize = 320.0f;
constexpr float columnStep = 380.0f;
constexpr float rowStep = 350.0f;
constexpr float boardTop = -110.0f;  // centre of the first row
} // namespace

WhereIsGameController* BuildWhereIsGame(zb::Element& parent) {
    zb::Element* element = parent.CreateChild("WhereIsGame");
    element->SetActive(false);
    BuildTitlePanel(*element, {0.0f, -410.0f});
    int place = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Columns fall at x = -380, 0 and 380, rows at y = -110 and 240. Numbers run along the
            // rows from 1, so "Place4" starts the second row.
            zb::Vector2 position{(column - (columns - 1) / 2.0f) * columnStep, boardTop + row * rowStep};
            BuildCardPlace(*element, "Place" + std::to_string(++place), position, cardSize);
        }
    }
    return element->AddComponent<WhereIsGameController>();
}
