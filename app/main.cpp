/*
 * Passes the arguments after the program's name to WebApp under Emscripten, otherwise to App.
 */
#ifdef __EMSCRIPTEN__
#include "app/WebApp.h"

int main(int argc, char** argv) { return WebApp::Run(std::vector<std::string>(argv + 1, argv + argc)); }
#else
#include "app/App.h"

int main(int argc, char** argv) { return App::Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
