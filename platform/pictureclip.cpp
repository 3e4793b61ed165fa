#include "pictureclip.h"

namespace platform {

PictureClip::PictureClip(const QImage &picture, int rows, int cols)
    : m_picture(picture.convertToFormat(QImage::Format_ARGB32))
    , m_rows(rows > 0 ? rows : 1)
    , m_cols(cols > 0 ? cols : 1)
{}

QImage PictureClip::GraphicCell(int index) const
{
    if (index < 0 || index >= m_rows * m_cols || m_picture.isNull())
        return {};
    const int w = CellWidth();
    const int h = CellHeight();
    return m_picture.copy((index % m_cols) * w, (index / m_cols) * h, w, h);
}

} // namespace platform
