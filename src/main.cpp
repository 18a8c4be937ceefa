#include <cstdio>

int main() {
    std::puts("cgadraw: not built yet");
    return 0;
}
