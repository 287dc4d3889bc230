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

QByteArray SetBaudRateFrame(int baudIndex);             // 5A 5B FF 17 99 B
QByteArray FactoryOptionsBaudRateFrame(int baudIndex);  // 5A 5B FF 17 77 B
QByteArray ReadAddressFrame();                          // 5A 5B FF 12 00 00
QByteArray ReadVersionFrame();                          // 5A 5B FF 10 01 02
QByteArray WriteAddressFrame(int address);              // 5A 5B FF 11 00 V
QByteArray FactoryResetFrame();                         // 5A 5B FF 15 06 00
QByteArray RestartFrame();                              // 5A 5B FF E5

// Replies: the acknowledgement 88 of the reset and restart; the one-byte answers
// to the address query (the address) and to the version query (shown as two hex digits).
bool IsAck(const QByteArray& reply);
int AddressFromReply(const QByteArray& reply);
QString VersionFromReply(const QByteArray& reply);

}  // namespace zimu
