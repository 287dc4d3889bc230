#pragma once

#include <QString>

#include <optional>

#include "settings/program_folder.h"

namespace zimu {

// The operator's choices kept from one run to the next in "savefiles", read and
// written by the window and zimu-cli alike. Each file holds one number, no line
// end; a missing file or one without a usable number gives nothing (the reader
// takes its default). A store returns whether the file was saved. The address
// book keeps its own queue marks ("Lv1Checked.TXT").
class StoredChoices {
  public:
    static constexpr int kMaxPortNumber = 18;   // 0 = "关闭", 1-18 = COM1-COM18
    static constexpr int kMaxBaudIndex = 7;     // the eight rates, 1200 ... 115200
    static constexpr int kMaxSendMode = 6;      // the seven entries of the mode list
    static constexpr int kMaxTargetChoice = 2;  // broadcast, one address, queue
    // What the window starts with when the file is missing or unusable.
    static constexpr int kDefaultPortNumber = 1;  // COM1
    static constexpr int kDefaultBaudIndex = 7;   // 115200

    explicit StoredChoices(ProgramFolder folder);

    // "COM.TXT"
    QString portFile() const;
    std::optional<int> portNumber() const;
    [[nodiscard]] bool storePortNumber(int portNumber) const;
    // "BTL.TXT"
    QString baudFile() const;
    std::optional<int> baudIndex() const;
    [[nodiscard]] bool storeBaudIndex(int baudIndex) const;
    // Start-up of the window: a missing "COM.TXT" / "BTL.TXT" is created with its
    // default; an existing one stays as it is, even when unusable. True when the
    // file exists afterwards.
    [[nodiscard]] bool storeDefaultPortWhenMissing() const;
    [[nodiscard]] bool storeDefaultBaudWhenMissing() const;
    // "end_fs_mode.txt": the send mode the window closed with.
    QString sendModeFile() const;
    std::optional<int> sendMode() const;
    [[nodiscard]] bool storeSendMode(int sendMode) const;
    // "Gb_Dl_Dz.TXT": the target choice's index.
    QString targetChoiceFile() const;
    std::optional<int> targetChoice() const;
    // The file holds a number above the last option (3 or more): no option is
    // selected then, and the file is left as it is.
    bool targetChoiceBeyondOptions() const;
    [[nodiscard]] bool storeTargetChoice(int choiceIndex) const;

  private:
    [[nodiscard]] bool storeNumber(const QString& fileName, int value) const;
    [[nodiscard]] bool storeNumberWhenMissing(const QString& fileName, int value) const;

    ProgramFolder folder_;
};

}  // namespace zimu
