#pragma once

#include <QImage>

namespace platform {

// A picture cut into rows x columns of equal cells, numbered from 0 row by row.
class PictureClip
{
public:
    PictureClip() = default;
    PictureClip(const QImage &picture, int rows, int cols);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    int CellWidth() const { return m_cols > 0 ? m_picture.width() / m_cols : 0; }
    int CellHeight() const { return m_rows > 0 ? m_picture.height() / m_rows : 0; }
    const QImage &Picture() const { return m_picture; }

    // The picture of one cell, at the cell's size; a null image for an index outside the grid.
    QImage GraphicCell(int index) const;

private:
    QImage m_picture;
    int m_rows = 1;
    int m_cols = 1;
};

} // namespace platform
