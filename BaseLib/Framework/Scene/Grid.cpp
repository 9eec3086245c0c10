/*
 * Cuts a range into lanes and a rectangle into cells by extent alone, so the results straddle 0.
 * Both SplitCells overloads reduce their input to a cell size and two counts for BuildCells, which
 * replaces the stored grid. Checks come before any write to the members.
 */
#include "BaseLib/Framework/Scene/Grid.h"

#include <cmath>

namespace Vunel::BaseLib::Framework {

namespace {
// Centre of the first of count equal parts of width size laid out centred on 0.
float FirstCentre(int count, float size) {
    // Integer halving puts the middle part of an odd count on 0; an even count needs half a part
    // more. For size 2, three parts start at -2 and four at -4 + 1 = -3.
    float first = -float(count / 2) * size;
    if (count % 2 == 0) first += size / 2.0f;
    return first;
}
}  // namespace

void Grid::SplitSwimlanes(float min, float max, int swimlaneCount) {
    // The negated comparison also refuses a NaN extent.
    if (swimlaneCount <= 0 || !(max - min > 0.0f)) return;
    const float size = (max - min) / float(swimlaneCount);
    const float first = FirstCentre(swimlaneCount, size);
    m_Swimlanes.assign(static_cast<std::size_t>(swimlaneCount), Swimlane{});
    for (int i = 0; i < swimlaneCount; ++i) m_Swimlanes[std::size_t(i)] = {i, size, first + float(i) * size};
    m_HasSwimlanes = true;
}

void Grid::SplitCells(float left, float right, float bottom, float top, int horizontalCount, int verticalCount) {
    if (horizontalCount < 1 || verticalCount < 1 || !(right - left > 0.0f) || !(top - bottom > 0.0f)) return;
    const float cellWidth = (right - left) / float(horizontalCount);
    const float cellHeight = (top - bottom) / float(verticalCount);
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f)) return;
    BuildCells(cellWidth, cellHeight, horizontalCount, verticalCount);
}

void Grid::SplitCells(float left, float right, float bottom, float top, float cellWidth, float cellHeight) {
    const float width = right - left;
    const float height = top - bottom;
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f) || !(width > cellWidth) || !(height > cellHeight)) return;
    // Counts beyond int are not a grid anyone can hold.
    const double columns = std::trunc(double(width) / double(cellWidth));
    // The remainder is dropped: width 10 with cells of 3 gives 3 columns, centred on -3, 0 and 3.
    const double rows = std::trunc(double(height) / double(cellHeight));
    // Both counts are at least 1 here, so limiting the product also keeps each within int.
    if (columns * rows > 1e8) return;
    BuildCells(cellWidth, cellHeight, int(columns), int(rows));
}

void Grid::BuildCells(float cellWidth, float cellHeight, int horizontalCount, int verticalCount) {
    m_HorizontalCount = horizontalCount;
    m_VerticalCount = verticalCount;
    m_Cells.assign(std::size_t(horizontalCount) * std::size_t(verticalCount), Cell{});
    const float x0 = FirstCentre(horizontalCount, cellWidth);
    const float y0 = FirstCentre(verticalCount, cellHeight);
    // Storage runs column by column but Order row by row: with 3 columns and 2 rows, column 1 of
    // row 0 sits at index 2 and has Order 1.
    for (int y = 0; y < verticalCount; ++y)
        for (int x = 0; x < horizontalCount; ++x)
            m_Cells[std::size_t(x) * std::size_t(verticalCount) + std::size_t(y)] = {
                y * horizontalCount + x,
                {cellWidth, cellHeight, 0.0f},
                {x0 + float(x) * cellWidth, y0 + float(y) * cellHeight, 0.0f}};
}

bool Grid::FindCell(int order, Cell& cell) const {
    cell = Cell{};
    if (order < 0 || m_Cells.empty()) return false;
    // Order is not the storage index, hence the search.
    for (int y = 0; y < m_VerticalCount; ++y)
        for (int x = 0; x < m_HorizontalCount; ++x)
            if (const Cell& c = GetCell(x, y); c.Order == order) {
                cell = c;
                return true;
            }
    return false;
}

}  // namespace Vunel::BaseLib::Framework
