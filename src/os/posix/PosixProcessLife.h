#pragma once
// Processes' lives on Linux, read from /proc.
#include "os/ProcessLife.h"

namespace ksr {

class PosixProcessLife : public ProcessLifePort {
public:
    RunOwner Self() override;
    RunPlace Here() override;
    bool IsAlive(const RunOwner& owner) override;
};

} // namespace ksr
