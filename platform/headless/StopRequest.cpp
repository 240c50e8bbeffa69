/*
 * Turns SIGTERM and SIGINT into a flag that is polled through Requested, so the handler itself
 * does no other work.
 */
#include "platform/headless/StopRequest.h"

#include <csignal>

namespace zb {

namespace {

// This type may be written inside a signal handler.
volatile std::sig_atomic_t stopAsked = 0;

void Ask(int) { stopAsked = 1; }

} // namespace

void StopRequest::Listen() {
    struct sigaction action {};
    action.sa_handler = Ask;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequest::Requested() { return stopAsked != 0; }

} // namespace zb
