#pragma once

#include <termios.h>

namespace zimu::test {

// The termios speed constant of a baud rate of the table (115200 for any other).
inline speed_t TermiosSpeed(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        default:
            return B115200;
    }
}

}  // namespace zimu::test
