/*
 * Keeps the device address book in memory and in its two files, and lets several processes edit
 * it. Every editing method follows the same order: check the typed text without the lock, take the
 * lock, reload both files, find again with rowNow the row the window showed, apply the change,
 * save, and undo the change in memory when the save fails. The queue helpers turn the checked rows
 * into the three-digit text, the byte queue and the list of rows left out. Free functions build
 * the file bytes and the panel captions.
 */
#include "devices/address_book.h"

#include <QDir>
#include <QRegularExpression>

#include "common/gbk.h"
#include "fields/address_fields.h"
#include "operator/operator.h"
#include "settings/file_lock.h"
#include "settings/file_names.h"
#include "settings/save_result.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// A bigger "data.txt" is not an address book: it is treated as missing.
constexpr qint64 kMaxDataFileBytes = 16 << 20;

// Addresses are cut to three characters before they are checked, and the book stores only 0-254,
// although the address boxes accept 255.
constexpr int kMaxAddressLength = 3;
constexpr int kMaxBookAddress = 254;
// A description longer than kAddCutAbove is cut to kAddCutTo on add; modify allows kModifyMax.
constexpr int kAddCutAbove = 33;
constexpr int kAddCutTo = 30;
constexpr int kModifyMax = 60;

const QString kErrorTitle = QStringLiteral("错误");

// The address box cut and checked as "添加" and "修改" do; nothing when refused
// (the reason has been shown).
std::optional<QString> CheckedAddressForEdit(const QString& typed, Operator& op, BookEdit& edit) {
    const QString address = typed.left(kMaxAddressLength);
    edit.addressBoxText = address;
    const auto value = AddressDigitsValue(address);
    if (!value) {
        op.message(QStringLiteral("地址码必须是数字"), kErrorTitle, Operator::Icon::None);
        return std::nullopt;
    }
    if (*value > kMaxBookAddress) {
        op.message(QStringLiteral("地址码不能大于254"), kErrorTitle, Operator::Icon::None);
        return std::nullopt;
    }
    // The text is returned as typed, not as its value, so "007" and "7" stay distinct rows.
    return address;
}

// "data.txt" holds a description on one line: a line break or a tab typed or
// pasted into it becomes one blank.
QString OneLineDescription(const QString& typed) {
    // CR LF is matched first, so a Windows line break becomes one blank rather than two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\t]"));
    return QString(typed).replace(breaks, QStringLiteral(" "));
}

// "data.txt" is GBK: a description holding characters GBK has no code for is
// refused with those characters named, never stored as "?".
bool GbkDescription(const QString& description, Operator& op) {
    QString lost;
    // The walk goes by code point, so a character outside the BMP is tested and named whole, not
    // as two halves. Each unencodable character is listed only once.
    for (const char32_t cp : description.toUcs4()) {
        const QString ch = QString::fromUcs4(&cp, 1);
        if (!IsGbkEncodable(ch) && !lost.contains(ch)) {
            lost += ch;
        }
    }
    if (lost.isEmpty()) {
        return true;
    }
    op.message(QStringLiteral("描述中的字符无法保存：") + lost, kErrorTitle, Operator::Icon::None);
    return false;
}

bool ValidRow(int row, int size) {
    return row >= 0 && row < size;
}

}  // namespace

AddressBook::AddressBook(ProgramFolder folder) : folder_(std::move(folder)) {}

AddressBook AddressBook::load(const ProgramFolder& folder) {
    AddressBook book(folder);
    // Another editor may have saved the book as UTF-8; the next save writes GBK again.
    if (const auto bytes = ReadRegularFile(book.dataFilePath(), kMaxDataFileBytes)) {
        const QStringList lines = SplitFileLines(DecodeGbkOrUtf8(*bytes));
        // Lines pair up as address, then description: ["5", "pump", "7"] gives the rows {5, pump}
        // and {7, empty}.
        for (qsizetype i = 0; i < lines.size(); i += 2) {
            AddressRow row;
            row.address = lines.at(i);
            if (i + 1 < lines.size()) {
                row.description = lines.at(i + 1);
            }
            book.rows_.push_back(row);
        }
    }
    // The marks are applied after the rows exist. With the marks "10" and three rows, row 0 is
    // checked and rows 1 and 2 are not. Any character other than '1' counts as unchecked.
    if (const auto marks = ReadTextLines(book.checkMarksFilePath()); marks && !marks->isEmpty()) {
        const QString& line = marks->first();
        for (int i = 0; i < book.size(); ++i) {
            book.rows_[i].checked = i < line.size() && line.at(i) == QLatin1Char('1');
        }
    }
    return book;
}

QString AddressBook::dataFilePath() const {
    return folder_.path(files::kAddressBookFile);
}

QString AddressBook::checkMarksFilePath() const {
    return folder_.savefile(files::kQueueMarksFile);
}

QString AddressBook::lockFilePath() const {
    // Beside the entry actually replaced (its case twin), so every spelling shares the lock.
    return ReplacedFilePath(dataFilePath()) + QStringLiteral(".lock");
}

// Replaces only the rows and keeps folder_. State held only in memory is lost, which is why each
// edit reloads under the lock before it changes anything.
void AddressBook::reload() {
    rows_ = load(folder_).rows_;
}

// The check mark is not compared, so a row whose mark another process changed is still found.
// Among identical rows, index wins while it still matches; otherwise the first match is used.
int AddressBook::rowNow(const AddressRow& seen, int index) const {
    auto same = [&seen](const AddressRow& row) {
        return row.address == seen.address && row.description == seen.description;
    };
    if (ValidRow(index, size()) && same(rows_[index])) {
        return index;
    }
    for (int i = 0; i < size(); ++i) {
        if (same(rows_[i])) {
            return i;
        }
    }
    return -1;
}

std::optional<int> AddressBook::findDuplicateAddress(const QString& addressText, BookMode mode,
                                                     int selectedRow, Operator& op) const {
    for (int i = 0; i < size(); ++i) {
        if (rows_[i].address != addressText) {
            continue;
        }
        // Only the selected row is skipped in modify mode, so another row with the same text is
        // still reported.
        if (mode == BookMode::Modify && i == selectedRow) {
            continue;
        }
        op.message(QStringLiteral("地址码已存在，不能重复！"), QString(), Operator::Icon::None);
        return i;
    }
    return std::nullopt;
}

BookEdit AddressBook::add(const QString& addressText, const QString& description, Operator& op) {
    BookEdit edit;
    const auto address = CheckedAddressForEdit(addressText, op, edit);
    if (!address) {
        return edit;
    }
    // The address was checked before the lock was taken. The duplicate check runs after the
    // reload, so it also catches a row that another process has just added.
    const FileLock lock(lockFilePath());
    reload();
    if (const auto duplicate = findDuplicateAddress(*address, BookMode::Add, -1, op)) {
        edit.selectRow = *duplicate;
        return edit;
    }
    AddressRow row;
    row.address = *address;
    const QString oneLine = OneLineDescription(description);
    // A description of 34 characters is cut to its first 30; one of 33 is kept whole.
    row.description = oneLine.size() > kAddCutAbove ? oneLine.left(kAddCutTo) : oneLine;
    if (!GbkDescription(row.description, op)) {
        return edit;
    }
    rows_.push_back(row);
    // On failure the appended row is dropped, so rows_ again matches the file as it was reloaded.
    if (!SaveAddressBook(op)) {
        rows_.pop_back();
        edit.saveFailed = true;
        return edit;
    }
    edit.done = true;
    edit.caption = BookCaptionAfterAdd(size());
    return edit;
}

BookEdit AddressBook::modify(int selectedRow, const QString& addressText,
                             const QString& description, Operator& op) {
    BookEdit edit;
    const auto address = CheckedAddressForEdit(addressText, op, edit);
    if (!address) {
        return edit;
    }
    // The selected row is copied before the reload, because the reload may move it or remove it.
    const bool selected = ValidRow(selectedRow, size());
    const AddressRow seen = selected ? rows_[selectedRow] : AddressRow{};
    const FileLock lock(lockFilePath());
    reload();
    // If the row is gone, -1 makes the duplicate check count every row, and the ValidRow test
    // below ends the edit without saving.
    selectedRow = selected ? rowNow(seen, selectedRow) : -1;
    if (const auto duplicate = findDuplicateAddress(*address, BookMode::Modify, selectedRow, op)) {
        edit.selectRow = *duplicate;
        return edit;
    }
    if (!ValidRow(selectedRow, size())) {
        return edit;
    }
    // Unlike add, modify cuts the description straight to 60 characters, with no threshold.
    const QString newDescription = OneLineDescription(description).left(kModifyMax);
    if (!GbkDescription(newDescription, op)) {
        return edit;
    }
    // The whole row is kept so that both address and description can be restored if the save
    // fails; its mark stays as reloaded.
    const AddressRow before = rows_[selectedRow];
    rows_[selectedRow].address = *address;
    rows_[selectedRow].description = newDescription;
    if (!SaveAddressBook(op)) {
        rows_[selectedRow] = before;
        edit.saveFailed = true;
        return edit;
    }
    edit.done = true;
    edit.caption = BookCaptionAfterModify(size());
    return edit;
}

AddressBook::Removal AddressBook::remove(int selectedRow, Operator& op) {
    if (!ValidRow(selectedRow, size())) {
        return Removal::NoSuchRow;
    }
    const QString question = QStringLiteral("真的要删除地址为 ") + rows_[selectedRow].address +
                             QStringLiteral(" 的记录吗？");
    if (!op.askYesNo(question, QString(), Operator::Icon::Question, Operator::DefaultButton::No)) {
        return Removal::Declined;
    }
    // The question is asked unlocked: the operator may take their time.
    const AddressRow seen = rows_[selectedRow];
    // The row is found again after the reload; if another process removed or changed it, the
    // result is NoSuchRow.
    const FileLock lock(lockFilePath());
    reload();
    selectedRow = rowNow(seen, selectedRow);
    if (!ValidRow(selectedRow, size())) {
        return Removal::NoSuchRow;
    }
    const AddressRow removed = rows_[selectedRow];
    rows_.erase(rows_.begin() + selectedRow);
    if (!SaveAddressBook(op)) {
        // The row is put back at the same position, so the list matches the file, which was left
        // unchanged.
        rows_.insert(rows_.begin() + selectedRow, removed);
        return Removal::NotSaved;
    }
    // The marks are stored by position: rewrite them, or the rows after this one
    // would take their neighbours' marks at the next start.
    // A failure has been shown; the row is gone from "data.txt", so it stays removed.
    static_cast<void>(SaveCheckMarks(op));
    return Removal::Removed;
}

bool AddressBook::setChecked(int row, bool checked, Operator& op) {
    if (!ValidRow(row, size())) {
        return false;
    }
    // As in the edits, the row is copied before the reload and found again after it. Only the
    // marks file is written; "data.txt" stays as it is.
    const AddressRow seen = rows_[row];
    const FileLock lock(lockFilePath());
    reload();
    row = rowNow(seen, row);
    if (!ValidRow(row, size())) {
        return false;
    }
    const bool before = rows_[row].checked;
    rows_[row].checked = checked;
    if (!SaveCheckMarks(op)) {
        rows_[row].checked = before;
        return false;
    }
    return true;
}

QString AddressBook::QueuedAddressText() const {
    QString text;
    for (const AddressRow& row : rows_) {
        if (!row.checked) {
            continue;
        }
        // Rows that are not digits or are above 254 are skipped without a message;
        // skippedQueueRows names them.
        const auto value = AddressDigitsValue(row.address);
        if (!value || *value > kMaxBookAddress) {
            continue;
        }
        // Each value is padded to three digits: the address "5" gives "005", so the text holds
        // three characters per queued row.
        text += QStringLiteral("%1").arg(*value, 3, 10, QLatin1Char('0'));
    }
    return text;
}

QByteArray AddressBook::queuedAddresses() const {
    QByteArray queue;
    for (const AddressRow& row : rows_) {
        const auto value = AddressDigitsValue(row.address);
        if (row.checked && value && *value <= kMaxBookAddress) {
            // Each value is at most 254, so it fits in one byte; 200 becomes the byte 200.
            queue.append(static_cast<char>(*value));
        }
    }
    return queue;
}

QString AddressBook::skippedQueueRows() const {
    QStringList skipped;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const AddressRow& row = rows_[i];
        const auto value = AddressDigitsValue(row.address);
        if (row.checked && (!value || *value > kMaxBookAddress)) {
            // i counts from 0, so the row number shown is i + 1. The address is quoted as stored:
            // row index 2 holding "abc" gives 第3行“abc”.
            skipped << QStringLiteral("第%1行“%2”").arg(i + 1).arg(row.address);
        }
    }
    return skipped.join(QStringLiteral("、"));
}

// Gives one character per row, in row order, which is the position by which load reads the marks
// back.
QString AddressBook::checkMarksText() const {
    QString text;
    for (const AddressRow& row : rows_) {
        text += row.checked ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

// No rows give an empty file. EncodeGbk writes '?' for a character GBK cannot hold. Descriptions
// added or modified here were checked first by GbkDescription, but rows loaded from a UTF-8 file
// were not.
QByteArray AddressBookFileBytes(const std::vector<AddressRow>& rows) {
    const QByteArray lineEnd("\r\n");
    QByteArray bytes;
    for (const AddressRow& row : rows) {
        bytes += EncodeGbk(row.address) + lineEnd;
        bytes += EncodeGbk(row.description) + lineEnd;
    }
    return bytes;
}

namespace {

// Returns written unchanged, so the caller can both show the failure and pass it on.
bool ReportIfFailed(bool written, const QString& path, Operator& op) {
    if (!written) {
        op.message(UnsavedFilesMessage({path}), UnsavedFilesTitle(), Operator::Icon::Error);
    }
    return written;
}

}  // namespace

bool AddressBook::SaveAddressBook(Operator& op) const {
    const QString path = dataFilePath();
    return ReportIfFailed(WriteFileAtomically(path, AddressBookFileBytes(rows_)), path, op);
}

bool AddressBook::SaveCheckMarks(Operator& op) const {
    // A folder that cannot be made fails the write below, which is what is reported.
    static_cast<void>(folder_.ensureSavefiles());
    const QString path = checkMarksFilePath();
    return ReportIfFailed(WriteTextLines(path, {checkMarksText()}), path, op);
}

// Three fixed wordings are built around the row count; after a modify, 5 rows give "共有5条记录".
QString BookCaptionAfterLoad(int rowCount) {
    return QStringLiteral("设备地址队列 -- 共有") + QString::number(rowCount) +
           QStringLiteral("条设备地址记录");
}

QString BookCaptionAfterAdd(int rowCount) {
    return QStringLiteral("设备地址队列 -- 共有") + QString::number(rowCount) +
           QStringLiteral("条记录");
}

QString BookCaptionAfterModify(int rowCount) {
    return QStringLiteral("共有") + QString::number(rowCount) + QStringLiteral("条记录");
}

}  // namespace zimu
