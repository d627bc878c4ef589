// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The console_pair authors
#include <cerrno>
#include <cstdio>
#include <iostream>

int main()
{
    int numbers[5] = {10, 20, 30, 40, 50};
    int* first = &numbers[0];
    int* fourth = numbers + 3;

    // Neither C nor C++ promises that a failed stream sets errno, and errno
    // may already hold a value from earlier calls: clear it, so that the
    // message gives a reason only when the failed write left one.
    errno = 0;
    std::cout << first - fourth << std::endl;

    // A line that did not reach standard output is a failure, not a success.
    // The check relies on std::endl's flush: the line has been handed to the
    // system by now, so a failed write shows in the stream's state.
    if (!std::cout) {
        if (errno != 0) {
            std::perror("pointer_distance: write error");
        } else {
            // errno gives no reason. Should stderr fail as well, there is
            // nowhere left to say so.
            (void)std::fputs("pointer_distance: write error\n", stderr);
        }
        return 1;
    }
    return 0;
}
