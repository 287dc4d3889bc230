// What each button of the font-library tool does, as its tooltip: several keep
// their control names as captions ("Command12" ...), so the tooltip is the only
// word the operator gets.
#include <QPushButton>

#include <utility>

#include "app/form3.h"

namespace zimu::app {

void Form3::explainButtons() {
    const std::pair<QPushButton*, QString> tips[] = {
        {generateButton_,
         QStringLiteral("用上面的字符和所选字体生成字库，写入字库文件 zk16_9100.bin 和 "
                        "zk16_9100.H")},
        {openButton_, QStringLiteral("读入字库文件 zk16_9100.bin，供编辑、预览和代码图使用")},
        {saveButton_, QStringLiteral("把编辑过的字库写回字库文件 zk16_9100.bin")},
        {headerButton_, QStringLiteral("把读入的字库写成 C 语言头文件 zk16_9100.H")},
        {stepButtons_[0], QStringLiteral("下一个字形：编号加 1，显示在编辑格中")},
        {stepButtons_[1], QStringLiteral("上一个字形：编号减 1，显示在编辑格中")},
        {confirmButton_, QStringLiteral("把编辑格中的点阵写回“字符编号”的字形")},
        {sendButton_, QStringLiteral("在设备上显示从“字符编号”起的 50 个字符")},
        {clearButton_, QStringLiteral("清除设备上显示的字符")},
        {codeMapButton_,
         QStringLiteral("画出字库中全部字形的代码图，显示在右边并保存为“字库代码图.jpg”")},
        {previewButton_,
         QStringLiteral("把右边框中的字符按“字符编号”的字形规则画进编辑格（预览）")},
        {testPatternButton_, QStringLiteral("测试图案：编辑格第一行显示 0xCC（亮亮暗暗亮亮暗暗）")},
        {circlesButton_,
         QStringLiteral("生成直径 500 到 20 的圆形图片及其 C 数组（mypic 文件夹中的 pic0.H …）")},
    };
    for (const auto& [button, tip] : tips) {
        button->setToolTip(tip);
    }
}

}  // namespace zimu::app
