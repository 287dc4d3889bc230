#pragma once

#include <QString>

namespace zimu {
class SerialLink;
}

namespace zimu::app {

// The window's word after a box that reports a failed reply, when the reply that
// came was longer than one device sends: several devices answered at once (the
// link's record of such a surplus, which zimu-cli tells of too).
QString SeveralAnswersText(int received, int expected);

// Tells of the surplus once, in the first box of the operation that met it.
class SeveralAnswersNote {
  public:
    explicit SeveralAnswersNote(const SerialLink& link);

    // A new operation begins: a surplus earlier ones met was theirs.
    void startOperation();
    // The note for the box about to be shown, when a wait of this operation ended on a
    // surplus that no box has told of yet; else empty.
    QString take();

  private:
    const SerialLink& link_;
    int told_ = 0;
};

}  // namespace zimu::app
