#pragma once

#include <QFont>
#include <QStringList>

namespace zimu {

// The families of the window's font, best first: SimSun as on the classic desktop,
// else WenQuanYi Zen Hei, then a Latin face. SimSun is left out when it is not
// installed but WenQuanYi is, because a family that is missing makes Qt ask
// fontconfig for substitutes in every script, the slowest part of a start-up;
// with neither installed the list stays whole and fontconfig substitutes as before.
// Here rather than in the window, because zimu-cli lays out text as the window's
// boxes show it (the QR title's lines).
QStringList WindowFontFamilies(const QStringList& installed);

// The window's font: those families at the usual 9-point size.
QFont WindowFont();

}  // namespace zimu
