/*
 * Exercises AddressBook's add, modify, remove and check marks through the fixture's book_, with
 * op_ recording each message or question shown and supplying scripted answers. Edits land in the
 * folder's data file as address and description lines ending in CRLF, and in a check file with one
 * 0 or 1 per row. The tests read those bytes back or reload the book to check them. The queue
 * built from checked rows is also followed into ResolveTargets, along with the caption texts and
 * the address box check.
 */
#include "address_book_fixture.h"
#include "fields/address_fields.h"
#include "operations/resolve_targets.h"
#include "protocol/targets.h"

namespace zimu {
namespace {

using test::AddressBookTest;
using Kind = test::RecordingOperator::Shown::Kind;

// Cycles through ten consecutive characters starting at 甲. Because the character depends only on
// its index, a text cut to n characters equals Chars(n).
QString Chars(int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        text += QChar(u'甲' + i % 10);
    }
    return text;
}

// Addresses are compared as typed text. A second 12 is refused with an untitled message and
// selectRow points at the first 12, while 012 becomes a new row.
TEST_F(AddressBookTest, DuplicateAddIsRefusedByTextAndSelectsTheFirstRow) {
    ASSERT_TRUE(book_.add(QStringLiteral("12"), QStringLiteral("一楼"), op_).done);
    ASSERT_TRUE(book_.add(QStringLiteral("7"), QStringLiteral("二楼"), op_).done);
    EXPECT_TRUE(op_.shown.empty());

    const BookEdit again = book_.add(QStringLiteral("12"), QStringLiteral("三楼"), op_);
    EXPECT_FALSE(again.done);
    EXPECT_EQ(again.selectRow, 0);
    EXPECT_EQ(again.caption, QString());
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Message);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("地址码已存在，不能重复！"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::None);
    EXPECT_EQ(book_.size(), 2);

    // "012" is another text, so another row.
    const BookEdit padded = book_.add(QStringLiteral("012"), QStringLiteral("三楼"), op_);
    EXPECT_TRUE(padded.done);
    ASSERT_EQ(book_.size(), 3);
    EXPECT_EQ(book_.rows()[2].address, QStringLiteral("012"));
    EXPECT_EQ(padded.caption, QStringLiteral("设备地址队列 -- 共有3条记录"));
}

// Only the first three characters are kept, and addressBoxText carries the cut text back to the
// box.
TEST_F(AddressBookTest, LongAddressIsCutToThreeCharacters) {
    const BookEdit edit = book_.add(QStringLiteral("1234"), QStringLiteral("门厅"), op_);
    EXPECT_TRUE(edit.done);
    EXPECT_EQ(edit.addressBoxText, QStringLiteral("123"));
    ASSERT_EQ(book_.size(), 1);
    EXPECT_EQ(book_.rows()[0].address, QStringLiteral("123"));
}

// Add and modify give the same titled message without an icon. Any text that is not a plain run of
// digits is refused as not a number, and a number above 254 as too large. 2550 is first cut to
// 255, so the box shows 255.
TEST_F(AddressBookTest, AddressChecksOfAddAndModify) {
    struct Case {
        const char16_t* typed;
        const char16_t* message;
        const char16_t* boxAfter;
    };
    const Case cases[] = {
        {u"abc", u"地址码必须是数字", u"abc"},   {u"", u"地址码必须是数字", u""},
        {u"-5", u"地址码必须是数字", u"-5"},    // negative: the range is 0-254
        {u"1.5", u"地址码必须是数字", u"1.5"},  // fractional
        {u"-12", u"地址码必须是数字", u"-12"},   {u"255", u"地址码不能大于254", u"255"},
        {u"2550", u"地址码不能大于254", u"255"}, {u"999", u"地址码不能大于254", u"999"},
    };
    // This single row gives modify a row 0 to work on, and it must be unchanged after all the
    // refused edits.
    ASSERT_TRUE(book_.add(QStringLiteral("1"), QStringLiteral("a"), op_).done);
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        for (const bool modify : {false, true}) {
            op_.clear();
            const BookEdit edit = modify ? book_.modify(0, typed, QStringLiteral("b"), op_)
                                         : book_.add(typed, QStringLiteral("b"), op_);
            EXPECT_FALSE(edit.done);
            EXPECT_EQ(edit.addressBoxText, QString::fromUtf16(c.boxAfter));
            ASSERT_EQ(op_.shown.size(), 1u);
            EXPECT_EQ(op_.shown[0].text, QString::fromUtf16(c.message));
            EXPECT_EQ(op_.shown[0].title, QStringLiteral("错误"));
            EXPECT_EQ(op_.shown[0].icon, Operator::Icon::None);
        }
    }
    ASSERT_EQ(book_.size(), 1);
    EXPECT_EQ(book_.rows()[0], (AddressRow{QStringLiteral("1"), QStringLiteral("a"), false}));
}

// Add keeps up to 33 characters and cuts anything longer to 30, while modify keeps up to 60 and
// cuts anything longer to 60. So 34 typed characters are stored as 30 by add but kept whole by
// modify.
TEST_F(AddressBookTest, DescriptionCutsOnAddAndModify) {
    const struct {
        int typed;
        int storedOnAdd;
        int storedOnModify;
    } cases[] = {{30, 30, 30}, {33, 33, 33}, {34, 30, 34},
                 {40, 30, 40}, {60, 30, 60}, {61, 30, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QFile::remove(dataFile());  // an edit re-reads the file: start each case empty
        AddressBook fresh(folder_);
        ASSERT_TRUE(fresh.add(QStringLiteral("5"), Chars(c.typed), op_).done);
        EXPECT_EQ(fresh.rows()[0].description, Chars(c.storedOnAdd));
        ASSERT_TRUE(fresh.modify(0, QStringLiteral("5"), Chars(c.typed), op_).done);
        EXPECT_EQ(fresh.rows()[0].description, Chars(c.storedOnModify));
    }
    EXPECT_TRUE(op_.shown.empty());
}

// Tab, LF, a lone CR and each CRLF pair each become one blank. The two CRLFs after lobby therefore
// give two blanks, and every record stays on its two lines of the file.
TEST_F(AddressBookTest, LineBreaksAndTabsInADescriptionBecomeBlanks) {
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("a\tb\nc"), op_).done);
    ASSERT_TRUE(book_.add(QStringLiteral("6"), QStringLiteral("x"), op_).done);
    ASSERT_TRUE(
        book_.modify(1, QStringLiteral("6"), QStringLiteral("lobby\r\n\r\nx\ry"), op_).done);
    EXPECT_EQ(bytesOf(dataFile()), QByteArray("5\r\na b c\r\n6\r\nlobby  x y\r\n"));
    ASSERT_EQ(loaded().size(), 2);
    EXPECT_EQ(loaded().rows()[1].description, QStringLiteral("lobby  x y"));
}

// A row may keep its own address, and the modify caption then lacks the prefix the add caption
// has. Taking another row's address is refused, and the row that holds that address is selected.
TEST_F(AddressBookTest, ModifyKeepsItsOwnAddressButNotAnotherRows) {
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("a"), op_).done);
    ASSERT_TRUE(book_.add(QStringLiteral("6"), QStringLiteral("b"), op_).done);

    const BookEdit same = book_.modify(1, QStringLiteral("6"), QStringLiteral("新"), op_);
    EXPECT_TRUE(same.done);
    EXPECT_EQ(same.caption, QStringLiteral("共有2条记录"));
    EXPECT_EQ(book_.rows()[1].description, QStringLiteral("新"));

    const BookEdit clash = book_.modify(1, QStringLiteral("5"), QStringLiteral("x"), op_);
    EXPECT_FALSE(clash.done);
    EXPECT_EQ(clash.selectRow, 0);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("地址码已存在，不能重复！")});
    EXPECT_EQ(book_.rows()[1].address, QStringLiteral("6"));
}

TEST_F(AddressBookTest, ModifyWithoutASelectedRowChangesNothing) {
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("a"), op_).done);
    const QByteArray before = bytesOf(dataFile());
    // -1 and indexes past the last row are ignored without a message, and the data file keeps its
    // bytes.
    for (const int row : {-1, 1, 7}) {
        EXPECT_FALSE(book_.modify(row, QStringLiteral("9"), QStringLiteral("b"), op_).done);
    }
    EXPECT_EQ(book_.rows()[0].address, QStringLiteral("5"));
    EXPECT_EQ(bytesOf(dataFile()), before);
    EXPECT_TRUE(op_.shown.empty());
}

// The mark stays through the change of address, and the queue shows the new address padded to
// three digits.
TEST_F(AddressBookTest, ModifyKeepsTheCheckMark) {
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("a"), op_).done);
    ASSERT_TRUE(book_.setChecked(0, true, op_));
    ASSERT_TRUE(book_.modify(0, QStringLiteral("8"), QStringLiteral("b"), op_).done);
    EXPECT_TRUE(book_.rows()[0].checked);
    EXPECT_EQ(book_.QueuedAddressText(), QStringLiteral("008"));
}

TEST_F(AddressBookTest, DeleteAsksAndRemovesOnlyOnYes) {
    ASSERT_TRUE(book_.add(QStringLiteral("5"), QStringLiteral("a"), op_).done);
    ASSERT_TRUE(book_.add(QStringLiteral("017"), QStringLiteral("b"), op_).done);
    // Answers are used in order: No to the first question, Yes to the second.
    op_.answers = {false, true};

    // The question names the address as stored, 017, and defaults to No.
    EXPECT_EQ(book_.remove(1, op_), AddressBook::Removal::Declined);
    EXPECT_EQ(book_.size(), 2);
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Question);
    EXPECT_EQ(op_.shown[0].text, QStringLiteral("真的要删除地址为 017 的记录吗？"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Question);
    EXPECT_EQ(op_.shown[0].defaultButton, Operator::DefaultButton::No);

    EXPECT_EQ(book_.remove(1, op_), AddressBook::Removal::Removed);
    ASSERT_EQ(book_.size(), 1);
    EXPECT_EQ(bytesOf(dataFile()), QByteArray("5\r\na\r\n"));
}

TEST_F(AddressBookTest, DeleteWithNoRowAsksNothing) {
    // An index with no row gives NoSuchRow before any question is asked.
    EXPECT_EQ(book_.remove(0, op_), AddressBook::Removal::NoSuchRow);
    EXPECT_TRUE(op_.shown.empty());
}

// The marks are stored by position; after a delete they must stay with their rows.
TEST_F(AddressBookTest, DeleteKeepsTheMarksWithTheirRows) {
    for (const char* address : {"1", "2", "3"}) {
        ASSERT_TRUE(book_.add(QString::fromLatin1(address), QStringLiteral("x"), op_).done);
    }
    ASSERT_TRUE(book_.setChecked(0, true, op_));
    ASSERT_TRUE(book_.setChecked(2, true, op_));
    ASSERT_EQ(bytesOf(checkFile()), QByteArray("101"));
    // Removing row 0 drops its mark, so 101 becomes 01 and the remaining mark stays with the row
    // whose address is 3.
    ASSERT_EQ(book_.remove(0, op_), AddressBook::Removal::Removed);
    EXPECT_EQ(bytesOf(checkFile()), QByteArray("01"));
    EXPECT_EQ(loaded().QueuedAddressText(), QStringLiteral("003"));
    EXPECT_EQ(loaded().queuedAddresses(), QByteArray::fromHex("03"));
}

TEST_F(AddressBookTest, QueuedAddressTextIsCheckedRowsWithThreeDigits) {
    for (const char* address : {"7", "9", "12", "200", "005"}) {
        ASSERT_TRUE(book_.add(QString::fromLatin1(address), QStringLiteral("x"), op_).done);
    }
    EXPECT_EQ(book_.QueuedAddressText(), QString());
    for (const int row : {0, 2, 3}) {
        ASSERT_TRUE(book_.setChecked(row, true, op_));
    }
    // Only checked rows appear, in row order, each padded to three digits; the typed 005 is read
    // as 5.
    EXPECT_EQ(book_.QueuedAddressText(), QStringLiteral("007012200"));
    // One byte per queued address: 7, 12, 200 and 5 are 07, 0C, C8 and 05.
    EXPECT_EQ(book_.queuedAddresses(), QByteArray::fromHex("070CC8"));
    ASSERT_TRUE(book_.setChecked(4, true, op_));
    EXPECT_EQ(book_.QueuedAddressText(), QStringLiteral("007012200005"));
    EXPECT_EQ(book_.queuedAddresses(), QByteArray::fromHex("070CC805"));
}

// A hand-edited data.txt may hold checked rows that cannot be queued: the queue
// leaves them out, and the send tells the operator which rows those are.
TEST_F(AddressBookTest, CheckedRowsThatCannotBeQueuedAreNamedBeforeTheSend) {
    // Five rows, and the check file marks the first four. 255 is out of range, abc is not a number
    // and " 8" has a leading blank, so only 7 is queued. Skipped rows are numbered from 1, and the
    // unchecked 9 is not named.
    put(dataFile(), "7\r\na\r\n255\r\nb\r\nabc\r\nc\r\n 8\r\nd\r\n9\r\ne\r\n");
    put(checkFile(), "11110");
    const AddressBook edited = loaded();
    EXPECT_EQ(edited.queuedAddresses(), QByteArray::fromHex("07"));
    EXPECT_EQ(edited.skippedQueueRows(), QStringLiteral("第2行“255”、第3行“abc”、第4行“ 8”"));

    TargetSet targets = TargetSetFor(TargetChoice::Queue);
    targets.queue = edited.queuedAddresses();
    targets.skippedRows = edited.skippedQueueRows();
    // The warning is shown, yet the targets still resolve to the addresses that could be queued.
    const auto target = ResolveTargets(targets, op_);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->list, QByteArray::fromHex("07"));
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].text,
              QStringLiteral("以下勾选的行的地址码不是0-254的十进制数，不在地址队列中："
                             "第2行“255”、第3行“abc”、第4行“ 8”"));
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Warning);

    // Another choice sends to no queue, so nothing is said.
    op_.clear();
    targets.choice = TargetChoice::Broadcast;
    ASSERT_TRUE(ResolveTargets(targets, op_));
    EXPECT_TRUE(op_.shown.empty());
}

// Load, add and modify each word the record count differently.
TEST_F(AddressBookTest, Captions) {
    EXPECT_EQ(BookCaptionAfterLoad(2), QStringLiteral("设备地址队列 -- 共有2条设备地址记录"));
    EXPECT_EQ(BookCaptionAfterAdd(3), QStringLiteral("设备地址队列 -- 共有3条记录"));
    EXPECT_EQ(BookCaptionAfterModify(0), QStringLiteral("共有0条记录"));
}

TEST(BookAddressBox, ChecksOnEveryChange) {
    struct Case {
        const char16_t* typed;
        const char16_t* message;
        const char16_t* boxAfter;
    };
    const Case cases[] = {
        {u"", u"", u""},
        {u"255", u"", u"255"},
        {u"0", u"", u"0"},
        {u"300", u"地址码不能大于255", u"0"},
        {u"abc", u"地址码必须为0-254的十进制数", u"0"},
        {u"-1", u"地址码必须为0-254的十进制数", u"0"},
        {u"2.5", u"地址码必须为0-254的十进制数", u"0"},
    };
    // The box accepts empty text and any number up to 255, unlike add and modify, which refuse
    // 255. Above 255 it says so, and any other text gets the 0-254 message. Every refusal resets
    // the box to 0 and uses the error icon with the title 错误.
    for (const Case& c : cases) {
        const FieldCheck check = CheckBookAddressBox(QString::fromUtf16(c.typed));
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(check.accepted, QString::fromUtf16(c.message).isEmpty());
        EXPECT_EQ(check.message, QString::fromUtf16(c.message));
        EXPECT_EQ(check.correctedText, QString::fromUtf16(c.boxAfter));
        if (!check.accepted) {
            EXPECT_EQ(check.title, QStringLiteral("错误"));
            EXPECT_EQ(check.icon, Operator::Icon::Error);
        }
    }
}

}  // namespace
}  // namespace zimu
