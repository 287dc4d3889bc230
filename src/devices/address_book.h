#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "settings/program_folder.h"

namespace zimu {

class Operator;

// One device of the address book: its address as typed ("5" and "005" are
// different rows), a free-text description and the queue check mark.
struct AddressRow {
    QString address;
    QString description;
    bool checked = false;

    bool operator==(const AddressRow&) const = default;
};

// The duplicate check's two modes: on modify the selected row may keep its address.
enum class BookMode { Add, Modify };

// What an add or modify asks the window to show afterwards.
struct BookEdit {
    bool done = false;        // the list changed and "data.txt" was rewritten
    bool saveFailed = false;  // refused only because "data.txt" could not be written
    QString addressBoxText;   // the address box afterwards (cut to 3 characters)
    int selectRow = -1;       // the row to select now (the duplicate found); -1: leave it
    QString caption;          // the panel's new caption; empty: leave it
};

// The operator's list of devices, kept in "data.txt" (program folder: two GBK
// lines per row, address then description, each ended by CR LF) and
// "Lv1Checked.TXT" (savefiles: one "0"/"1" per row, no line end). Every change
// rewrites its file whole and atomically, under a lock, applied to the files'
// rows as they are at that moment; a change whose file cannot be written
// is shown ("无法保存文件：" + path) and undone, so the list never differs from
// the files. Rows are numbered from 0 here.
class AddressBook {
  public:
    explicit AddressBook(ProgramFolder folder);

    // Rows from "data.txt" (GBK, or UTF-8 when it has a BOM or is only valid as
    // UTF-8; an odd last line gets an empty description) and the
    // marks of "Lv1Checked.TXT" (a missing character means unchecked, extra ones
    // are ignored). Missing or unusable files (not a regular file, or bigger than
    // 16 MiB for "data.txt" and 1 MiB for the marks) give an empty, unchecked list.
    static AddressBook load(const ProgramFolder& folder);

    const std::vector<AddressRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    const ProgramFolder& folder() const { return folder_; }

    // Add and modify turn each line break (CR LF, CR or LF) and tab of the
    // description into one blank, so a row stays two lines of "data.txt"; a
    // description with characters GBK cannot hold is refused
    // ("描述中的字符无法保存：" + those characters).
    // "添加": cut the address to 3 characters, check it ("地址码必须是数字",
    // "地址码不能大于254"), refuse a duplicate text (findDuplicateAddress), cut a description of
    // more than 33 characters to 30, append, save.
    [[nodiscard]] BookEdit add(const QString& addressText, const QString& description,
                               Operator& op);
    // "修改": the same checks; the selected row may keep its own address; a
    // description is cut to 60 characters. Nothing happens without a selected row.
    [[nodiscard]] BookEdit modify(int selectedRow, const QString& addressText,
                                  const QString& description, Operator& op);
    // Asks "真的要删除地址为 A 的记录吗？" (No as default); on Yes removes the row and
    // rewrites both files so the marks stay with their rows.
    enum class Removal { Removed, NoSuchRow, Declined, NotSaved };
    [[nodiscard]] Removal remove(int selectedRow, Operator& op);
    // A check box clicked: the mark, then SaveCheckMarks.
    [[nodiscard]] bool setChecked(int row, bool checked, Operator& op);

    // The duplicate check (`PD_ADD`): the first row whose address text equals addressText
    // (in modify mode not counting the selected row). On a duplicate shows
    // "地址码已存在，不能重复！" and returns its row, which the window selects.
    std::optional<int> findDuplicateAddress(const QString& addressText, BookMode mode,
                                            int selectedRow, Operator& op) const;

    // The checked rows' addresses, three digits each, in row order: "007012200".
    // A row whose address is not a number 0-254 (a hand-edited "data.txt") is left out.
    QString QueuedAddressText() const;
    // The same addresses as bytes: the queue a targeted frame ends with.
    QByteArray queuedAddresses() const;
    // The checked rows left out of the queue for their address, as the operator is
    // told of them: "第3行“255”、第5行“abc”" (rows counted from 1); empty when none.
    QString skippedQueueRows() const;
    // "Lv1Checked.TXT"'s line: "010".
    QString checkMarksText() const;

    // Rewrite "data.txt" / "Lv1Checked.TXT"; a failure is shown and returned as false.
    [[nodiscard]] bool SaveAddressBook(Operator& op) const;
    [[nodiscard]] bool SaveCheckMarks(Operator& op) const;

    QString dataFilePath() const;
    QString checkMarksFilePath() const;
    // "data.txt.lock": every edit holds an exclusive lock on it while it re-reads
    // both files, applies itself and rewrites them, so that edits by several
    // processes at once all survive.
    QString lockFilePath() const;

  private:
    // The rows as the files hold them now (another process may have changed them).
    void reload();
    // Where the row seen at index is after reload: index when it still holds that
    // address and description, else the first row that does; -1 when it is gone.
    int rowNow(const AddressRow& seen, int index) const;

    ProgramFolder folder_;
    std::vector<AddressRow> rows_;
};

// The panel's caption after load, add and modify.
QString BookCaptionAfterLoad(int rowCount);  // "设备地址队列 -- 共有N条设备地址记录"
QString BookCaptionAfterAdd(int rowCount);   // "设备地址队列 -- 共有N条记录"
QString BookCaptionAfterModify(int rowCount);  // "共有N条记录"

// "data.txt"'s bytes for rows: address and description lines in GBK, each ended by CR LF.
QByteArray AddressBookFileBytes(const std::vector<AddressRow>& rows);

}  // namespace zimu
