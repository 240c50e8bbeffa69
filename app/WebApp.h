#pragma once
#include <string>
#include <vector>

// The program in a browser page: the page has mounted the saved data and loaded the content before main, the
// scene is built once and the browser runs its frames. The page can read what the game shows
// (window.zumbledoo in platform/web/page/pre.js): the screen on show, and any element's state and place.
class WebApp {
public:
    static int Run(const std::vector<std::string>& arguments);
};
