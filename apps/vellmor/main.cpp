#include <cstdio>

int main() {
    std::puts("vellmor");
    return 0;
}
