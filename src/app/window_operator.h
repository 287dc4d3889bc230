#pragma once

#include "operator/operator.h"

namespace zimu::app {

class Form1;

// The window's Operator: real message boxes with the given icon, title and
// buttons; the notice box and the report viewer of the main window.
class WindowOperator : public Operator {
  public:
    explicit WindowOperator(Form1& window) : window_(window) {}

    void message(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& text, const QString& title, Icon icon, DefaultButton defaultButton,
                  bool systemModal) override;
    void showNotice(const QString& text, int pauseMs) override;
    void showBusyNotice(const QString& text) override;
    void hideNotice() override;
    void showReport(const QString& text) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder) override;
    void processEvents() override;

  private:
    Form1& window_;
};

}  // namespace zimu::app
