#pragma once

#include <QString>

#include <functional>

namespace zimu::test {

// Writes a width x height PNG into dir, white with black where isBlack says, and
// returns its path.
QString WriteTestPicture(const QString& dir, const QString& name, int width, int height,
                         const std::function<bool(int x, int y)>& isBlack);

// Squares of 10 x 10 pixels, black where (x / 10 + y / 10) is even.
bool Checkerboard(int x, int y);
inline bool AllWhite(int, int) {
    return false;
}

}  // namespace zimu::test
