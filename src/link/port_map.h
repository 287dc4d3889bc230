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
    // Parses the lines of a PORTS.TXT; unknown or malformed lines are skipped. A line
    // "COMk=path" whose path holds a control character (a NUL byte, a tab, ...) is
    // refused: COMk then opens nothing (no port) and refusal(k) says why.
    static PortMap fromLines(const QStringList& lines);

    // Entries of the port list: index 0 "关闭", index k "COMk".
    static QStringList portListEntries();
    static QString portName(int portNumber);  // "COM3"; "关闭" for 0

    // Device path of COMk (1-18); empty for anything else and for a refused line.
    QString devicePath(int portNumber) const;
    bool isOverridden(int portNumber) const;
    // Why the PORTS.TXT line of COMk was refused ("PORTS.TXT 第2行有误，未使用：路径中有控制字符
    // \x00"), control characters shown escaped; empty when it was not.
    QString refusal(int portNumber) const;

  private:
    std::array<QString, kPortCount + 1> paths_;
    std::array<bool, kPortCount + 1> overridden_{};
    std::array<QString, kPortCount + 1> refusals_;
};

// text with every control character (C0, DEL, C1) written as \xNN, so that printing it
// can neither cut it short nor drive the terminal.
QString EscapeControlCharacters(const QString& text);

}  // namespace zimu
