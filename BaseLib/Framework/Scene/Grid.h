#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Vector3.h"

namespace Vunel::BaseLib::Framework {

// One lane of a split: index from the left, width, and the world coordinate of its centre on
// the split axis (x for vertical lanes).
struct Swimlane {
    int Order = 0;
    float Size = 0.0f;
    float AxisPos = 0.0f;
};

// One cell of a grid: Order = row * columns + column (row 0 first, left to right).
struct Cell {
    int Order = 0;
    Engine::Vector3 Size;  // (width, height, 0)
    Engine::Vector3 Pos;   // centre, z 0
};

// Splits a range into equal lanes and a rectangle into equal cells. Every split is centred on 0
// whatever the range's or the rectangle's position: only its extent counts. A refused split
// (non-positive count, size or extent) leaves the previous result in place.
class Grid {
public:
    // count lanes of (max - min) / count; lane i at (i - (count - 1) / 2) * size.
    void SplitSwimlanes(float min, float max, int swimlaneCount);
    // horizontalCount columns by verticalCount rows.
    void SplitCells(float left, float right, float bottom, float top, int horizontalCount, int verticalCount);
    // As many whole cells of the given size as fit; a rectangle only one cell wide or high (or
    // less) is refused.
    void SplitCells(float left, float right, float bottom, float top, float cellWidth, float cellHeight);
    // The cell with that Order (a copy); false and the all-zero cell when there is none.
    bool FindCell(int order, Cell& cell) const;

    // Null before the first lane split.
    const std::vector<Swimlane>* GetSwimlanes() const { return m_HasSwimlanes ? &m_Swimlanes : nullptr; }
    int GetHorizontalCount() const { return m_HorizontalCount; }
    int GetVerticalCount() const { return m_VerticalCount; }
    bool HasCells() const { return !m_Cells.empty(); }
    // Indexed [column, row]; both in range.
    const Cell& GetCell(int column, int row) const {
        return m_Cells[static_cast<std::size_t>(column) * std::size_t(m_VerticalCount) + std::size_t(row)];
    }

private:
    void BuildCells(float cellWidth, float cellHeight, int horizontalCount, int verticalCount);

    std::vector<Swimlane> m_Swimlanes;
    bool m_HasSwimlanes = false;
    int m_HorizontalCount = 0;
    int m_VerticalCount = 0;
    std::vector<Cell> m_Cells;
};

}  // namespace Vunel::BaseLib::Framework
