// Ctrl+Return sends the panel in view, as its send button's tooltip says; the font
// tool's buttons keep their captions and say what they do.
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "window_fixture.h"

namespace zimu::app::test {
namespace {

TEST_F(WindowTest, CtrlReturnPressesTheSendButtonOfThePanelInView) {
    auto w = startWithoutPort();
    w->show();
    w->activateWindow();
    // Key clicks go through the focused widget, and that needs an active window. Without this wait
    // the shortcut might reach nothing, and the spy would count zero.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    struct Case {
        int mode;
        bool textPanel;  // "文字转图片面板" brought into view
        const char* button;
        const char* typingIn;  // where the focus is when the keys are pressed
    };
    // Each case gives a send mode, the send button that must be visible in it, and the widget that
    // holds the focus during the key press. Mode 4 is the only case that also opens the text panel
    // first.
    const Case cases[] = {
        {0, false, "Command25_0", "RichTextBox1_0"}, {3, false, "Command25_0", "RichTextBox1_0"},
        {5, false, "Command30", "Text23"},           {4, true, "Command31", "RichTextBox4"},
        {6, false, "Command1_1", "Text27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        w->selectSendMode(c.mode);
        if (c.textPanel) {
            w->showTextPanel();
        }
        // Lets pending show and hide events run, so isVisible reflects the mode that was just
        // selected and not the previous one.
        QCoreApplication::processEvents();
        auto* button = Child<QPushButton>(*w, c.button);
        ASSERT_TRUE(button->isVisible());
        EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Ctrl+Return")))
            << button->toolTip().toStdString();
        auto* typing = Child<QWidget>(*w, c.typingIn);
        typing->setFocus();
        // A fresh spy is made for each case, so a count of 1 means exactly this key press clicked
        // the button once.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(typing, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(clicked.count(), 1);
    }
}

TEST_F(WindowTest, FontToolButtonsKeepTheirCaptionsAndSayWhatTheyDo) {
    auto w = startWithoutPort();
    auto* open = w->findChild<QAction*>(QStringLiteral("actionFontTool"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto* tool = w->findChild<QWidget*>(QStringLiteral("Form3"));
    ASSERT_NE(tool, nullptr);
    const QList<QPushButton*> buttons = tool->findChildren<QPushButton*>();
    // At least 13 buttons must exist. The loop below then requires every one of them to have a
    // tooltip that is not empty and is not the same as its caption.
    ASSERT_GE(buttons.size(), 13);
    // For these four buttons the caption is compared with the object name itself.
    for (const char* caption : {"Command12", "Command10", "Command5", "Command1"}) {
        EXPECT_EQ(Child<QPushButton>(*tool, caption)->text(), QString::fromLatin1(caption));
    }
    for (const QPushButton* button : buttons) {
        EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        EXPECT_NE(button->toolTip(), button->text()) << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace zimu::app::test
