#include "app/App.h"

int main(int argc, char** argv) { return App::Run(std::vector<std::string>(argv + 1, argv + argc)); }
