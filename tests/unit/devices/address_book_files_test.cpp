/*
 * Tests the address book's two files through the AddressBookTest fixture. Each test writes raw
 * bytes with put, builds a book with loaded() or edits book_, then compares rows, queue text or
 * the bytes written back. The data file alternates address and description lines ended by CR LF;
 * it is read as GBK or UTF-8 and saved as GBK. The check-marks file is one line of marks matched
 * to rows by position. A refused or failed edit must leave the file bytes and the row count
 * unchanged, with the reason recorded in op_.
 */
#include "address_book_fixture.h"

#include <sys/stat.h>

namespace zimu {
namespace {

using test::AddressBookTest;

TEST_F(AddressBookTest, FourLineDataFileLoadsTwoRows) {
    // Each address line is followed by its description line, so four lines make two rows; with no
    // check-marks file every row starts unchecked.
    put(dataFile(), "7\r\nlobby\r\n200\r\nroom 1\r\n");
    const AddressBook book = loaded();
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.rows()[0], (AddressRow{QStringLiteral("7"), QStringLiteral("lobby"), false}));
    EXPECT_EQ(book.rows()[1], (AddressRow{QStringLiteral("200"), QStringLiteral("room 1"), false}));
    // The caption is built from the loaded row count, here 2.
    EXPECT_EQ(BookCaptionAfterLoad(book.size()),
              QStringLiteral("设备地址队列 -- 共有2条设备地址记录"));
}

TEST_F(AddressBookTest, OddLineCountGivesTheLastRowAnEmptyDescription) {
    // Three lines: the third opens a row whose description line never comes, so that row still
    // exists, with an empty description.
    put(dataFile(), "7\r\nlobby\r\n200\r\n");
    const AddressBook book = loaded();
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.rows()[1], (AddressRow{QStringLiteral("200"), QString(), false}));
}

TEST_F(AddressBookTest, GbkDescriptionsAndMissingLastLineEnd) {
    // The description bytes are GBK, and the last line "x" has no CR LF; it is still read as the
    // second row's description.
    put(dataFile(), QByteArray("12\r\n") + QByteArray::fromHex("B4F3CCFC") + "\r\n3\r\nx");
    const AddressBook book = loaded();
    ASSERT_EQ(book.size(), 2);
    EXPECT_EQ(book.rows()[0].description, QStringLiteral("大厅"));
    EXPECT_EQ(book.rows()[1].description, QStringLiteral("x"));
}

TEST_F(AddressBookTest, Utf8DataFileIsReadAsUtf8AndSavedAsGbk) {
    const QByteArray utf8 = QStringLiteral("7\r\n一楼大厅\r\n").toUtf8();
    // The same text is tried without and with a UTF-8 byte order mark; both read alike, so the
    // mark does not end up in the first address.
    for (const QByteArray& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        put(dataFile(), bytes);
        AddressBook book = loaded();
        ASSERT_EQ(book.size(), 1);
        EXPECT_EQ(book.rows()[0].description, QStringLiteral("一楼大厅"));
        // Adding a row rewrites the whole file, so the UTF-8 row is written back in GBK next to
        // the new one.
        ASSERT_TRUE(book.add(QStringLiteral("8"), QStringLiteral("x"), op_).done);
        EXPECT_EQ(bytesOf(dataFile()),
                  QByteArray("7\r\n") + QByteArray::fromHex("D2BBC2A5B4F3CCFC") + "\r\n8\r\nx\r\n");
    }
}

TEST_F(AddressBookTest, DescriptionGbkCannotHoldIsRefusedNamingTheCharacters) {
    // A first good save fixes the file bytes, so the refused edits can be shown to leave them
    // alone.
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("大厅"), op_).done);
    const QByteArray before = bytesOf(dataFile());
    EXPECT_FALSE(book_.add(QStringLiteral("6"), QStringLiteral("a😀b€😀"), op_).done);
    EXPECT_FALSE(book_.modify(0, QStringLiteral("5"), QStringLiteral("ŵ"), op_).done);
    // The emoji is named once although it occurs twice, and neither the ASCII letters nor € are
    // named, so only the characters that cannot be saved are listed, without repeats. Each refused
    // edit adds one message, in call order.
    EXPECT_EQ(op_.messages(), (QStringList{QStringLiteral("描述中的字符无法保存：😀"),
                                           QStringLiteral("描述中的字符无法保存：ŵ")}));
    EXPECT_EQ(bytesOf(dataFile()), before);
}

TEST_F(AddressBookTest, MissingFilesGiveAnEmptyBook) {
    EXPECT_EQ(loaded().size(), 0);
    EXPECT_EQ(loaded().QueuedAddressText(), QString());
}

TEST_F(AddressBookTest, UnusableDataFileGivesAnEmptyBook) {
    // A FIFO is never opened, so loading cannot wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dataFile()).constData(), 0644), 0);
    EXPECT_EQ(loaded().size(), 0);
    ASSERT_TRUE(QFile::remove(dataFile()));
    // /dev/zero never ends, so the load has to stop on its own and give an empty book.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dataFile()));
    EXPECT_EQ(loaded().size(), 0);
    ASSERT_TRUE(QFile::remove(dataFile()));
    // Up to 16 MiB is an address book (far beyond a settings file's limit) ...
    const QByteArray longDescription(2 << 20, 'd');
    put(dataFile(), "7\r\n" + longDescription + "\r\n");
    ASSERT_EQ(loaded().size(), 1);
    EXPECT_EQ(loaded().rows()[0].description.size(), 2 << 20);
    // ... a byte more is not.
    QFile file(dataFile());
    // resize pads the file with zero bytes up to 16 MiB plus one, one byte over the limit; the
    // whole file is then rejected rather than cut to the rows that fit.
    ASSERT_TRUE(file.resize((16 << 20) + 1));
    EXPECT_EQ(loaded().size(), 0);
}

TEST_F(AddressBookTest, CheckMarksShorterOrLongerThanTheList) {
    put(dataFile(), "1\r\na\r\n2\r\nb\r\n3\r\nc\r\n");
    struct Case {
        QByteArray marks;
        QString queue;
    };
    // Marks apply by position to the rows with addresses 1, 2 and 3, and each checked address is
    // queued as three digits in row order. Marks past the last row are ignored and missing marks
    // count as unchecked: "0011111" queues only 003. Any character other than '1' is unchecked:
    // "x1y" queues 002. No marks give an empty queue.
    const Case cases[] = {
        {"1", QStringLiteral("001")},
        {"01", QStringLiteral("002")},
        {"0011111", QStringLiteral("003")},
        {"111", QStringLiteral("001002003")},
        {"", QString()},
        {"x1y", QStringLiteral("002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.toStdString());
        put(checkFile(), c.marks);
        EXPECT_EQ(loaded().QueuedAddressText(), c.queue);
    }
}

TEST_F(AddressBookTest, CheckMarksFileIsOneLineOfZerosAndOnes) {
    for (const char* address : {"1", "2", "3"}) {
        ASSERT_TRUE(book_.add(QString::fromLatin1(address), QStringLiteral("x"), op_).done);
    }
    ASSERT_TRUE(book_.setChecked(1, true, op_));
    // One character per row and no line end, unlike the data file.
    EXPECT_EQ(bytesOf(checkFile()), QByteArray("010"));
    EXPECT_EQ(loaded().checkMarksText(), QStringLiteral("010"));
    ASSERT_TRUE(book_.setChecked(1, false, op_));
    // Unchecking writes '0' instead of dropping the mark, so the length stays equal to the row
    // count.
    EXPECT_EQ(bytesOf(checkFile()), QByteArray("000"));
}

TEST_F(AddressBookTest, CheckMarksFoundUnderAnyCase) {
    put(dataFile(), "1\r\na\r\n2\r\nb\r\n");
    // The name differs in case from checkFile(), so finding this file shows that the lookup
    // ignores case.
    put(tmp_.path() + QStringLiteral("/savefiles/LV1CHECKED.txt"), "01");
    AddressBook book = loaded();
    EXPECT_EQ(book.QueuedAddressText(), QStringLiteral("002"));
    ASSERT_TRUE(book.setChecked(0, true, op_));
    EXPECT_EQ(bytesOf(tmp_.path() + QStringLiteral("/savefiles/LV1CHECKED.txt")), QByteArray("11"));
    // The save goes back into the file that was found, under its own name, and no second file in
    // another case appears.
    EXPECT_EQ(QDir(tmp_.path() + QStringLiteral("/savefiles")).entryList(QDir::Files),
              QStringList{QStringLiteral("LV1CHECKED.txt")});
}

// Every line ends with CR LF, the last one too; text in GBK.
TEST_F(AddressBookTest, SavedDataFileBytes) {
    ASSERT_TRUE(book_.add(QStringLiteral("7"), QStringLiteral("大厅"), op_).done);
    ASSERT_TRUE(book_.add(QStringLiteral("200"), QString(), op_).done);
    // An empty description is saved as an empty line, so the file still ends with CR LF.
    EXPECT_EQ(bytesOf(dataFile()),
              QByteArray("7\r\n") + QByteArray::fromHex("B4F3CCFC") + "\r\n200\r\n\r\n");
    const AddressBook again = loaded();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.rows()[0].description, QStringLiteral("大厅"));
    // The empty line reads back equal to the QString() that was added.
    EXPECT_EQ(again.rows()[1], (AddressRow{QStringLiteral("200"), QString(), false}));
}

TEST_F(AddressBookTest, ExistingDataFileOfAnotherCaseIsReplaced) {
    put(tmp_.path() + QStringLiteral("/DATA.TXT"), "7\r\nlobby\r\n");
    AddressBook book = loaded();
    ASSERT_EQ(book.size(), 1);
    ASSERT_TRUE(book.add(QStringLiteral("8"), QStringLiteral("hall"), op_).done);
    EXPECT_EQ(bytesOf(tmp_.path() + QStringLiteral("/DATA.TXT")),
              QByteArray("7\r\nlobby\r\n8\r\nhall\r\n"));
    // The save rewrote DATA.TXT in place instead of creating data.txt beside it.
    EXPECT_FALSE(QFile::exists(dataFile()));
}

// Hand-edited rows that are no device address cannot be queued.
TEST_F(AddressBookTest, QueueLeavesOutRowsThatAreNoAddress) {
    put(dataFile(), "abc\r\na\r\n255\r\nb\r\n12\r\nc\r\n1234\r\nd\r\n");
    put(checkFile(), "1111");
    // All four rows are checked, yet only 12 is queued, padded to "012"; "abc", "255" and "1234"
    // are left out.
    EXPECT_EQ(loaded().QueuedAddressText(), QStringLiteral("012"));
}

TEST_F(AddressBookTest, FailedSaveIsReportedAndUndone) {
    QDir().mkpath(dataFile());  // a folder where the file should be: the rename fails
    const BookEdit edit = book_.add(QStringLiteral("7"), QStringLiteral("a"), op_);
    EXPECT_FALSE(edit.done);
    EXPECT_TRUE(edit.saveFailed);
    // The edit is reported both as not done and as a failed save, and the row added in memory is
    // taken back.
    EXPECT_EQ(book_.size(), 0);
    ASSERT_EQ(op_.messages().size(), 1);
    EXPECT_TRUE(op_.messages()[0].startsWith(QStringLiteral("无法保存文件：")));
    // The folder that blocked the save is left as it was.
    EXPECT_TRUE(QFileInfo(dataFile()).isDir());
}

}  // namespace
}  // namespace zimu
