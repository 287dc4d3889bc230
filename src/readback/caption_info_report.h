#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

#include "operations/operation_result.h"

namespace zimu {

class Operator;
class SerialLink;

// A read-back that ends in a report text for the dialog window.
struct ReadBackReport {
    OperationResult status;
    QString text;  // the report (empty when the read failed)
};

// The report of one device's scrolling caption and display parameters, from the
// 3-byte head (L, font size) and the body (L caption bytes, then the 39-byte
// parameter block); addressText is the address as the operator typed it. Lines
// end with CR LF. Bytes missing from the body count as 0; nothing past what
// arrived is read.
QString CaptionInfoReportText(const QByteArray& head, const QByteArray& body,
                              const QString& addressText);

// `CaptionInfoReport`: reads 84 FE from address. 255 is refused with its message
// (nothing sent); "正在读取..." while it reads; the head within 500 ms, the body
// within 500 ms, else the device-not-found message ending "1" or "2" (error icon)
// and no answer. A head whose L + 39 body bytes exceed the link's input queue
// (L from 32,729) is a reply longer than the program reads: that message (error
// icon) and a wrong answer, without waiting for the body. Done with the report text
// otherwise; the caller shows it.
// hideReportWindow runs first when a read times out: an open report window goes
// before the notice and the message box.
ReadBackReport CaptionInfoReport(SerialLink& link, Operator& op, std::uint8_t address,
                                 const QString& addressText,
                                 const std::function<void()>& hideReportWindow = {});

// "这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！"
QString BroadcastAddressRefusal();
QString CaptionInfoTitle();  // "字幕信息": the report window's caption
// "设备回复的字幕信息有N字节，超出本程序能读取的M字节，无法显示"
QString CaptionInfoBeyondQueueMessage(int bodyBytes, int readableBytes);

}  // namespace zimu
