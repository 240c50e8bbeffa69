#pragma once

namespace zb {

// The processor cores this program may run on: on Linux the ones it is allowed (a program started on some
// cores only gets those, where the machine's count would say all of them), elsewhere the machine's count.
class Cores {
public:
    static unsigned Usable();
};

} // namespace zb
