#include <cstdio>
#include <iostream>

int main()
{
    int numbers[5] = {10, 20, 30, 40, 50};
    int* first = &numbers[0];
    int* fourth = numbers + 3;

    std::cout << first - fourth << std::endl;

    // A line that did not reach standard output is a failure, not a success.
    if (!std::cout) {
        std::perror("pointer_distance: write error");
        return 1;
    }
    return 0;
}
