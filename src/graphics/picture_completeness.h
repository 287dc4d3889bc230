#pragma once

#include <QByteArray>

namespace zimu {

// Whether a picture file holds all the data its own structure announces. Qt's
// readers turn a file cut short into a picture whose missing part is black or
// grey, which the download would send as ink; such a file must be refused.
// format is the reader's name for it ("bmp", "gif", "jpeg", "png"); other formats
// count as complete.
bool PictureFileIsComplete(const QByteArray& bytes, const QByteArray& format);

}  // namespace zimu
