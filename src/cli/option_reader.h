#pragma once

#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "fields/field_check.h"

namespace zimu::cli {

// Reads a command's options one after the other into the panel's values; the first
// problem is kept (and later options are left alone).
class OptionReader {
  public:
    explicit OptionReader(const CommandArgs& args) : args_(args) {}

    QString error() const { return error_; }

    // A typed field: the option's text when it passes the field's check.
    void field(const QString& option, FieldCheck (*check)(const QString&), QString& text);
    // A list: a whole number from low to high.
    void number(const QString& option, int low, int high, int& value);
    // One of a few words (or the list index), e.g. white|black.
    void choice(const QString& option, const QStringList& words, int& value);

  private:
    const CommandArgs& args_;
    QString error_;
};

}  // namespace zimu::cli
