#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zimu {

// The device setup frames. All go to address 255 and carry no address queue.

// Sub-function bytes of the set-baud-rate command: the main window's change and
// the factory-reset options' change.
inline constexpr std::uint8_t kBaudFromMainWindow = 0x99;
inline constexpr std::uint8_t kBaudFromFactoryOptions = 0x77;

QByteArray setBaudRateFrame(int baudIndex);             // 5A 5B FF 17 99 B
QByteArray factoryOptionsBaudRateFrame(int baudIndex);  // 5A 5B FF 17 77 B
QByteArray readAddressFrame();                          // 5A 5B FF 12 00 00
QByteArray readVersionFrame();                          // 5A 5B FF 10 01 02
QByteArray writeAddressFrame(int address);              // 5A 5B FF 11 00 V
QByteArray factoryResetFrame();                         // 5A 5B FF 15 06 00
QByteArray restartFrame();                              // 5A 5B FF E5

// Replies: the acknowledgement 88 of the reset and restart; the one-byte answers
// to the address query (the address) and to the version query (shown as two hex digits).
bool isAck(const QByteArray& reply);
int addressFromReply(const QByteArray& reply);
QString versionFromReply(const QByteArray& reply);

}  // namespace zimu
