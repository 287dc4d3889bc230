/*
 * Reads one device's caption information over the serial link and turns it into the report text
 * for the dialog window. CaptionInfoReport refuses the broadcast address, sends the request and
 * waits for the head. It sizes the body from the caption length L in the head, checks that size
 * against the link's input queue, then waits for the body; each failure path hides the busy
 * notice. CaptionInfoReportText decodes the first L body bytes as the caption and reads the
 * settings from the parameter block behind them through ParamBlock.
 */
#include "readback/caption_info_report.h"

#include <array>

#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/frames.h"
#include "protocol/readback_frames.h"

namespace zimu {

namespace {

constexpr int kReadTimeoutMs = 500;
const QString kReading = QStringLiteral("正在读取...");
const QString kCrLf = QStringLiteral("\r\n");

// Background names of the report, by index; 17 and above have none.
QString BackgroundName(int index) {
    // A background byte of 17 or more yields an empty name, so its report line ends after the
    // label.
    static const std::array<const char16_t*, 17> names = {
        u" ⒈蓝透明背景A", u" ⒉蓝透明背景B", u" ⒊蓝透明背景C", u" ⒋蓝透明背景D", u" ⒌绿透明背景A",
        u" ⒍绿透明背景B", u" ⒎绿透明背景C", u" ⒏绿透明背景D", u" ⒐灰透明背景A", u" ⒑灰透明背景B",
        u" ⒒灰透明背景C", u" ⒓灰透明背景D", u" ⒔蓝背景覆盖",  u" ⒕绿背景覆盖",  u" ⒖灰背景覆盖",
        u" ⒗黑背景覆盖",  u" ⒘无背景全透明"};
    return index >= 0 && index < static_cast<int>(names.size()) ? QString::fromUtf16(names[index])
                                                                : QString();
}

// "最亮", "较亮", "较暗", "最暗" for 0-3.
QString BrightnessName(int level) {
    static const std::array<const char16_t*, 4> names = {u"最亮", u"较亮", u"较暗", u"最暗"};
    // Masking with 3 keeps any level inside the table: 5 reads as 1, "较亮".
    return QString::fromUtf16(names[level & 3]);
}

// The 39-byte block; a byte that did not arrive reads 0.
class ParamBlock {
  public:
    explicit ParamBlock(QByteArray bytes) : bytes_(std::move(bytes)) {}
    int byte(int offset) const {
        // Offsets at or past the end read 0, so a short body yields zero parameters instead of an
        // out-of-range read.
        return offset < bytes_.size() ? static_cast<unsigned char>(bytes_.at(offset)) : 0;
    }
    // Big-endian: bytes 01 2C read 300.
    int word(int offset) const { return 256 * byte(offset) + byte(offset + 1); }

  private:
    QByteArray bytes_;
};

QString RepeatLine(int code) {
    QString count;
    // Codes up to 21 are the count plus one, so code 6 reads "5"; 22-25 map to the fixed counts
    // below, and 26 or more to endless scrolling.
    if (code <= 21) {
        count = QString::number(code - 1);
    } else if (code == 22) {
        count = QStringLiteral("30");
    } else if (code == 23) {
        count = QStringLiteral("40");
    } else if (code == 24) {
        count = QStringLiteral("50");
    } else if (code == 25) {
        count = QStringLiteral("100");
    } else {
        count = QStringLiteral("不停滚动");
    }
    return QStringLiteral("滚动次数：") + count;
}

QString IntervalLine(int seconds, bool enabled, int repeatCode) {
    QString line =
        QStringLiteral("滚动间歇时间：") + QString::number(seconds) + QStringLiteral("秒");
    // Below 26 the count is finite, so the pause applies unless it is 0 or the enable byte 38 is
    // 0. From 26 on, any pause is reported void: 5 s with code 26 reads "…5秒，但由于滚动次数设置了不停滚动…".
    if (repeatCode < 26) {
        if (seconds <= 0) {
            line += QStringLiteral("，间歇功能无效");
        } else if (!enabled) {
            line += QStringLiteral("，但现已被取消了间歇功能");
        }
    } else if (seconds < 1) {
        line += QStringLiteral("，间歇功能无效");
    } else {
        line += QStringLiteral("，但由于滚动次数设置了不停滚动，所以间歇功能无效");
    }
    return line;
}

// L / 2 with ".5" for an odd L.
QString HalfOf(int length) {
    // Length 7 gives "3" plus ".5", that is "3.5".
    return QString::number(length / 2) + (length % 2 != 0 ? QStringLiteral(".5") : QString());
}

// A look byte: bits 0-4 the background, bits 5-6 the brightness, bit 7 none reported.
void AppendLook(QString& report, const QString& backgroundLabel, const QString& brightnessLabel,
                int look) {
    // Look 0x45 gives background 0x45 & 31 = 5, the sixth name, and brightness bits 5-6 = 2, "较暗".
    report += backgroundLabel + BackgroundName(look & 31) + kCrLf;
    // With bit 7 set only the background line is written.
    if ((look & 0x80) == 0) {
        report += brightnessLabel + BrightnessName((look >> 5) & 3) + kCrLf;
    }
}

}  // namespace

QString BroadcastAddressRefusal() {
    return QStringLiteral("这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！");
}

QString CaptionInfoBeyondQueueMessage(int bodyBytes, int readableBytes) {
    return QStringLiteral("设备回复的字幕信息有%1字节，超出本程序能读取的%2字节，无法显示")
        .arg(bodyBytes)
        .arg(readableBytes);
}

QString CaptionInfoTitle() {
    return QStringLiteral("字幕信息");
}

QString CaptionInfoReportText(const QByteArray& head, const QByteArray& body,
                              const QString& addressText) {
    const CaptionInfoHead info = ParseCaptionInfoHead(head);
    const int length = info.captionLength;
    // The block begins right after the L caption bytes: with L = 10 it starts at body byte 10, and
    // mid returns fewer bytes if the body is short.
    const ParamBlock block(body.mid(length, kParamBlockBytes));
    QString r;
    r += QStringLiteral("          以下是地址码为 ") + addressText + QStringLiteral(" 的字幕信息") +
         kCrLf + kCrLf;
    r += QStringLiteral("滚动字体尺寸：") +
         (info.fontSize == 0 ? QStringLiteral("大号") : QStringLiteral("小号")) + kCrLf;
    r += QStringLiteral("滚动信息：") + DecodeCaptionPairs(body.left(length)) + kCrLf;
    r += QStringLiteral("滚动字符总数：") + HalfOf(length) + kCrLf + kCrLf;

    const int repeatCode = block.byte(0);
    r += RepeatLine(repeatCode) + kCrLf;
    r += IntervalLine(block.word(13), block.byte(38) != 0, repeatCode) + kCrLf;
    r += QStringLiteral("滚动垂直位置：") + QString::number(block.word(1)) + kCrLf;
    // Brightness and display-item codes above 3 leave their lines out.
    if (block.byte(3) <= 3) {
        r += QStringLiteral("字符亮度：") + BrightnessName(block.byte(3)) + kCrLf;
    }
    r += QStringLiteral("滚动背景条效果：") + BackgroundName(block.byte(4)) + kCrLf;
    r += QStringLiteral("滚动背景条上端高度：") + QString::number(block.byte(5)) + kCrLf;
    r += QStringLiteral("滚动背景条下端高度：") + QString::number(block.byte(6)) + kCrLf;
    static const std::array<const char16_t*, 4> items = {u"全部关闭", u"仅显示滚动",
                                                         u"仅显示静止信息", u"全部显示"};
    if (block.byte(7) <= 3) {
        r += QStringLiteral("字幕显示项：") + QString::fromUtf16(items[block.byte(7)]) + kCrLf;
    }
    r += QStringLiteral("滚动速度：") + QString::number(block.byte(8)) + kCrLf;
    // The offset byte is divided by 5 with the fraction dropped: 23 reads 4.
    r += QStringLiteral("滚动条水平偏移：") + QString::number(block.byte(9) / 5) + kCrLf + kCrLf;

    const int bootStatic = block.word(19);
    r += QStringLiteral("开机显示静止信息时间：") +
         (bootStatic != 0 ? QString::number(bootStatic) + QStringLiteral("秒")
                          : QStringLiteral("保持显示")) +
         kCrLf + kCrLf;

    const int logoHeight = block.word(22);
    r += QStringLiteral("台标图文尺寸：") +
         (logoHeight < 481 ? QString::number(8 * block.byte(21)) + QStringLiteral(" x ") +
                                 QString::number(logoHeight)
                           : QStringLiteral("无效")) +
         kCrLf;
    r += QStringLiteral("台标水平偏移：") + QString::number(block.byte(24)) + kCrLf;
    r += QStringLiteral("台标图文垂直位置：") + QString::number(block.word(25)) + kCrLf;
    AppendLook(r, QStringLiteral("台标图文背景效果："), QStringLiteral("台标亮度："),
               block.byte(27));
    r += kCrLf;

    r += QStringLiteral("静止信息尺寸（像素）：") + QString::number(8 * block.byte(28)) +
         QStringLiteral(" x ") + QString::number(block.word(29)) + kCrLf;
    r += QStringLiteral("静止信息水平偏移：") + QString::number(block.byte(31)) + kCrLf;
    r += QStringLiteral("静止信息垂直位置：") + QString::number(block.word(32)) + kCrLf;
    AppendLook(r, QStringLiteral("静止信息背景效果："), QStringLiteral("静止信息亮度："),
               block.byte(34));
    return r;
}

ReadBackReport CaptionInfoReport(SerialLink& link, Operator& op, std::uint8_t address,
                                 const QString& addressText,
                                 const std::function<void()>& hideReportWindow) {
    // Refused before the busy notice and before any frame, so there is nothing to hide or close.
    if (address == kBroadcastAddress) {
        op.message(BroadcastAddressRefusal(), QString(), Operator::Icon::Error);
        return {OperationResult::refused(BroadcastAddressRefusal()), QString()};
    }
    op.showBusyNotice(kReading);
    Transaction transaction(link);
    auto fail = [&](const QString& message) -> ReadBackReport {
        // After a port error only the notice is hidden; the result carries the transaction's
        // error.
        if (!transaction.ok()) {  // the link has shown why
            op.hideNotice();
            return {OperationResult::portFailed(transaction.error()), QString()};
        }
        if (hideReportWindow) {
            hideReportWindow();
        }
        op.hideNotice();
        op.message(message, QString(), Operator::Icon::Error);
        transaction.close();
        return {OperationResult::noAnswer(message), QString()};
    };
    transaction.send(CaptionInfoRequestFrame(address));
    const std::optional<QByteArray> head =
        transaction.awaitPart(kCaptionInfoHeadBytes, kReadTimeoutMs);
    if (!head) {
        return fail(
            QStringLiteral("指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，"
                           "请重试！1"));
    }
    // The body is the L caption bytes plus the parameter block, so its size is known only once the
    // head has arrived.
    const int bodyBytes = ParseCaptionInfoHead(*head).captionLength + kParamBlockBytes;
    // Checked before waiting for the body, so such a reply ends at once; clearing the input drops
    // whatever part of it is already queued.
    if (bodyBytes > link.inputQueueSize()) {
        // The device answered; its reply is longer than the link reads.
        op.hideNotice();
        const QString message = CaptionInfoBeyondQueueMessage(bodyBytes, link.inputQueueSize());
        op.message(message, QString(), Operator::Icon::Error);
        link.clearInput();
        transaction.close();
        return {OperationResult::wrongAnswer(message), QString()};
    }
    const std::optional<QByteArray> body = transaction.await(bodyBytes, kReadTimeoutMs);
    op.processEvents();
    if (!body) {
        return fail(
            QStringLiteral("指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信"
                           "异常，请重试！2"));
    }
    // The head is parsed again there, so the report reads L from the same bytes that sized the
    // body.
    const QString text = CaptionInfoReportText(*head, *body, addressText);
    op.hideNotice();
    transaction.close();
    return {OperationResult::ok(), text};
}

}  // namespace zimu
