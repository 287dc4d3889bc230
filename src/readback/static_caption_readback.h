#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

#include "readback/caption_info_report.h"

namespace zimu {

class SerialLink;

// The static-caption report of one device from what it answered to 90 55 09:
// the 4-byte header (nothing when it did not come) and, for a text caption, its
// bytes (nothing when they did not come). Starts "(地址码 A 的设备)  ".
QString StaticCaptionReportText(std::uint8_t address, const std::optional<QByteArray>& header,
                                const std::optional<QByteArray>& caption);

// Reads the static caption of address (header within 3000 ms, a text caption's
// bytes within 3000 ms) and reports it. Done when the device answered, no answer
// when it did not, port failed when the port did (shown by the link); the text
// always holds the report, failures included.
ReadBackReport ReadStaticCaption(SerialLink& link, std::uint8_t address);

// StaticCaptionReport (`Get_JzZm`): the report text of readStaticCaption; it never fails.
QString StaticCaptionReport(SerialLink& link, std::uint8_t address);

QString StaticCaptionTitle();  // "获得指定地址的静止字幕信息"

}  // namespace zimu
