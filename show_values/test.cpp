// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The console_pair authors
#include <cerrno>
#include <cstdio>
#include <iostream>

int main()
{
    float float_value = 98.343F;
    int int_value = 0;

    // Neither C nor C++ promises that a failed stream sets errno, and errno
    // may already hold a value from earlier calls: clear it, so that the
    // message gives a reason only when the failed write left one.
    errno = 0;
    std::cout << float_value << " " << int_value << std::endl;

    // A line that did not reach standard output is a failure, not a success.
    // The check relies on std::endl's flush: the line has been handed to the
    // system by now, so a failed write shows in the stream's state.
    if (!std::cout) {
        if (errno != 0) {
            std::perror("show_values: write error");
        } else {
            // errno gives no reason. Should stderr fail as well, there is
            // nowhere left to say so.
            (void)std::fputs("show_values: write error\n", stderr);
        }
        return 1;
    }
    return 0;
}
