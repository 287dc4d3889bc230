// The address book's "data.txt" and its queue marks "Lv1Checked.TXT": the first
// byte n gives the marks file's length, the next n bytes are it, the rest "data.txt".
#include "devices/address_book.h"
#include "fuzz_support.h"
#include "settings/file_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    if (size == 0) {
        return 0;
    }
    const std::size_t marks = std::min<std::size_t>(data[0], size - 1);
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    const ProgramFolder folder(scratch.reset());
    scratch.write(QStringLiteral("savefiles/") + files::kQueueMarksFile,
                  fuzz::InputBytes(data + 1, marks));
    scratch.write(files::kAddressBookFile, fuzz::InputBytes(data + 1 + marks, size - 1 - marks));

    const AddressBook book = AddressBook::load(folder);
    const QByteArray queue = book.queuedAddresses();
    for (char address : queue) {
        if (static_cast<std::uint8_t>(address) > 254) {
            __builtin_trap();  // a queue never holds the broadcast address
        }
    }
    if (book.QueuedAddressText().size() != 3 * queue.size()) {
        __builtin_trap();
    }
    (void)book.skippedQueueRows();
    (void)book.checkMarksText();
    return 0;
}
