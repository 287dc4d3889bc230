#pragma once

#include <QWidget>

#include <array>

#include "fonttool/font_files.h"
#include "fonttool/font_library.h"
#include "fonttool/tool_files.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zimu::app {

class GlyphGrid;
class WindowServices;

// The font-library tool window "Form3": the character text and its generation,
// the library's open, save and header export, the glyph editor, the code map, the
// character send and clear, the preview, the test pattern and the circle pictures.
// Its handlers read the controls, call fonttool/ and put back what it returns.
class Form3 : public QWidget {
    Q_OBJECT
  public:
    Form3(WindowServices& window, QWidget* parent);

    // Handlers, named after their controls.
    void command3Click();           // "生成字库"
    void command4Click();           // "打开字库"
    void command7Click();           // "保存字库"
    void command8Click();           // "生成H文件"
    void command2Click(int index);  // "+" / "-"
    void command6Click();           // "确认修改"
    void command9Click();           // "发送字符"
    void command11Click();          // "清字符显示"
    void command12Click();          // code map
    void command10Click();          // preview
    void command5Click();           // test pattern
    void command1Click();           // circle pictures

    const FontLibrary& library() const { return library_; }

  private:
    void buildLibraryControls();
    void buildEditor();
    void buildOtherControls();
    // Every button's tooltip: what it does (form3_tooltips.cpp).
    void explainButtons();
    void showError(const QString& text);
    // Shows a write's failure; true when it went well.
    bool reportWrite(const WrittenFiles& written);

    WindowServices& window_;
    FontToolPaths paths_;
    FontLibrary library_;

    QPlainTextEdit* characterBox_;               // Text2 "字库"
    QLabel* distinctCountLabel_;                 // the count of different glyphs
    QComboBox* fontList_;                        // Combo1 "字体"
    QCheckBox* boldBox_;                         // Check1 "粗体"
    QPushButton* generateButton_;                // Command3
    QPushButton* openButton_;                    // Command4
    QPushButton* saveButton_;                    // Command7
    QPushButton* headerButton_;                  // Command8
    GlyphGrid* grid_;                            // Label26 in its frame
    QLineEdit* glyphNumberBox_;                  // Text3
    std::array<QPushButton*, 2> stepButtons_;    // Command2(0) "+", Command2(1) "-"
    QGroupBox* paintFrame_;                      // Frame3
    std::array<QRadioButton*, 2> paintOptions_;  // Option1(0) "绿", Option1(1) "黑"
    QPushButton* confirmButton_;                 // Command6
    QPushButton* sendButton_;                    // Command9
    QPushButton* clearButton_;                   // Command11
    QPushButton* codeMapButton_;                 // Command12
    QPushButton* previewButton_;                 // Command10
    QLineEdit* previewCharacterBox_;             // Text4
    QPushButton* testPatternButton_;             // Command5
    QPushButton* circlesButton_;                 // Command1
    QLineEdit* circleLineBox_;                   // Text1
    QLabel* codeMap_;                            // Picture2
    QLabel* surface_;                            // Picture1, the picture export's surface
};

}  // namespace zimu::app
