#include <cstdio>
#include <iostream>

int main()
{
    float float_value = 98.343F;
    int int_value = 0;

    std::cout << float_value << " " << int_value << std::endl;

    // A line that did not reach standard output is a failure, not a success.
    if (!std::cout) {
        std::perror("show_values: write error");
        return 1;
    }
    return 0;
}
