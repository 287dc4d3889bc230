/*
 * Keeps each remembered operator choice as one decimal number in its own savefile. Every read goes
 * through ReadIntSetting with a range from 0 to the class's maximum, so a file that is out of
 * range or holds no number reads as nothing. Every store writes through SaveTextFile, which
 * creates the savefiles folder first.
 */
#include "settings/stored_choices.h"

#include <QFileInfo>

#include <limits>
#include <utility>

#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

StoredChoices::StoredChoices(ProgramFolder folder) : folder_(std::move(folder)) {}

bool StoredChoices::storeNumber(const QString& fileName, int value) const {
    // QString::number never gives an empty string, so SaveTextFile always attempts the write here.
    return SaveTextFile(folder_, fileName, QString::number(value));
}

bool StoredChoices::storeNumberWhenMissing(const QString& fileName, int value) const {
    // Any existing entry counts, even an unusable one, so its value is never replaced by the
    // default here.
    if (QFileInfo::exists(folder_.savefile(fileName))) {
        return true;
    }
    return storeNumber(fileName, value);
}

QString StoredChoices::portFile() const {
    return folder_.savefile(files::kPortChoiceFile);
}

std::optional<int> StoredChoices::portNumber() const {
    return ReadIntSetting(portFile(), 0, kMaxPortNumber);
}

bool StoredChoices::storePortNumber(int portNumber) const {
    return storeNumber(files::kPortChoiceFile, portNumber);
}

bool StoredChoices::storeDefaultPortWhenMissing() const {
    return storeNumberWhenMissing(files::kPortChoiceFile, kDefaultPortNumber);
}

QString StoredChoices::baudFile() const {
    return folder_.savefile(files::kBaudChoiceFile);
}

std::optional<int> StoredChoices::baudIndex() const {
    return ReadIntSetting(baudFile(), 0, kMaxBaudIndex);
}

bool StoredChoices::storeBaudIndex(int baudIndex) const {
    return storeNumber(files::kBaudChoiceFile, baudIndex);
}

bool StoredChoices::storeDefaultBaudWhenMissing() const {
    return storeNumberWhenMissing(files::kBaudChoiceFile, kDefaultBaudIndex);
}

QString StoredChoices::sendModeFile() const {
    return folder_.savefile(files::kSendModeFile);
}

std::optional<int> StoredChoices::sendMode() const {
    return ReadIntSetting(sendModeFile(), 0, kMaxSendMode);
}

bool StoredChoices::storeSendMode(int sendMode) const {
    return storeNumber(files::kSendModeFile, sendMode);
}

QString StoredChoices::targetChoiceFile() const {
    return folder_.savefile(files::kTargetChoiceFile);
}

std::optional<int> StoredChoices::targetChoice() const {
    return ReadIntSetting(targetChoiceFile(), 0, kMaxTargetChoice);
}

bool StoredChoices::targetChoiceBeyondOptions() const {
    // Reads the same file with the range moved above the options, 3 up to the largest int, so 5
    // gives true while 2, text or a missing file give false.
    return ReadIntSetting(targetChoiceFile(), kMaxTargetChoice + 1, std::numeric_limits<int>::max())
        .has_value();
}

bool StoredChoices::storeTargetChoice(int choiceIndex) const {
    return storeNumber(files::kTargetChoiceFile, choiceIndex);
}

}  // namespace zimu
