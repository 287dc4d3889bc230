/*
 * Swaps an empty title for one blank; any other title passes through unchanged.
 */
#include "app/window_titles.h"

namespace zimu::app {

QString ShownTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral(" ") : title;
}

}  // namespace zimu::app
