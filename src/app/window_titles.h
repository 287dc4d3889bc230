#pragma once

#include <QString>

namespace zimu::app {

// The title a window or box gets for the title it is meant to have. Qt writes the
// program's name ("zimu") into an empty title; one meant to be empty gets a single
// blank instead, which title bars show as nothing.
QString ShownTitle(const QString& title);

}  // namespace zimu::app
