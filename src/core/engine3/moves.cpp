// The position record: goal test, legal moves in their fixed order, key and Manhattan estimate.
#include "moves.h"

#include <cstdlib>

// Works everything about a 3x3 position out of its nine cells, caching nothing. MakeChild relies
// on FindBlank and ChildCount, and each child points back to its parent, which must stay alive and
// in place while that link is followed. Indices 0 to ChildCount() - 1 give every neighbour.
TMove::TMove(TCells cells) : Cells(cells) {}

bool TMove::IsGoal() const {
    for (int i = 0; i < 8; ++i) {
        if (Cells[i] != i + 1) {
            return false;
        }
    }
    return true;
}

int TMove::FindBlank() const {
    for (int i = 0; i < 9; ++i) {
        if (Cells[i] == 0) {
            return i;
        }
    }
    return 9;
}

int TMove::ChildCount() const {
    const int b = FindBlank();
    if (b == 4) {
        return 4;
    }
    // Odd cells are the edge middles, with three neighbours; the remaining even ones are corners,
    // with two.
    return b % 2 == 1 ? 3 : 2;
}

std::unique_ptr<TMove> TMove::MakeChild(int i) const {
    const int b = FindBlank();
    // Without an empty cell there is no move to make, whatever ChildCount says.
    if (i < 0 || i >= ChildCount() || b > 8) {
        return nullptr;
    }
    // Up, left, right, down: with the empty cell at 8 only -3 and -1 exist, so i = 1 slides the
    // tile from cell 7.
    const bool exists[4] = {b >= 3, b % 3 > 0, b % 3 < 2, b <= 5};
    const int offset[4] = {-3, -1, 1, 3};
    int number = 0;
    for (int k = 0; k < 4; ++k) {
        if (!exists[k]) {
            continue;
        }
        if (number++ == i) {
            const int n = b + offset[k];
            auto child = std::make_unique<TMove>(Cells);
            child->Cells[b] = child->Cells[n];
            child->Cells[n] = 0;
            child->Parent = this;
            child->Depth = Depth + 1;
            return child;
        }
    }
    return nullptr;
}

// The cells read as decimal digits; the largest order, 876543210, still fits 32 bits.
std::int32_t TMove::Key() const {
    std::int32_t key = 0;
    for (const std::int32_t cell : Cells) {
        key = key * 10 + cell;
    }
    return key;
}

std::int32_t TMove::Distance() const {
    std::int32_t distance = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const std::int32_t v = Cells[3 * r + c];
            // Leaving the empty cell out means a slide changes the sum by exactly one, so it never
            // exceeds the true distance.
            if (v != 0) {
                distance += std::abs((v - 1) / 3 - r) + std::abs((v - 1) % 3 - c);
            }
        }
    }
    return distance;
}
