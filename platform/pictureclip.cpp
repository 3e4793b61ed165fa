/*
 * Cuts a picture into a grid: converted to ARGB32 once, rows and columns below 1 become 1, cell
 * sizes reported in logical pixels, cells copied in device pixels.
 */
#include "platform/pictureclip.h"

#include <cmath>

namespace platform {

PictureClip::PictureClip(const QImage &picture, int rows, int cols)
    : m_picture(picture.convertToFormat(QImage::Format_ARGB32))
    , m_rows(rows > 0 ? rows : 1)
    , m_cols(cols > 0 ? cols : 1)
{}

int PictureClip::CellWidth() const
{
    // A 96-pixel-wide picture at ratio 2 with 3 columns gives lround(48) / 3 = 16.
    return int(std::lround(m_picture.width() / m_picture.devicePixelRatio())) / m_cols;
}

int PictureClip::CellHeight() const
{
    return int(std::lround(m_picture.height() / m_picture.devicePixelRatio())) / m_rows;
}

QImage PictureClip::GraphicCell(int index) const
{
    if (index < 0 || index >= m_rows * m_cols || m_picture.isNull())
        return {};
    // Cut in the picture's own pixels.
    const int w = m_picture.width() / m_cols;
    const int h = m_picture.height() / m_rows;
    // Index 5 with 3 columns is row 1, column 2.
    QImage cell = m_picture.copy((index % m_cols) * w, (index / m_cols) * h, w, h);
    cell.setDevicePixelRatio(m_picture.devicePixelRatio());
    return cell;
}

} // namespace platform
