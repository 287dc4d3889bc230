// `keypad`, `overlay-test` and `overlay-clear`: the on-screen graphic keypad and
// the character overlay test of the static-graphics panel.
#include <QRegularExpression>

#include <array>

#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "fields/keypad_fields.h"
#include "operations/keypad.h"
#include "operations/resolve_targets.h"
#include "protocol/targets.h"

namespace zimu::cli {

namespace {

// These option names are used both by the argument checks and by the option tables below.
const QString kStep = QStringLiteral("--step");
const QString kZoom = QStringLiteral("--zoom");
const QString kStyle = QStringLiteral("--style");
const QString kPosition = QStringLiteral("--position");
const QString kCode = QStringLiteral("--code");
const QString kCount = QStringLiteral("--count");

// The captions of the seven brightness levels, indexed by the N of brightness N; level 3, for
// example, prints 最亮不描边.
const std::array<QString, kBrightnessLevels> kBrightnessKeys = {
    QStringLiteral("最亮描边"),   QStringLiteral("较亮描边"),   QStringLiteral("较暗描边"),
    QStringLiteral("最亮不描边"), QStringLiteral("较亮不描边"), QStringLiteral("较暗不描边"),
    QStringLiteral("黑色")};

// Ties an arrow word on the command line to the key that is sent and to the arrow printed in the
// done line.
struct ArrowWord {
    const char* word;
    ArrowKey key;
    const char16_t* caption;
};
// RunKeypad scans this table both to test whether a key is an arrow and to dispatch it.
constexpr std::array<ArrowWord, 4> kArrows = {{{"left", ArrowKey::Left, u"←"},
                                               {"right", ArrowKey::Right, u"→"},
                                               {"up", ArrowKey::Up, u"↑"},
                                               {"down", ArrowKey::Down, u"↓"}}};

// A field's refusal at sending time, shown as the window shows it.
int RefuseField(Session& session, const QString& message) {
    // Shows the refusal as the field shows it and always returns bad usage.
    FieldRefusal(message).show(session.op());
    return kExitBadUsage;
}

int RunArrow(Session& session, const CommandArgs& args, const ArrowWord& arrow) {
    // The step defaults to the text 15 and passes the step field's check, so an out-of-range text
    // is refused with the field's message.
    const QString stepText = args.has(kStep) ? args.value(kStep) : "15";
    const FieldValue step = StepValueForUse(stepText);
    if (!step.value) {
        return RefuseField(session, step.message);
    }
    const bool zoom = args.has(kZoom);
    // --zoom chooses resizing instead of moving; the checked step is narrowed to 16 bits for the
    // call.
    const OperationResult result = MoveOrResize(session.link(), session.op(), arrow.key,
                                                zoom ? ArrowMode::Zoom : ArrowMode::Move,
                                                static_cast<std::uint16_t>(*step.value));
    return ReportDone(result,
                      QStringLiteral("keypad %1 (%2): step %3, %4, acknowledged")
                          .arg(QLatin1String(arrow.word), QString::fromUtf16(arrow.caption))
                          .arg(*step.value)
                          .arg(zoom ? QStringLiteral("缩放/调整") : QStringLiteral("位置移动")));
}

// The style frame's address: the session's targets resolved now, as the window's
// last resolution would have left it.
std::optional<std::uint8_t> StyleAddress(Session& session) {
    // The address book is loaded again on every call.
    const TargetSet targets = SessionTargets(session, AddressBook::load(session.folder()));
    // When the targets cannot be resolved, no address is returned and the caller exits with bad
    // usage.
    if (!ResolveTargets(targets, session.op())) {
        return std::nullopt;
    }
    // The address is read from session.lastResolved() right after the resolution just made.
    return session.lastResolved().get();
}

int ReportStyle(const StyleChange& change) {
    // The display keeps the new style even when the device did not acknowledge it.
    if (change.newStyle) {
        PrintOut(StyleDisplayText(*change.newStyle));
    }
    // The exit status follows the change's status whether or not a style was printed.
    return ExitStatusFor(change.status);
}

int RunStyleStep(Session& session, const CommandArgs& args, StyleStep step) {
    const Command command = KeypadCommand();
    // Without --style, the current style counts as 0.
    int current = 0;
    if (args.has(kStyle)) {
        const QString text = args.value(kStyle);
        // The text must be one or two digits, optionally after S, so S12 and 12 match the pattern
        // and S123 does not; a value above kMaxGraphicStyle is refused as well.
        if (!QRegularExpression(QStringLiteral("^S?\\d{1,2}$")).match(text).hasMatch() ||
            StyleFromDisplay(text) > kMaxGraphicStyle) {
            return BadUsage(command, QStringLiteral("keypad: --style needs 0-34 (or S0-S34)"));
        }
        current = StyleFromDisplay(text);
    }
    // Only a parsed style reaches the address step, so a bad --style sends nothing.
    const std::optional<std::uint8_t> address = StyleAddress(session);
    if (!address) {
        return kExitBadUsage;
    }
    const StyleChange change =
        StepGraphicStyle(session.link(), session.op(), current, step, *address);
    // A Refused outcome with no new style gets a stderr note naming the current style as the last
    // or the first, before ReportStyle gives the status.
    if (!change.newStyle && change.status.outcome == Outcome::Refused) {
        PrintErr(QStringLiteral("keypad: %1 is the %2 style; nothing sent")
                     .arg(StyleDisplayText(current), step == StyleStep::Up
                                                         ? QStringLiteral("last")
                                                         : QStringLiteral("first")));
    }
    return ReportStyle(change);
}

int RunMu(Session& session) {
    const std::optional<std::uint8_t> address = StyleAddress(session);
    if (!address) {
        return kExitBadUsage;
    }
    // mu needs no --style; NextGraphicStyle works from the address alone.
    return ReportStyle(NextGraphicStyle(session.link(), session.op(), *address));
}

std::optional<bool> OnOff(const QString& word) {
    // Only the exact words on and off give a value; anything else gives none.
    if (word == u"on") {
        return true;
    }
    if (word == u"off") {
        return false;
    }
    return std::nullopt;
}

int RunAttribute(Session& session, const QString& key, const QString& argument) {
    const Command command = KeypadCommand();
    DisplayAttribute attribute;
    QString caption;
    if (key == u"brightness") {
        const std::optional<long long> level = ParseDecimal(argument);
        // The level must parse as a decimal in 0 to kBrightnessLevels - 1, since it also indexes
        // kBrightnessKeys for the caption.
        if (!level || *level < 0 || *level >= kBrightnessLevels) {
            return BadUsage(command, QStringLiteral("keypad: brightness needs 0-6"));
        }
        attribute = BrightnessAttribute(static_cast<int>(*level));
        caption = kBrightnessKeys[static_cast<std::size_t>(*level)];
    } else {
        const std::optional<bool> on = OnOff(argument);
        if (!on) {
            return BadUsage(command, QStringLiteral("keypad: %1 needs on or off").arg(key));
        }
        if (key == u"data") {
            attribute = DataOverlayAttribute(*on);
            caption = *on ? QStringLiteral("显示数据") : QStringLiteral("关闭数据");
        } else {
            attribute = OsdAttribute(*on);
            caption = *on ? QStringLiteral("恢复OSD") : QStringLiteral("关闭OSD");
        }
    }
    return ReportDone(
        SetDisplayAttribute(session.link(), session.op(), attribute),
        QStringLiteral("keypad %1 %2 (%3): acknowledged").arg(key, argument, caption));
}

int RunKeypad(Session& session, const CommandArgs& args) {
    const Command command = KeypadCommand();
    const QString key = args.positionals.first();
    const QString argument = args.positionals.value(1);
    // Exactly these three keys take a value; comparing against two positionals catches both a
    // missing value and a surplus one, such as brightness alone or save 1.
    const bool takesArgument = key == u"brightness" || key == u"data" || key == u"osd";
    if (takesArgument != (args.positionals.size() == 2)) {
        return BadUsage(command, takesArgument
                                     ? QStringLiteral("keypad: %1 needs a value").arg(key)
                                     : QStringLiteral("keypad: %1 takes no value").arg(key));
    }
    const bool arrow = std::any_of(kArrows.begin(), kArrows.end(), [&](const ArrowWord& a) {
        return key == QLatin1String(a.word);
    });
    // Options meant for other keys are refused before anything is sent.
    if (!arrow && (args.has(kStep) || args.has(kZoom))) {
        return BadUsage(command,
                        QStringLiteral("keypad: --step and --zoom go with the arrow keys"));
    }
    const bool style = key == u"style-up" || key == u"style-down";
    if (!style && args.has(kStyle)) {
        return BadUsage(command,
                        QStringLiteral("keypad: --style goes with style-up and style-down"));
    }
    // Dispatch order is arrows, attribute keys, save, style steps and then mu; any other word is
    // an unknown key.
    for (const ArrowWord& a : kArrows) {
        if (key == QLatin1String(a.word)) {
            return RunArrow(session, args, a);
        }
    }
    if (takesArgument) {
        return RunAttribute(session, key, argument);
    }
    if (key == u"save") {
        return ReportDone(SaveGraphicSettings(session.link(), session.op()),
                          QStringLiteral("keypad save (保存): the graphic settings saved"));
    }
    if (style) {
        return RunStyleStep(session, args, key == u"style-up" ? StyleStep::Up : StyleStep::Down);
    }
    if (key == u"mu") {
        return RunMu(session);
    }
    return BadUsage(command, QStringLiteral("keypad: unknown key \"%1\"").arg(key));
}

int RunOverlayTest(Session& session, const CommandArgs& args) {
    OverlayTestFieldTexts texts;
    // Each option replaces its field text only when given; otherwise the text keeps the value
    // OverlayTestFieldTexts starts with.
    auto take = [&](const QString& option, QString& text) {
        if (args.has(option)) {
            text = args.value(option);
        }
    };
    take(kPosition, texts.positionText);
    take(kCode, texts.startCodeText);
    take(kCount, texts.countText);
    // The three texts are checked together as the window's fields; a refusal is shown and gives
    // bad usage before anything is sent.
    const FieldsRead<OverlayTestValues> read = ReadOverlayTestFields(texts);
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    const OverlayTestValues v = *read.values;
    // The done line reports the checked values, not the option texts.
    return ReportDone(
        ShowOverlayTest(session.link(), session.op(), v.position, v.startCode, v.count),
        QStringLiteral("overlay-test: %1 characters from code %2 at position %3, acknowledged")
            .arg(v.count)
            .arg(v.startCode)
            .arg(v.position));
}

int RunOverlayClear(Session& session, const CommandArgs&) {
    // Uses the same ClearOverlayTest call as font clear-chars; only the done line differs.
    return ReportDone(ClearOverlayTest(session.link(), session.op()),
                      QStringLiteral("overlay-clear (清除): the characters cleared"));
}

}  // namespace

// In the table entry, ArgumentForms accepts one or two positionals and documents each key form.
Command KeypadCommand() {
    return {
        .name = QStringLiteral("keypad"),
        .summary = QStringLiteral("a key of the on-screen graphic keypad (\"模拟键盘\")"),
        .arguments = ArgumentForms(
            QStringLiteral("left|right|up|down | save | style-up|style-down | mu | brightness N | "
                           "data on|off | osd on|off"),
            1, 2,
            {{QStringLiteral("left|right|up|down"),
              QStringLiteral("move the graphic, or with --zoom resize it (\"缩放/调整\"),\n"
                             "by --step N")},
             {QStringLiteral("save"), QStringLiteral("keep the graphic settings (\"保存\")")},
             {QStringLiteral("brightness N"),
              QStringLiteral("0 最亮描边, 1 较亮描边, 2 较暗描边, 3 最亮不描边,\n"
                             "4 较亮不描边, 5 较暗不描边, 6 黑色")},
             {QStringLiteral("data on|off"),
              QStringLiteral("the data overlay (\"显示数据\" / \"关闭数据\")")},
             {QStringLiteral("osd on|off"),
              QStringLiteral("the on-screen graphic (\"恢复OSD\" / \"关闭OSD\")")},
             {QStringLiteral("style-up|style-down"),
              QStringLiteral("one style on from --style N; prints the new style (\"S12\").\n"
                             "At S34 up and S0 down nothing is sent (exit status 2)")},
             {QStringLiteral("mu"),
              QStringLiteral("read the device's style and send the next one (34 -> 0);\n"
                             "prints it. No answer to the read: nothing is sent")}}),
        .options = {{kStep, QStringLiteral("N"),
                     QStringLiteral("the arrow keys' step, 0-255 (default 15, the field "
                                    "\"单步数值：\")")},
                    {kZoom, QString(),
                     QStringLiteral("the arrow keys resize the graphic instead of moving it")},
                    {kStyle, QStringLiteral("N"),
                     QStringLiteral("for style-up and style-down: the style shown now, 0-34 or\n"
                                    "S0-S34 (default 0)")}},
        .description = QStringLiteral(
            "Sends one key of the keypad to every device and waits for the acknowledgement;\n"
            "\"通信错误！\" (\"错误\" for the arrow keys) and exit status 1 when it does not "
            "come."),
        .notes = QStringLiteral(
            "The style goes to the address byte of the targets (--target, default the\n"
            "stored choice; a queue gives 255). Every other key goes to every device\n"
            "whatever --target says (zimu-cli says so when --target is given)."),
        .run = RunKeypad,
    };
}

// overlay-test has no positional argument, so all of its input comes through the three options.
Command OverlayTestCommand() {
    return {
        .name = QStringLiteral("overlay-test"),
        .summary = QStringLiteral("show a run of font characters (\"字符叠加测试\" \"发送\")"),
        .options = {{kPosition, QStringLiteral("P"),
                     QStringLiteral("\"起始位置：\" 0-107, default 1")},
                    {kCode, QStringLiteral("A"), QStringLiteral("\"起始代码：\" 0-323, default 0")},
                    {kCount, QStringLiteral("N"),
                     QStringLiteral("\"显示个数：\" 0-54, default 54")}},
        .description = QStringLiteral(
            "Shows N characters of the device's font from code A on at position P and\n"
            "waits for the acknowledgement (\"通信错误！\", exit status 1, when it does not "
            "come)."),
        .notes = QStringLiteral(
            "A value the field refuses is refused with its message (exit status 2)."),
        .run = RunOverlayTest,
    };
}

// overlay-clear takes neither arguments nor options.
Command OverlayClearCommand() {
    return {
        .name = QStringLiteral("overlay-clear"),
        .summary = QStringLiteral("clear the overlay test's characters (\"清除\")"),
        .description = QStringLiteral(
            "Clears the characters the overlay test shows and waits for the\n"
            "acknowledgement (\"通信错误！\", exit status 1, when it does not come)."),
        .run = RunOverlayClear,
    };
}

}  // namespace zimu::cli
