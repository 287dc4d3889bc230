/*
 * A gtest fixture that gives each test a fresh temporary program folder, an empty AddressBook over
 * it and a RecordingOperator, with helpers that write and read the raw files by path.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "devices/address_book.h"
#include "recording_operator.h"

namespace zimu::test {

// An address book in a fresh program folder, and raw access to its two files.
class AddressBookTest : public ::testing::Test {
  protected:
    QString dataFile() const { return tmp_.path() + QStringLiteral("/data.txt"); }
    // A mixed-case name, so a test can write a differently cased spelling and show that the lookup
    // ignores case.
    QString checkFile() const { return tmp_.path() + QStringLiteral("/savefiles/Lv1Checked.TXT"); }

    void put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytesOf(const QString& path) const {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so a comparison fails with a plain
        // value instead of empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Each call builds a new book from the files on disk, separate from book_.
    AddressBook loaded() const { return AddressBook::load(folder_); }

    QTemporaryDir tmp_;
    // tmp_ is declared first, so it exists before folder_ and book_ take its path.
    ProgramFolder folder_{tmp_.path()};
    AddressBook book_{folder_};
    RecordingOperator op_;
};

}  // namespace zimu::test
