/*
 * Converts between twips and pixels at a fixed dpi, rounding each result to the nearest integer.
 */
#include "app/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zimu::app {

// A dpi of zero or below falls back to 96, which keeps tw from dividing by zero.
Twips::Twips(double dotsPerInch) : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 96.0) {}

Twips Twips::forScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Twips(screen != nullptr ? screen->logicalDotsPerInchX() : 96.0);
}

int Twips::px(int twips) const {
    // At 120 dpi, 1440 twips give 120 pixels; at 96 dpi, 15 twips give one.
    return static_cast<int>(std::lround(twips * dotsPerInch_ / 1440.0));
}

int Twips::tw(int pixels) const {
    return static_cast<int>(std::lround(pixels * 1440.0 / dotsPerInch_));
}

QRect Twips::rect(int left, int top, int width, int height) const {
    return QRect(px(left), px(top), px(width), px(height));
}

}  // namespace zimu::app
