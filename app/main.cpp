#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zumbledoo %s\n", ZB_VERSION);
        return 0;
    }
    std::printf("Zumbledoo\n");
    return 0;
}
