#pragma once
#include <string>
#include <vector>

namespace zb {
struct Options;
}

// The program: reads the command line, picks the backend, builds the scene and runs it (in a window, for a
// number of headless frames, or under the automation driver). Returns the process exit status.
class App {
public:
    static int Run(const std::vector<std::string>& arguments);

    // The content folder: --resources, else Resources beside the program, else ../Resources, else the one the
    // build wrote.
    static std::string FindResources(const zb::Options& options);

private:
    static int RunHeadless(const zb::Options& options, const std::string& resources);
    static int RunWindow(const zb::Options& options, const std::string& resources);
};
