#pragma once

#include <QString>
#include <QStringList>

namespace zimu {

// Vertical writing, columns from right to left: row k holds the k-th character of
// every display line, last line first. Lines are padded with blanks to the
// longest; a line holding a double-byte character (in code page 936) has its
// narrow characters turned into their full-width forms so its column stays
// straight. Rows are joined with CR LF; empty input gives "".
QString VerticalLayout(const QStringList& displayLines);

// The same for a text whose lines are its CR LF separated lines (no word wrap).
QString VerticalLayout(const QString& text);

}  // namespace zimu
