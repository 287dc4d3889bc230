#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zimu {

class ProgramFolder;

// The port list "关闭", "COM1" … "COM18" and the device path behind each COM
// entry: /dev/ttyS(k-1) by default, or the line "COMk=/path" of "savefiles/PORTS.TXT".
class PortMap {
  public:
    static constexpr int kPortCount = 18;

    PortMap();  // defaults only
    static PortMap load(const ProgramFolder& folder);
    // Parses the lines of a PORTS.TXT; unknown or malformed lines are skipped.
    static PortMap fromLines(const QStringList& lines);

    // Entries of the port list: index 0 "关闭", index k "COMk".
    static QStringList portListEntries();
    static QString portName(int portNumber);  // "COM3"; "关闭" for 0

    // Device path of COMk (1-18); empty for anything else.
    QString devicePath(int portNumber) const;
    bool isOverridden(int portNumber) const;

  private:
    std::array<QString, kPortCount + 1> paths_;
    std::array<bool, kPortCount + 1> overridden_{};
};

}  // namespace zimu
