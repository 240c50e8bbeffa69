/*
 * Builds pairs boards whose layouts start as empty, numbered children and receive their cards
 * later through the BuildLayout callback. FillLayout then turns a number of pairs into slots,
 * Honeycomb gives each slot a centre, and CardBuilder makes the cards. The level board and the
 * competition board differ in their first number, their pair counts and whether a counter takes a
 * slot.
 */
#include "scene/games/PairBoardBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "game/Games/Pairs/PairGameController.h"
#include "scene/games/CardBuilder.h"

namespace {
// Hexagons of the card pictures are a little narrower than tall; neighbours sit a few units apart.
constexpr float stepX = CardBuilder::CardSize * 0.9f;
constexpr float stepY = CardBuilder::CardSize * 0.8f;
}  // namespace

// Level 1 has 2 pairs and level 10 has 11.
std::vector<int> PairBoardBuilder::LevelBoardPairs() {
    std::vector<int> pairs;
    for (int n = 1; n <= 10; ++n) {
        pairs.push_back(n + 1);
    }
    return pairs;
}

std::vector<int> PairBoardBuilder::CompetitionBoardPairs() { return {3, 5, 7, 9}; }

std::vector<zb::Vector2> PairBoardBuilder::Honeycomb(int slots) {
    int rows = slots <= 7 ? 2 : slots <= 15 ? 3 : 4;
    std::vector<int> perRow(rows, slots / rows);
    for (int i = 0; i < slots % rows; ++i) {
        // With 14 slots in 3 rows each row gets 4, and the 2 left over go to rows 1 and 0, giving
        // 5, 5, 4.
        perRow[(i * 2 + 1) % rows] += 1;  // the extra cards go to alternate rows
    }
    std::vector<zb::Vector2> centres;
    float offset = 0.0f;
    for (int r = 0; r < rows; ++r) {
        // Each row is centred by itself, so rows whose counts differ by an odd number already sit
        // half a card apart and keep the current offset. For 5, 5, 4 the second row shifts by 99
        // and the third keeps that shift.
        if (r > 0 && (perRow[r] - perRow[r - 1]) % 2 == 0) {
            // Rows of equal parity would stack hexagons on each other: shift by half a card.
            offset = offset == 0.0f ? stepX * 0.5f : 0.0f;
        } else if (r > 0) {
            offset = offset == 0.0f ? 0.0f : offset;
        }
        float y = (static_cast<float>(r) - static_cast<float>(rows - 1) / 2.0f) * stepY;
        for (int c = 0; c < perRow[r]; ++c) {
            float x = (static_cast<float>(c) - static_cast<float>(perRow[r] - 1) / 2.0f) * stepX + offset;
            centres.push_back({x, y});
        }
    }
    // Centre the whole honeycomb.
    float minX = 1e9f, maxX = -1e9f;
    for (auto& p : centres) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // Row offsets push the comb to one side. For 5, 5, 4 it spans -396 to 495, so all centres move
    // left by 49.5.
    float shift = (minX + maxX) / 2.0f;
    for (auto& p : centres) {
        p.x -= shift;
    }
    return centres;
}

void PairBoardBuilder::FillLayout(zb::Element& layout, int pairs, bool counter) {
    int cards = pairs * 2;
    int slots = cards + (counter ? 1 : 0);
    std::vector<zb::Vector2> centres = Honeycomb(slots);
    // Four pairs and a counter make 9 slots, and the counter takes index 4, the centre of three
    // rows of three. Without a counter, -1 matches no slot.
    int middle = counter ? slots / 2 : -1;
    int made = 0;
    for (int s = 0; s < slots; ++s) {
        if (s == middle) {
            CardBuilder::BuildCounter(layout, centres[s]);
        } else {
            // Cards are numbered by their own count, so the counter's slot leaves no gap in the
            // names.
            CardBuilder::Build(layout, "Card" + std::to_string(made++), centres[s]);
        }
    }
}

PairGameController* PairBoardBuilder::Build(zb::Element& parent, const std::string& name, int firstNumber,
                                            const std::vector<int>& pairs, bool counter) {
    auto owned = std::make_unique<zb::Element>(name);
    owned->Size = {1920, 1080};
    // The layouts are empty places; each gets its cards the first time it is played.
    for (size_t i = 0; i < pairs.size(); ++i) {
        owned->CreateChild(std::to_string(firstNumber + static_cast<int>(i)))->SetActive(false);
    }
    auto* board = owned->AddComponent<PairGameController>();
    // Captures by value, because the callback runs after this function has returned and its
    // arguments are gone.
    board->BuildLayout = [firstNumber, pairs, counter](zb::Element& layout) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            // The layout is recognised by the name given above, so renaming one would leave it
            // without cards.
            if (layout.Name == std::to_string(firstNumber + static_cast<int>(i))) {
                FillLayout(layout, pairs[i], counter);
            }
        }
    };
    board->Hex = zb::Resources::LoadSprite("UI/Hex");
    board->GreyHex = zb::Resources::LoadSprite("UI/GreyHex");
    owned->SetActive(false);
    zb::Element* element = parent.AddChild(std::move(owned));
    return element->GetComponent<PairGameController>();
}

PairGameController* PairBoardBuilder::BuildLevelBoard(zb::Element& parent, const std::string& name) {
    return Build(parent, name, 1, LevelBoardPairs(), true);
}

PairGameController* PairBoardBuilder::BuildCompetitionBoard(zb::Element& parent, const std::string& name) {
    return Build(parent, name, 0, CompetitionBoardPairs(), false);
}
