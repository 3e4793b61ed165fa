#pragma once

#include <QImage>

namespace platform {

// A picture cut into rows x columns of equal cells, numbered from 0 row by row. Sizes are in
// logical pixels; a picture drawn for a higher device pixel ratio is cut in its own pixels, so
// each cell keeps all of them and carries the picture's ratio.
class PictureClip
{
public:
    PictureClip() = default;
    PictureClip(const QImage &picture, int rows, int cols);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    int CellWidth() const;
    int CellHeight() const;
    const QImage &Picture() const { return m_picture; }

    // The picture of one cell, at the cell's size and the picture's device pixel ratio; a null
    // image for an index outside the grid.
    QImage GraphicCell(int index) const;

private:
    QImage m_picture;
    int m_rows = 1;
    int m_cols = 1;
};

} // namespace platform
