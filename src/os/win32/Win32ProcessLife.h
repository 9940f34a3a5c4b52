#pragma once
// Processes' lives on Windows: OpenProcess and GetProcessTimes.
#include "os/ProcessLife.h"

namespace ksr {

class Win32ProcessLife : public ProcessLifePort {
public:
    RunOwner Self() override;
    RunPlace Here() override;
    bool IsAlive(const RunOwner& owner) override;
};

} // namespace ksr
