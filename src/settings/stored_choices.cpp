#include "settings/stored_choices.h"

#include <limits>

#include <utility>

#include "settings/settings_files.h"

namespace zimu {

namespace {

const QString kPortName = QStringLiteral("COM");
const QString kBaudName = QStringLiteral("BTL");
const QString kSendModeFile = QStringLiteral("end_fs_mode.txt");
const QString kTargetChoiceName = QStringLiteral("Gb_Dl_Dz");

QString txt(const QString& name) {
    return name + QStringLiteral(".TXT");
}

}  // namespace

StoredChoices::StoredChoices(ProgramFolder folder) : folder_(std::move(folder)) {}

QString StoredChoices::portFile() const {
    return folder_.savefile(txt(kPortName));
}

std::optional<int> StoredChoices::portNumber() const {
    return readIntSetting(portFile(), 0, kMaxPortNumber);
}

bool StoredChoices::storePortNumber(int portNumber) const {
    return SaveTextSetting(folder_, kPortName, QString::number(portNumber));
}

QString StoredChoices::baudFile() const {
    return folder_.savefile(txt(kBaudName));
}

std::optional<int> StoredChoices::baudIndex() const {
    return readIntSetting(baudFile(), 0, kMaxBaudIndex);
}

bool StoredChoices::storeBaudIndex(int baudIndex) const {
    return SaveTextSetting(folder_, kBaudName, QString::number(baudIndex));
}

std::optional<int> StoredChoices::sendMode() const {
    return readIntSetting(folder_.savefile(kSendModeFile), 0, kMaxSendMode);
}

bool StoredChoices::storeSendMode(int sendMode) const {
    return writeText(folder_.savefile(kSendModeFile), QString::number(sendMode));
}

std::optional<int> StoredChoices::targetChoice() const {
    return readIntSetting(folder_.savefile(txt(kTargetChoiceName)), 0, kMaxTargetChoice);
}

bool StoredChoices::targetChoiceBeyondOptions() const {
    return readIntSetting(folder_.savefile(txt(kTargetChoiceName)), kMaxTargetChoice + 1,
                          std::numeric_limits<int>::max())
        .has_value();
}

bool StoredChoices::storeTargetChoice(int choiceIndex) const {
    return SaveTextSetting(folder_, kTargetChoiceName, QString::number(choiceIndex));
}

}  // namespace zimu
