// RecordingSurface: a DrawingSurface that keeps one line per call, in the text form that
// zelva-render --trace prints ("moveTo 400 400"), so tests compare whole call sequences.
#pragma once

#include <string>
#include <vector>

#include "runner/drawing/drawing_surface.h"

namespace zelva::test {

class RecordingSurface : public DrawingSurface {
public:
    void setPenWidth(std::int32_t width) override;
    void setPenColor(std::uint32_t bgr) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;

    const std::vector<std::string>& calls() const { return calls_; }
    // The calls joined with "; ", for readable expectations.
    std::string joined() const;
    void clear() { calls_.clear(); }

private:
    void record(std::string line);
    std::vector<std::string> calls_;
};

}  // namespace zelva::test
